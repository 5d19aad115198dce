#include <gtest/gtest.h>

#include <string>

#include "cards/media_list/media_cell_text.h"
#include "util/str/utf.h"

namespace {

using namespace media_cell;

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(MediaCellText, NameCutByCodePointsAtTheZoom) {
    EXPECT_EQ(nameLimitForZoom(0.7f), 61u);
    EXPECT_EQ(nameLimitForZoom(1.4f), 31u);
    EXPECT_EQ(nameLimitForZoom(0.0f), 91u);
    EXPECT_EQ(nameLimitForZoom(2.1f), 61u);
    struct Case {
        float zoom;
        std::string piece;
        int count;
        bool cut;
    };
    const Case cases[] = {
        {0.7f, "a", 61, false}, {0.7f, "a", 62, true},  {1.4f, "é", 31, false},
        {1.4f, "é", 32, true},  {1.4f, "日", 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece + std::to_string(c.count));
        const std::string name = repeat(c.piece, c.count);
        const u32 limit = nameLimitForZoom(c.zoom);
        const std::string shown = cutName(name, limit);
        if (!c.cut) {
            EXPECT_EQ(shown, name);
            continue;
        }
        EXPECT_EQ(shown, repeat(c.piece, static_cast<int>(limit)) + "...");
        EXPECT_EQ(str::utf8ToUtf32(shown).size(), limit + 3);
    }
}

TEST(MediaCellText, TooltipSizes) {
    EXPECT_EQ(tooltip("match.mp4", 5242880, "File size"), "match.mp4\n\nFile size: 5 MiB");
    EXPECT_EQ(tooltip("a", 1048575, "File size"), "a\n\nFile size: 0 MiB");
    EXPECT_EQ(tooltip("a", 1999999, "File size"), "a\n\nFile size: 1 MiB");
    EXPECT_EQ(tooltip("a", {}, "File size"), "a");
}

TEST(MediaCellText, DurationsAndInfoTexts) {
    EXPECT_EQ(durationText(83), "0:01:23");
    EXPECT_EQ(durationText(36000), "10:00:00");
    EXPECT_EQ(durationText(359999), "99:59:59");
    EXPECT_EQ(durationText(360000), "");
    EXPECT_EQ(durationText(0), "");
    EXPECT_EQ(infoText("0:01:23", "Cut"), "0:01:23 [Cut]");
    EXPECT_EQ(infoText("", "Image"), "Image");
    EXPECT_EQ(infoText("0:01:23", ""), "0:01:23");
    EXPECT_EQ(infoText("", ""), "");

    MediaDescription video;
    video.type = media::Type::file;
    video.m_file_type = media::FileType::video;
    EXPECT_TRUE(showsDuration(video));
    EXPECT_EQ(kindTextKey(video), "");
    MediaDescription untyped;
    untyped.type = media::Type::file;
    EXPECT_FALSE(showsDuration(untyped));
    MediaDescription image = video;
    image.m_file_type = media::FileType::image;
    EXPECT_FALSE(showsDuration(image));
    EXPECT_EQ(kindTextKey(image), "MEDIA_FILE_TYPE.IMAGE");
    MediaDescription cut;
    cut.type = media::Type::cut;
    EXPECT_TRUE(showsDuration(cut));
    EXPECT_EQ(kindTextKey(cut), "MEDIA_TYPE.CUT");
    MediaDescription layout;
    layout.type = media::Type::player_layout;
    EXPECT_FALSE(showsDuration(layout));
    EXPECT_EQ(kindTextKey(layout), "MEDIA_TYPE.PLAYER_LAYOUT");
}

TEST(MediaCellText, SectionsAndIcons) {
    MediaDescription d;
    d.type = media::Type::file;
    d.m_file_type = media::FileType::video;
    EXPECT_EQ(kindSectionKey(d), "MEDIA_FILE_TYPE.VIDEO");
    d.m_file_type = {};
    EXPECT_EQ(kindSectionKey(d), "MEDIA_FILE_TYPE.");
    // The untyped section's title has a key of its own; the others are titled by their key.
    EXPECT_EQ(sectionTitleKey(kindSectionKey(d)), "MEDIA_FILE_TYPE.UNTYPED");
    EXPECT_EQ(sectionTitleKey("MEDIA_FILE_TYPE.VIDEO"), "MEDIA_FILE_TYPE.VIDEO");
    EXPECT_EQ(sectionTitleKey("MEDIA_TYPE.CUT"), "MEDIA_TYPE.CUT");
    d.type = media::Type::dynamic_drawing;
    EXPECT_EQ(kindSectionKey(d), "MEDIA_TYPE.DYNAMIC_DRAWING");

    EXPECT_EQ(firstLetterSection("élan"), "e");
    EXPECT_EQ(firstLetterSection("Echo"), "E");
    EXPECT_EQ(firstLetterSection("Łódź"), "L");
    EXPECT_EQ(firstLetterSection("ßig"), "ß");
    EXPECT_EQ(firstLetterSection("日本"), "日");
    EXPECT_EQ(firstLetterSection(""), "");

    EXPECT_EQ(kindIconPath(1, {}), "");
    EXPECT_EQ(kindIconPath(1, u8{0}), "icons/media_file.webp");
    EXPECT_EQ(kindIconPath(1, u8{100}), "icons/media_not_found.webp");
    EXPECT_EQ(kindIconPath(2, {}), "icons/media_video.webp");
    EXPECT_EQ(kindIconPath(5, {}), "icons/media_assembling.webp");
    EXPECT_EQ(kindIconPath(42, {}), "");
    EXPECT_EQ(sectionLook(2, {}).color, "aqua");
    EXPECT_EQ(sectionLook(1, u8{2}).icon, "icons/media_filter_image.webp");
    EXPECT_EQ(sectionLook({}, {}).icon, "");
}

}  // namespace
