// Tagging on a video in the program's editor: events made near the ends of a 4 s video stay
// inside it, a growing recording keeps their end open, and an imported event that reaches
// outside its video keeps its times.

#include "tagging_category_support.h"

#include "categories/tagging/tagging_editor.h"
#include "clip/fake_clip.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::TaggingEditorPimpl;
using categories::tagging::TimeRange;

// A recording still being written: it reports itself live.
class GrowingClip : public clip_test::FakeClip {
public:
    using FakeClip::FakeClip;
    bool isLive() override { return true; }
};

class EventMediaBounds : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        wide.name = "Attack";
        wide.time_before = 5;
        wide.time_after = 10;
        ASSERT_TRUE(workspace::tagSave(ws(), wide));
        document = std::make_shared<db::TaggingData>();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
    }
    void TearDown() override {
        editor.reset();
        TaggingProgram::TearDown();
    }

    // The range of an event of the wide tag made at `seconds` on the clip.
    TimeRange tagAt(const Shared<clip::Clip>& clip, float seconds) {
        editor->setClip(clip, false, 0.0f);
        editor->seekTo(seconds);
        const tagging_data::EntityHandle handle = editor->createInstance(*wide.id, wide).handle;
        const tagging_data::TagEntity* event = document->entities.find(handle);
        return event ? TimeRange{event->timeStart, event->timeEnd} : TimeRange{-1.0f, -1.0f};
    }

    db::TagData wide;
    Shared<db::TaggingData> document;
    std::unique_ptr<TaggingEditorPimpl> editor;
};

TEST_F(EventMediaBounds, EventsStayInsideAFixedLengthVideoAndKeepAnOpenEndOnAGrowingOne) {
    // 100 frames at 25 fps: 4 s.
    auto video = std::make_shared<clip_test::FakeClip>(ws(), 100);
    EXPECT_EQ(tagAt(video, 1.52f), (TimeRange{0.0f, 4.0f})) << "near the start";
    EXPECT_EQ(tagAt(video, 3.96f), (TimeRange{0.0f, 4.0f})) << "near the end";
    // Ten seconds into a 20 s video the window, 5 .. 20, fits as it is.
    auto longer = std::make_shared<clip_test::FakeClip>(ws(), 500);
    const TimeRange inside = tagAt(longer, 10.0f);
    EXPECT_FLOAT_EQ(inside.start, 5.0f);
    EXPECT_FLOAT_EQ(inside.end, 20.0f);

    auto growing = std::make_shared<GrowingClip>(ws(), 100);
    const TimeRange live = tagAt(growing, 1.52f);
    EXPECT_FLOAT_EQ(live.start, 0.0f);
    EXPECT_FLOAT_EQ(live.end, 11.52f) << "a live recording goes on past what it has now";
}

TEST_F(EventMediaBounds, AnImportedEventKeepsItsTimesOnTheTimeline) {
    auto video = std::make_shared<clip_test::FakeClip>(ws(), 100);
    editor->setClip(video, false, 0.0f);
    tagging_data::TagEntity imported;
    imported.tag = wide.uuid;
    imported.timeStart = -3.48f;
    imported.timeEnd = 11.52f;
    const tagging_data::EntityHandle handle = document->addEntity(imported);
    editor->rebuildTimeline();
    const tagging_data::TagEntity* event = document->entities.find(handle);
    ASSERT_NE(event, nullptr);
    EXPECT_FLOAT_EQ(event->timeStart, -3.48f);
    EXPECT_FLOAT_EQ(event->timeEnd, 11.52f);
}

}  // namespace
