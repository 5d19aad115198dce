#pragma once
// The open-source licence texts the About popup shows: one archive file "licenses/{name}.txt"
// per library or font, each shown in its own text element of the about layout.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "util/types.h"

namespace gui {
class XmlLayout;
}

namespace app {

struct LicenceEntry {
    std::string_view fileName;
    std::string_view elementId;
};

// The licences in the order they are loaded.
std::span<const LicenceEntry> aboutLicences();

using LicenceReader = Func<std::optional<std::string>(std::string_view path)>;

// Puts each licence file that exists into its element (monospace, wrapped at 1000). A missing
// file leaves its element as the layout made it; an existing file whose element is missing raises
// "Cannot fetch element {}".
void showLicenceTexts(gui::XmlLayout& layout, LicenceReader read);

}  // namespace app
