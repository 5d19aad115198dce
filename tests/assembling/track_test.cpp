// The track object: what a new track writes, uuids of older documents, what the reader needs,
// the lock override and the audible volume.

#include <gtest/gtest.h>

#include "assembling/manager/track.h"
#include "util/json/json.h"

namespace {

using assembling::Track;

ojson::ValuePtr object(const std::string& text) {
    ojson::ValuePtr value = ojson::parse(text);
    if (!value || !value->asObject()) throw std::runtime_error("not an object: " + text);
    return value;
}

TEST(MontageTrack, ANewTrackWritesItsDefaults) {
    Track track;
    track.uuid = Uuid::random();
    ojson::Object out;
    track.toJson(out);
    EXPECT_EQ(out.write(), R"({"color":"0.2 0.2 0.2","locked":false,"muted":false,"uuid":")" + track.uuid.toString() +
                               R"(","version":1,"visible":true,"volume":1})");
}

TEST(MontageTrack, TheReaderNeedsAUuidAndReadsOlderOnesWithTheirMarksSet) {
    // Version digit 1 (character 14): older documents carry it, the legacy rules make it 4.
    const std::string old = "0f8fad5b-d9cb-169f-a165-70867728950e";
    struct Case {
        std::string json;
        bool accepted;
        std::string uuid;
    };
    const Case cases[] = {
        {R"({"uuid":")" + old + R"("})", true, "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {R"({"version":1,"uuid":")" + old + R"("})", true, old},
        {R"({"version":1,"volume":0.5})", false, ""},
        {R"({"version":1,"uuid":"00000000-0000-0000-0000-000000000000","muted":true})", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Track track;
        EXPECT_EQ(track.fromJson(*object(c.json)->asObject()), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(track.volume, 1.0f) << "nothing else is read";
            EXPECT_FALSE(track.muted);
            continue;
        }
        EXPECT_EQ(track.uuid.toString(), c.uuid);
        EXPECT_EQ(track.volume, 1.0f);
        EXPECT_TRUE(track.visible);
        EXPECT_EQ(track.color, (Vec3f{0.2f, 0.2f, 0.2f}));
    }
    Track track;
    ASSERT_TRUE(track.fromJson(*object(R"({"version":1,"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","volume":7,)"
                                       R"("muted":"yes","color":"0.5 0.25","locked":true,"name":"Cam 2",)"
                                       R"("visible":false})")
                                    ->asObject()));
    EXPECT_EQ(track.volume, 7.0f) << "not clamped";
    EXPECT_FALSE(track.muted) << "a mistyped key keeps the field";
    EXPECT_EQ(track.color, (Vec3f{0.5f, 0.25f, 0.2f})) << "the leading components that parse";
    EXPECT_TRUE(track.locked);
    EXPECT_EQ(track.name, "Cam 2");
    EXPECT_FALSE(track.visible);
}

TEST(MontageTrack, TheLockOverrideAndTheAudibleVolume) {
    Track track;
    track.setLocked(true);
    EXPECT_TRUE(track.isLocked());
    track.setLockOverride(true);
    EXPECT_FALSE(track.isLocked());
    track.volume = 0.0005f;
    EXPECT_FALSE(track.isAudible());
    track.volume = 0.001f;
    EXPECT_TRUE(track.isAudible());
    track.muted = true;
    EXPECT_FALSE(track.isAudible());
}

}  // namespace
