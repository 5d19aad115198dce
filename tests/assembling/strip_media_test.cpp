// The media strip's record: what it writes and reads (whole montage and preset), its length on
// the timeline from cut range and speed, the media frame it shows at a montage frame, and the
// clamping of speeds and frame rates that would otherwise make lengths infinite.

#include "assembling/strip/strip_media.h"

#include <cmath>
#include <limits>

#include "assembling_test_support.h"
#include "workspace/media/file.h"

namespace {

using assembling::StorageSettings;
using assembling::StripMedia;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;

class MediaStrip : public MontageFixture {
protected:
    // A file media the workspace has loaded already, so that reading a strip finds it.
    Shared<media::File> addFile(MediaID id, Optional<media::FileType> type) {
        auto file = std::make_shared<media::File>(*ws, id, false);
        file->setName("clip " + std::to_string(id.value));
        if (type) file->setFileType(*type);
        ws->loadedMedias().push_back(LoadedMedia{file, 0});
        return file;
    }
    Shared<StripMedia> make() { return std::make_shared<StripMedia>(*manager, nullptr); }
    using MontageFixture::read;
    uniqptr<ojson::Object> written(StripMedia& strip, bool preset) {
        auto out = std::make_unique<ojson::Object>();
        strip.toJson(*out, StorageSettings{.preset_only = preset});
        return out;
    }
    bool read(StripMedia& strip, const std::string& keys, bool preset = false) {
        ojson::ValuePtr value = parseJson(R"({"type":"media","entity_row_index":0)" + keys + "}");
        return run(strip.parseJSON(*value->asObject(), StorageSettings{.preset_only = preset}));
    }
};

TEST_F(MediaStrip, ADefaultStripWritesOnlyItsLookKeys) {
    Shared<StripMedia> strip = make();
    const uniqptr<ojson::Object> outHeld = written(*strip, false);
    const ojson::Object& out = *outHeld;
    for (const char* absent :
         {"speed", "audio_params", "reversed", "pitch_render_mode", "transparent_background", "blend_add",
          "custom_color", "media_id", "cut_begin", "duration_original", "framerate_original", "stopframe_index",
          "project_speed_multiplier", "local_burnout_data"}) {
        EXPECT_EQ(out.find(absent), nullptr) << absent;
    }
    EXPECT_EQ(out.getObject("Vvolume").write(), R"({"val":1})");
    EXPECT_EQ(out.getObject("Vopacity").write(), R"({"val":1})");
    EXPECT_EQ(out.getObject("composition_data").write(), R"({"filters":[]})");
    EXPECT_EQ(out.getString("type").payload(), "media");
}

TEST_F(MediaStrip, AWholeStripSurvivesAWriteAndARead) {
    addFile(MediaID{21}, media::FileType::video);
    Shared<StripMedia> strip = make();
    ASSERT_TRUE(read(*strip,
                     R"(,"media_id":21,"cut_begin":100,"cut_end":200,"speed":2,"reversed":true,)"
                     R"("duration_original":900,"framerate_original":25,"project_speed_multiplier":0.8333,)"
                     R"("stopframe_index":130,"blend_add":true,"pitch_render_mode":true,)"
                     R"("transparent_background":true,"custom_color":"0.5 0.25 1",)"
                     R"("audio_params":{"fade_out_duration":2},"Vvolume":{"val":0.5},"Vopacity":{"val":0.3},)"
                     R"("composition_data":{"filters":[{"kind":"levels","gain":2}]}, "local_burnout_data":{}})"));
    EXPECT_EQ(strip->name(), "clip 21") << "an unnamed strip takes the media's name";
    EXPECT_EQ(manager->media().depends(), std::vector<MediaID>{MediaID{21}});
    EXPECT_TRUE(strip->isStill()) << "a stopframe";
    ASSERT_NE(strip->audioParams(), nullptr);
    EXPECT_FALSE(strip->audioParams()->fadeInEnabled.get());
    EXPECT_TRUE(strip->audioParams()->fadeOutEnabled.get());

    const uniqptr<ojson::Object> outHeld = written(*strip, false);
    const ojson::Object& out = *outHeld;
    Shared<StripMedia> copy = make();
    ASSERT_TRUE(run(copy->parseJSON(out, StorageSettings{})));
    const uniqptr<ojson::Object> againHeld = written(*copy, false);
    const ojson::Object& again = *againHeld;
    EXPECT_EQ(again.write(), out.write()) << "every key comes back as it was";
    EXPECT_EQ(out.getObject("audio_params").write(), R"({"fade_out_duration":2})");
    EXPECT_EQ(out.getString("custom_color").payload(), "0.5 0.25 1");
    EXPECT_EQ(out.getObject("composition_data").write(), R"({"filters":[{"gain":2,"kind":"levels"}]})")
        << "the filters are kept as read";
}

TEST_F(MediaStrip, APresetCarriesTheLookButNoMediaOrRange) {
    addFile(MediaID{21}, media::FileType::video);
    Shared<StripMedia> strip = make();
    ASSERT_TRUE(read(*strip, R"(,"media_id":21,"cut_begin":100,"cut_end":200,"duration_original":900,)"
                             R"("framerate_original":25,"project_speed_multiplier":0.5,"stopframe_index":3,)"
                             R"("reversed":true,"blend_add":true,"custom_color":"1 0 0")"));
    const uniqptr<ojson::Object> presetHeld = written(*strip, true);
    const ojson::Object& preset = *presetHeld;
    for (const char* absent : {"media_id", "cut_begin", "cut_end", "duration_original", "framerate_original",
                               "stopframe_index", "project_speed_multiplier"}) {
        EXPECT_EQ(preset.find(absent), nullptr) << absent;
    }
    for (const char* present : {"reversed", "blend_add", "custom_color", "Vvolume", "Vopacity", "composition_data"})
        EXPECT_NE(preset.find(present), nullptr) << present;

    Shared<StripMedia> target = make();
    ASSERT_TRUE(read(*target, R"(,"reversed":true,"blend_add":true,"media_id":999,"cut_end":5)", true))
        << "a preset reads no media, so an unknown media id costs nothing";
    EXPECT_TRUE(target->isReversed());
    EXPECT_EQ(target->media(), nullptr);
    EXPECT_EQ(target->cutEnd(), 0);
}

TEST_F(MediaStrip, MissingMediaOrCutRangeRefusesTheStrip) {
    addFile(MediaID{21}, media::FileType::video);
    struct Case {
        const char* keys;
        bool accepted;
    };
    const Case cases[] = {
        {R"(,"media_id":21,"cut_begin":0,"cut_end":10)", true},
        {R"(,"cut_begin":0,"cut_end":10)", false},
        {R"(,"media_id":"21","cut_begin":0,"cut_end":10)", false},
        {R"(,"media_id":21,"cut_end":10)", false},
        {R"(,"media_id":21,"cut_begin":0)", false},
        {R"(,"media_id":21,"cut_begin":0,"cut_end":10,"custom_color":"1 x")", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Shared<StripMedia> strip = make();
        EXPECT_EQ(read(*strip, c.keys), c.accepted);
        EXPECT_FALSE(strip->getCustomColor()) << "a colour that is not three numbers is ignored";
    }
}

TEST_F(MediaStrip, FadesAreWrittenOnlyWhenEnabledAndAnEmptyRecordReadsDisabled) {
    Shared<StripMedia> strip = make();
    strip->ensureAudioParams();
    EXPECT_EQ(written(*strip, false)->find("audio_params"), nullptr) << "both fades disabled";
    ASSERT_TRUE(read(*strip, R"(,"audio_params":{})", true));
    ASSERT_NE(strip->audioParams(), nullptr);
    EXPECT_FALSE(strip->audioParams()->fadeInEnabled.get());
    EXPECT_FLOAT_EQ(strip->audioParams()->fadeInDuration.get(), 5.0f);
    float heard = 0.0f;
    WatcherMaster scope;
    strip->audioParams()->fadeInDuration.changed.subscribe(scope, [&](const float& value) { heard = value; });
    strip->audioParams()->fadeInDuration.set(1.5f);
    EXPECT_FLOAT_EQ(heard, 1.5f) << "listeners hear the new value";
}

TEST_F(MediaStrip, TheLengthFollowsCutRangeAndSpeed) {
    struct Case {
        i64 begin, end;
        float speed, multiplier;
        u64 frames;
    };
    const Case cases[] = {
        {0, 300, 2.0f, 1.0f, 150}, {0, 300, 0.7f, 1.0f, 428},   {0, 300, 1.0f, 25.0f / 30.0f, 360},
        {100, 100, 1.0f, 1.0f, 0}, {0, 300, 0.0f, 1.0f, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << ".." << c.end << " at " << c.speed);
        Shared<StripMedia> strip = make();
        strip->setSpeedValue(c.speed);
        strip->setProjectSpeedMultiplier(c.multiplier);
        strip->setCutBegin(c.begin);
        strip->setCutEnd(c.end);
        u64 length = 12345;
        strip->getDuration(nullptr, [&](u64 frames) { length = frames; });
        EXPECT_EQ(length, c.frames);
        EXPECT_EQ(strip->knownDuration().has_value(), c.frames != 0) << "an empty range is asked again later";
    }
}

TEST_F(MediaStrip, StillStripsTakeTwoHundredFramesFromAPictureAndSixtyWhenAsked) {
    Shared<media::File> picture = addFile(MediaID{31}, media::FileType::image);
    Shared<StripMedia> strip = make();
    strip->setMedia(picture);
    EXPECT_TRUE(strip->isStill());
    EXPECT_EQ(strip->knownDuration(), 200u);

    addFile(MediaID{21}, media::FileType::video);
    Shared<StripMedia> stopframe = make();
    ASSERT_TRUE(read(*stopframe, R"(,"media_id":21,"cut_begin":0,"cut_end":300,"stopframe_index":130)"));
    u64 length = 0;
    stopframe->getDuration(nullptr, [&](u64 frames) { length = frames; });
    EXPECT_EQ(length, 60u);

    Shared<media::File> sound = addFile(MediaID{41}, media::FileType::audio);
    Shared<StripMedia> audio = make();
    audio->setMedia(sound);
    ASSERT_NE(audio->audioParams(), nullptr) << "a sound file makes a sound strip";
    EXPECT_FALSE(audio->isStill());
}

TEST_F(MediaStrip, AMontageFrameMapsIntoTheCutRangeForwardOrReversed) {
    Shared<StripMedia> strip = make();
    strip->setPosition(40);
    strip->setCutBegin(100);
    strip->setCutEnd(200);
    struct Case {
        i64 frame;
        float speed;
        bool reversed;
        i32 media;
    };
    const Case cases[] = {
        {50, 1.0f, false, 110}, {50, 1.0f, true, 190}, {40, 1.0f, true, 200},
        {50, 2.0f, false, 120}, {50, 0.5f, true, 195}, {40, 1.0f, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " speed " << c.speed << " reversed " << c.reversed);
        strip->setSpeedValue(c.speed);
        strip->setReversed(c.reversed);
        EXPECT_EQ(strip->mediaFrameAt(c.frame), c.media);
    }
}

TEST_F(MediaStrip, SpeedsAndRatesOutsideTheControlsRangeAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* keys;
        float speed;
        float multiplier;
        std::optional<float> rate;
    };
    const Case cases[] = {
        {R"(,"speed":0)", StripMedia::MinSpeed, 1.0f, std::nullopt},
        {R"(,"speed":-3,"project_speed_multiplier":0)", StripMedia::MinSpeed, StripMedia::MinSpeed, std::nullopt},
        {R"(,"speed":1e30,"project_speed_multiplier":1e30)", StripMedia::MaxSpeed, StripMedia::MaxSpeed, std::nullopt},
        {R"(,"framerate_original":0)", 1.0f, 1.0f, std::nullopt},
        {R"(,"framerate_original":-25)", 1.0f, 1.0f, std::nullopt},
        {R"(,"framerate_original":1e9)", 1.0f, 1.0f, std::nullopt},
        {R"(,"framerate_original":29.97)", 1.0f, 1.0f, 29.97f},
    };
    addFile(MediaID{21}, media::FileType::video);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Shared<StripMedia> strip = make();
        ASSERT_TRUE(read(*strip, std::string(R"(,"media_id":21,"cut_begin":0,"cut_end":300)") + c.keys));
        EXPECT_FLOAT_EQ(strip->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(strip->projectSpeedMultiplier(), c.multiplier);
        EXPECT_EQ(strip->framerateOriginal(), c.rate);
        u64 length = 0;
        strip->getDuration(nullptr, [&](u64 frames) { length = frames; });
        EXPECT_LE(length, 3'000'000u) << "never an infinite length";
    }
    Shared<StripMedia> strip = make();
    for (float speed : {nan, inf, -inf, 0.0f}) {
        strip->setSpeedValue(speed);
        EXPECT_TRUE(std::isfinite(strip->getSpeed()) && strip->getSpeed() > 0.0f) << speed;
    }
    strip->setMediaFacts(900, nan);
    EXPECT_FALSE(strip->framerateOriginal());
    EXPECT_FLOAT_EQ(strip->projectSpeedMultiplier(), 1.0f);
    strip->setMediaFacts(900, 25.0f);
    EXPECT_NEAR(strip->projectSpeedMultiplier(), 0.8333f, 1e-4f) << "25 fps media in a 30 fps montage";
}

TEST_F(MediaStrip, TheMontageReadsAndWritesMediaStripsAndListsTheirMedia) {
    addFile(MediaID{21}, media::FileType::video);
    ASSERT_TRUE(read(
        R"({"framerate":25,"resolution":"1280 720","strips":[{"type":"media","media_id":21,"cut_begin":5,"cut_end":55,"entity_row_index":0,)"
        R"("position":10}]})"));
    ASSERT_EQ(manager->stripCount(), 1u);
    EXPECT_EQ(manager->unbuiltStripCount(), 0u);
    auto strip = std::dynamic_pointer_cast<StripMedia>(manager->stripAt(0));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->cutBegin(), 5);
    EXPECT_EQ(manager->dependencyIds(), std::vector<MediaID>{MediaID{21}});
    manager->removeStripAt(0);
    EXPECT_TRUE(manager->dependencyIds().empty());
}

}  // namespace
