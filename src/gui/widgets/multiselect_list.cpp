#include "gui/widgets/multiselect_list.h"

#include <algorithm>

#include <fmt/format.h>

#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/window.h"
#include "util/str/upper_case.h"
#include "util/str/utf.h"
#include "util/text/text.h"

namespace gui {

namespace {

constexpr float CaptionMargin = 50.0f;
constexpr float HeaderHeight = 60.0f;

}  // namespace

struct MultiselectList::State {
    Button* caption = nullptr;
    Button* arrow = nullptr;
    bool sortAlphabetically = true;
    std::string searchText;
    bool enabled = true;
    std::vector<MultiselectItem> items;
    Shared<Watcher> changeWatcher;
    Shared<Func<void(std::vector<u32>)>> onChange;
    Weak<Widget> popup;
    Weak<Widget> rows;
    // The popup's order, fixed while it is open; indices, so changed items never dangle.
    std::vector<u32> order;
    // The item of each row shown, top to bottom.
    std::vector<u32> visible;
    // Declared last, destroyed first: the buttons' and the popup's callbacks stop first.
    WatcherMaster watchers;
};

bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    std::u32string hay = str::utf8ToUtf32(text);
    std::u32string pin = str::utf8ToUtf32(needle);
    for (char32_t& c : hay) c = str::upperCaseCodePoint(c);
    for (char32_t& c : pin) c = str::upperCaseCodePoint(c);
    return hay.find(pin) != std::u32string::npos;
}

MultiselectList::MultiselectList(const Shared<Widget>& parent) : Widget(parent), state_(std::make_unique<State>()) {}

MultiselectList::~MultiselectList() {
    if (Shared<Widget> popup = state_->popup.lock(); popup && !popup->parent.expired()) popup->removeFromParent();
}

void MultiselectList::init() {
    State& s = *state_;
    if (s.arrow) return;
    auto caption = makeChild<Button>(*this);
    caption->setAlign(0);
    s.caption = caption.get();
    auto arrow = makeChild<Button>(*this);
    arrow->setIcon("gui/arrow_down.webp", 0.6f);
    arrow->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    s.arrow = arrow.get();
    arrow->setOnClick(s.watchers, [this] { openPopup(); });
    caption->setOnClick(s.watchers, [this] { openPopup(); });
}

Button* MultiselectList::captionButton() const { return state_->caption; }
Button* MultiselectList::arrowButton() const { return state_->arrow; }
Widget* MultiselectList::popupWindow() const { return state_->popup.lock().get(); }

std::string MultiselectList::displayText(u32 index) const {
    const MultiselectItem& item = state_->items.at(index);
    return item.translate ? translatedText(*this, item.text) : item.text;
}

void MultiselectList::setItem(u32 index, std::string_view text, bool translate, MultiselectItemIcon icon) {
    auto& items = state_->items;
    if (index >= items.size()) items.resize(std::size_t{index} + 1);
    items[index].text = text;
    items[index].translate = translate;
    items[index].icon = std::move(icon);
}

void MultiselectList::setSelected(u32 index, bool selected, bool notify) {
    auto& items = state_->items;
    if (index >= items.size() || items[index].selected == selected) return;
    items[index].selected = selected;
    if (notify) notifyChange();
    updateCaption();
}

bool MultiselectList::isSelected(u32 index) const {
    return index < state_->items.size() && state_->items[index].selected;
}

u32 MultiselectList::getCount() const { return static_cast<u32>(state_->items.size()); }

void MultiselectList::toggleAll() {
    auto& items = state_->items;
    const bool all = std::all_of(items.begin(), items.end(), [](const MultiselectItem& i) { return i.selected; });
    for (MultiselectItem& item : items) item.selected = !all;
    notifyChange();
    updateCaption();
}

void MultiselectList::clear() {
    state_->items.clear();
    updateCaption();
}

void MultiselectList::removeItem(u32 index) {
    if (index < state_->items.size()) state_->items.erase(state_->items.begin() + index);
}

void MultiselectList::setSortAlphabetically(bool value) { state_->sortAlphabetically = value; }

void MultiselectList::setEnabled(bool value) {
    state_->enabled = value;
    if (state_->caption) state_->caption->setEnabled(value);
    if (state_->arrow) state_->arrow->setEnabled(value);
}

void MultiselectList::setOnChange(WatcherMaster& owner, Func<void(std::vector<u32>)> callable) {
    state_->changeWatcher = owner.makeWatcher();
    state_->onChange = std::make_shared<Func<void(std::vector<u32>)>>(std::move(callable));
}

std::vector<u32> MultiselectList::selectedIndices() const {
    std::vector<u32> result;
    for (u32 i = 0; i < state_->items.size(); ++i)
        if (state_->items[i].selected) result.push_back(i);
    return result;
}

void MultiselectList::notifyChange() {
    State& s = *state_;
    if (!s.changeWatcher || !s.changeWatcher->isValid() || !s.onChange || !*s.onChange) return;
    Shared<Func<void(std::vector<u32>)>> callable = s.onChange;
    (*callable)(selectedIndices());
}

void MultiselectList::updateLayout() {
    Widget::updateLayout();
    State& s = *state_;
    const float w = dimensions.x;
    const float h = dimensions.y;
    if (s.caption) s.caption->setRect({0.0f, 0.0f}, {w, h});
    if (s.arrow) s.arrow->setRect({w - 1.25f * h + 1.0f, 1.0f}, {1.25f * h - 2.0f, h - 2.0f});
    updateCaption();
}

void MultiselectList::updateCaption() {
    State& s = *state_;
    if (!s.caption) return;
    const std::vector<u32> selected = selectedIndices();
    const std::size_t n = selected.size();
    std::string caption;
    Root* r = root.get();
    Font* font = r ? r->defaultFont() : nullptr;
    if (n > 0 && font) {
        const float available = s.caption->dimensions.x - (s.arrow ? s.arrow->dimensions.x : 0.0f) - CaptionMargin;
        ::Text measure(*font);
        const float scale = getScale();
        std::size_t fitted = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const std::string piece = displayText(selected[k]) + (k + 1 < n ? ", " : "");
            measure.setText(caption + piece);
            if (measure.scaledSize(scale).x > available) break;
            caption += piece;
            ++fitted;
        }
        if (fitted < n) caption += fmt::format(" (+{})", n - fitted);
    }
    s.caption->setText(caption);
}

std::vector<u32> MultiselectList::popupOrder() const {
    const State& s = *state_;
    std::vector<u32> order(s.items.size());
    for (u32 i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::string> texts;
    for (u32 i = 0; i < order.size(); ++i) texts.push_back(displayText(i));
    std::stable_sort(order.begin(), order.end(), [&](u32 a, u32 b) {
        const bool sa = s.items[a].selected, sb = s.items[b].selected;
        if (sa != sb) return sa;
        return s.sortAlphabetically && texts[a] < texts[b];
    });
    return order;
}

void MultiselectList::openPopup() {
    State& s = *state_;
    if (!s.enabled) return;
    // One popup at a time: a second open brings the open one forward.
    if (Shared<Widget> open = s.popup.lock(); open && !open->parent.expired()) {
        if (Shared<Widget> owner = open->parent.lock()) owner->bringChildToFront(open.get());
        return;
    }
    Widget* top = getTopWidget();
    if (!top) return;
    WindowParams params;
    params.titleBar = false;
    params.size = PopupSize;
    params.minWidth = PopupSize.x;
    params.maxWidth = PopupSize.x;
    auto window = std::make_shared<Window>(top->shared_from_this(), std::move(params));
    window->init();
    top->addChild(window);
    window->placeAtMouse();
    window->setBlurBackground(true);
    s.popup = window;
    s.order = popupOrder();
    window->setOnClose([this, weak = Weak<Widget>(window)](bool) {
        Shared<Widget> popup = weak.lock();
        if (popup && !popup->parent.expired()) popup->removeFromParent();
        if (state_->popup.lock() == popup) state_->popup.reset();
    });

    Widget& content = *window->getContent();
    auto header = makeChild<Flow>(content);
    header->setDirection(FlowDirection::Down);
    header->setSpacing(4.0f);
    auto searchRow = makeChild<Flow>(*header);
    searchRow->setDirection(FlowDirection::Right);
    searchRow->setMarginTop(4.0f);
    searchRow->setMarginLeft(4.0f);
    searchRow->setSpacing(4.0f);
    auto icon = makeChild<Image>(*searchRow);
    icon->setDimensions({24.0f, 24.0f});
    icon->setSource("icons/search.webp");
    auto search = makeChild<EditBox>(*searchRow);
    search->setDimensions({314.0f, 24.0f});
    auto selectAll = makeChild<Button>(*header);
    selectAll->setDimensions({PopupSize.x, 24.0f});
    selectAll->setIcon("icons/select.webp", 0.6f);
    selectAll->setTranslation("SELECT_ALL");
    selectAll->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});

    auto scroll = makeChild<ScrollBox>(content);
    scroll->setRect({0.0f, HeaderHeight}, {PopupSize.x, PopupSize.y - HeaderHeight});
    auto rows = makeChild<Flow>(*scroll);
    rows->setDirection(FlowDirection::Down);
    rows->setMarginLeft(4.0f);
    scroll->setContent(rows);
    s.rows = rows;

    EditBox* searchBox = search.get();
    search->setOnChange(s.watchers, [this, searchBox] {
        state_->searchText = searchBox->getText();
        rebuildRows();
    });
    selectAll->setOnClick(s.watchers, [this] {
        toggleAll();
        state_->searchText.clear();
        rebuildRows();
    });
    rebuildRows();
}

void MultiselectList::setSearchText(std::string_view text) {
    state_->searchText = text;
    rebuildRows();
}

void MultiselectList::rebuildRows() {
    State& s = *state_;
    Shared<Widget> rows = s.rows.lock();
    if (!rows) return;
    rows->clearChildren();
    s.visible.clear();
    for (const u32 index : s.order) {
        if (index >= s.items.size()) continue;
        const std::string text = displayText(index);
        if (!containsIgnoringCase(text, s.searchText)) continue;
        s.visible.push_back(index);
        auto row = makeChild<Flow>(*rows);
        row->setDirection(FlowDirection::Right);
        row->setSpacing(8.0f);
        auto box = makeChild<CheckBox>(*row, CheckBoxVariant::Rectangle);
        box->setDimensions({24.0f, 24.0f});
        box->setBreakWidth(350.0f);
        box->setState(s.items[index].selected, false);
        box->setText(text);
        box->setOnChange(s.watchers, [this, index](bool selected) { onRowChanged(index, selected); });
    }
    rows->markDirty();
}

void MultiselectList::onRowChanged(u32 index, bool selected) {
    State& s = *state_;
    if (index >= s.items.size() || s.items[index].selected == selected) return;
    s.items[index].selected = selected;
    // Once per tick: the owner hears the new selection after the caption is refreshed.
    updateCaption();
    notifyChange();
}

std::vector<u32> MultiselectList::visibleRows() const { return state_->visible; }

}  // namespace gui
