// File references: paths with and without a workspace, the change signal and the picture's reload
// mark, the JSON form with its plain-path fallback, and copies.

#include <gtest/gtest.h>

#include "gui/components/file_picker.h"
#include "gui/components/file_reference.h"
#include "util/base64.h"
#include "util/json/json.h"

namespace {

using gui::FileReference;
using gui::FileReferenceBase;

TEST(FileReferenceTest, DefaultsAndFilters) {
    FileReferenceBase plain;
    EXPECT_EQ(plain.filters, (std::vector<std::string>{"All files", "*"}));
    EXPECT_FALSE(plain.isSet());
    plain.addVideoFilter();
    EXPECT_EQ(plain.filters[0], "Video footage");
    EXPECT_EQ(plain.filters.size(), 4u);

    FileReference picture;
    ASSERT_EQ(picture.filters.size(), 4u);
    EXPECT_EQ(picture.filters[0], "Image");
    EXPECT_EQ(picture.filters[2], "All files");
    EXPECT_TRUE(picture.reload);

    picture.setPath("/a/b.png", std::nullopt, nullptr);
    const FileReference copy(picture);
    EXPECT_EQ(copy.absolutePath, "/a/b.png");
    EXPECT_EQ(copy.filters, (std::vector<std::string>{"All files", "*"})) << "a copy offers no Image filter";
}

TEST(FileReferenceTest, SetPathWithAndWithoutAWorkspace) {
    FileReferenceBase ref;
    int changes = 0;
    WatcherMaster scope;
    ref.changed.subscribe(scope, [&] { ++changes; });

    ref.setPath("/ws/pics/logo.png", std::string_view("/ws"), nullptr);
    EXPECT_EQ(ref.relativePath, "pics/logo.png");
    ref.setPath("/elsewhere/x.png", std::nullopt, nullptr);
    EXPECT_EQ(ref.absolutePath, "/elsewhere/x.png");
    EXPECT_EQ(ref.relativePath, "pics/logo.png") << "kept without a workspace";
    ref.setPath("/ws/../other/y.png", std::string_view("/ws"), nullptr);
    EXPECT_EQ(ref.relativePath, "../other/y.png");

    ref.setPath("", std::nullopt, nullptr);
    EXPECT_TRUE(ref.absolutePath.empty());
    EXPECT_FALSE(ref.relativePath.empty());
    EXPECT_TRUE(ref.isSet());
    ref.setPath("", std::string_view("/ws"), nullptr);
    EXPECT_FALSE(ref.isSet());
    EXPECT_EQ(changes, 5);
}

TEST(FileReferenceTest, SamePathEmitsButDoesNotReload) {
    FileReference ref;
    int changes = 0;
    WatcherMaster scope;
    ref.changed.subscribe(scope, [&] { ++changes; });
    ref.setPath("/p.png", std::nullopt, nullptr);
    ref.reload = false;
    ref.setPath("/p.png", std::nullopt, nullptr);
    EXPECT_FALSE(ref.reload);
    EXPECT_EQ(changes, 2);
    ref.setPath("/q.png", std::nullopt, nullptr);
    EXPECT_TRUE(ref.reload);
    // Without a renderer nothing is loaded and the mark stays.
    ref.getTexture(std::nullopt);
    EXPECT_TRUE(ref.reload);
}

TEST(FileReferenceTest, PickerWithoutARowIsHarmless) {
    FileReferenceBase ref;
    auto picker = std::make_shared<gui::FilePicker>();
    ref.setPath("/x", std::nullopt, picker);
    EXPECT_EQ(ref.absolutePath, "/x");
}

TEST(FileReferenceTest, JsonRoundTripWritesOnlyWhatIsSet) {
    FileReferenceBase ref;
    ojson::Object empty;
    ref.writeJson("path_absolute", "path_relative", empty);
    EXPECT_TRUE(empty.empty());

    ref.setPath("/home/ana/Pictures/team logo.png", std::string_view("/home/ana"), nullptr);
    ojson::Object object;
    ref.writeJson("path_absolute", "path_relative", object);
    EXPECT_EQ(object.getString("path_absolute").payload(), base64::encodeView("/home/ana/Pictures/team logo.png"));

    FileReference back;
    back.reload = false;
    back.readJson("path_absolute", "path_relative", object);
    EXPECT_EQ(back.absolutePath, "/home/ana/Pictures/team logo.png");
    EXPECT_EQ(back.relativePath, "Pictures/team logo.png");
    EXPECT_TRUE(back.reload) << "reading always reloads the picture";
}

TEST(FileReferenceTest, PlainPathsOfOlderDocumentsReadUnchanged) {
    const char* plain[] = {
        "/home/user/logo.png",  // "." outside the alphabet
        "C:/My Pictures/a",     // a space
        "/home/user/Videos",    // Base64 characters only, but not a multiple of four
        "/data/clips/2024",     // Base64 characters, sixteen of them: decodes to no text
        "pics",
        "",
    };
    for (const char* path : plain) EXPECT_EQ(gui::decodeStoredPath(path), path) << path;
    EXPECT_EQ(gui::decodeStoredPath(base64::encodeView("/data/clips/2024")), "/data/clips/2024");
    EXPECT_EQ(gui::decodeStoredPath(base64::encodeView("/ü/ñ.png")), "/ü/ñ.png");

    FileReferenceBase ref;
    ref.relativePath = "kept";
    ojson::Object object;
    object.setString("a", "/home/user/logo.png");
    ref.readJson("a", "r", object);
    EXPECT_EQ(ref.absolutePath, "/home/user/logo.png");
    EXPECT_EQ(ref.relativePath, "kept") << "an absent key leaves its path alone";
}

}  // namespace
