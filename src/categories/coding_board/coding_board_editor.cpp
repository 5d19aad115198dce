#include "categories/coding_board/coding_board_editor.h"

#include "app/categories/category_args.h"
#include "app/program.h"
#include "cards/coding_board/coding_board_view.h"
#include "categories/coding_board/board_editor_session.h"
#include "categories/coding_board/coding_board_button_builder.h"
#include "cards/entity_list/entity_cache.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "categories/coding_board/coding_board_preview_popup.h"
#include "gui/color/color_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"

namespace categories::coding_board {

namespace {

// Width of the settings side panel while the editor is open.
constexpr float kSettingsPanelWidth = 248;

}  // namespace

struct CodingBoardEditor::P {
    P(app::Program& program, Workspace& workspace, const app::CodingBoardEditorArgs* args)
        : program(program), session(workspace, args), cache(std::make_unique<EntityCache>(EntityCache::create(workspace))) {
        if (session.state() != BoardEditorSession::State::loaded) return;
        program.setSettingsPanel(true, true, kSettingsPanelWidth);
        buildView(workspace);
        buildSettingsPanel();
    }

    ~P() {
        // They read the board in place: they go before the session writes and drops it.
        builder.reset();
        previewPopup.reset();
        view.reset();
    }

    void buildView(Workspace& workspace) {
        view.reset();
        CodingBoardView::Params params;
        params.parent = program.categoryPanel();
        params.workspace = &workspace;
        params.board = &session.board();
        params.editor = true;
        view = CodingBoardView::create(std::move(params));
        view->previewRequested.subscribe(session.watchers(), [this, &workspace] { openPreview(workspace); });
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
        name->setOnChange(session.watchers(), [this, box = Weak<gui::EditBox>(name)] {
            if (Shared<gui::EditBox> edit = box.lock()) session.board().name = edit->getText();
        });
        newButton->setOnClick(session.watchers(), [this] { openNewButtonBuilder({0, 0}); });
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
    }

    void openNewButtonBuilder(Vec2f position) {
        builder.reset();
        builder = std::make_unique<CodingBoardButtonBuilder>(*program.categoryPanel(), *cache, session.usedStrokes(), nullptr, 0);
        builder->finished.subscribe(session.watchers(), [this, position](const std::optional<db::CodingBoardObject>& result) {
            if (session.finishNewButton(position, result, [this] { builder.reset(); })) view->reloadBoard();
        });
    }

    // Edits the button in place; the view follows every change.
    void openButtonBuilder(u32 key) {
        builder.reset();
        db::CodingBoardObject* button = session.board().findObject(key);
        if (!button) return;
        builder = std::make_unique<CodingBoardButtonBuilder>(*program.categoryPanel(), *cache, session.usedStrokes(), button, key);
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
        builder->finished.subscribe(watchers, [this, close](const std::optional<db::CodingBoardObject>&) {
            session.postBuilderClose(close);
        });
    }

    app::Program& program;
    BoardEditorSession session;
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

}  // namespace categories::coding_board
