#include "categories/coding_board/coding_board_editor.h"

#include <algorithm>

#include "app/categories/category_args.h"
#include "app/program.h"
#include "cards/coding_board/coding_board_editor_state.h"
#include "cards/coding_board/coding_board_view.h"
#include "cards/entity_list/entity_cache.h"
#include "cards/export3/popup_export.h"
#include "categories/coding_board/board_editor_session.h"
#include "categories/coding_board/board_file_picker_host.h"
#include "categories/coding_board/coding_board_button_builder.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "categories/coding_board/coding_board_preview_popup.h"
#include "gui/color/color_selector.h"
#include "gui/components/file_picker.h"
#include "gui/components/file_reference.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "util/str/string_util.h"
#include "workspace/workspace.h"

namespace categories::coding_board {

namespace {

// Width of the settings side panel while the editor is open.
constexpr float kSettingsPanelWidth = 248;
// Entries of the menu that picks one of several buttons under a right press: key + this.
constexpr u32 kPickEntryBase = 100;
constexpr u32 kRemoveEntry = 1;

}  // namespace

struct CodingBoardEditor::P {
    P(app::Program& program, Workspace& workspace, const app::CodingBoardEditorArgs* args)
        : program(program),
          workspace(workspace),
          session(workspace, args),
          cache(std::make_unique<EntityCache>(EntityCache::create(workspace))) {
        if (session.state() != BoardEditorSession::State::loaded) return;
        // The board takes the whole window beside the settings panel: no bottom panel and no
        // video pane (the category pane at the full width). Leaving the category restores both.
        program.setBottomPanelVisible(false);
        program.setSidePanelSize(true, 1.0f, true, false);
        program.setSettingsPanel(true, true, kSettingsPanelWidth);
        buildView(workspace);
        buildSettingsPanel();
    }

    ~P() {
        // They read the board in place: they go before the session writes and drops it.
        contextMenu.close();
        exportPopup.reset();
        builder.reset();
        previewPopup.reset();
        view.reset();
        if (gui::Widget* flow = program.settingsFlow(); flow && session.state() == BoardEditorSession::State::loaded)
            flow->clearChildren();
    }

    void buildView(Workspace& workspace) {
        view.reset();
        CodingBoardView::Params params;
        params.parent = program.categoryPanel();
        params.workspace = &workspace;
        params.board = &session.board();
        params.editor = true;
        params.keybindings = &program.keybindings();
        view = CodingBoardView::create(std::move(params));
        WatcherMaster& watchers = session.watchers();
        view->previewRequested.subscribe(watchers, [this, &workspace] { openPreview(workspace); });
        view->backgroundRightClicked.subscribe(watchers, [this](Vec2f position) {
            openNewButtonBuilder(position);
            view->relayout();
        });
        view->objectsRightClicked.subscribe(watchers, [this](std::vector<u32> keys) { onObjectsRightClicked(keys); });
    }

    gui::Widget& menuAnchor() {
        if (gui::Root* root = program.guiRoot()) return *root;
        return *program.categoryPanel();
    }

    // Several selected buttons: remove them; one button under the press: edit it; several
    // overlapping buttons: a menu picks the one to edit.
    void onObjectsRightClicked(const std::vector<u32>& keys) {
        const std::vector<u32> selected = view->editorState() ? view->editorState()->selectedKeys()
                                                              : std::vector<u32>{};
        const bool onSelection = std::ranges::any_of(
            keys, [&](u32 key) { return std::ranges::find(selected, key) != selected.end(); });
        if (selected.size() > 1 && onSelection) {
            showRemoveMenu(selected);
            return;
        }
        if (keys.size() == 1) {
            openButtonBuilder(keys.front());
            return;
        }
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu, menuAnchor(), std::nullopt);
        for (u32 key : keys) {
            const db::CodingBoardObject* button = session.board().findObject(key);
            if (!button) continue;
            menu->addButton(kPickEntryBase + key, button->displayName(*cache), false, pickEntryStyle(*button));
        }
        menu->setOnSubmit(session.watchers(), [this](u32 id) {
            if (id != 0 && id >= kPickEntryBase) openButtonBuilder(id - kPickEntryBase);
        });
    }

    // The button's own icon as it is, else its shape's icon in its colour.
    gui::ContextMenu::ItemStyle pickEntryStyle(const db::CodingBoardObject& button) {
        gui::ContextMenu::ItemStyle style;
        gui::Root* root = program.guiRoot();
        TextureCache* textures = root ? root->textureCache() : nullptr;
        if (!textures) return style;
        if (!button.icon.absolutePath.empty()) {
            style.icon = textures->get(ImageSource{button.icon.absolutePath, true}, TextureFilter::Linear, false, 0);
            if (style.icon) return style;
        }
        if (Optional<std::string_view> shape = codingBoardShapeIcon(button.shape)) {
            style.icon = textures->get(ImageSource{std::string(*shape), false}, TextureFilter::Linear, false, 0);
            style.iconColor = button.backgroundColor;
        }
        return style;
    }

    void showRemoveMenu(std::vector<u32> keys) {
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu, menuAnchor(), std::nullopt);
        menu->addIconButton(kRemoveEntry, "REMOVE", "icons/x.webp", "red");
        menu->setOnSubmit(session.watchers(), [this, keys = std::move(keys)](u32 id) {
            if (id != kRemoveEntry) return;
            for (u32 key : keys) {
                view->removeButton(key);
                session.board().removeObject(key);
                view->reloadBoard();
            }
        });
    }

    void openPreview(Workspace& workspace) {
        previewPopup.reset();
        previewPopup = std::make_unique<CodingBoardPreviewPopup>(*program.categoryPanel(), workspace, session.board());
        previewPopup->onDone = [this, watcher = session.watchers().makeWatcher()] {
            if (watcher->isValid()) previewPopup.reset();
        };
    }

    void buildSettingsPanel() {
        gui::Widget* flow = program.settingsFlow();
        if (!flow) return;
        gui::XmlLayout layout = gui::loadLayout(*flow, kBoardSettingsLayout);
        Shared<gui::EditBox> name = layout.get<gui::EditBox>("eb_name");
        Shared<gui::Button> newButton = layout.get<gui::Button>("new_button");
        Shared<gui::ColorSelector> background = layout.get<gui::ColorSelector>("cs_background");
        Shared<gui::Drag> backgroundSize = layout.get<gui::Drag>("drag_bgsize");

        db::CodingBoardData& board = session.board();
        name->setText(board.name);
        // The board keeps the name without the white space around it; the box keeps what was
        // typed, and nothing is redrawn or saved until the editor closes.
        name->setOnChange(session.watchers(), [this, box = Weak<gui::EditBox>(name)] {
            if (Shared<gui::EditBox> edit = box.lock()) session.board().name = str::trim(edit->getText());
        });
        newButton->setOnClick(session.watchers(), [this] {
            openNewButtonBuilder({0, 0});
            view->relayout();
        });
        background->setColor(board.backgroundColor, false);
        background->setOnChange(session.watchers(), [this](Vec3f color) {
            session.board().backgroundColor = color;
            view->refreshBackground();
        });
        backgroundSize->setValue(board.backgroundSize, false);
        backgroundSize->setOnChange(session.watchers(), [this](float size) {
            session.board().backgroundSize = size;
            view->refreshBackground();
        });

        layout.get<gui::Button>("but_export")->setOnClick(session.watchers(), [this] { exportBoard(); });

        // The user's own choice of picture: the reference resolves it against the workspace.
        backgroundImage.absolutePath = board.backgroundImagePath;
        backgroundImage.addImageFilter();
        Shared<gui::Flow> browse = layout.get<gui::Flow>("browse_handler");
        browse->setFixedSize(true, false);
        gui::createFilePicker(backgroundImage, boardFilePickerHost(workspace, menuAnchor()),
                              std::string(workspace.path()), browse.get(),
                              [this, alive = session.watchers().makeWatcher()] {
                                  if (!alive->isValid()) return;
                                  session.board().backgroundImagePath = backgroundImage.absolutePath;
                                  view->refreshBackground();
                              });
    }

    // A board never saved has no row to export yet.
    void exportBoard() {
        const db::CodingBoardData& board = session.board();
        if (!board.id) return;
        exporter3::PopupExport::show({session.watchers(),
                                      workspace,
                                      *program.categoryPanel(),
                                      exportPopup,
                                      {EntityId(*board.id)},
                                      exporter3::FileFormat::binary,
                                      exporter3::ExportTarget::file});
    }

    void openNewButtonBuilder(Vec2f position) {
        builder.reset();
        builder = std::make_unique<CodingBoardButtonBuilder>(*program.categoryPanel(), *cache, session.usedStrokes(),
                                                             nullptr, 0);
        builder->finished.subscribe(session.watchers(),
                                    [this, position](const std::optional<db::CodingBoardObject>& result) {
                                        if (session.finishNewButton(position, result, [this] { builder.reset(); }))
                                            view->reloadBoard();
                                    });
    }

    // Edits the button in place; the view follows every change. Key 0 only closes the builder; an
    // unknown key leaves an open builder as it is.
    void openButtonBuilder(u32 key) {
        if (key == 0) {
            builder.reset();
            return;
        }
        db::CodingBoardObject* button = session.board().findObject(key);
        if (!button) return;
        builder.reset();
        builder = std::make_unique<CodingBoardButtonBuilder>(*program.categoryPanel(), *cache, session.usedStrokes(),
                                                             button, key);
        CodingBoardObjectSettings& panel = builder->panel();
        WatcherMaster& watchers = session.watchers();
        auto close = [this] { builder.reset(); };
        panel.changed.subscribe(watchers, [this](u32 changed) { view->updateButton(changed); });
        panel.shapeChanged.subscribe(watchers, [this] { view->reloadBoard(); });
        panel.removeRequested.subscribe(watchers, [this, close](u32 removed) {
            view->removeButton(removed);
            session.removeRequested(removed, close);
            view->reloadBoard();
        });
        panel.duplicateRequested.subscribe(watchers, [this, close](u32 source) {
            session.duplicateRequested(source, close);
            view->reloadBoard();
        });
        panel.orderRequested.subscribe(watchers, [this, close](u32 moved, bool toBottom) {
            session.orderRequested(moved, toBottom, close);
            view->reloadBoard();
        });
        builder->finished.subscribe(
            watchers, [this, close](const std::optional<db::CodingBoardObject>&) { session.postBuilderClose(close); });
    }

    app::Program& program;
    Workspace& workspace;
    BoardEditorSession session;
    uniqptr<exporter3::PopupExport> exportPopup;
    gui::FileReference backgroundImage;
    gui::WidgetHandle contextMenu;
    uniqptr<CodingBoardView> view;
    uniqptr<CodingBoardPreviewPopup> previewPopup;
    uniqptr<EntityCache> cache;
    uniqptr<CodingBoardButtonBuilder> builder;
};

CodingBoardEditor::CodingBoardEditor(app::Program& program, const app::CodingBoardEditorArgs* args)
    : Category(app::CategoryType::codingBoardEditor) {
    if (Workspace* workspace = program.workspace()) p_ = std::make_unique<P>(program, *workspace, args);
}

CodingBoardEditor::~CodingBoardEditor() = default;

CodingBoardView* CodingBoardEditor::view() const { return p_ ? p_->view.get() : nullptr; }

db::CodingBoardData* CodingBoardEditor::board() const {
    return p_ && p_->session.state() == BoardEditorSession::State::loaded ? &p_->session.board() : nullptr;
}

CodingBoardButtonBuilder* CodingBoardEditor::builder() const { return p_ ? p_->builder.get() : nullptr; }

gui::ContextMenu* CodingBoardEditor::contextMenu() const {
    if (!p_) return nullptr;
    Shared<gui::Widget> menu = p_->contextMenu.lock();
    return dynamic_cast<gui::ContextMenu*>(menu.get());
}

}  // namespace categories::coding_board
