// The colour strip: what a new one writes, the JSON it refuses, opacity keyframes through a write
// and a read, and the cropped, scaled quad it draws.

#include "assembling/strip/strip_color.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip_context.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"

namespace {

using assembling::StorageSettings;
using assembling::StripColor;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;

class ColourStrip : public MontageFixture {
protected:
    Shared<StripColor> make() {
        Shared<assembling::Strip> made;
        manager->createColorStrip([&](Shared<assembling::Strip> strip) { made = std::move(strip); });
        return std::static_pointer_cast<StripColor>(made);
    }
    bool read(StripColor& strip, const std::string& keys) {
        ojson::ValuePtr value = parseJson(R"({"type":"color","entity_row_index":0)" + keys + "}");
        return run(strip.parseJSON(*value->asObject(), StorageSettings{}));
    }
};

TEST_F(ColourStrip, ANewStripIsWhiteOpaqueAndSixtyFramesLong) {
    Shared<StripColor> strip = make();
    ojson::Object out;
    strip->toJson(out, StorageSettings{});
    EXPECT_EQ(out.getString("color").payload(), "1 1 1");
    EXPECT_EQ(out.getObject("opacity").write(), R"({"val":1})");
    EXPECT_EQ(out.getNumber("duration").toInt64(), 60);
    EXPECT_EQ(out.getString("type").payload(), "color");
    EXPECT_EQ(strip->name(), "COLOR") << "the key's text (no language is loaded here)";
    const TimelineEntity* entity = strip->timelineEntity();
    EXPECT_FLOAT_EQ(entity->end - entity->start, 2.0f) << "60 frames at 30 per second";
}

TEST_F(ColourStrip, TheColourNeedsThreeNumbersAndTheOpacityAnObject) {
    struct Case {
        const char* keys;
        bool accepted;
        Vec3f color;
    };
    const Case cases[] = {
        {R"(,"color":"0.5 0 0.25","opacity":{"val":0.5})", true, {0.5f, 0.0f, 0.25f}},
        {R"(,"color":"2 -1 0","opacity":{"val":1})", true, {2.0f, -1.0f, 0.0f}},
        {R"(,"color":"0.5 0","opacity":{"val":1})", false, {1.0f, 1.0f, 1.0f}},
        {R"(,"color":0.5,"opacity":{"val":1})", false, {1.0f, 1.0f, 1.0f}},
        {R"(,"color":"0.1 0.2 0.3")", false, {0.1f, 0.2f, 0.3f}},
        {R"(,"color":"0.1 0.2 0.3","opacity":{"x":1})", false, {0.1f, 0.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Shared<StripColor> strip = make();
        EXPECT_EQ(read(*strip, c.keys), c.accepted);
        EXPECT_EQ(strip->color(), c.color) << "not clamped; kept when the colour is refused";
    }
    ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson(R"([{"type":"color","color":"1 0 0"}])")->asArray())));
    EXPECT_EQ(manager->stripCount(), 0u) << "the montage drops a refused strip";
}

TEST_F(ColourStrip, OpacityKeyframesSurviveAWriteAndARead) {
    Shared<StripColor> strip = make();
    strip->setColor({0.2f, 0.4f, 0.6f});
    strip->opacity().addKeyframe(0)->value = 0.0f;
    strip->opacity().addKeyframe(30)->value = 1.0f;
    strip->opacity().keyframeAt(30)->easing = gui::Easing::Linear;
    ojson::Object out;
    strip->toJson(out, StorageSettings{});

    Shared<StripColor> copy = std::make_shared<StripColor>(*manager, nullptr);
    ASSERT_TRUE(run(copy->parseJSON(out, StorageSettings{})));
    EXPECT_EQ(copy->color(), (Vec3f{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(copy->timelineEntity()->color, (Vec3f{0.2f, 0.4f, 0.6f})) << "the bar takes the colour";
    ASSERT_EQ(copy->opacity().keyframes().size(), 2u);
    EXPECT_EQ(copy->opacity().keyframeAt(30)->value, 1.0f);
    EXPECT_EQ(copy->opacity().keyframeAt(30)->easing, gui::Easing::Linear);
    ojson::Object again;
    copy->toJson(again, StorageSettings{});
    EXPECT_EQ(again.getObject("opacity").write(), out.getObject("opacity").write());
    std::vector<assembling::AnimatedProperty> properties;
    copy->animatedProperties(properties);
    ASSERT_EQ(properties.size(), 11u);
    EXPECT_EQ(properties.back().name, "opacity");
}

TEST_F(ColourStrip, CropsCutTheQuadInPlace) {
    const std::array<float, 12> whole = StripColor::croppedQuad(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(whole, (std::array<float, 12>{0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0}));
    const std::array<float, 12> middle = StripColor::croppedQuad(0.25f, 0.25f, 0.25f, 0.25f);
    EXPECT_EQ(middle, (std::array<float, 12>{0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f,
                                             0.75f, 0.25f}));
}

TEST_F(ColourStrip, TheKindsWithoutMediaTakeTheDefaults) {
    Shared<StripColor> strip = make();
    Shared<assembling::ManagerContext> context = manager->getContext(this);
    Shared<assembling::StripContext> stripContext = context->getStripContext(*strip);
    EXPECT_EQ(strip->pitchRenderMode(), 0);
    EXPECT_EQ(strip->updateFrame(*stripContext, 0, {}), 0);
    EXPECT_TRUE(strip->isFrameReady(*stripContext));
    EXPECT_TRUE(strip->takeAudioSamples(*stripContext).empty());
    EXPECT_EQ(strip->audioVolume(*stripContext), 0.0f);
    EXPECT_EQ(stripContext->last_frame, -1);
    EXPECT_EQ(context->getStripContext(*strip), stripContext) << "one context per strip";
}

TEST_F(ColourStrip, TheDurationCoroutineAnswersAtOnceOnTheWorkspacesRunner) {
    Shared<StripColor> strip = make();
    strip->setDuration(90);
    Shared<assembling::ManagerContext> context = manager->getContext(this);
    EXPECT_EQ(ws_test::run(*ws, strip->getDurationCoro(context->getStripContext(*strip))), 90u);
}

}  // namespace
