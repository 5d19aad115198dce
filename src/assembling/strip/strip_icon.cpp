#include "assembling/strip/strip_icon.h"

#include <string>

#include "assembling/strip/strip.h"
#include "assembling/strip/strip_media.h"
#include "cards/video_player/player_host.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/asset_manager.h"
#include "workspace/media/drawing_document_base.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media/file.h"

namespace assembling {

namespace {

constexpr StripIconRow StillPicture{"icons/image.webp", {0.561f, 0.455f, 0.294f}};
constexpr StripIconRow VideoFile{"icons/media_filter_video.webp", {0.3f, 0.4f, 0.56f}};
constexpr StripIconRow AudioFile{"icons/media_filter_audio.webp", {0.267f, 0.502f, 0.502f}};
constexpr StripIconRow Cut{"icons/scissors.webp", {0.3f, 0.56f, 0.41f}};
constexpr StripIconRow Montage{"icons/assembling.webp", {0.29f, 0.55f, 0.62f}};
constexpr StripIconRow SingleFrameDrawing{"icons/hybrid_drawing.webp", {0.29f, 0.7f, 0.55f}};
constexpr StripIconRow DynamicDrawing{"icons/dynamic_drawing.webp", {0.29f, 0.77f, 0.4f}};
constexpr StripIconRow PlayerLayout{"icons/player_layout.webp", {0.945f, 0.908f, 0.323f}};
constexpr StripIconRow TacticalBoard{"icons/tactical_board.webp", {0.945f, 0.646f, 0.323f}};
constexpr StripIconRow StaticDrawing{"icons/static_drawing.webp", {0.668f, 0.28f, 0.849f}};
constexpr StripIconRow Plain{};

StripIconRow rowWithPicture(const StripMaterial& material) {
    if (!material.media_type) return Plain;
    switch (*material.media_type) {
        case media::Type::assembling: return Montage;
        case media::Type::cut: return Cut;
        case media::Type::dynamic_drawing: return material.single_frame_drawing ? SingleFrameDrawing : DynamicDrawing;
        case media::Type::player_layout: return PlayerLayout;
        case media::Type::tactical_board: return TacticalBoard;
        default: return Plain;
    }
}

}  // namespace

StripIconRow stripIconRow(const StripMaterial& material) {
    StripIconRow row;
    if (material.still_picture) {
        row = StillPicture;
    } else if (material.media_type == media::Type::file && material.file_type == media::FileType::video) {
        row = VideoFile;
    } else if (material.has_picture) {
        row = rowWithPicture(material);
    } else {
        row = AudioFile;
    }
    // A static drawing is a still picture too, but shows as a drawing.
    if (material.media_type == media::Type::static_drawing) row = StaticDrawing;
    if (material.custom_color) row.color = *material.custom_color;
    return row;
}

StripIcon stripIcon(const Strip& strip, PlayerHost& host, const std::optional<StripMaterial>& material) {
    if (strip.type() != StripType::media || !material) return {};
    const StripIconRow row = stripIconRow(*material);
    StripIcon icon{row.color, nullptr};
    visual::AssetManager* assets = host.assets();
    if (!row.icon.empty() && assets) {
        icon.icon = assets->textureCache().get(ImageSource{std::string(row.icon), false}, TextureFilter::Linear, true,
                                               1);
    }
    return icon;
}

StripMaterial materialOf(const StripMedia& strip) {
    StripMaterial material;
    material.still_picture = strip.isStill();
    material.has_picture = strip.hasPicture();
    material.custom_color = strip.getCustomColor();
    const Shared<media::Media> media = strip.media();
    if (!media) return material;
    material.media_type = media->type();
    if (const auto* file = dynamic_cast<const media::File*>(media.get())) {
        if (const Optional<media::FileType> type = file->fileType()) material.file_type = *type;
        // A sound file has no picture, whatever the strip kind answers.
        if (material.file_type == media::FileType::audio) material.has_picture = false;
    }
    if (const auto* drawing = dynamic_cast<const media::DynamicDrawing*>(media.get())) {
        material.single_frame_drawing = drawing->document().isSingleFrameMode();
    }
    return material;
}

StripIcon stripIcon(const Strip& strip, PlayerHost& host) {
    const auto* media = dynamic_cast<const StripMedia*>(&strip);
    if (!media) return {};
    return stripIcon(strip, host, materialOf(*media));
}

}  // namespace assembling
