// The media context menu's entries per media kind, selection size, trash and compact card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/media_list/media_menu_entries.h"

namespace {

// The entries as their text keys, separators as "--".
std::string keysOf(const MediaMenuInputs& in) {
    std::string out;
    for (const MediaMenuEntry& entry : mediaMenuEntries(in)) {
        if (!out.empty()) out += ' ';
        out += entry.separator ? std::string("--") : std::string(entry.textKey);
    }
    return out;
}

MediaMenuInputs of(media::Type type, Optional<media::FileType> fileType = {}) {
    MediaMenuInputs in;
    in.media.type = type;
    in.media.m_file_type = fileType;
    return in;
}

TEST(MediaMenuEntriesTest, EntriesPerKindSelectionAndCard) {
    using T = media::Type;
    using F = media::FileType;
    struct Case {
        const char* what;
        MediaMenuInputs in;
        std::string keys;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, MediaMenuInputs in, Func<void(MediaMenuInputs&)> tweak, std::string keys) {
        if (tweak) tweak(in);
        cases.push_back({what, in, std::move(keys)});
    };
    const std::string tail = "-- PLAYER_LAYOUT.ADD.ICON RENAME MEDIA_LIST.BURN_OUT_TEXT_SETTINGS";
    add("video", of(T::file, F::video), nullptr,
        "MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING MEDIA_LIST.CREATE_STATIC_DRAWING "
        "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF MEDIA_LIST.GO_TO_VIDEO_EDITOR "
        "MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.RENDER_VIDEO_CLIP MEDIA_LIST.UPLOAD_TO_CLOUD " +
            tail + " TRASH.MOVE_TO_TRASH");
    add(
        "video with tagging, preview, add, recursive search, in the trash", of(T::file, F::video),
        [](MediaMenuInputs& in) {
            in.hasTagging = in.allowPreview = in.hasOnAdd = in.recursiveSearch = in.inTrash = true;
        },
        "PREVIEW MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING STATISTICS.CREATE_REPORT "
        "MEDIA_LIST.CREATE_STATIC_DRAWING MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF "
        "MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.SHOW_MEDIA_LOCATION "
        "MEDIA_LIST.RENDER_VIDEO_CLIP MEDIA_LIST.UPLOAD_TO_CLOUD " +
            tail + " REMOVE ADD");
    add("file without file type: burn-out but no upload", of(T::file), nullptr,
        "MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING MEDIA_LIST.CREATE_STATIC_DRAWING "
        "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF MEDIA_LIST.GO_TO_VIDEO_EDITOR "
        "MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.RENDER_VIDEO_CLIP " +
            tail + " TRASH.MOVE_TO_TRASH");
    add("audio: neither upload nor burn-out", of(T::file, F::audio), nullptr,
        "MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING MEDIA_LIST.CREATE_STATIC_DRAWING "
        "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF MEDIA_LIST.GO_TO_VIDEO_EDITOR "
        "MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.RENDER_VIDEO_CLIP -- PLAYER_LAYOUT.ADD.ICON RENAME "
        "TRASH.MOVE_TO_TRASH");
    add(
        "cloud cut with analyses: analyse, never the clip list", of(T::cut),
        [](MediaMenuInputs& in) {
            in.media.cloud_connected = in.analysisOptions = in.completeAnalysis = in.partialAnalysis = true;
        },
        "MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING MEDIA_LIST.CREATE_STATIC_DRAWING "
        "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF MEDIA_LIST.OPEN_ANALYSIS "
        "MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.RENDER_VIDEO_CLIP " +
            tail + " TRASH.MOVE_TO_TRASH");
    add(
        "cloud video with a partial analysis", of(T::file, F::video),
        [](MediaMenuInputs& in) { in.media.cloud_connected = in.analysisOptions = in.partialAnalysis = true; },
        "MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING MEDIA_LIST.CREATE_STATIC_DRAWING "
        "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF MEDIA_LIST.ANALYZE_VIDEO "
        "MEDIA_LIST.ANALYZED_CLIP_LIST MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.SHOW_IN_DIRECTORY "
        "MEDIA_LIST.RENDER_VIDEO_CLIP MEDIA_LIST.UPLOAD_TO_CLOUD " +
            tail + " TRASH.MOVE_TO_TRASH");
    add(
        "analysis options off: nothing of the analysis", of(T::file, F::video),
        [](MediaMenuInputs& in) { in.media.cloud_connected = in.completeAnalysis = in.partialAnalysis = true; },
        "MEDIA_LIST.CUT_VIDEO_CLIP MEDIA_LIST.GO_TO_TAGGING MEDIA_LIST.CREATE_STATIC_DRAWING "
        "MEDIA_LIST.CREATE_DYNAMIC_DRAWING_SF MEDIA_LIST.CREATE_DYNAMIC_DRAWING_MF MEDIA_LIST.GO_TO_VIDEO_EDITOR "
        "MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.RENDER_VIDEO_CLIP MEDIA_LIST.UPLOAD_TO_CLOUD " +
            tail + " TRASH.MOVE_TO_TRASH");
    add("dynamic drawing", of(T::dynamic_drawing), nullptr,
        "MEDIA_LIST.CREATE_STATIC_DRAWING MEDIA_LIST.GO_TO_DYNAMIC_DRAWING MEDIA_LIST.GO_TO_VIDEO_EDITOR "
        "MEDIA_LIST.SHOW_IN_DIRECTORY MEDIA_LIST.RENDER_VIDEO_CLIP " +
            tail + " MEDIA_LIST.CREATE_COPY TRASH.MOVE_TO_TRASH");
    add("montage", of(T::assembling), nullptr,
        "MEDIA_LIST.CREATE_STATIC_DRAWING MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.RENDER_VIDEO_CLIP " + tail +
            " MEDIA_LIST.CREATE_COPY TRASH.MOVE_TO_TRASH");
    add("player layout", of(T::player_layout), nullptr,
        "EDIT MEDIA_LIST.CREATE_STATIC_DRAWING MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.RENDER_VIDEO_CLIP " + tail +
            " TRASH.MOVE_TO_TRASH");
    add("tactical board", of(T::tactical_board), nullptr,
        "EDIT MEDIA_LIST.CREATE_STATIC_DRAWING MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.RENDER_VIDEO_CLIP " + tail +
            " TRASH.MOVE_TO_TRASH");
    add(
        "compact card, one video, preview and add", of(T::file, F::video),
        [](MediaMenuInputs& in) { in.compact = in.allowPreview = in.hasOnAdd = in.inTrash = true; },
        "PREVIEW MEDIA_LIST.SHOW_IN_DIRECTORY PLAYER_LAYOUT.ADD.ICON RENAME MEDIA_LIST.BURN_OUT_TEXT_SETTINGS "
        "MEDIA_LIST.GO_TO_MEDIA_LIST ADD");
    add(
        "compact card, montage", of(T::assembling), [](MediaMenuInputs& in) { in.compact = true; },
        "PLAYER_LAYOUT.ADD.ICON RENAME MEDIA_LIST.BURN_OUT_TEXT_SETTINGS MEDIA_LIST.CREATE_COPY "
        "MEDIA_LIST.GO_TO_MEDIA_LIST");
    add(
        "three media", of(T::file, F::video),
        [](MediaMenuInputs& in) {
            in.count = 3;
            in.allowPreview = true;
        },
        "MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.RENDER_ALL_SELECTED_VIDEO_CLIPS -- TRASH.MOVE_TO_TRASH");
    add(
        "two media in the trash with add", of(T::cut),
        [](MediaMenuInputs& in) {
            in.count = 2;
            in.inTrash = in.hasOnAdd = true;
        },
        "MEDIA_LIST.GO_TO_VIDEO_EDITOR MEDIA_LIST.RENDER_ALL_SELECTED_VIDEO_CLIPS -- "
        "MEDIA_LIST.SELECTION.REMOVE_SELECTED ADD");
    add(
        "compact card, two media with add", of(T::file, F::video),
        [](MediaMenuInputs& in) {
            in.count = 2;
            in.compact = in.hasOnAdd = true;
        },
        "MEDIA_LIST.GO_TO_MEDIA_LIST ADD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOf(c.in), c.keys);
    }
}

TEST(MediaMenuEntriesTest, EntriesCarryTheirIconTintAndId) {
    MediaMenuInputs in = of(media::Type::file, media::FileType::video);
    in.inTrash = true;
    std::vector<MediaMenuEntry> entries = mediaMenuEntries(in);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().id, CID::cutVideoClip);
    EXPECT_EQ(entries.front().icon, "icons/clip_cutting.webp");
    EXPECT_EQ(entries.front().tint, "aqua");
    EXPECT_EQ(entries.back().id, CID::remove);
    EXPECT_EQ(entries.back().icon, "icons/x.webp");
    EXPECT_EQ(entries.back().tint, "red");
    EXPECT_EQ(static_cast<u32>(CID::preview), 26u);
    EXPECT_EQ(mediaMenuEntry(CID::rename).tint, "");
}

}  // namespace
