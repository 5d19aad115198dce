#include "gui/widgets/image_file_picking.h"

#include <algorithm>

#include "gui/file_selector/file_selector.h"
#include "gui/popups/notification.h"
#include "gui/popups/notification_title.h"
#include "gui/popups/translated_text.h"
#include "gui/widget.h"
#include "util/image/load.h"

namespace gui {

GenericVec::Vec2<i32> pickedImageSize(i32 width, i32 height) {
    if (width <= 0 || height <= 0) return {0, 0};
    const i32 targetWidth = std::min(width, PickedImageMaxWidth);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const i32 targetHeight = static_cast<i32>(static_cast<float>(targetWidth) / aspect);
    return {targetWidth, std::max(targetHeight, 1)};
}

::Image scaleRgbaArea(const ::Image& source, i32 width, i32 height) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 || !source.pixels) return ::Image{};
    ::Image out = image::allocate(width, height, Pixel::RGBA32);
    const unsigned char* in = source.pixels.data();
    unsigned char* dst = out.pixels.data();
    for (i32 y = 0; y < height; ++y) {
        // Every source row and column that the target pixel covers, at least one.
        const i32 y0 = static_cast<i32>(static_cast<i64>(y) * source.height / height);
        const i32 y1 = std::max(y0 + 1, static_cast<i32>(static_cast<i64>(y + 1) * source.height / height));
        for (i32 x = 0; x < width; ++x) {
            const i32 x0 = static_cast<i32>(static_cast<i64>(x) * source.width / width);
            const i32 x1 = std::max(x0 + 1, static_cast<i32>(static_cast<i64>(x + 1) * source.width / width));
            u64 sum[4] = {0, 0, 0, 0};
            for (i32 sy = y0; sy < y1; ++sy) {
                const unsigned char* row = in + static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.stride);
                for (i32 sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += row[4 * sx + c];
            }
            const u64 count = static_cast<u64>(y1 - y0) * static_cast<u64>(x1 - x0);
            unsigned char* pixel = dst + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.stride) + 4 * x;
            for (int c = 0; c < 4; ++c) pixel[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

Optional<::Image> loadPickedImage(const std::string& path) {
    Optional<::Image> decoded = image::loadRgba(ImageSource{path, true});
    if (!decoded) return {};
    const GenericVec::Vec2<i32> size = pickedImageSize(decoded->width, decoded->height);
    if (size.x <= 0) return {};
    return scaleRgbaArea(*decoded, size.x, size.y);
}

void pickImageFile(uniqptr<FileSelector>& slot, FileSelectorServices services, Widget& parent,
                   Func<void(::Image&)> onImage) {
    FileSelectorParams params;
    params.filters = {"All files", "*"};
    Weak<Widget> owner = parent.weak_from_this();
    uniqptr<FileSelector>* held = &slot;
    auto onResult = [owner, held, onImage = std::move(onImage)](std::vector<std::string> paths) mutable {
        // The handle goes last: it owns this very callable.
        Shared<Widget> anchor = owner.lock();
        if (!paths.empty() && anchor) {
            if (Optional<::Image> picture = loadPickedImage(paths.front())) {
                if (onImage) onImage(*picture);
            } else {
                notify(*anchor, NotificationTitle::ERROR, translatedText(*anchor, "FAILED_TO_LOAD_IMAGE"));
            }
        }
        uniqptr<FileSelector> closing = std::move(*held);
    };
    slot = openFileSelector(std::move(services), parent, std::move(params), std::move(onResult));
}

}  // namespace gui
