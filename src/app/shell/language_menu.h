#pragma once
// The language button of the top bar and its menu: the button shows the flag of the interface
// language; its menu lists the languages of "lang_list.json" (finished translations first, then
// after a separator the machine-translated ones) and choosing one switches the language at once
// and stores it for the next start.

#include <string>
#include <string_view>
#include <vector>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Button;
}

namespace app {

class Program;

struct LanguageMenuRow {
    enum class Kind { Header, Separator, Language };
    Kind kind = Kind::Language;
    // 1000 and 1001 for the headers, 100 upward for the languages in list order.
    u32 id = 0;
    // A localisation key for headers; the code and translated name for languages.
    std::string text;
    std::string icon;
};

struct LanguageMenuModel {
    static constexpr u32 kFinishedHeader = 1000;
    static constexpr u32 kMachineHeader = 1001;
    static constexpr u32 kFirstLanguage = 100;

    std::vector<LanguageMenuRow> rows;
    // Language codes in row order: code i has the id 100 + i.
    std::vector<std::string> codes;

    // The code of a chosen id; empty for headers and unknown ids.
    std::string_view codeFor(u32 id) const;
};

// Reads the list; malformed elements are skipped. `translate` turns a key into its text.
LanguageMenuModel buildLanguageMenu(std::string_view listJson, Func<std::string(std::string_view)> translate);

// The flag picture of a language code.
std::string languageFlagPath(std::string_view code);

class LanguageButton {
public:
    void init(Program& program, gui::Button& button);
    void updateFlag();
    void showMenu();

private:
    Program* program_ = nullptr;
    // "but_language" of the main layout, loaded once: it lives as long as the program's GUI root,
    // which the program drops after this menu.
    gui::Button* button_ = nullptr;
    gui::WidgetHandle menu_;
    WatcherMaster watchers_;
};

}  // namespace app
