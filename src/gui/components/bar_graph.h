#pragma once
// gui::BarGraph: grouped bar charts. Several series of values, one colour per series, side by side
// over a row of category slots, with a value grid (every fifth line major, labelled when bars grow
// upwards), value texts on the bars, category labels, a hover text per bar and a click callback
// per bar. Bars grow upwards, or to the right when `horizontal` is set. Made in code by the
// statistics bar chart, which writes the settings fields directly and then invalidates.
//
// Geometry is in window layout units from the position of the last draw, so hit tests between
// draws see what was drawn.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"

class Texture;
class TextCache;

namespace gui {

class Tooltip;

class BarGraph : public Widget {
public:
    // A bar's label: a text, or a picture whose hover text is empty.
    using BarLabel = std::variant<std::string, Shared<Texture>>;
    // (series, slot) of a clicked bar, and its value; true when the click is handled.
    using ClickCallable = Func<bool(std::pair<u32, u32>, float)>;

    struct BarHit {
        Vec4f rect;  // x, y, width, height
        u32 series;
        u32 slot;
    };

    // Room for value or category labels left of the plot, and the plot's inset from every edge.
    static constexpr float LeftMarginUpwards = 40.0f;
    static constexpr float LeftMarginRight = 96.0f;
    static constexpr float BottomMargin = 40.0f;
    static constexpr float Inset = 8.0f;
    // Longest hover text in bytes.
    static constexpr std::size_t TooltipBytes = 63;

    explicit BarGraph(const Shared<Widget>& parent);
    ~BarGraph() override;

    WidgetType getType() const override { return WidgetType::Graph; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void init() override {}

    // ---- data ----
    u32 addSeries(std::vector<BarLabel> labels, std::vector<float> values, std::optional<Vec4f> color = {});
    void setCategoryLabels(std::vector<std::string> labels);
    // Every series goes; the category labels stay.
    void clear();
    void setValue(u32 slot, u32 series, float value);
    void setOnClick(WatcherMaster& owner, ClickCallable callable);
    void invalidateScale() { axisMaximum_.reset(); }

    // ---- geometry ----
    Vec2f plotOrigin() const;
    Vec2f plotSize() const;
    // The length of the value axis: the plot's height, or its width when horizontal.
    float axisLength() const;
    u32 seriesCount() const { return static_cast<u32>(seriesStart_.size()); }
    // The largest series count.
    u32 slotCount() const;
    // 1, 5, 25, 125 ...: the value between two grid lines.
    float gridStep() const;
    // The top of the value axis, on a major grid line; cached until the data change.
    float axisMaximum();
    Vec4f slotRect(u32 slot) const;
    Vec4f barRect(u32 series, u32 slot);
    // Every bar, series by series and slot by slot within a series, zero-length bars included.
    std::vector<BarHit> barHitRects();
    // The first bar whose rectangle holds the point (edges included).
    std::optional<BarHit> barAt(Vec2f point);
    float valueOf(u32 series, u32 slot) const { return values_[seriesStart_[series] + slot]; }
    // "label\nvalue" cut to TooltipBytes at a character boundary; just the value for a picture label.
    std::string tooltipText(u32 series, u32 slot) const;
    Tooltip& tooltip() { return *tooltip_; }

    // ---- settings, written by the owner ----
    bool showCategoryLabels = true;
    // Fill of the whole widget.
    Vec4f fillColor{};
    Vec4f defaultBarColor{};
    Vec4f minorGridColor{};
    Vec4f majorGridColor{0.45f, 0.45f, 0.45f, 1.0f};
    Vec4f textColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Vec4f> seriesColors;
    float barRatio = 0.9f;
    bool horizontal = false;
    // formatValue's kind for every value text: 1 a duration, 2 a percentage, else a number.
    i32 valueFormat = 0;

private:
    void updateTooltip();
    void drawGrid();
    void drawSlot(u32 slot);
    // Makes the text caches on the root's first font; false without one.
    bool ensureTexts();

    std::vector<float> values_;
    std::vector<u32> seriesStart_;
    std::vector<u32> seriesCount_;
    std::vector<std::string> categoryLabels_;
    std::vector<BarLabel> barLabels_;
    uniqptr<TextCache> axisTexts_;
    uniqptr<TextCache> valueTexts_;
    uniqptr<TextCache> labelTexts_;
    WatcherMaster watchers_;
    uniqptr<Tooltip> tooltip_;
    Shared<Watcher> clickWatcher_;
    Shared<ClickCallable> onClick_;
    std::optional<float> axisMaximum_;
};

// The first `bytes` bytes of the text or fewer, never ending inside a UTF-8 sequence.
std::string cutAtCharacter(std::string text, std::size_t bytes);

}  // namespace gui
