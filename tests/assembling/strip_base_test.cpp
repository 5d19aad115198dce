// The strip base: identity, the common strip JSON (full and preset), placement from the timeline,
// keyframe shifts and copies, and the transitions of a strip.

#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip_color.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"

namespace {

using assembling::StorageSettings;
using assembling::Strip;
using assembling::StripColor;
using assembling::StripTransition;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;

class StripBase : public MontageFixture {
protected:
    Shared<StripColor> newStrip(Shared<assembling::Track> track) {
        return std::make_shared<StripColor>(*manager, std::move(track));
    }
    // Reads the strip keys around a valid colour and opacity.
    bool readInto(Strip& strip, const std::string& keys, bool preset = false) {
        ojson::ValuePtr value = parseJson("{" + keys + (keys.empty() ? "" : ",") +
                                          R"("type":"color","color":"1 1 1","opacity":{"val":1}})");
        return run(strip.parseJSON(*value->asObject(), StorageSettings{.preset_only = preset}));
    }
    static ojson::ValuePtr written(Strip& strip, bool preset = false) {
        auto out = std::make_unique<ojson::Object>();
        strip.toJson(*out, StorageSettings{.preset_only = preset});
        return out;
    }
};

TEST_F(StripBase, TheUuidIsAssignedOnceAndAPresetHoldsNoPlacement) {
    Shared<StripColor> strip = newStrip(manager->getOrCreateTrack(0));
    strip->setPipColor(Vec3f{1.0f, 0.0f, 0.0f});
    const std::string first = written(*strip)->asObject()->getString("uuid").payload();
    EXPECT_EQ(written(*strip)->asObject()->getString("uuid").payload(), first);

    ojson::ValuePtr preset = written(*strip, true);
    for (const char* key : {"version", "uuid", "type", "transform", "color", "opacity"}) {
        EXPECT_TRUE(preset->asObject()->find(key)) << key;
    }
    for (const char* key : {"position", "duration", "track_uuid", "name", "pip_color", "transition_in"}) {
        EXPECT_FALSE(preset->asObject()->find(key)) << key;
    }

    Shared<StripColor> other = newStrip(manager->getOrCreateTrack(0));
    const Uuid own = other->uuid();
    ASSERT_TRUE(run(other->parseJSON(*preset->asObject(), StorageSettings{.preset_only = true})));
    EXPECT_EQ(other->uuid(), own) << "a preset never gives a strip another strip's identity";
}

TEST_F(StripBase, PositionsAreReadWithinThirtyTwoBitsAndSetTheFrameOffset) {
    Shared<StripColor> strip = newStrip(manager->getOrCreateTrack(0));
    ASSERT_TRUE(readInto(*strip, R"("position":3000000000)"));
    EXPECT_EQ(strip->getPosition(), 0);
    ASSERT_TRUE(readInto(*strip, R"("position":-5)"));
    EXPECT_EQ(strip->getPosition(), -5);
    EXPECT_EQ(strip->frameOffset(), 5);
    ASSERT_TRUE(readInto(*strip, R"("duration":9223372036854775807)"));
    EXPECT_EQ(strip->knownDuration(), std::optional<u64>(2147483647)) << "bounded like the position";
    ASSERT_TRUE(readInto(*strip, R"("duration":-3)"));
    EXPECT_EQ(strip->knownDuration(), std::optional<u64>(0));
}

TEST_F(StripBase, TheTrackComesFromItsUuidElseRowZeroAndTheRowIndexOverrides) {
    {
        Shared<StripColor> strip = newStrip(nullptr);
        EXPECT_FALSE(readInto(*strip, R"("name":"TmFtZQ==","transition_in":{"duration":1,"mode":"fade"})"));
        EXPECT_EQ(strip->name(), "COLOR") << "nothing after the track is read";
        EXPECT_FALSE(strip->transition_in.enabled);
    }
    Shared<StripColor> strip = newStrip(nullptr);
    ASSERT_TRUE(readInto(*strip, R"("track_uuid":"0f8fad5b-d9cb-469f-a165-70867728950e")"));
    ASSERT_TRUE(strip->track);
    EXPECT_EQ(strip->track, manager->trackAtRow(0)) << "an unknown track uuid puts the strip on row 0";

    ASSERT_TRUE(readInto(*strip, R"("entity_row_index":3)"));
    EXPECT_EQ(manager->timeline().trackCount(), 4u);
    EXPECT_EQ(manager->trackRowIndex(*strip->track), 3);
    EXPECT_EQ(strip->timelineEntity()->track, manager->timeline().trackAt(3));

    for (const char* outside :
         {R"("entity_row_index":-1)", R"("entity_row_index":256)", R"("entity_row_index":9000000000)"}) {
        SCOPED_TRACE(outside);
        {
            Shared<StripColor> skipped = newStrip(nullptr);
            EXPECT_FALSE(readInto(*skipped, outside)) << "a row outside 0..255 is skipped, so no track is found";
        }
        EXPECT_EQ(manager->timeline().trackCount(), 4u) << "nothing grows, and the unplaced strip leaves no row";
    }
}

TEST_F(StripBase, NamesAreBase64WithinABound) {
    Shared<StripColor> strip = newStrip(manager->getOrCreateTrack(0));
    ASSERT_TRUE(readInto(*strip, R"("name":"R29hbHM=")"));
    EXPECT_EQ(strip->name(), "Goals");
    EXPECT_EQ(manager->timeline().entityLabel(strip->timelineEntity()), "Goals");
    ASSERT_TRUE(readInto(*strip, R"("name":"not base64!")"));
    EXPECT_EQ(strip->name(), "");
    ASSERT_TRUE(readInto(*strip, R"("name":")" + std::string(100000, 'A') + "\""));
    EXPECT_EQ(strip->name(), "") << "an oversized name is not decoded";
}

TEST_F(StripBase, TheTimelineRangeTruncatesTheDurationAndRoundsThePosition) {
    struct Case {
        float rate;
        float start;
        float end;
        i64 position;
        u64 duration;
    };
    const Case cases[] = {{30.0f, 2.0f, 4.5f, 60, 75}, {30.0f, 2.0f, 3.5f, 60, 45}, {29.97f, 2.0f, 3.5f, 60, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        manager->setFramerate(c.rate);
        Shared<StripColor> strip = newStrip(manager->getOrCreateTrack(0));
        TimelineEntity entity;
        entity.start = c.start;
        entity.end = c.end;
        strip->applyTimelineRange(nullptr, entity);
        EXPECT_EQ(strip->getPosition(), c.position);
        EXPECT_EQ(strip->knownDuration(), std::optional<u64>(c.duration));
    }
}

TEST_F(StripBase, KeyframesShiftAndADuplicatePlaysFromItsOwnStart) {
    Shared<StripColor> strip = newStrip(manager->getOrCreateTrack(0));
    strip->setName("Source");
    strip->setPosition(100);
    gui::AnimatedValue& angle = strip->transform().angle;
    angle.addKeyframe(0)->value = 0.0f;
    angle.addKeyframe(25)->value = 1.0f;
    strip->opacity().addKeyframe(40)->value = 0.5f;
    strip->shiftKeyframes(-10);
    EXPECT_TRUE(angle.keyframeAt(-10));
    EXPECT_TRUE(angle.keyframeAt(15));
    EXPECT_TRUE(strip->opacity().keyframeAt(30)) << "the colour strip shifts its opacity too";
    EXPECT_FALSE(strip->transform().scale.hasKeyframes());

    Shared<StripColor> copy = newStrip(strip->track);
    copy->copySettingsFrom(*strip);
    EXPECT_NE(copy->uuid(), strip->uuid());
    EXPECT_EQ(copy->name(), "COLOR") << "the name is not copied";
    EXPECT_EQ(copy->getPosition(), 100);
    EXPECT_EQ(copy->frameOffset(), -100);
    EXPECT_TRUE(copy->transform().angle.keyframeAt(15));
    EXPECT_TRUE(copy->opacity().keyframeAt(30));
}

TEST_F(StripBase, TransitionsReadTheirDurationAndModeAndCopyToOneRow) {
    struct Case {
        const char* json;
        bool accepted;
        bool enabled;
        float duration;
        i32 mode;
    };
    const Case cases[] = {
        {R"({"duration":0.5,"mode":"fade"})", true, true, 0.5f, 1},
        {R"({"duration":2,"mode":"sideways"})", true, true, 2.0f, 0},
        {R"({"mode":"fade"})", false, false, 1.0f, 0},
        {R"({"duration":3})", false, false, 3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        StripTransition transition;
        EXPECT_EQ(transition.fromJson(*parseJson(c.json)->asObject()), c.accepted);
        EXPECT_EQ(transition.enabled, c.enabled);
        EXPECT_EQ(transition.duration, c.duration);
        EXPECT_EQ(transition.mode, c.mode);
        EXPECT_EQ(transition.image_name, "slide_left");
    }
    EXPECT_EQ(StripTransition::imagePath(std::string(60, 'n')).size(), 63u);

    Shared<StripColor> a = newStrip(manager->getOrCreateTrack(0));
    Shared<StripColor> b = newStrip(manager->getOrCreateTrack(0));
    Shared<StripColor> c = newStrip(manager->getOrCreateTrack(1));
    for (const auto& strip : {a, b, c}) manager->selectStrip(strip);
    EXPECT_FALSE(written(*a)->asObject()->find("transition_in")) << "a disabled transition is not written";
    StripTransition wipe;
    wipe.enabled = true;
    wipe.setImageName("circle");
    // The strips must be in the montage's list to be reached.
    ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson("[]")->asArray())));
    for (const auto& strip : {a, b, c}) {
        ojson::ValuePtr object = written(*strip);
        ASSERT_TRUE(run(manager->createStrip(*object->asObject())));
    }
    assembling::applyTransitionToRow(*manager, 0, wipe, true);
    EXPECT_EQ(manager->stripAt(0)->transition_in.image_name, "circle");
    EXPECT_EQ(manager->stripAt(1)->transition_in.image_name, "circle");
    EXPECT_FALSE(manager->stripAt(2)->transition_in.enabled) << "other rows keep theirs";
    EXPECT_FALSE(manager->stripAt(0)->transition_out.enabled) << "the other end keeps its own";
}

TEST_F(StripBase, TheTransitionStateOfATenFrameStrip) {
    // 10 frames at 10 per second: a 0.5 s fade in and a 0.5 s image transition out.
    StripTransition in;
    in.enabled = true;
    in.duration = 0.5f;
    in.mode = 1;
    StripTransition out;
    out.enabled = true;
    out.duration = 0.5f;
    struct Case {
        float elapsed;
        float amount;
        i32 type;
    };
    const Case cases[] = {{0.0f, 1.0f, 2}, {0.25f, 0.5f, 2}, {0.5f, 0.0f, 0}, {0.75f, 0.5f, 1}, {1.0f, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const assembling::TransitionState state = assembling::transitionStateAt(in, out, c.elapsed, 1.0f, nullptr);
        EXPECT_TRUE(state.active);
        EXPECT_NEAR(state.amount, c.amount, 1e-6f);
        EXPECT_EQ(state.type, c.type);
    }
    const assembling::TransitionState none = assembling::transitionStateAt(StripTransition{}, StripTransition{}, 0.2f,
                                                                           1.0f, nullptr);
    EXPECT_FALSE(none.active);
    EXPECT_EQ(none.amount, 0.0f);
    EXPECT_EQ(none.type, 0);

    // Through a strip and a playback context.
    manager->setFramerate(10.0f);
    Shared<StripColor> strip = newStrip(manager->getOrCreateTrack(0));
    strip->setDuration(10);
    strip->setPosition(20);
    strip->transition_in = in;
    Shared<assembling::ManagerContext> context = manager->getContext(this);
    manager->setFrame(context, 20, false);
    const assembling::TransitionState atStart = strip->transitionState(context->getStripContext(*strip));
    EXPECT_EQ(atStart.amount, 1.0f);
    EXPECT_EQ(atStart.type, 2);
}

}  // namespace
