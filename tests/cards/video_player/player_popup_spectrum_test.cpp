// The popup's timing and texts, and the audio spectrum's analysis.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "cards/video_player/player_popup_fade.h"
#include "cards/video_player/player_spectrum.h"

namespace {

TEST(PlayerPopupTiming, HoldsThenFadesAndIsGoneAtTick61Or51) {
    for (const auto& [hold, goneAt] : {std::pair<u8, int>{10, 61}, {0, 51}}) {
        PlayerPopupFade fade;
        fade.start(hold);
        int tick = 0;
        while (fade.tick()) {
            ++tick;
            if (tick <= hold) {
                EXPECT_EQ(fade.opacity, 1.0f) << tick;
            }
        }
        EXPECT_EQ(tick + 1, goneAt);
        // A new popup restarts at full opacity.
        fade.start(hold);
        EXPECT_EQ(fade.opacity, 1.0f);
        EXPECT_FLOAT_EQ(fade.discSize(100.0f), 12.0f);
    }
}

TEST(PlayerPopupTexts, VolumeIconsTextsAndSpeeds) {
    struct VolumeCase {
        float volume;
        const char* icon;
        const char* text;
    };
    for (const VolumeCase& c : {VolumeCase{0.0f, "video_player_popup_volume_verylow", "0%\n"},
                                VolumeCase{0.049f, "video_player_popup_volume_verylow", "4%\n"},
                                VolumeCase{0.05f, "video_player_popup_volume_low", "5%\n"},
                                VolumeCase{0.33f, "video_player_popup_volume_med", "33%\n"},
                                VolumeCase{0.66f, "video_player_popup_volume_high", "66%\n"},
                                VolumeCase{1.5f, "video_player_popup_volume_high", "100%\n"}}) {
        EXPECT_EQ(volumePopupIcon(c.volume), c.icon) << c.volume;
        EXPECT_EQ(volumePopupText(c.volume), c.text) << c.volume;
    }
    for (const auto& [speed, text] : {std::pair<float, const char*>{1.0f, "1x"},
                                      {0.1f, "0.1x"},
                                      {-4.0f, "-4x"},
                                      {1.25f, "1.25x"},
                                      {-0.5f, "-0.5x"},
                                      {1.333f, "1.33x"}})
        EXPECT_EQ(speedPopupText(speed), text) << speed;
}

std::vector<i16> stereoSine(float hz, int frames, int rate = 48000) {
    std::vector<i16> out;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<i16>(12000.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate));
        out.push_back(v);
        out.push_back(v);
    }
    return out;
}

TEST(PlayerSpectrumAnalysis, ASinePeaksAtItsBinAndSilenceDecays) {
    PlayerSpectrum spectrum;
    // 48 kHz over the analysis' 560-sample period: bins are 85.7 Hz apart, 1 kHz lies nearest bin 12.
    const std::vector<i16> sine = stereoSine(1000.0f, 1126);
    spectrum.feed(sine);
    ASSERT_TRUE(spectrum.samples.empty());
    int peak = 0;
    for (int i = 0; i < PlayerSpectrum::PointCount; ++i)
        if (spectrum.points[static_cast<std::size_t>(i)].y > spectrum.points[static_cast<std::size_t>(peak)].y)
            peak = i;
    EXPECT_EQ(peak - PlayerSpectrum::FirstBinPoint, 12);
    for (int i : {0, 7, 8, 16, 79, 86}) EXPECT_EQ(spectrum.points[static_cast<std::size_t>(i)].y, 0.0f) << i;
    EXPECT_NEAR(spectrum.points[5].x, 5 * 1.02f / 87, 1e-6f);

    const float bar = spectrum.bars[static_cast<std::size_t>(peak)].y;
    EXPECT_NEAR(bar, 0.15f * spectrum.points[static_cast<std::size_t>(peak)].y, 1e-6f);
    spectrum.feed(std::vector<i16>(2252, 0));
    EXPECT_NEAR(spectrum.points[static_cast<std::size_t>(peak)].y, 0.0f, 1e-6f);
    EXPECT_NEAR(spectrum.bars[static_cast<std::size_t>(peak)].y, 0.85f * bar, 1e-6f);
}

TEST(PlayerSpectrumAnalysis, ExactlyFourThousandFiveHundredBytesWaitForTheNextBlock) {
    PlayerSpectrum spectrum;
    spectrum.feed(std::vector<i16>(2250, 100));
    EXPECT_EQ(spectrum.samples.size(), 2250u);
    EXPECT_EQ(spectrum.bars.size(), 87u);
    spectrum.feed(std::vector<i16>(2, 100));
    EXPECT_TRUE(spectrum.samples.empty());
    spectrum.clearForNewClip();
    EXPECT_TRUE(spectrum.bars.empty());
}

}  // namespace
