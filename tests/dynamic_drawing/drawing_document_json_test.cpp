// The drawing document's "scene" JSON: what a new document writes, the keys read back with their
// older forms, hidden groups, and the render users' count.

#include <gtest/gtest.h>

#include "cards/static_drawing/video_filters.h"
#include "drawing_test_support.h"
#include "dynamic_drawing/document/color_keying.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/objects/object.h"
#include "util/co/watcher.h"

namespace {

using dd_test::load;
using dd_test::saved;
using DrawingDocumentJson = dd_test::DocumentFixture;

// Floats are written as the double of their value.
TEST_F(DrawingDocumentJson, NewDocumentWritesTheDefaultsOnly) {
    EXPECT_EQ(saved(document),
              R"({"analysis_track_entities":[],"color_keying":{"blur_intensity":0.000699999975040555,)"
              R"("key1":{"color":"0.3 0.65 0.25","threshold":0.20000000298023224},"smoothness":0.15000000596046448},)"
              R"("hidden_groups":[],"objects":[],"players":[],)"
              R"("seek_forward_duration":0.3330000042915344,"shadow_manager":{"shadow_intensity":0.5,"sun_angle":0.5,)"
              R"("sun_elevation":1.5707963705062866},"stopframes":[]})");
}

TEST_F(DrawingDocumentJson, PresentationKeysRoundTripWithTheirOlderForms) {
    struct Case {
        const char* scene;
        float scale;
        const char* savedScale;  // null: not written
    };
    const Case cases[] = {
        {R"({"pitch_mode_object_scale":1})", 1.0f, "1"},
        {R"({})", 3.0f, nullptr},
        {R"({"virtual_pitch_object_scale":2})", 2.0f, "2"},
        {R"({"virtual_pitch_object_scale":2,"pitch_mode_object_scale":4})", 4.0f, "4"},
    };
    for (const Case& c : cases) {
        dynamic_drawing::DrawingDocument doc(nullptr, MediaID{1});
        load(doc, c.scene);
        EXPECT_FLOAT_EQ(doc.pitchModeObjectScale(), c.scale) << c.scene;
        ojson::ValuePtr out = dd_test::parse(saved(doc));
        const ojson::Value* written = out->asObject()->find("pitch_mode_object_scale");
        if (c.savedScale) {
            ASSERT_TRUE(written) << c.scene;
            EXPECT_EQ(written->write(), c.savedScale);
        } else {
            EXPECT_FALSE(written) << c.scene;
        }
    }

    // The lines colour is written with its alpha and read back opaque.
    document.setPitchModeLinesColor(Vec4f(1.0f, 0.6f, 0.0f, 0.4f));
    const std::string text = saved(document);
    EXPECT_NE(text.find(R"("pitch_mode_lines_color":"1 0.6 0 0.4")"), std::string::npos) << text;
    dynamic_drawing::DrawingDocument back(nullptr, MediaID{1});
    load(back, text);
    EXPECT_EQ(back.pitchModeLinesColor(), Vec4f(1.0f, 0.6f, 0.0f, 1.0f));
}

TEST_F(DrawingDocumentJson, TeamColoursNeedThreeNumbers) {
    load(document, R"({"color_hosts":"0.5 0.25","color_guests":"0 0.5 1 0.75"})");
    EXPECT_FALSE(document.hostsColor());
    ASSERT_TRUE(document.guestsColor());
    EXPECT_EQ(*document.guestsColor(), Vec3f(0.0f, 0.5f, 1.0f));
    EXPECT_NE(saved(document).find(R"("color_guests":"0 0.5 1")"), std::string::npos);
}

TEST_F(DrawingDocumentJson, SingleFrameIndexAndNameVisibilityRoundTrip) {
    load(document, R"({"single_frame_mode_index":42,"player_names_visible":false})");
    EXPECT_TRUE(document.isSingleFrameMode());
    EXPECT_EQ(document.singleFrameModeIndex(), 42);
    const std::string text = saved(document);
    EXPECT_NE(text.find(R"("single_frame_mode_index":42)"), std::string::npos);
    EXPECT_EQ(text.find("player_names_visible"), std::string::npos);
    document.setPlayerNamesVisible(true);
    EXPECT_NE(saved(document).find(R"("player_names_visible":true)"), std::string::npos);
}

TEST_F(DrawingDocumentJson, HiddenGroupsAreSavedOnlyWhileAnObjectUsesThem) {
    document.hideGroup("A");
    EXPECT_NE(saved(document).find(R"("hidden_groups":[])"), std::string::npos);
    document.addArrow(true)->setGroupName("A");
    EXPECT_NE(saved(document).find(R"("hidden_groups":["QQ=="])"), std::string::npos);
    EXPECT_TRUE(document.isObjectHidden(*document.objectAt(0)));

    // Elements of other kinds are skipped; two spellings of one name give one entry; invalid text
    // and text beyond the bound give the empty name.
    const std::string huge(100 * 1024, 'Q');
    load(document, R"({"hidden_groups":[7,"QQ==","QQ","#!",")" + huge + R"("]})");
    EXPECT_EQ(document.hiddenGroups(), (std::set<std::string>{"", "A"}));
}

TEST_F(DrawingDocumentJson, ShadowsKeyingAndFiltersComeBackUnchanged) {
    const std::string scene =
        R"({"analysis_track_entities":[],"color_keying":{"blur_intensity":0.25,"smoothness":0.5},)"
        R"("composition_data":{"filters":[{"type":"brightness","value":{"val":0.5}}]},"hidden_groups":[],)"
        R"("objects":[],"players":[],"seek_forward_duration":0.5,)"
        R"("shadow_manager":{"shadow_intensity":0.25,"sun_angle":1,"sun_elevation":0.5},"stopframes":[]})";
    load(document, scene);
    EXPECT_FLOAT_EQ(document.shadowManager().sunAngle().value, 1.0f);
    EXPECT_FALSE(document.compositionData().empty());
    // The keying keeps its default key 1, which the older document did not mention.
    document.colorKeying().settings.key1.reset();
    EXPECT_EQ(saved(document), scene);
}

TEST_F(DrawingDocumentJson, MistypedKeysLeaveTheValuesAndTheLoadSucceeds) {
    load(document, R"({"seek_forward_duration":"fast","objects":{},"stopframes":5,"shadow_manager":[],)"
                   R"("color_hosts":3,"single_frame_mode_index":"x","pitch_mode_lines_color":"1 1"})");
    EXPECT_FLOAT_EQ(document.seekForwardDuration().value, 0.333f);
    EXPECT_FALSE(document.isSingleFrameMode());
    EXPECT_EQ(document.pitchModeLinesColor(), Vec4f(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(DrawingDocumentJson, ColorKeyingReadsItsOlderForm) {
    dynamic_drawing::ColorKeyingSettings& keying = document.colorKeying().settings;
    EXPECT_TRUE(keying.needsAutoKey);
    int smoothnessChanges = 0;
    WatcherMaster watchers;
    keying.smoothness.changed.subscribe(watchers, [&smoothnessChanges](const float&) { ++smoothnessChanges; });
    load(document, R"({"color_keying":{"color":"0.1 0.5 0.2","hue_threshold":0.3,"blur_intensity":"x",)"
                   R"("smoothness":0.15,"key3":{"color":"1 0 0","threshold":0.5}}})");
    EXPECT_FALSE(keying.needsAutoKey);
    ASSERT_TRUE(keying.key1);
    EXPECT_EQ(keying.key1->rgb, Vec3f(0.1f, 0.5f, 0.2f));
    EXPECT_FLOAT_EQ(keying.key1->threshold, 0.3f);
    EXPECT_FALSE(keying.key2);
    ASSERT_TRUE(keying.key3);
    EXPECT_FLOAT_EQ(keying.blurIntensity.value, 0.0007f);
    EXPECT_EQ(smoothnessChanges, 0);
    EXPECT_EQ(document.colorKeying().key1Color(), Vec3f(0.1f, 0.5f, 0.2f));

    // "key1" wins over the older top-level colour; a disabled key 1 is not written.
    dynamic_drawing::DrawingDocument other(nullptr, MediaID{2});
    load(other,
         R"({"color_keying":{"color":"0.1 0.5 0.2","key1":{"color":"0 0 1","threshold":0.1},"smoothness":0.5}})");
    EXPECT_EQ(other.colorKeying().key1Color(), Vec3f(0, 0, 1));
    other.colorKeying().settings.key1.reset();
    EXPECT_FALSE(other.colorKeying().key1Color());
    EXPECT_EQ(saved(other).find("key1"), std::string::npos);
}

TEST_F(DrawingDocumentJson, TwoAcquisitionsNeedTwoReleases) {
    EXPECT_EQ(document.acquireRenderResources(), 1u);
    EXPECT_EQ(document.acquireRenderResources(), 2u);
    document.releaseRenderResources();
    EXPECT_TRUE(document.shadowManager().hasShadowMap());
    document.releaseRenderResources();
    EXPECT_FALSE(document.shadowManager().hasShadowMap());
    EXPECT_EQ(document.renderUsers(), 0u);
}

}  // namespace
