#include "app/services/about_licences.h"

#include <array>

#include <fmt/core.h>

#include "gui/layout/xml_layout.h"
#include "gui/widgets/text.h"

namespace app {

namespace {

// The element of Bai Jamjuree is spelled without its second "j": the layout relies on it.
constexpr std::array<LicenceEntry, 38> kLicences = {{
    {"angle", "sb_angle"},
    {"argparse", "sb_argparse"},
    {"backward-cpp", "sb_backward-cpp"},
    {"base64", "sb_base64"},
    {"circleflags", "sb_circle_flags"},
    {"draco", "sb_draco"},
    {"earcut", "sb_earcut"},
    {"eigen", "sb_eigen"},
    {"freetype", "sb_freetype"},
    {"glad", "sb_glad"},
    {"glm", "sb_glm"},
    {"imgui", "sb_imgui"},
    {"libcurl", "sb_libcurl"},
    {"libharu", "sb_libharu"},
    {"mdspan", "sb_mdspan"},
    {"msgpack", "sb_msgpack"},
    {"opencv", "sb_opencv"},
    {"openssl", "sb_openssl"},
    {"qrcode", "sb_qrcode"},
    {"sdl3", "sb_sdl3"},
    {"sqlitecpp", "sb_sqlitecpp"},
    {"tinyexpr", "sb_tinyexpr"},
    {"tinygltf", "sb_tinygltf"},
    {"tinyspline", "sb_tinyspline"},
    {"tinyxml2", "sb_tinyxml2"},
    {"utfcpp", "sb_utfcpp"},
    {"websocketpp", "sb_websocketpp"},
    {"xlsxwriter", "sb_xlsxwriter"},
    {"zlib", "sb_zlib"},
    {"font_bai_jamjuree", "sb_font_baijamuree"},
    {"font_ubuntu", "sb_font_ubuntu"},
    {"font_noto_sans_jp", "sb_font_noto_sans_jp"},
    {"font_roboto_slab", "sb_font_roboto_slab"},
    {"font_quicksand", "sb_font_quicksand"},
    {"font_patrick_hand", "sb_font_patrick_hand"},
    {"font_nova", "sb_font_nova"},
    {"font_anton", "sb_font_anton"},
    {"font_fjalla", "sb_font_fjalla"},
}};

}  // namespace

std::span<const LicenceEntry> aboutLicences() { return kLicences; }

void showLicenceTexts(gui::XmlLayout& layout, LicenceReader read) {
    for (const LicenceEntry& entry : kLicences) {
        const std::optional<std::string> text = read(fmt::format("licenses/{}.txt", entry.fileName));
        if (!text) continue;
        gui::Text& element = *layout.get<gui::Text>(entry.elementId);
        element.setFont("monospace");
        element.setBreakWidth(1000);
        element.setText(*text);
    }
}

}  // namespace app
