#include "gui/menus/dropdown_list.h"

#include <algorithm>

#include "gui/layout_enums.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"

namespace gui {

namespace {

constexpr Vec2f DefaultSize{128.0f, 24.0f};
constexpr float DropdownIconScale = 0.6f;
constexpr float HeaderRowHeight = 22.0f;
// The arrow button is this many heights wide, inside the main button's right end.
constexpr float ArrowWidthFactor = 1.25f;

}  // namespace

DropdownList::DropdownList(const Shared<Widget>& parent) : Widget(parent) {}

DropdownList::~DropdownList() {
    menu_.close();
    onSelect_.reset();
    watchers_.cancelAll();
}

void DropdownList::init() {
    Root* r = root.get();
    if (r) textColor_ = r->getColor("text");
    setDimensions(DefaultSize);

    Shared<Button> main = makeChild<Button>(*this);
    mainButton_ = main.get();
    main->setAlign(static_cast<i32>(AlignHoriz::Left));
    main->setBackgroundColorName("text_transparent");
    main->setBorderEnabled(true);
    if (r) main->setBorderColor(r->getColorVec4("background_light"));

    Shared<Button> arrow = makeChild<Button>(*this);
    arrowButton_ = arrow.get();
    arrow->setIcon("gui/arrow_down.webp", DropdownIconScale);
    arrow->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});

    main->setOnClick(watchers_, [this] { openList(); });
    arrow->setOnClick(watchers_, [this] { openList(); });
}

void DropdownList::updateLayout() {
    Widget::updateLayout();
    const float w = dimensions.x;
    const float h = dimensions.y;
    const float arrowWidth = ArrowWidthFactor * h;
    if (mainButton_) mainButton_->setRect({0.0f, 0.0f}, {w, h});
    if (arrowButton_) arrowButton_->setRect({w - arrowWidth + 1.0f, 1.0f}, {arrowWidth - 2.0f, h - 2.0f});
}

// ---- items ----

void DropdownList::addItem(std::string_view key, std::string_view text, bool translate, const ItemIcon& icon) {
    Item item;
    item.key = key;
    item.text = text.empty() ? key : text;
    item.translate = !text.empty() && translate;
    item.texture = icon.texture;
    item.iconColor = icon.tint;
    item.coloredIcon = icon.colored;
    item.header = icon.header;
    item.onHover = icon.onHover;
    items_.push_back(std::move(item));
}

const DropdownList::Item* DropdownList::findItem(std::string_view key) const {
    auto it = std::find_if(items_.begin(), items_.end(), [key](const Item& item) { return item.key == key; });
    return it == items_.end() ? nullptr : &*it;
}

void DropdownList::removeItem(std::string_view key) {
    auto it = std::find_if(items_.begin(), items_.end(), [key](const Item& item) { return item.key == key; });
    if (it != items_.end()) items_.erase(it);
}

void DropdownList::clear() {
    items_.clear();
    if (mainButton_) mainButton_->setText("");
}

void DropdownList::clearSelection() {
    if (mainButton_) mainButton_->setText("");
    selectedKey_.clear();
}

// ---- selection ----

void DropdownList::select(std::string_view key, bool notify, bool immediate) {
    selectedKey_ = key;
    const Item* item = findItem(key);
    if (!item) return;
    if (mainButton_) {
        if (item->translate)
            mainButton_->setTranslation(item->text);
        else
            mainButton_->setText(item->text);
        mainButton_->setIconTexture(item->texture, DropdownIconScale);
        const Vec3f tint = item->iconColor.value_or(Vec3f{textColor_.x, textColor_.y, textColor_.z});
        mainButton_->setIconColor({tint.x, tint.y, tint.z, 1.0f});
    }
    if (notify && onSelect_.isLive()) {
        if (immediate) {
            onSelect_.callNow(selectedKey_);
        } else {
            postToWindow(*this, [self = watchers_.makeWatcher(), w = onSelect_.watcher, c = onSelect_.callable,
                                 copy = std::string(key)] {
                if (!self->isValid() || !w || !w->isValid() || !c || !*c) return;
                (*c)(copy);
            });
        }
    }
    markDirty();
}

void DropdownList::setOnSelect(WatcherMaster& owner, Func<void(std::string_view)> callback) {
    onSelect_.set(owner, std::move(callback));
}

// ---- look ----

void DropdownList::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (arrowButton_) arrowButton_->setEnabled(enabled);
    if (mainButton_) mainButton_->setEnabled(enabled);
}

void DropdownList::setButtonText(std::string_view text) {
    if (mainButton_) mainButton_->setText(text);
}

void DropdownList::setPtSize(i32 points) {
    if (mainButton_) mainButton_->setPtSize(static_cast<u32>(std::max(points, 1)));
}

// ---- the list ----

void DropdownList::openList() {
    if (!enabled_) return;
    menu_.close();

    ContextMenu::Params params;
    params.position = getAbsolutePosition();
    params.width = std::max(dimensions.x, MinimumListWidth);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].key == selectedKey_) {
            params.selected = FirstItemValue + static_cast<u32>(i);
            break;
        }
    }
    Shared<ContextMenu> menu = ContextMenu::create(menu_, *this, params);

    const Vec3f textRgb{textColor_.x, textColor_.y, textColor_.z};
    for (std::size_t j = 0; j < items_.size(); ++j) {
        const Item& item = items_[j];
        ContextMenu::ItemStyle style;
        style.icon = item.texture;
        style.accentKeepsBackground = item.coloredIcon;
        style.iconColor = item.iconColor.value_or(textRgb);
        if (item.onHover) style.onHover = item.onHover;
        const auto index = static_cast<u32>(j);
        if (item.header) {
            if (j != 0) menu->addSeparator();
            style.height = HeaderRowHeight;
            style.enabled = false;
            menu->addButton(FirstHeaderValue + index, item.text, item.translate, std::move(style));
        } else {
            style.height = ContextMenu::RowHeight;
            menu->addButton(FirstItemValue + index, item.text, item.translate, std::move(style));
        }
    }
    menu->setOnSubmit(watchers_, [this](u32 value) {
        // Unsigned: a dismissal (0) and a header wrap far past the items.
        const u32 index = value - FirstItemValue;
        if (index < items_.size()) select(items_[index].key, true, false);
    });
}

}  // namespace gui
