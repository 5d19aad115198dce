#include "categories/tagging/transfer_menus.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"

namespace categories::tagging {

namespace {

using MenuRowKind = TransferMenuRowKind;

constexpr std::string_view LogoIcon = "splash/logo.webp";
constexpr std::string_view XmlIcon = "icons/xml.webp";
constexpr std::string_view JsonIcon = "icons/json.webp";
constexpr std::string_view SheetsIcon = "icons/sheets.webp";

std::string formatMenuLabel(std::string_view pattern, const std::vector<std::string>& arguments) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& argument : arguments) store.push_back(argument);
    return fmt::vformat(pattern, store);
}

}  // namespace

const std::vector<TransferMenuRow>& importMenuRows() {
    static const std::vector<TransferMenuRow> rows{
        {MenuRowKind::header, MenuHeaderId, "Orvanta ZEM3/JSON", {}, {}},
        {MenuRowKind::action, 2, "{} (.zem3, .json)", LogoIcon, "yellow"},
        {MenuRowKind::header, MenuHeaderId, "Orvanta zemtagging", {}, {}},
        {MenuRowKind::action, 1, "{} (.zemtagging - Old format)", LogoIcon, "yellow"},
        {MenuRowKind::separatedHeader, MenuHeaderId, "XML", {}, {}},
        {MenuRowKind::action, 11, "{} (Angles XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 3, "{} (Orvanta XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 9, "{} (Metrica XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 10, "{} (Nacsport XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 7, "{} (Playmaker XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 8, "{} (SICS XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 5, "{} (Sportscode XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 12, "{} (Stats Perform XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 4, "{} (Statsbomb XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 13, "{} (Ubitrack XML)", XmlIcon, "aqua"},
        {MenuRowKind::action, 6, "{} (WyScout XML)", XmlIcon, "aqua"},
    };
    return rows;
}

const std::vector<TransferMenuRow>& exportMenuRows() {
    static const std::vector<TransferMenuRow> rows{
        {MenuRowKind::header, MenuHeaderId, "ZEM3", {}, {}},
        {MenuRowKind::action, 1, "{} (.zem3)", LogoIcon, "yellow"},
        {MenuRowKind::action, 2, "{} (.zem3) ({})", LogoIcon, "yellow"},
        {MenuRowKind::separatedHeader, MenuHeaderId, "Orvanta XML", {}, {}},
        {MenuRowKind::action, 6, "{} (.xml)", XmlIcon, "aqua"},
        {MenuRowKind::action, 7, "{} (.xml) ({})", XmlIcon, "aqua"},
        {MenuRowKind::separatedHeader, MenuHeaderId, "Orvanta JSON", {}, {}},
        {MenuRowKind::action, 3, "{} (.json)", JsonIcon, "green"},
        {MenuRowKind::action, 4, "{} (.json) ({})", JsonIcon, "green"},
        {MenuRowKind::separatedHeader, MenuHeaderId, "CSV", {}, {}},
        {MenuRowKind::action, 8, "{} (.csv)", SheetsIcon, "green"},
        {MenuRowKind::action, 9, "{} (.csv) ({})", SheetsIcon, "green"},
        {MenuRowKind::separatedHeader, MenuHeaderId, "XLSX", {}, {}},
        {MenuRowKind::action, 10, "{} (.xlsx)", SheetsIcon, "green"},
        {MenuRowKind::action, 11, "{} (.xlsx) ({})", SheetsIcon, "green"},
    };
    return rows;
}

void addMenuHeader(gui::ContextMenu& menu, std::string_view text, bool separatorFirst) {
    if (separatorFirst) menu.addSeparator();
    gui::ContextMenu::ItemStyle header;
    header.enabled = false;
    menu.addButton(MenuHeaderId, text, false, std::move(header));
}

void addMenuSection(gui::ContextMenu& menu, std::string_view text) { addMenuHeader(menu, text, true); }

void addTransferMenuRows(gui::ContextMenu& menu, gui::Root* root, const std::vector<TransferMenuRow>& rows,
                         const std::vector<std::string>& arguments) {
    // The section's icon and tint go to its action rows; headers never carry them.
    Shared<Texture> icon;
    Vec3f tint{1.0f, 1.0f, 1.0f};
    std::string_view sectionIcon;
    for (const TransferMenuRow& row : rows) {
        if (row.kind == MenuRowKind::header) {
            addMenuHeader(menu, row.label, false);
            continue;
        }
        if (row.kind == MenuRowKind::separatedHeader) {
            addMenuSection(menu, row.label);
            continue;
        }
        if (row.icon != sectionIcon) {
            sectionIcon = row.icon;
            icon = gui::layoutTexture(root, row.icon);
            tint = {1.0f, 1.0f, 1.0f};
            if (root && !row.tint.empty()) {
                const Vec4f colour = root->getColor(row.tint);
                tint = {colour.x, colour.y, colour.z};
            }
        }
        gui::ContextMenu::ItemStyle action;
        action.icon = icon;
        action.iconColor = tint;
        menu.addButton(row.id, formatMenuLabel(row.label, arguments), false, std::move(action));
    }
}

ImportMenuChoice importMenuChoice(u32 id) {
    switch (id) {
        case 1: return {ImportMenuAction::oldTaggingFile, 0, {}};
        case 2: return {ImportMenuAction::taggingFile, 0, {}};
        case 3: return {ImportMenuAction::xml, 0, 0};
        case 4: return {ImportMenuAction::xml, 0, 1};
        case 5: return {ImportMenuAction::xml, 0, 2};
        case 6: return {ImportMenuAction::xml, 0, 3};
        case 7: return {ImportMenuAction::xml, 0, 4};
        case 8: return {ImportMenuAction::xml, 1, {}};
        case 9: return {ImportMenuAction::xml, 0, 5};
        case 10: return {ImportMenuAction::xml, 0, 6};
        case 11: return {ImportMenuAction::xml, 0, 8};
        case 12: return {ImportMenuAction::xml, 0, 7};
        case 13: return {ImportMenuAction::xml, 2, {}};
        default: return {};
    }
}

ExportMenuChoice exportMenuChoice(u32 id) {
    switch (id) {
        case 1: return {ExportMenuAction::taggingFile, 1, false};
        case 2: return {ExportMenuAction::taggingFile, 1, true};
        case 3: return {ExportMenuAction::taggingFile, 0, false};
        case 4: return {ExportMenuAction::taggingFile, 0, true};
        case 6: return {ExportMenuAction::xml, 0, false};
        case 7: return {ExportMenuAction::xml, 0, true};
        case 8: return {ExportMenuAction::table, 0, false};
        case 9: return {ExportMenuAction::table, 0, true};
        case 10: return {ExportMenuAction::table, 1, false};
        case 11: return {ExportMenuAction::table, 1, true};
        default: return {};
    }
}

}  // namespace categories::tagging
