#pragma once
// gui::GroupBox: the framed, titled section of settings panels and editors. A header row (fold
// arrow, optional check box, optional icon with a badge text, the title, optional small buttons at
// the right) above a body that holds the caller's widgets in a column. Clicking the header folds
// or unfolds the body with a short animation; holding the button and sweeping over other boxes'
// headers gives them the same state. The folded state of boxes with a translation key is
// remembered by the root. A drag handle in the top right corner makes the box a grab area for a
// reorderable flow, and a header check box can drive the folding.
//
// Children added with addChild land in the content column (getContent).

#include <optional>
#include <string>
#include <string_view>

#include "gui/event.h"
#include "gui/widget.h"
#include "gui/widgets/check_box.h"
#include "util/co/watcher.h"
#include "util/signal.h"

class Texture;

namespace gui {

class Button;
class Custom;
class Empty;
class Flow;
class Image;
class Text;

class GroupBox : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::GroupBox;
    static constexpr float DefaultHeaderHeight = 32.0f;
    static constexpr u32 FoldTicks = 15;

    explicit GroupBox(const Shared<Widget>& parent, float headerHeight = DefaultHeaderHeight);
    ~GroupBox() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    // As wide as the available area, as high as the header plus the content plus 8 (eased while
    // folding).
    void updateLayout() override;
    // With the drag handle shown, only its square (so a reorderable flow picks the box up there).
    bool hitTest(Vec2f point) override;
    bool autoWidth() const override { return true; }
    bool autoHeight() const override { return true; }
    void init() override;
    Widget* getContent() override;

    void setText(std::string_view text);
    // Stores the key (also the key of the remembered folded state), titles the box with its
    // translation and restores a remembered fold.
    void setTranslation(std::string_view key);
    void setFolded(bool folded, bool animate);
    bool isFolded() const { return folded_; }
    void setFoldable(bool value);
    bool isFoldable() const { return foldable_; }
    // Without a header the band is 8 high and the box cannot be folded by its header.
    void setHeader(bool value);
    void setDraggable(bool value);
    void setBorderColor(Vec3f color);
    void setIcon(Shared<Texture> texture, std::optional<Vec3f> tint = std::nullopt);
    void setIconText(std::string_view text);
    Button& addHeaderButton(WatcherMaster& owner, Func<void()> onClick, std::string_view icon,
                            std::string_view colorName);

    // The header check box, shown by these; its changes pass the fold rule first.
    void bindCheckBox(WatcherMaster& owner, Observable<bool>& value, Func<void(bool)> onChange = {},
                      CheckBoxVariant variant = CheckBoxVariant::Slider);
    void setOnCheck(WatcherMaster& owner, Func<void(bool)> onChange);
    void setCheckBoxVariant(CheckBoxVariant variant);
    void setChecked(bool value);
    // The check box drives folding: off folds, on unfolds.
    void setFoldWithCheckBox(bool value);

    // Called at once with the new state whenever the fold state changes.
    void setOnFold(WatcherMaster& owner, Func<void(bool)> callable);
    // Called on a press in the header with the mouse button; true ends the handling.
    void setOnHeaderClick(WatcherMaster& owner, Func<bool(int)> callable);

    Widget* getInnerWidget();
    Shared<Widget> getInnerWidgetShared();
    Text* title() const { return title_; }
    Image* arrow() const { return arrow_; }
    // The header icon (hidden until setIcon).
    Image* icon() const { return icon_; }
    CheckBox* checkBox() const { return checkBox_; }
    Custom* body() const { return body_; }
    bool isAnimating() const { return animating_; }
    bool isHovered() const { return hovered_; }
    float headerHeight() const { return headerHeight_; }
    // The header band: the header height, or 8 without a header.
    float headerBand() const;

private:
    bool onHeaderEvent(const Event& event);
    bool mouseInHeader() const;
    void applyTitleSize();
    void onCheckChanged(bool checked);
    void onFoldStep(float progress);
    void updateArrowTint();

    float headerHeight_;
    std::string translationKey_;
    bool folded_ = true;
    bool foldable_ = true;
    bool foldWithCheckBox_ = false;
    bool animating_ = false;
    bool hovered_ = false;
    bool header_ = true;
    bool draggable_ = false;
    float foldProgress_ = 0.0f;
    Vec4f fillColor_{};
    std::optional<Vec3f> borderColor_;
    Text* title_ = nullptr;
    Flow* headerRow_ = nullptr;
    Flow* headerButtons_ = nullptr;
    Custom* body_ = nullptr;
    Flow* content_ = nullptr;
    Image* arrow_ = nullptr;
    Image* icon_ = nullptr;
    CheckBox* checkBox_ = nullptr;
    Weak<Text> badge_;
    Vec4f iconTint_{1.0f, 1.0f, 1.0f, 1.0f};
    Weak<Widget> lastFoldSource_;
    Image* dragHandle_ = nullptr;
    Shared<Watcher> foldWatcher_;
    Func<void(bool)> onFold_;
    Shared<Watcher> headerClickWatcher_;
    Func<bool(int)> onHeaderClick_;
    Shared<Watcher> checkWatcher_;
    Func<void(bool)> onCheck_;
    EventConnection headerListener_;
    WatcherMaster jobs_;
};

}  // namespace gui
