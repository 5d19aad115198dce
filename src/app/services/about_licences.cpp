#include "app/services/about_licences.h"

#include <array>

#include <fmt/core.h>

#include "gui/layout/xml_layout.h"
#include "gui/widgets/text.h"

namespace app {

namespace {

// The libraries the program links or compiles in, then the fonts it packs and the icon fonts its
// pictures are drawn from. Each file is the library's copyright and licence text.
constexpr std::array<LicenceEntry, 30> kLicences = {{
    {"ffmpeg", "sb_ffmpeg"},
    {"sdl2", "sb_sdl2"},
    {"sqlite", "sb_sqlite"},
    {"sqlitecpp", "sb_sqlitecpp"},
    {"tinyxml2", "sb_tinyxml2"},
    {"fmt", "sb_fmt"},
    {"libcurl", "sb_libcurl"},
    {"openssl", "sb_openssl"},
    {"libzip", "sb_libzip"},
    {"muparser", "sb_muparser"},
    {"cli11", "sb_cli11"},
    {"boost", "sb_boost"},
    {"cpp-httplib", "sb_cpp-httplib"},
    {"zlib", "sb_zlib"},
    {"libdeflate", "sb_libdeflate"},
    {"libwebp", "sb_libwebp"},
    {"stb", "sb_stb"},
    {"libepoxy", "sb_libepoxy"},
    {"freetype", "sb_freetype"},
    {"imgui", "sb_imgui"},
    {"msgpuck", "sb_msgpuck"},
    {"utfcpp", "sb_utfcpp"},
    {"ca_certificates", "sb_ca_certificates"},
    {"font_noto", "sb_font_noto"},
    {"font_noto_sans_cjk", "sb_font_noto_sans_cjk"},
    {"font_roboto_slab", "sb_font_roboto_slab"},
    {"font_quicksand", "sb_font_quicksand"},
    {"font_dejavu", "sb_font_dejavu"},
    {"font_material_design_icons", "sb_font_material_design_icons"},
    {"font_fork_awesome", "sb_font_fork_awesome"},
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
