#include "clip/burnout_band_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "util/image/load.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/text/font.h"
#include "util/text/text.h"
#include "workspace/media/burnout_text_data.h"

namespace clip {

namespace {

// Room between the band's edge and the text box, and the band's height beyond the text box.
constexpr float kBandPadding = 0.022f;
constexpr float kTextInset = 0.012f;
constexpr float kSideMargin = 0.025f;
constexpr float kAccentWidth = 0.01f;

float meanRgb(const float* c) { return (c[0] + c[1] + c[2]) / 3.0f; }

}  // namespace

OverlayPassGuards beginOverlayPass(Renderer& renderer, Framebuffer& target) {
    const i32 width = static_cast<i32>(target.width());
    const i32 height = static_cast<i32>(target.height());
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    OverlayPassGuards guards{renderer.pushFramebuffer(&target), renderer.pushViewport(0, 0, width, height),
                             renderer.pushBlendAlpha()};
    // y grows downwards, as in every other 2-D pass of the program.
    renderer.pushMatrix(Mat4::ortho(0.0f, aspect, 1.0f, 0.0f));
    return guards;
}

BurnoutBandLayout burnoutBandLayout(const BurnoutTextData& data, float aspect, float boxWidth, float boxHeight) {
    BurnoutBandLayout layout;
    switch (data.align_horiz) {
    case BurnoutTextData::AlignHoriz::center: layout.textX = aspect / 2.0f - boxWidth / 2.0f; break;
    case BurnoutTextData::AlignHoriz::right: layout.textX = aspect - boxWidth - kSideMargin; break;
    default: layout.textX = kSideMargin; break;
    }
    layout.bandHeight = boxHeight + kBandPadding;
    if (data.align_vert == BurnoutTextData::AlignVert::top) {
        layout.bandTop = 0.0f;
        layout.textTop = kTextInset;
    } else {
        // Centre placement draws as bottom: a band in the middle would cover the play.
        layout.bandTop = 1.0f - layout.bandHeight;
        layout.textTop = 1.0f - boxHeight - kTextInset;
    }
    return layout;
}

Vec3f burnoutBottomTextColor(const BurnoutTextData& data) {
    const float mean = meanRgb(data.bottom_text_color.data());
    if (mean >= 0.01f && mean <= 0.99f)
        return {data.bottom_text_color[0], data.bottom_text_color[1], data.bottom_text_color[2]};
    return meanRgb(data.background_color.data()) > 0.5f ? Vec3f{0.0f, 0.0f, 0.0f} : Vec3f{1.0f, 1.0f, 1.0f};
}

struct BurnoutBandRenderer::State {
    Renderer& renderer;
    FontLookup fonts;
    std::string workspaceDirectory;
    Text mainText;
    Text bottomText;
    // The icon's texture, loaded again only when its path changes.
    std::string iconPath;
    Shared<Texture> icon;

    Font* font(std::string_view name) const { return fonts ? fonts(name) : nullptr; }

    std::string iconFile(const BurnoutTextData& data) const {
        if (!data.icon.absolutePath.empty() && std::filesystem::exists(data.icon.absolutePath))
            return data.icon.absolutePath;
        if (!data.icon.relativePath.empty() && !workspaceDirectory.empty())
            return (std::filesystem::path(workspaceDirectory) / data.icon.relativePath).string();
        return data.icon.absolutePath;
    }

    // Null when no icon is set; an unreadable file gives an empty texture that keeps its room.
    Texture* iconTexture(const BurnoutTextData& data) {
        if (!data.icon.isSet()) return nullptr;
        const std::string path = iconFile(data);
        if (!icon || path != iconPath) {
            iconPath = path;
            icon = Texture::fromImage(renderer, ImageSource{path, true}, TextureFilter::Linear);
        }
        return icon.get();
    }
};

BurnoutBandRenderer::BurnoutBandRenderer(Renderer& renderer, FontLookup fonts, std::string workspaceDirectory)
    : state_(std::make_unique<State>(State{renderer, std::move(fonts), std::move(workspaceDirectory), {}, {}, {}, {}})) {}

BurnoutBandRenderer::~BurnoutBandRenderer() = default;

float BurnoutBandRenderer::draw(Framebuffer& target, const OverlayContext*, const BurnoutTextData& data) {
    State& s = *state_;
    if (target.width() == 0 || target.height() == 0) return 1.0e9f;
    const float pixels = static_cast<float>(target.height());
    const float aspect = static_cast<float>(target.width()) / pixels;

    const bool defaultFonts = data.font_name.empty() || data.font_name == "thick";
    Font* mainFont = s.font(defaultFonts ? "thick" : data.font_name);
    Font* bottomFont = s.font(defaultFonts ? "regular" : data.font_name);
    if (s.mainText.font() != mainFont) s.mainText.rebind(mainFont);
    if (s.bottomText.font() != bottomFont) s.bottomText.rebind(bottomFont);

    const auto pointSize = static_cast<u32>(std::max(0.0f, pixels * data.text_size));
    const std::size_t lineFeed = data.text.find('\n');
    const std::string_view text = data.text;
    const std::string_view mainLine = text.substr(0, lineFeed);
    const std::string_view bottomLine = lineFeed == std::string::npos ? std::string_view{} : text.substr(lineFeed + 1);
    const auto align = static_cast<TextAlign>(std::clamp(static_cast<i32>(data.align_horiz), 0, 2));
    s.mainText.setText(mainLine);
    s.bottomText.setText(bottomLine);
    for (Text* line : {&s.mainText, &s.bottomText}) {
        line->setPtSize(pointSize);
        line->setAlign(align);
        line->setSmooth(true);
    }
    s.mainText.setColor({data.text_color[0], data.text_color[1], data.text_color[2], 1.0f});
    const Vec3f bottomColor = burnoutBottomTextColor(data);
    s.bottomText.setColor({bottomColor.x, bottomColor.y, bottomColor.z, 1.0f});

    // The text box: the icon, then a column of the two lines, centred vertically in the row.
    const Vec2f mainSize = mainLine.empty() ? Vec2f{0, 0} : s.mainText.scaledSize(pixels);
    const bool showBottom = !bottomLine.empty();
    const Vec2f bottomSize = showBottom ? s.bottomText.scaledSize(pixels) : Vec2f{0, 0};
    const float columnWidth = std::max(mainSize.x, bottomSize.x);
    const float columnHeight = mainSize.y + bottomSize.y;
    Texture* icon = s.iconTexture(data);
    const float iconSide = icon ? data.text_size * 1.75f : 0.0f;
    const float spacing = icon && columnWidth > 0 ? data.text_size * 0.25f : 0.0f;
    const float boxWidth = iconSide + spacing + columnWidth;
    const float boxHeight = std::max(iconSide, columnHeight);
    const BurnoutBandLayout layout = burnoutBandLayout(data, aspect, boxWidth, boxHeight);

    Renderer& renderer = s.renderer;
    {
        OverlayPassGuards pass = beginOverlayPass(renderer, target);
        if (data.background_color[3] > 0.0f) {
            renderer.drawRect({data.background_color[0], data.background_color[1], data.background_color[2],
                               data.background_color[3]},
                              {0.0f, layout.bandTop}, {aspect, layout.bandHeight});
        }
        renderer.drawRect({data.text_color[0], data.text_color[1], data.text_color[2], 1.0f}, {0.0f, layout.bandTop},
                          {kAccentWidth, layout.bandHeight});
        if (icon && icon->isUploaded())
            renderer.drawTexture(*icon, {layout.textX, layout.textTop + (boxHeight - iconSide) / 2.0f},
                                 {iconSide, iconSide});
        const float columnX = layout.textX + iconSide + spacing;
        const float columnTop = layout.textTop + (boxHeight - columnHeight) / 2.0f;
        // Each line is placed in the column by the horizontal alignment.
        auto lineX = [&](float lineWidth) {
            switch (align) {
            case TextAlign::Center: return columnX + (columnWidth - lineWidth) / 2.0f;
            case TextAlign::Right: return columnX + columnWidth - lineWidth;
            default: return columnX;
            }
        };
        if (!mainLine.empty()) s.mainText.draw({lineX(mainSize.x), columnTop}, pixels);
        if (showBottom) s.bottomText.draw({lineX(bottomSize.x), columnTop + mainSize.y}, pixels);
        renderer.popMatrix();
    }
    if (data.align_vert == BurnoutTextData::AlignVert::bottom) frameOffset_ = 0.02f - layout.bandHeight;
    return 1.0e9f;
}

void BurnoutBandRenderer::endFrame() {
    frameOffset_ = 0.0f;
    frameFlag_ = false;
}

void BurnoutBandRenderer::drawAudioLevelMeter(Renderer& renderer, Framebuffer& target, AudioLevel meter, bool left) {
    if (target.width() == 0 || target.height() == 0) return;
    constexpr float width = 0.015f;
    constexpr float top = 0.67f;
    constexpr float height = 0.30f;
    const float x = left ? 0.02f : 0.035f;
    OverlayPassGuards pass = beginOverlayPass(renderer, target);
    renderer.drawRect({0.0f, 0.0f, 0.0f, 0.5f}, {x, top}, {width, height});
    const float level = std::clamp(meter.level, 0.0f, 1.0f);
    const Vec4f barColor = level > 0.95f ? Vec4f{1.0f, 0.0f, 0.0f, 1.0f} : Vec4f{0.0f, 0.75f, 0.0f, 1.0f};
    renderer.drawRect(barColor, {x, top + height - level * height}, {width, level * height});
    const float peak = static_cast<float>(meter.peak) / 32768.0f;
    renderer.drawRect({0.0f, 1.0f, 0.0f, 1.0f}, {x, top + height - peak * height - 0.005f}, {width, 0.005f});
    renderer.drawRectOutline({0.0f, 0.0f, 0.0f, 1.0f}, {x, top}, {width, height}, 0.003f);
    renderer.popMatrix();
}

}  // namespace clip
