// The filter panel of the actions screen: the widgets of its layout, the five rows of filter
// chips with their add buttons, the label grid and the output directory text.

#include <fmt/format.h>

#include "app/program.h"
#include "cards/labels/label_icon_grid.h"
#include "categories/actions/actions_private.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/tags.h"
#include "workspace/workspace.h"

namespace category {

namespace {

constexpr Vec4f TransparentBackground{1, 1, 1, 0};
constexpr float ChipHeight = 32.0f;

std::string_view chipIcon(ActionFilterKind kind) {
    switch (kind) {
        case ActionFilterKind::tag: return "icons/tag_square.webp";
        case ActionFilterKind::label: return "icons/label.webp";
        default: return "icons/circle.webp";
    }
}

}  // namespace

void ActionsPanel::bind(const gui::XmlLayout& layout) {
    tagRow = layout.get<gui::Flow>("flow_by_tag");
    teamRow = layout.get<gui::Flow>("flow_by_team");
    labelRow = layout.get<gui::Flow>("flow_by_label");
    playerRow = layout.get<gui::Flow>("flow_by_player");
    mediaRow = layout.get<gui::Flow>("flow_by_media");
    listParent = layout.get<gui::ScrollBox>("list_parent");
    flowResults = layout.get<gui::Flow>("flow_results");
    addTag = layout.get<gui::Button>("but_add_tag");
    addTeam = layout.get<gui::Button>("but_add_team");
    addLabel = layout.get<gui::Button>("but_add_label");
    addPlayer = layout.get<gui::Button>("but_add_player");
    addMedia = layout.get<gui::Button>("but_add_media");
    commentBox = layout.get<gui::EditBox>("eb_comment");
    saveDirText = layout.get<gui::Text>("text_save_dir");
    pageInfo = layout.get<gui::Text>("label_page_info");
    prevPage = layout.get<gui::Button>("but_prev_page");
    nextPage = layout.get<gui::Button>("but_next_page");
    currentPage = 0;
    queueList.reset();
    queueCount.reset();
    cutMenu.close();
}

void Actions::P::fillChipFlows() {
    fillChipFlow(*panel.mediaRow, ActionFilterKind::media);
    fillChipFlow(*panel.labelRow, ActionFilterKind::label);
    fillChipFlow(*panel.playerRow, ActionFilterKind::player);
    fillChipFlow(*panel.tagRow, ActionFilterKind::tag);
    fillChipFlow(*panel.teamRow, ActionFilterKind::team);
    panel.addMedia->setOnClick(watchers, [this] { openMediaPicker(); });
    panel.addLabel->setOnClick(watchers, [this] { openEntityPicker(ActionFilterKind::label); });
    panel.addPlayer->setOnClick(watchers, [this] { openEntityPicker(ActionFilterKind::player); });
    panel.addTag->setOnClick(watchers, [this] { openEntityPicker(ActionFilterKind::tag); });
    panel.addTeam->setOnClick(watchers, [this] { openEntityPicker(ActionFilterKind::team); });
}

void Actions::P::fillChipFlow(gui::Flow& row, ActionFilterKind kind) {
    row.clearChildren();
    for (const Shared<ActionFilter>& filter : *filters) {
        if (!filter || filter->kind != kind) continue;
        auto chip = gui::makeChild<gui::Flow>(row);
        chip->setDirection(gui::FlowDirection::Right);
        auto close = gui::makeChild<gui::Button>(*chip);
        close->setDimensions({32, ChipHeight});
        close->setBackgroundColor(TransparentBackground);
        close->setIcon("icons/x.webp", 0.5f);
        close->setOnClick(watchers, [this, weak = Weak<ActionFilter>(filter)] { closeChip(weak); });
        auto name = gui::makeChild<gui::Button>(*chip);
        name->setAutoWidth(true);
        name->setDimensions({name->dimensions.x, ChipHeight});
        name->setBackgroundColor(TransparentBackground);
        name->setIcon(chipIcon(kind), 0.45f);
        name->setIconBesideText(true);
        chipLabel(*name, *filter);
    }
    auto end = gui::makeChild<gui::Flow>(row);
    end->setAlignHoriz(gui::AlignHoriz::Right);
}

void Actions::P::chipLabel(gui::Button& name, const ActionFilter& filter) {
    if (filter.kind == ActionFilterKind::media) {
        name.setText(filter.media ? filter.media->name() : std::string());
        return;
    }
    if (!filter.entity) return;
    Optional<EntityId> id = entityCache.find(*filter.entity);
    if (!id) {
        name.setText("-");
        return;
    }
    name.setText(entityCache.name(*id).value_or(std::string()));
    // Tags and labels show their colour; players and teams the text colour.
    if (Optional<Vec3f> color = entityCache.color(*id)) {
        name.setTextColorRgb(*color);
        name.setIconColorRgb(*color);
    }
}

void Actions::P::buildLabelGrid(gui::Grid& grid) {
    buildLabelIconGrid(
        labelOrder, watchers, grid,
        [this](const LabelSelection& selection) {
            labelFilter = selection;
            refreshResults();
        },
        labelFilter);
}

Shared<media::Directory> Actions::P::outputDirectory() const {
    Shared<media::Directory> directory = workspace.currentDirectory();
    return directory ? directory : workspace.rootDirectory();
}

void Actions::P::updateOutputDirText() {
    Shared<media::Directory> directory = outputDirectory();
    panel.saveDirText->setText(fmt::format("{} {}",
                                           gui::translatedText(*panel.saveDirText, "ACTIONS.TARGET_CLIP_OUTPUT_DIR"),
                                           directory ? directory->pathText() : std::string()));
}

}  // namespace category
