#include "categories/wizard/wizard.h"

#include <fmt/format.h>

#include "app/categories/category_args.h"
#include "app/program.h"
#include "cards/media_list/card_media_list.h"
#include "cards/media_list/media_list_params.h"
#include "cards/pickers/select_media_dialog.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "categories/dynamic_drawing/new_drawing_name.h"
#include "categories/media_list/media_preview.h"
#include "categories/wizard/wizard_private.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/settings_names.h"
#include "util/co/event_queue.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media/player_layout.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace category {

namespace {

constexpr std::string_view WizardLayout = "layouts/category/wizard/wizard.xml";
constexpr std::string_view StepMainLayout = "layouts/category/wizard/step_main.xml";
constexpr std::string_view StepCreateLayout = "layouts/category/wizard/step_create_project.xml";

}  // namespace

Wizard::Wizard(app::Program& program, Workspace& workspace, gui::Widget& categoryPanel)
    : Category(app::CategoryType::wizard), p_(std::make_unique<P>(program, workspace, categoryPanel)) {}

Wizard::~Wizard() = default;

Wizard::P::P(app::Program& program_, Workspace& workspace_, gui::Widget& categoryPanel_)
    : workspace(workspace_), program(program_), categoryPanel(categoryPanel_) {
    program.setBottomPanelVisible(false);
    program.setSidePanelVisible(false);
    program.setSettingsPanel(false, false, 0.0f);

    gui::Widget* top = categoryPanel.getTopWidget();
    if (!top) top = &categoryPanel;
    gui::WindowParams params;
    params.titleBar = true;
    // Re-centred whenever the main window or the scale changes.
    params.keepCentred = true;
    params.size = wizardWindowSize(top->dimensions);
    Shared<gui::Window> made = gui::makeChild<gui::Window>(*top, params);
    window = made;
    made->setOnClose([this](bool explicitClose) {
        if (explicitClose) post([this] { program.openMediaList(); });
    });

    // A layout that lacks an element leaves no window behind.
    try {
        gui::XmlLayout layout = gui::loadLayout(*made->getContent(), WizardLayout);
        std::string title = workspace.host().translate("WIZARD_WINDOW.PROJECTS_IN");
        try {
            title = fmt::format(fmt::runtime(title), workspace.name());
        } catch (const fmt::format_error&) {
            log::write(log::Warn, "Wizard title without a place for the workspace name: {}", title);
        }
        made->setTitle(title, false);
        secondParent = layout.getElementById("second_parent");
        stepParent = layout.getElementById("step_parent");
        if (!secondParent) gui::XmlLayout::throwCannotFetchElement("second_parent");
        if (!stepParent) gui::XmlLayout::throwCannotFetchElement("step_parent");
        tabs = layout.get<gui::Tabs>("tabs");
        tabs->setTabCallback(
            watcherMaster, tabs->getTab("recent_projects"), [this] { showRecentProjects(); }, true);
        tabs->setTabCallback(
            watcherMaster, tabs->getTab("clips"), [this] { showClips(); }, false);

        layout.get<gui::Button>("but_cloud")->setOnClick(watcherMaster, [this] {
            post([this] { program.switchCategory(app::CategoryType::cloud); });
        });
        // The preferences open over the wizard at their general tab.
        butSettings = layout.get<gui::Button>("but_settings");
        butSettings->setOnClick(watcherMaster, [this] {
            post([this] { program.openPreferences(0); });
        });
        layout.get<gui::Button>("but_workspaces")->setOnClick(watcherMaster, [this] {
            post([this] { program.openWelcome(); });
        });
        showRecentProjects();
        showStepMain();
    } catch (...) {
        made->removeFromParent();
        throw;
    }
}

Wizard::P::~P() {
    watcherMaster.cancelAll();
    listCard.reset();
    selectDialog.reset();
    previewPopup.reset();
    if (Shared<gui::Window> shown = window.lock()) shown->removeFromParent();
    projectTypes.clear();
}

void Wizard::P::post(Func<void()> work) { workspace.eventQueue()->post(watcherMaster, std::move(work)); }

void Wizard::P::showRecentProjects() {
    listCard.reset();
    secondParent->clearChildren();
    CardMediaListParams params;
    params.mediaTypes = {5, 3, 6, 4, 7};
    params.sortMode = static_cast<int>(SortMode::DateNewestToOldest);
    params.allowPreview = true;
    listCard = std::make_unique<CardMediaList>(*secondParent, workspace, std::move(params));
    connectMediaList();
}

void Wizard::P::showClips() {
    listCard.reset();
    secondParent->clearChildren();
    CardMediaListParams params;
    params.mediaTypes = {1, 2};
    params.allowPreview = true;
    listCard = std::make_unique<CardMediaList>(*secondParent, workspace, std::move(params));
    connectMediaList();
}

void Wizard::P::connectMediaList() {
    // Both destroy the card that raises them: posted.
    listCard->onMediaImported.subscribe(
        watcherMaster, [this](const Shared<media::Media>& media) { post([this, media] { openWithMedia(media); }); });
    listCard->onImportFinished.subscribe(watcherMaster, [this] { post([this] { showClips(); }); });
    listCard->setOnMediaSelect(watcherMaster, [this](MediaID id) { onListMediaSelect(id); });
    connectMediaPreview(*listCard, watcherMaster, previewPopup, program.playerHost(), workspace);
}

void Wizard::P::showStepMain() {
    stepParent->clearChildren();
    gui::XmlLayout layout = gui::loadLayout(*stepParent, StepMainLayout);
    layout.get<gui::Button>("but_create")->setOnClick(watcherMaster, [this] { showStepCreateProject(); });
}

void Wizard::P::showStepCreateProject() {
    stepParent->clearChildren();
    projectTypes.clear();
    typeSelected = false;
    gui::XmlLayout layout = gui::loadLayout(*stepParent, StepCreateLayout);
    ebName = layout.get<gui::EditBox>("eb_name");
    butCreate = layout.get<gui::Button>("but_create");
    textName = layout.get<gui::Text>("text_name");
    butImportNewFile = layout.get<gui::Button>("but_import_new_file");
    butUseImported = layout.get<gui::Button>("but_use_imported");
    butImportCloud = layout.get<gui::Button>("but_import_cloud");
    projectTypes = wizardProjectTypes();
    dropdownType = layout.get<gui::DropdownList>("dropdown_type");
    dropdownType->setOnSelect(watcherMaster, [this](std::string_view key) { selectProjectType(key); });
    dropdownType->setButtonText(workspace.host().translate("WIZARD_WINDOW.SELECT_PROJECT_TYPE"));
    updateVisibility();

    butImportNewFile->setOnClick(watcherMaster, [this] {
        if (listCard) listCard->importFiles();
    });
    butUseImported->setOnClick(watcherMaster, [this] { chooseImportedMedia(); });
    butImportCloud->setOnClick(watcherMaster, [this] {
        if (listCard) listCard->importFromCloud();
    });
    ebName->setOnChange(watcherMaster, [this] { butCreate->setEnabled(!ebName->getText().empty()); });
    butCreate->setOnClick(watcherMaster, [this] { createProject(); });
}

void Wizard::P::selectProjectType(std::string_view key) {
    for (const WizardProjectType& type : projectTypes) {
        if (type.id != key) continue;
        typeSelected = true;
        selectedIndex = type.index;
        if (!type.defaultNameKey.empty()) ebName->setText(workspace.host().translate(type.defaultNameKey), true);
    }
    updateVisibility();
}

void Wizard::P::updateVisibility() {
    const WizardVisibility shown = wizardVisibility(projectTypes,
                                                    typeSelected ? Optional<i32>(selectedIndex) : Optional<i32>());
    textName->setVisible(shown.nameRow);
    ebName->setVisible(shown.nameRow);
    butCreate->setVisible(shown.nameRow);
    butImportNewFile->setVisible(shown.sourceButtons);
    butUseImported->setVisible(shown.sourceButtons);
    butImportCloud->setVisible(shown.sourceButtons);
}

void Wizard::P::openWithMedia(const Shared<media::Media>& media) {
    if (!typeSelected || !media) return;
    switch (selectedIndex) {
        case 0:
        case 1: {
            Shared<media::DynamicDrawing> drawing = workspace::createDynamicDrawingMedia(workspace, {}, media);
            if (!drawing) return;
            drawing->setName(DynamicDrawing::newDrawingName(workspace, *media, false));
            workspace::mediaSaveInBackground(workspace, drawing);
            program.switchCategory(selectedIndex == 1 ? app::CategoryType::dynamicDrawingSingleFrame
                                                      : app::CategoryType::dynamicDrawingMultiFrame,
                                   app::MediaCategoryArgs{drawing->id().value});
            return;
        }
        case 2:
            program.switchCategory(app::CategoryType::staticDrawing, app::MediaCategoryArgs{media->id().value});
            return;
        case 3: {
            // The tagging category reads its own argument record.
            const Optional<MediaID> id = media->id();
            program.openTagging(&id);
            return;
        }
        default: return;
    }
}

void Wizard::P::createProject() {
    if (!typeSelected) return;
    const std::string name = ebName->getText();
    switch (selectedIndex) {
        case 4:
            post([this, name] {
                app::AssemblingArgs args;
                args.newMontageName = name;
                program.switchCategory(app::CategoryType::assembling, std::move(args));
            });
            return;
        case 5:
        case 6: {
            const bool board = selectedIndex == 6;
            Shared<media::PlayerLayout> made = board ? workspace::createTacticalBoardMedia(workspace, {})
                                                     : workspace::createPlayerLayoutMedia(workspace, {});
            if (!made) return;
            if (Shared<media::Directory> directory = workspace.currentDirectory()) made->setDirectory(directory);
            made->setName(name);
            workspace::mediaSaveInBackground(workspace, made);
            const i64 id = made->id().value;
            post([this, board, id] {
                program.switchCategory(board ? app::CategoryType::tacticalBoard : app::CategoryType::playerLayout,
                                       app::MediaCategoryArgs{id});
            });
            return;
        }
        default: return;
    }
}

void registerWizardLayoutContracts(gui::LayoutContracts& contracts) {
    using gui::WidgetType;
    contracts.add({std::string(WizardLayout),
                   {{"second_parent", WidgetType::Empty},
                    {"step_parent", WidgetType::Empty},
                    {"tabs", WidgetType::Tabs},
                    {"but_cloud", WidgetType::Button},
                    {"but_settings", WidgetType::Button},
                    {"but_workspaces", WidgetType::Button}}});
    contracts.add({std::string(StepMainLayout), {{"but_create", WidgetType::Button}}});
    contracts.add({std::string(StepCreateLayout),
                   {{"eb_name", WidgetType::EditBox},
                    {"but_create", WidgetType::Button},
                    {"text_name", WidgetType::Text},
                    {"but_import_new_file", WidgetType::Button},
                    {"but_use_imported", WidgetType::Button},
                    {"but_import_cloud", WidgetType::Button},
                    {"dropdown_type", WidgetType::DropdownList}}});
}

}  // namespace category
