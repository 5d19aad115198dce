// The icons a user puts on media: every name the icon picker offers has a picture in the archive
// the build packs, and other names have none.

#include <gtest/gtest.h>

#include "cards/media_list/media_icon_path.h"
#include "support/test_paths.h"
#include "util/programdata/program_data.h"

namespace {

TEST(MediaIconPath, PickerNamesHavePicturesOthersNone) {
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    for (const char* name : {"x", "star", "logo", "smile", "frown", "heart", "rugby", "player", "warning", "football",
                             "handball", "volleyball", "basketball", "hockey_puck", "exclamation_mark"}) {
        const std::string_view path = mediaIconPath(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_TRUE(ProgramData::lookup(path).has_value()) << path;
    }
    for (const char* other : {"", "Star", "LOGO", "star ", "tag", "icons/markers/star.webp"})
        EXPECT_TRUE(mediaIconPath(other).empty()) << other;
    EXPECT_EQ(mediaIconPath("logo"), "icon.webp");
    EXPECT_EQ(mediaIconPath("smile"), "icons/score_smile_fill.webp");
    EXPECT_EQ(mediaIconPath("x"), "icons/x.webp");
}

}  // namespace
