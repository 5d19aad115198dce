#pragma once
// Layout contracts: the widgets (id and kind) a screen fetches from the layout file it loads,
// declared beside the screen's code. Each library gathers its screens' contracts in one
// registration function (registerToolkitLayoutContracts here, one per library above); the layout
// tests check every shipped file against its contracts, and a fetch observer lets tests fail a
// screen that fetches an id its contract lacks.
//
// Registration is explicit (no static initialisers): a static library drops objects nothing
// refers to, and with them their initialisers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widget_type.h"

namespace gui {

struct LayoutContractElement {
    std::string id;
    WidgetType kind;
};

// The widgets `file` (an archive path, as the screen loads it) must offer.
struct LayoutContract {
    std::string file;
    std::vector<LayoutContractElement> elements;
};

class LayoutContracts {
public:
    // Several contracts may name one file (screens that fetch from another's layout); they add up.
    void add(LayoutContract contract);
    const std::vector<LayoutContract>& all() const { return contracts_; }
    // Whether any contract names the file.
    bool covers(std::string_view file) const;
    // Whether a contract of the file declares the id with that kind (any kind when none is given).
    bool declares(std::string_view file, std::string_view id, std::optional<WidgetType> kind) const;

private:
    std::vector<LayoutContract> contracts_;
};

// The contracts of the toolkit's own screens (colour popup, calendar, resolution picker).
void registerToolkitLayoutContracts(LayoutContracts& contracts);

// Told of every lookup in a layout loaded from a file: the file, the id and the kind asked for
// (none for a lookup by id alone). Nothing watches by default; tests install a check. GUI thread.
using LayoutFetchObserver =
    std::function<void(std::string_view file, std::string_view id, std::optional<WidgetType> kind)>;
// Replaces the observer; an empty one stops watching.
void setLayoutFetchObserver(LayoutFetchObserver observer);

}  // namespace gui
