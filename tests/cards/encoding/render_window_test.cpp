// The render settings window, headless: what it opens on, how containers and codecs fill the
// lists, the range block, the job count and the remembered choices.

#include "cards/encoding/render_preferences.h"
#include "cards/encoding/render_window_test_support.h"
#include "clip/fake_clip.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/range_slider.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/window.h"

namespace {

using render_test::WindowFixture;

std::vector<std::string> itemKeys(const gui::DropdownList& list) {
    std::vector<std::string> keys;
    for (const auto& item : list.items()) keys.push_back(item.key);
    return keys;
}

using RenderWindow = WindowFixture;

TEST_F(RenderWindow, ARequestWithoutItemsOpensNothingAndLeavesTheSlot) {
    openVideoEncoderWindow(*ws, slot, RenderRequest{});
    EXPECT_EQ(slot, nullptr);
    open(requestOf({media("Goal")}));
    VideoEncoderWindowHandle* first = slot.get();
    openVideoEncoderWindow(*ws, slot, RenderRequest{});
    EXPECT_EQ(slot.get(), first);
}

TEST_F(RenderWindow, OpensOnMp4WithTheDefaultsWhenNothingIsRemembered) {
    VideoEncoderDialog& d = open(requestOf({media("Goal")}));
    Shared<gui::Window> window = slot->window.lock();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->dimensions.x, 700.0f);
    EXPECT_EQ(d.container, "mp4");
    ASSERT_NE(d.tabsContainer->selectedTab(), nullptr);
    EXPECT_EQ(d.tabsContainer->selectedTab()->name, "mp4");
    EXPECT_EQ(d.dropdownVideoCodec->getSelectedKey(), "H264");
    EXPECT_EQ(d.dropdownAudioCodec->getSelectedKey(), "AAC");
    EXPECT_EQ(d.videoCodec, 27);
    EXPECT_EQ(d.audioCodec, 86018);
    EXPECT_FALSE(d.crfMode);
    EXPECT_TRUE(d.flowBitrate->isVisible());
    EXPECT_FALSE(d.flowCrfPreset->isVisible());
    EXPECT_EQ(d.dropdownVideoBitrate->getSelectedKey(), "10000");
    EXPECT_EQ(d.videoBitrate, 10000);
    EXPECT_EQ(d.crf, 20);
    EXPECT_EQ(d.dropdownVideoCrf->getSelectedKey(), "20");
    EXPECT_EQ(d.audioBitrate, 128);
    EXPECT_TRUE(d.audioEnabled.value);
    EXPECT_TRUE(d.dropdownAudioCodec->isEnabled());
    EXPECT_EQ(d.maxResolution, (std::pair<u32, u32>{7680, 4320}));
    EXPECT_EQ(d.dropdownResolutionLimit->getSelectedKey(), "7680 4320");
    EXPECT_EQ(d.editboxVideoName->getText(), "Goal");
    EXPECT_FALSE(std::static_pointer_cast<gui::Button>(d.buttonRenderCloud)->isEnabled()) << "no cloud browser";
}

TEST_F(RenderWindow, ContainersAndCodecsFillTheLists) {
    VideoEncoderDialog& d = open(requestOf({media("Goal")}));

    d.tabsContainer->getTab("webm")->button.lock()->click();
    drain();
    EXPECT_EQ(d.container, "webm");
    EXPECT_EQ(d.dropdownVideoCodec->getSelectedKey(), "VP8");
    EXPECT_EQ(d.dropdownAudioCodec->getSelectedKey(), "OPUS");
    EXPECT_EQ(itemKeys(*d.dropdownVideoCodec), (std::vector<std::string>{"VP8", "VP9"}));
    EXPECT_TRUE(d.crfMode);
    EXPECT_TRUE(d.flowCrfPreset->isVisible());
    EXPECT_FALSE(d.flowBitrate->isVisible());
    EXPECT_EQ(d.dropdownVideoPreset->getSelectedKey(), "good");
    EXPECT_EQ(d.preset, "good");
    EXPECT_EQ(d.dropdownVideoPreset->items()[1].text, "good*");
    EXPECT_EQ(d.videoCodec, 139);

    d.setContainer("mkv");
    EXPECT_EQ(d.dropdownVideoCodec->getSelectedKey(), "VP9");
    EXPECT_EQ(d.videoCodec, 167);
    // Motion JPEG and PNG have one lossless bitrate and keep the preset.
    for (const char* key : {"MJPEG", "PNG"}) {
        SCOPED_TRACE(key);
        d.dropdownVideoCodec->select(key, true, true);
        EXPECT_EQ(itemKeys(*d.dropdownVideoBitrate), std::vector<std::string>{""});
        EXPECT_EQ(d.preset, "good");
        EXPECT_TRUE(d.dropdownVideoPreset->items().empty());
    }
    EXPECT_EQ(d.videoCodec, 61);
    d.dropdownAudioCodec->select("FLAC", true, true);
    EXPECT_EQ(itemKeys(*d.dropdownAudioBitrate), std::vector<std::string>{""});
    EXPECT_EQ(d.audioBitrate, 0);
    EXPECT_EQ(d.audioCodec, 86028);

    d.setContainer("mov");
    EXPECT_EQ(d.dropdownVideoCodec->getSelectedKey(), "H264");
    EXPECT_EQ(d.dropdownAudioCodec->getSelectedKey(), "MP3");
    EXPECT_EQ(d.preset, "") << "H.264 takes no speed preset";
    EXPECT_EQ(d.videoBitrate, 8000) << "a codec's own list selects 8000";
    EXPECT_EQ(d.dropdownVideoBitrate->items().front().text, "500 Kib/s (VIDEO_ENCODER.QUALITY.POOR)");
    EXPECT_EQ(d.dropdownVideoBitrate->items()[1].text, "750 Kib/s");
}

TEST_F(RenderWindow, SeveralItemsShowTheCollectionNameOrHideTheNameAndAlwaysTheRange) {
    for (bool showName : {true, false}) {
        SCOPED_TRACE(showName);
        RenderRequest request = requestOf({media("Goal"), media("Save")});
        request.showCollectionName = showName;
        VideoEncoderDialog& d = open(std::move(request));
        EXPECT_FALSE(d.videoCustomDuration->isVisible());
        EXPECT_EQ(d.editboxVideoName->isVisible(), showName);
        EXPECT_EQ(d.textVideoName->isVisible(), showName);
        if (showName) {
            EXPECT_EQ(d.editboxVideoName->getText(), "VIDEO_ENCODER.VIDEO_COLLECTION");
        }
    }
}

TEST_F(RenderWindow, AnItemWithoutAClipHidesTheRange) {
    VideoEncoderDialog& d = open(requestOf({media("No file")}));
    ASSERT_TRUE(pumpUntil([&] { return !d.videoCustomDuration->isVisible(); }));
    EXPECT_FALSE(d.rangeBegin);
    EXPECT_FALSE(d.rangeEnd);
}

TEST_F(RenderWindow, TheRangeClampsAtZeroAtTheDurationAndAtEachOther) {
    VideoEncoderDialog& d = open(requestOf({media("Goal")}));
    // A clip of 250 frames at 25 fps: ten seconds.
    d.onClipCreated(AsyncResult<Shared<clip::Clip>>(std::make_shared<clip_test::FakeClip>(*ws, 250)));
    ASSERT_TRUE(d.hasDuration);
    EXPECT_FLOAT_EQ(d.duration, 10.0f);
    EXPECT_FALSE(d.rangeBegin) << "untouched controls leave the range empty";
    EXPECT_FALSE(d.rangeEnd);
    EXPECT_EQ(d.textRangeBegin->getText(), "PLAYER_LAYOUT.RANGE_BEGIN: 0:00");
    EXPECT_EQ(d.textRangeEnd->getText(), "PLAYER_LAYOUT.RANGE_END: 0:10");
    EXPECT_FLOAT_EQ(d.dragRangeEnd->getValue(), 10.0f);

    using End = VideoEncoderDialog::RangeEnd;
    struct Step {
        End end;
        float seconds;
        float begin;
        float endValue;
    };
    const Step steps[] = {
        {End::end, 6.0f, 0.0f, 6.0f},   {End::begin, 8.0f, 6.0f, 6.0f}, {End::begin, -3.0f, 0.0f, 6.0f},
        {End::begin, 2.0f, 2.0f, 6.0f}, {End::end, 1.0f, 2.0f, 2.0f},   {End::end, 25.0f, 2.0f, 10.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        d.setRangeFromDrag(step.end, step.seconds);
        EXPECT_FLOAT_EQ(d.sliderVideoDuration->getValueFirst() * 10.0f, step.begin);
        EXPECT_FLOAT_EQ(d.sliderVideoDuration->getValueSecond() * 10.0f, step.endValue);
        if (step.end == End::begin) {
            EXPECT_FLOAT_EQ(*d.rangeBegin, step.begin);
        } else {
            EXPECT_FLOAT_EQ(*d.rangeEnd, step.endValue);
        }
    }
    // The slider keeps its handles ordered; the drags follow it silently.
    d.sliderVideoDuration->setValueFirst(0.5f);
    d.setRangeFromSlider(End::begin);
    EXPECT_FLOAT_EQ(*d.rangeBegin, 5.0f);
    EXPECT_FLOAT_EQ(d.dragRangeBegin->getValue(), 5.0f);
    d.sliderVideoDuration->setValueSecond(0.3f);
    d.setRangeFromSlider(End::end);
    EXPECT_FLOAT_EQ(*d.rangeEnd, 3.0f);
    EXPECT_FLOAT_EQ(d.sliderVideoDuration->getValueFirst(), 0.3f);
    EXPECT_EQ(d.textRangeEnd->getText(), "PLAYER_LAYOUT.RANGE_END: 0:03");
}

TEST_F(RenderWindow, TheJobCountDragWorksOnlyWithTheAutomaticCountOff) {
    host.settings.encode_job_count_auto = true;
    host.settings.encode_max_job_count = 2;
    VideoEncoderDialog& d = open(requestOf({media("Goal")}));
    EXPECT_TRUE(d.cbEncodeJobCountAuto->getState());
    EXPECT_FALSE(d.dragEncodeJobCount->isEnabled());
    EXPECT_FLOAT_EQ(d.dragEncodeJobCount->getValue(), 2.0f);

    host.settings.modified = false;
    d.cbEncodeJobCountAuto->setState(false, true);
    drain();
    EXPECT_FALSE(host.settings.encode_job_count_auto);
    EXPECT_TRUE(host.settings.modified);
    EXPECT_TRUE(d.dragEncodeJobCount->isEnabled());

    d.dragEncodeJobCount->setIntegerMode(false);
    d.dragEncodeJobCount->setValue(3.7f, true);
    drain();
    EXPECT_EQ(host.settings.encode_max_job_count, 3u);
}

TEST_F(RenderWindow, AudioOffDisablesTheAudioListsAndIsRememberedAtTheNextOpen) {
    VideoEncoderDialog& d = open(requestOf({media("Goal")}));
    d.audioEnabled.set(false);
    EXPECT_FALSE(d.dropdownAudioCodec->isEnabled());
    EXPECT_FALSE(d.dropdownAudioBitrate->isEnabled());
    d.startRender(out.path(), {}, {});
    slot->close();

    VideoEncoderDialog& again = open(requestOf({media("Goal")}));
    EXPECT_FALSE(again.audioEnabled.value);
    EXPECT_FALSE(again.dropdownAudioCodec->isEnabled());
    EXPECT_FALSE(again.gbEnableAudio->checkBox()->getState());
}

TEST_F(RenderWindow, EveryRememberedChoiceRoundTripsThroughThePreferences) {
    {
        VideoEncoderDialog& d = open(requestOf({media("Goal")}));
        d.tabsContainer->selectTab("mkv");
        d.setContainer("mkv");
        d.dropdownVideoCodec->select("VP8", true, true);
        d.dropdownAudioCodec->select("PCM_S16LE", true, true);
        d.dropdownVideoCrf->select("30", true, true);
        d.dropdownAudioBitrate->select("192", true, true);
        d.dropdownVideoBitrate->select("4000", true, true);
        d.dropdownResolutionLimit->select("1280 720", true, true);
        d.cbBurnoutText->setState(false, false);
        d.audioEnabled.set(false);
        d.startRender(out.path(), {}, {});
        slot->close();
    }
    using namespace render_prefs;
    EXPECT_EQ(preferenceGet(*ws, KeyContainer), Optional<std::string>("mkv"));
    EXPECT_EQ(preferenceGet(*ws, KeyVideoCodec), Optional<std::string>("VP8"));
    EXPECT_EQ(preferenceGet(*ws, KeyAudioCodec), Optional<std::string>("PCM_S16LE"));
    EXPECT_EQ(preferenceGet(*ws, KeyVideoCrf), Optional<std::string>("30"));
    EXPECT_EQ(preferenceGet(*ws, KeyVideoBitrate), Optional<std::string>("4000"));
    EXPECT_EQ(preferenceGet(*ws, KeyAudioBitrate), Optional<std::string>("192"));
    EXPECT_EQ(preferenceGet(*ws, KeyAudioEnabled), Optional<std::string>("0"));
    EXPECT_EQ(preferenceGet(*ws, KeyBurnoutEnabled), Optional<std::string>("0"));
    EXPECT_EQ(preferenceGet(*ws, KeyMaxResolution), Optional<std::string>("1280 720"));
    EXPECT_EQ(preferenceGet(*ws, KeyOutputDir), Optional<std::string>(out.path()));

    VideoEncoderDialog& d = open(requestOf({media("Goal")}));
    drain();
    EXPECT_EQ(d.container, "mkv");
    EXPECT_EQ(d.tabsContainer->selectedTab()->name, "mkv");
    EXPECT_EQ(d.videoCodecKey, "VP8");
    EXPECT_EQ(d.audioCodecKey, "PCM_S16LE");
    EXPECT_EQ(d.crf, 30);
    EXPECT_EQ(d.dropdownVideoCrf->getSelectedKey(), "30");
    EXPECT_EQ(d.videoBitrate, 4000);
    EXPECT_EQ(d.audioBitrate, 192);
    EXPECT_FALSE(d.audioEnabled.value);
    EXPECT_FALSE(d.cbBurnoutText->getState());
    EXPECT_EQ(d.maxResolution, (std::pair<u32, u32>{1280, 720})) << "applied after the build";
}

TEST_F(RenderWindow, RememberedValuesAnEncoderWouldRefuseCountAsAbsent) {
    using namespace render_prefs;
    struct Case {
        std::string_view key;
        const char* value;
    };
    const Case damaged[] = {{KeyVideoCrf, "64"},          {KeyVideoCrf, "-1"},        {KeyVideoCrf, "abc"},
                            {KeyVideoBitrate, "0"},       {KeyVideoBitrate, "-500"},  {KeyAudioBitrate, "-1"},
                            {KeyMaxResolution, "0 1080"}, {KeyMaxResolution, "wide"}, {KeyContainer, "avi"}};
    for (const Case& c : damaged) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        preferenceSet(*ws, c.key, c.value);
        VideoEncoderDialog& d = open(requestOf({media("Goal")}));
        drain();
        EXPECT_EQ(d.crf, 20);
        EXPECT_EQ(d.videoBitrate, 10000);
        EXPECT_EQ(d.audioBitrate, 128);
        EXPECT_EQ(d.maxResolution, (std::pair<u32, u32>{7680, 4320}));
        EXPECT_EQ(d.container, "mp4");
        EXPECT_EQ(d.videoCodec, 27);
        prefs.remove(c.key);
    }
    // A number its list does not offer is still taken.
    preferenceSet(*ws, KeyVideoCrf, "33");
    EXPECT_EQ(open(requestOf({media("Goal")})).crf, 33);
}

TEST_F(RenderWindow, ClosingByTheUserEmptiesTheSlotAndDropsOnStartedUnrun) {
    int started = 0;
    RenderRequest request = requestOf({media("Goal")});
    request.onStarted = [&] { ++started; };
    open(std::move(request));
    Shared<gui::Window> window = slot->window.lock();
    ASSERT_NE(window, nullptr);
    window->closeButton()->click();
    drain();
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(isAttached(*window));
    EXPECT_EQ(started, 0);
}

}  // namespace

namespace {

TEST_F(RenderWindow, TheShippedLayoutsOfferWhatTheContractsName) {
    for (const gui::LayoutContract& contract : contracts.all()) {
        SCOPED_TRACE(contract.file);
        auto holder = gui::makeChild<gui_test::TestWidget>(*root);
        holder->setDimensions({700, 540});
        gui::XmlLayout layout = gui::loadLayout(*holder, contract.file);
        for (const gui::LayoutContractElement& element : contract.elements)
            EXPECT_NE(layout.getElement(element.id, element.kind), nullptr) << element.id;
        holder->removeFromParent();
    }
}

}  // namespace
