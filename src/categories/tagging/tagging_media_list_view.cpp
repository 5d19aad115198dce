// The tagging category's media list view: the workspace's videos in the media list card, the
// taggings without video footage with the import and export controls in the right-hand column,
// and the button that creates a tagging without footage in the bottom panel.

#include <algorithm>

#include "app/program.h"
#include "app/shell/splash_logo.h"
#include "cards/media_list/card_media_list.h"
#include "categories/tagging/tagging_category.h"
#include "categories/tagging/tagging_import_panel.h"
#include "gui/components/item_list.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/media/media_type.h"
#include "workspace/workspace.h"

namespace categories::tagging {

namespace {

constexpr float MediaListBottomHeight = 100.0f;
constexpr u32 RemoveTaggingEntry = 1;
constexpr u32 TaggingNameMaxLength = 300;

}  // namespace

void TaggingCategory::initMediaList() {
    program_.setSidePanelSize(true, {}, true, true);
    program_.setBottomPanelVisible(true);
    program_.setSidePanelVisible(false);
    initMediaListRight();
    if (gui::Split* split = program_.mainSplitTopBottom()) {
        split->setFromEnd(true);
        split->setSplitPos(-MediaListBottomHeight);
    }
    logo_.reset();
    gui::Widget* panel = program_.categoryPanel();
    gui::Widget* bottom = program_.bottomPanel();
    if (!panel || !bottom) return;
    panel->clearChildren();
    bottom->clearChildren();

    mediaList_.reset();
    CardMediaListParams params;
    params.mediaTypes = {static_cast<int>(media::Type::file), static_cast<int>(media::Type::cut)};
    params.fileTypes = {static_cast<u8>(media::FileType::video)};
    mediaList_ = std::make_unique<CardMediaList>(*panel, workspace_, std::move(params));
    mediaPicked_ = false;
    mediaList_->setOnMediaSelect(watcherMaster_, [this](MediaID id) {
        // One pick per list: a second click before the card goes is not a second open.
        if (mediaPicked_) return;
        mediaPicked_ = true;
        actionMediaListSelection(id);
        // No second pick while this one opens: the card goes after its callback has returned.
        program_.addTimer(watcherMaster_, [this] { mediaList_.reset(); }, 0);
    });

    gui::XmlLayout layout = gui::loadLayout(*bottom, "layouts/category/tagging/menu_bottom.xml");
    layout.get<gui::Button>("but_create_without_footage")->setOnClick(watcherMaster_, [this] { askNewTaggingName(); });
}

void TaggingCategory::initMediaListRight() {
    gui::Widget* settings = program_.settingsFlow();
    if (!settings) return;
    gui::XmlLayout layout = gui::loadLayout(*settings, "layouts/category/tagging/tagging_media_list_right.xml");
    Shared<gui::Flow> list = layout.get<gui::Flow>("flow_tagging_without_footage");
    Shared<gui::Flow> importExport = layout.get<gui::Flow>("flow_import_export");
    importPanel_.reset();
    importPanel_ = std::make_unique<TaggingImportPanel>(*importExport, workspace_);
    refreshTaggingsWithoutFootage(*list);
    importPanel_->imported.subscribe(watcherMaster_, [this, weakList = Weak<gui::Flow>(list)] {
        if (mediaList_) mediaList_->reload();
        if (Shared<gui::Flow> flow = weakList.lock()) refreshTaggingsWithoutFootage(*flow);
    });
}

void TaggingCategory::refreshTaggingsWithoutFootage(gui::Flow& flow) {
    flow.clearChildren();
    Shared<gui::Text> title = gui::makeChild<gui::Text>(flow);
    title->setText(translate("TAGGING.LIST_OF_TAGGINGS_WITHOUT_VIDEO_FOOTAGE"));
    title->setPtSize(18);
    title->setBreakWidth(200);

    withoutFootage_ = workspace::taggingListSummaries(workspace_);
    std::erase_if(withoutFootage_, [](const db::TaggingSummary& row) { return row.mediaId.has_value(); });

    Shared<gui::Flow> rows = gui::makeChild<gui::Flow>(flow);
    rows->setDirection(gui::FlowDirection::Down);
    gui::ItemListParams params;
    params.list = rows.get();
    params.count = withoutFootage_.size();
    params.rowHeight = 24.0f;
    params.iconScale = 0.7f;
    params.getItem = [this](std::size_t i, Shared<gui::Button>&) {
        gui::ItemListEntry entry;
        entry.text = withoutFootage_[i].name.empty() ? translate("UNNAMED") : withoutFootage_[i].name;
        return entry;
    };
    params.onClick = [this, weakFlow = flow.weak_from_this()](std::size_t i, int button) {
        Shared<gui::Widget> owner = weakFlow.lock();
        if (auto* target = dynamic_cast<gui::Flow*>(owner.get())) onTaggingWithoutFootageAction(i, button, *target);
    };
    gui::buildItemList(watcherMaster_, params);
}

void TaggingCategory::onTaggingWithoutFootageAction(std::size_t row, int mouseButton, gui::Flow& flow) {
    if (row >= withoutFootage_.size()) return;
    const TaggingID id = withoutFootage_[row].id;
    if (mouseButton == 1) {
        openTaggingWithoutFootage(id);
        return;
    }
    if (mouseButton != 3) return;
    gui::Root* root = program_.guiRoot();
    if (!root) return;
    contextMenu_.close();
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu_, *root, std::nullopt);
    gui::ContextMenu::ItemStyle style;
    if (TextureCache* cache = root->textureCache()) {
        style.icon = cache->get(ImageSource{"icons/x.webp", false}, TextureFilter::Linear, false, 0);
    }
    const Vec4f red = root->getColor("red");
    style.iconColor = {red.x, red.y, red.z};
    style.height = 28.0f;
    menu->addButton(RemoveTaggingEntry, "REMOVE", true, std::move(style));
    menu->setOnSubmit(watcherMaster_, [this, id, weakFlow = flow.weak_from_this()](u32 value) {
        if (value != RemoveTaggingEntry) return;
        workspace::taggingRemove(workspace_, id);
        Shared<gui::Widget> owner = weakFlow.lock();
        if (auto* target = dynamic_cast<gui::Flow*>(owner.get())) refreshTaggingsWithoutFootage(*target);
    });
}

void TaggingCategory::openTaggingWithoutFootage(TaggingID id) {
    Shared<db::TaggingData> tagging;
    try {
        tagging = workspace::taggingLoad(workspace_, id);
    } catch (const std::exception& error) {
        // A row that does not read: the user is told, the list stays.
        program_.notify(NotificationTitle::error, error.what());
        return;
    }
    if (!tagging) {
        program_.notify(NotificationTitle::error, translate("FILE_NOT_FOUND"));
        return;
    }
    openEditor({mode_, false, nullptr, std::move(tagging)});
}

void TaggingCategory::askNewTaggingName() {
    gui::Root* root = program_.guiRoot();
    if (!root) return;
    dialogs::PopupEditBox::Params params;
    params.maxLength = TaggingNameMaxLength;
    params.title = "ENTER_NAME";
    params.text = translate("BOTTOM_BAR.CATEGORY_CELL.TAGGING");
    params.onCancel = [this, watcher = watcherMaster_.makeWatcher()] {
        if (watcher->isValid()) program_.addTimer(watcherMaster_, [this] { nameInputPopup_.reset(); }, 0);
    };
    nameInputPopup_.reset();
    nameInputPopup_ = std::make_unique<dialogs::PopupEditBox>(*root, std::move(params));
    nameInputPopup_->setOnSubmit(watcherMaster_, [this](std::string_view name) {
        createTaggingWithoutFootage(name);
        program_.addTimer(watcherMaster_, [this] { nameInputPopup_.reset(); }, 0);
    });
}

void TaggingCategory::createTaggingWithoutFootage(std::string_view name) {
    Shared<db::TaggingData> tagging = workspace::taggingCreateEmpty(workspace_);
    tagging->name = std::string(name);
    openEditor({mode_, false, nullptr, std::move(tagging)});
}

}  // namespace categories::tagging
