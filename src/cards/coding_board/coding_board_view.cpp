#include "cards/coding_board/coding_board_view.h"

#include <cmath>

#include <fmt/format.h>

#include "cards/coding_board/coding_board_rules.h"
#include "cards/coding_board/coding_board_view_p.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/rectangle_selection.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "util/log.h"
#include "util/render/texture.h"
#include "util/ticks.h"
#include "workspace/coding_boards.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/workspace.h"

namespace {

// Where the editor canvas shows the board's origin: room for its bar above.
constexpr Vec2f EditorBoardOrigin{32, 64};
constexpr u64 FlashMs = 500;

}  // namespace

CodingBoardView::P::P(CodingBoardView& owner, Params& params)
    : view(owner),
      parent(params.parent),
      root(params.parent->root.get()),
      editor(params.editor),
      workspace(params.workspace),
      board(params.board),
      cache(EntityCache::create(*params.workspace)),
      onClose(std::move(params.onClose)),
      clock([] { return getTicksMs(); }),
      keybindings(params.keybindings) {
    params.onClose = nullptr;
    background = gui::makeChild<gui::Rectangle>(*parent);
    scrollBox = gui::makeChild<gui::ScrollBox>(*parent);
    content = gui::makeChild<gui::Flow>(*scrollBox);
    boardArea = gui::makeChild<gui::Flow>(*content);
    overlay = gui::makeChild<gui::Custom>(*parent);
    scrollBox->setWidthFromParent(0);
    scrollBox->setHeightFromParent(0);
    overlay->setWidthFromParent(0);
    overlay->setHeightFromParent(0);
    overlay->setVisible(editor);
    if (editor) {
        editorState = std::make_unique<CodingBoardEditorState>(
            CodingBoardEditorState::Canvas{view, *parent, *boardArea, *board, visuals, cache, keybindings});
    }

    buildBackground();
    buildAllButtons();
    refreshBackground();
    relayout();
    if (editor) {
        buildEditorBar();
    } else {
        buildAutoZoomBar();
    }
    scrollBox->setOnLayout([this, alive = watchers.makeWatcher()] {
        if (!alive->isValid() || scrollBox->dimensions == lastScrollSize) return;
        lastScrollSize = scrollBox->dimensions;
        postAfterLayout([this] { relayout(); });
    });
}

CodingBoardView::P::~P() {
    editorState.reset();
    onClose = nullptr;
    shortcutKeys.clear();
    modifierKeys.clear();
    pressedKeys.clear();
    visuals.clear();
    flashes.clear();
    watchers.cancelAll();
}

void CodingBoardView::P::postAfterLayout(Func<void()> job) {
    if (root) root->postLayoutQueue()->post(watchers, std::move(job));
}

void CodingBoardView::P::invalidate() { parent->invalidate(); }

void CodingBoardView::P::buildBackground() {
    background->setColor({board->backgroundColor.x, board->backgroundColor.y, board->backgroundColor.z, 1});
    background->setRounded(false);
    background->setWidthFromParent(0);
    background->setHeightFromParent(0);
    if (root) background->setColor(root->getColor("background_light"));
    Shared<gui::Custom> image = gui::makeChild<gui::Custom>(*background);
    image->setOnDraw(watchers, [this](gui::Painter& painter) { drawBackgroundImage(painter); });

    content->setRepositionChildren(false);
    boardArea->setRepositionChildren(false);
    scrollBox->setContent(content);
    if (editor) {
        boardArea->setPosition(EditorBoardOrigin);
        boardArea->setOnLayout([this, alive = watchers.makeWatcher(), seen = Vec2f{0, 0}]() mutable {
            if (!alive->isValid() || boardArea->dimensions == seen) return;
            seen = boardArea->dimensions;
            if (sizeLabel)
                sizeLabel->setText(fmt::format("{}x{}", static_cast<int>(seen.x / 16), static_cast<int>(seen.y / 16)));
        });
    } else {
        boardArea->setOnLayout([this, alive = watchers.makeWatcher()] {
            if (alive->isValid()) postAfterLayout([this] { fitZoom(); });
        });
    }
    flashCanvas = gui::makeChild<gui::Custom>(*parent);
    flashCanvas->setWidthFromParent(0);
    flashCanvas->setHeightFromParent(0);
    flashCanvas->setOnDraw(watchers, [this](gui::Painter&) { drawFlashes(); });
}

void CodingBoardView::P::refreshBackground() {
    background->setColor({board->backgroundColor.x, board->backgroundColor.y, board->backgroundColor.z, 1});
    const std::string directory = workspace->path();
    backgroundImage.setPath(board->backgroundImagePath, WorkspaceDirectory(directory), nullptr);
    backgroundTexture = nullptr;
    if (!board->backgroundImagePath.empty()) {
        Shared<Texture>& texture = backgroundImage.getTexture(WorkspaceDirectory(directory));
        if (texture && texture->isValid()) backgroundTexture = texture;
    }
    invalidate();
}

void CodingBoardView::P::buildAllButtons() {
    visuals.clear();
    order.clear();
    log::write(log::Debug, "Building all buttons");
    for (u32 key : codingBoardDrawOrder(*board)) {
        if (visuals.contains(key)) continue;
        const db::CodingBoardObject& object = board->objects.at(key);
        auto visual = std::make_unique<CodingBoardButton>(*boardArea, object, key);
        visual->update(cache, object, editor, {}, {}, zoom);
        if (!editor && visual->button()) attachLiveHandlers(*visual, key);
        order.push_back(key);
        visuals.emplace(key, std::move(visual));
        if (editorState) editorState->attachButtonHandler(watchers, key);
    }
    parent->markDirty();
    invalidate();
}

void CodingBoardView::P::relayout() {
    // A running drag owns the geometry of its buttons until the release.
    if (board->objects.empty() || (editorState && editorState->dragInProgress())) return;
    for (auto& [key, object] : board->objects) {
        object.position = {std::max(0.0f, codingBoardFinite(object.position.x)),
                           std::max(0.0f, codingBoardFinite(object.position.y))};
        if (auto it = visuals.find(key); it != visuals.end()) it->second->update(cache, object, editor, {}, {}, zoom);
    }
    invalidate();
}

void CodingBoardView::P::fitZoom() {
    const Vec2f size = parent->dimensions;
    if (size == lastParentSize) return;
    lastParentSize = size;
    applyFit(size);
}

void CodingBoardView::P::applyFit(Vec2f parentSize) {
    const CodingBoardFit fit = codingBoardFitZoom(parentSize, codingBoardExtent(*board), autoZoom);
    if (fit.zoom != zoom) {
        zoom = fit.zoom;
        relayout();
        refreshBackground();
    }
    boardArea->setPosition(fit.boardPosition);
}

void CodingBoardView::P::addCloseButton(gui::Widget& bar) {
    if (!onClose) return;
    Shared<gui::Button> close = gui::makeChild<gui::Button>(bar);
    close->setDimensions({24, 24});
    close->setIcon("icons/x.webp", 0.6f);
    close->setOnClick(watchers, [this] {
        if (onClose) onClose();
    });
}

void CodingBoardView::P::buildAutoZoomBar() {
    Shared<gui::Flow> bar = gui::makeChild<gui::Flow>(*content);
    bar->setPosition({8, 8});
    bar->setDirection(gui::FlowDirection::Right).setSpacing(8).setInnerAlignVert(gui::AlignVert::Center);
    addCloseButton(*bar);
    Shared<gui::CheckBox> check = gui::makeChild<gui::CheckBox>(*bar, gui::CheckBoxVariant::Rectangle);
    check->setText("Auto-zoom");
    check->setState(autoZoom, false);
    check->setOnChange(watchers, [this](bool on) {
        autoZoom = on;
        applyFit(lastParentSize);
    });

    for (const auto& [key, object] : board->objects) {
        if (object.stroke) shortcutKeys[*object.stroke] = key;
    }
    if (root)
        root->addPreListener(rootListener, [this](const gui::Event& event) { return handleShortcutEvent(event); });
}

void CodingBoardView::P::buildEditorBar() {
    Shared<gui::Flow> bar = gui::makeChild<gui::Flow>(*content);
    bar->setPosition({16, 8});
    bar->setDirection(gui::FlowDirection::Right).setSpacing(8).setInnerAlignVert(gui::AlignVert::Center);
    addCloseButton(*bar);
    Shared<gui::Button> preview = gui::makeChild<gui::Button>(*bar);
    preview->setAccent(true);
    preview->setIcon("icons/small/rectangle.webp", 0.6f);
    preview->setDimensions({0, 24});
    preview->setTranslation("PREVIEW");
    preview->setAutoWidth(true);
    preview->setOnClick(watchers, [this] { view.previewRequested.emit(); });
    Shared<gui::Text> label = gui::makeChild<gui::Text>(*bar);
    label->setFont("thick");
    label->setShadow(true, root ? std::optional<Vec4f>(root->getColor("shadow")) : std::nullopt);
    label->setPtSize(12);
    sizeLabel = label.get();
    attachEditorState();
}

void CodingBoardView::P::attachEditorState() {
    if (!editorState) return;
    overlay->addWatchedListener(
        watchers, [this](const gui::Event& event) { return editorState && editorState->handleViewEvent(event); });
    overlay->setOnDraw(watchers, [this](gui::Painter&) {
        if (editorState) editorState->drawOverlay(codingBoardExtent(*board));
    });
    gui::createRectangleSelection(editorState->bandSelection, *scrollBox);
    editorState->bandSelection.onSelect.subscribe(watchers, [this](Vec4f band, bool, bool) {
        if (editorState) editorState->updateBandSelection(band);
    });
}

// ---- the public object

uniqptr<CodingBoardView> CodingBoardView::create(Params params) {
    uniqptr<CodingBoardView> view(new CodingBoardView());
    view->p_ = std::make_unique<P>(*view, params);
    return view;
}

CodingBoardView::~CodingBoardView() = default;

void CodingBoardView::relayout() { p_->relayout(); }

void CodingBoardView::updateButton(u32 key) {
    const db::CodingBoardObject* object = p_->board->findObject(key);
    auto it = p_->visuals.find(key);
    if (!object || it == p_->visuals.end()) return;
    it->second->update(p_->cache, *object, p_->editor, {}, {}, p_->zoom);
    p_->parent->markDirty();
    p_->invalidate();
}

void CodingBoardView::removeButton(u32 key) {
    // Removing a button drops the whole selection, so that no marker outlives its button.
    if (p_->editorState) p_->editorState->dropMarkers();
    p_->visuals.erase(key);
    std::erase(p_->order, key);
}

void CodingBoardView::reloadBoard() {
    p_->refreshBackground();
    p_->buildAllButtons();
    p_->relayout();
}

void CodingBoardView::refreshBackground() { p_->refreshBackground(); }

void CodingBoardView::setZoom(float zoom) {
    if (zoom == p_->zoom) return;
    p_->zoom = zoom;
    p_->relayout();
    p_->refreshBackground();
}

float CodingBoardView::zoom() const { return p_->zoom; }

void CodingBoardView::updateCounters(std::span<const tagging_data::EntitySlot> entries) {
    for (const auto& [key, object] : p_->board->objects) {
        if (auto it = p_->visuals.find(key); it != p_->visuals.end()) it->second->updateCounter(*this, object, entries);
    }
}

void CodingBoardView::flash(u32 key) {
    p_->flashes.push_back({key, p_->clock() + FlashMs});
    p_->invalidate();
}

gui::Widget& CodingBoardView::widget() { return *p_->parent; }

CodingBoardButton* CodingBoardView::visual(u32 key) const {
    auto it = p_->visuals.find(key);
    return it == p_->visuals.end() ? nullptr : it->second.get();
}

std::vector<u32> CodingBoardView::visualOrder() const { return p_->order; }

std::size_t CodingBoardView::flashCount() const { return p_->flashes.size(); }

bool CodingBoardView::autoZoom() const { return p_->autoZoom; }

void CodingBoardView::setAutoZoom(bool on) {
    p_->autoZoom = on;
    p_->applyFit(p_->lastParentSize);
}

Vec2f CodingBoardView::boardAreaPosition() const { return p_->boardArea->position; }

CodingBoardEditorState* CodingBoardView::editorState() const { return p_->editorState.get(); }

void CodingBoardView::setClock(Func<u64()> clock) { p_->clock = std::move(clock); }
