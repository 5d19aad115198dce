// The strip icon table: the row each material of a media strip gets, the static drawing winning
// over the still picture, a custom colour keeping the icon, and the kinds without media.

#include "assembling/strip/strip_icon.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_media.h"
#include "assembling/strip/strip_registry.h"
#include "assembling_test_support.h"
#include "workspace/media/file.h"

namespace {

using assembling::StripIconRow;
using assembling::StripMaterial;
using media::FileType;
using media::Type;

StripMaterial material(std::optional<Type> type, bool still = false, std::optional<FileType> file = {},
                       bool picture = true, bool singleFrame = false, std::optional<Vec3f> custom = {}) {
    StripMaterial out;
    out.media_type = type;
    out.still_picture = still;
    out.file_type = file;
    out.has_picture = picture;
    out.single_frame_drawing = singleFrame;
    out.custom_color = custom;
    return out;
}

TEST(StripIconTable, EachMaterialGetsItsRow) {
    struct Case {
        const char* what;
        StripMaterial material;
        std::string_view icon;
        Vec3f color;
    };
    const Case cases[] = {
        {"image file", material(Type::file, true, FileType::image), "icons/image.webp", {0.561f, 0.455f, 0.294f}},
        {"video file",
         material(Type::file, false, FileType::video),
         "icons/media_filter_video.webp",
         {0.3f, 0.4f, 0.56f}},
        {"audio file",
         material(Type::file, false, FileType::audio, false),
         "icons/media_filter_audio.webp",
         {0.267f, 0.502f, 0.502f}},
        {"file type not known yet", material(Type::file, false, std::nullopt, true), "", {1, 1, 1}},
        {"cut", material(Type::cut), "icons/scissors.webp", {0.3f, 0.56f, 0.41f}},
        {"montage", material(Type::assembling), "icons/assembling.webp", {0.29f, 0.55f, 0.62f}},
        {"single-frame drawing",
         material(Type::dynamic_drawing, false, {}, true, true),
         "icons/hybrid_drawing.webp",
         {0.29f, 0.7f, 0.55f}},
        {"dynamic drawing", material(Type::dynamic_drawing), "icons/dynamic_drawing.webp", {0.29f, 0.77f, 0.4f}},
        {"player layout", material(Type::player_layout), "icons/player_layout.webp", {0.945f, 0.908f, 0.323f}},
        {"tactical board", material(Type::tactical_board), "icons/tactical_board.webp", {0.945f, 0.646f, 0.323f}},
        {"static drawing, a still picture",
         material(Type::static_drawing, true),
         "icons/static_drawing.webp",
         {0.668f, 0.28f, 0.849f}},
        {"no media yet", material(std::nullopt), "", {1, 1, 1}},
        {"audio in a custom colour",
         material(Type::file, false, FileType::audio, false, false, Vec3f{1.0f, 0.0f, 0.5f}),
         "icons/media_filter_audio.webp",
         {1.0f, 0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        const StripIconRow row = assembling::stripIconRow(c.material);
        EXPECT_EQ(row.icon, c.icon) << c.what;
        EXPECT_EQ(row.color, c.color) << c.what;
    }
}

class StripIconOfKinds : public assembling_test::MontageFixture {};

TEST_F(StripIconOfKinds, AColourStripIsWhiteWithoutIconWhateverItsColour) {
    Shared<assembling::Strip> strip;
    manager->createColorStrip([&](Shared<assembling::Strip> made) { strip = std::move(made); });
    std::static_pointer_cast<assembling::StripColor>(strip)->setColor({1.0f, 0.0f, 0.0f});
    const assembling::StripIcon icon = assembling::stripIcon(*strip, *host,
                                                             material(Type::file, false, FileType::video));
    EXPECT_EQ(icon.color, (Vec3f{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(icon.icon);
}

TEST_F(StripIconOfKinds, AMediaStripWithoutMediaYetIsPlainUnlessItHasItsOwnColour) {
    const Shared<assembling::Strip> strip = assembling::makeStrip(assembling::StripType::media, *manager,
                                                                  manager->getOrCreateTrack(0));
    ASSERT_TRUE(strip);
    auto& media = static_cast<assembling::StripMedia&>(*strip);
    EXPECT_FALSE(assembling::materialOf(media).media_type);
    assembling::StripIcon icon = assembling::stripIcon(*strip, *host);
    EXPECT_EQ(icon.color, (Vec3f{1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(icon.icon);
    media.setCustomColor(Vec3f{0.2f, 0.4f, 0.6f});
    icon = assembling::stripIcon(*strip, *host);
    EXPECT_EQ(icon.color, (Vec3f{0.2f, 0.4f, 0.6f}));
}

TEST_F(StripIconOfKinds, ASoundFileStripInItsOwnColourKeepsTheSoundIcon) {
    auto file = std::make_shared<media::File>(*ws, MediaID{21}, false);
    file->setFileType(FileType::audio);
    auto strip = std::make_shared<assembling::StripMedia>(*manager, nullptr);
    strip->setMedia(file);
    strip->setCustomColor(Vec3f{0.9f, 0.1f, 0.1f});
    const StripMaterial read = assembling::materialOf(*strip);
    EXPECT_FALSE(read.has_picture);
    const StripIconRow row = assembling::stripIconRow(read);
    EXPECT_EQ(row.icon, "icons/media_filter_audio.webp");
    EXPECT_EQ(row.color, (Vec3f{0.9f, 0.1f, 0.1f}));
}

}  // namespace
