#include "gui/widgets/image_geometry.h"

#include <numbers>

namespace gui {

float imageAspectRatio(const ImageSourceSize& source, Vec4f uvRect, const SpriteCell& cell) {
    if (source.pixels.x == 0 || source.pixels.y == 0) return 0.0f;
    const auto width = static_cast<float>(source.pixels.x);
    const auto height = static_cast<float>(source.pixels.y);
    if (!source.isTexture) return width / height;
    const float cellFactor =
        cell.rows != 0 ? static_cast<float>(cell.columns) / static_cast<float>(cell.rows) : 1.0f;
    return (width * uvRect.z) / (height * uvRect.w) / cellFactor;
}

ImageGeometry computeImageGeometry(ImageFill fill, Vec2f dimensions, Vec2f origin, float scale, float aspect,
                                   bool rotated) {
    const float w0 = dimensions.x;
    const float h0 = dimensions.y;
    const float widgetAspect = w0 / h0;
    float width = 0.0f, height = 0.0f, x = 0.0f, y = 0.0f;
    switch (fill) {
        case ImageFill::Contain:
            if (widgetAspect > aspect) {
                height = scale * h0;
                width = aspect * height;
            } else {
                width = scale * w0;
                height = width / aspect;
            }
            x = origin.x + (w0 - width) / 2.0f;
            y = origin.y + (h0 - height) / 2.0f;
            break;
        case ImageFill::Cover:
            if (widgetAspect > aspect) {
                width = scale * w0;
                height = width / aspect;
            } else {
                height = scale * h0;
                width = aspect * height;
            }
            x = origin.x + w0 / 2.0f - width / 2.0f;
            y = origin.y + h0 / 2.0f - height / 2.0f;
            break;
        case ImageFill::Stretch:
        default:
            width = scale * w0;
            height = scale * h0;
            x = origin.x + (1.0f - scale) * w0 / 2.0f;
            y = origin.y + (1.0f - scale) * h0 / 2.0f;
            break;
    }
    ImageGeometry geometry;
    geometry.position = {x, y};
    geometry.size = {width, height};
    geometry.quadMatrix = rotated ? Mat4::translateRotateScale({x + width, y}, {height, width}, {0.0f, 0.0f},
                                                               std::numbers::pi_v<float> / 2.0f)
                                  : Mat4::translateScale({x, y}, {width, height});
    return geometry;
}

TexRect imageTexRect(Vec4f uvRect, const SpriteCell& cell) {
    if (!cell.isSet()) return {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
    const float cellWidth = cell.columns != 0 ? 1.0f / static_cast<float>(cell.columns) : 1.0f;
    const float cellHeight = cell.rows != 0 ? 1.0f / static_cast<float>(cell.rows) : 1.0f;
    const float left = static_cast<float>(cell.column) * cellWidth;
    const float top = static_cast<float>(cell.row) * cellHeight;
    return {left, top, left + cellWidth, top + cellHeight};
}

}  // namespace gui
