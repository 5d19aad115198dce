#include "categories/coding_board/coding_board_editor.h"

#include "app/categories/category_args.h"
#include "app/program.h"
#include "cards/coding_board/coding_board_view.h"
#include "categories/coding_board/board_editor_session.h"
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
        : program(program), session(workspace, args) {
        if (session.state() != BoardEditorSession::State::loaded) return;
        program.setSettingsPanel(true, true, kSettingsPanelWidth);
        buildView(workspace);
        buildSettingsPanel();
    }

    ~P() {
        // Both read the board in place: they go before the session writes and drops it.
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
        newButton->setOnClick(session.watchers(), [this] { addButton({0, 0}); });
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

    // Until the button builder is built, a new button is the builder's fresh button accepted as
    // it comes.
    void addButton(Vec2f position) {
        session.finishNewButton(position, db::CodingBoardObject{}, [] {});
        view->reloadBoard();
    }

    app::Program& program;
    BoardEditorSession session;
    uniqptr<CodingBoardView> view;
    uniqptr<CodingBoardPreviewPopup> previewPopup;
};

CodingBoardEditor::CodingBoardEditor(app::Program& program, const app::CodingBoardEditorArgs* args)
    : Category(app::CategoryType::codingBoardEditor) {
    if (Workspace* workspace = program.workspace()) p_ = std::make_unique<P>(program, *workspace, args);
}

CodingBoardEditor::~CodingBoardEditor() = default;

}  // namespace categories::coding_board
