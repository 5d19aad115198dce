// The resolution popup: presets of the starting ratio, the ratio lock with even sizes, the preset
// shown for the fields, and the confirm button as the only delivery.

#include <string>
#include <vector>

#include "file_selector_test_support.h"
#include "gui/dialogs/popup_select_resolution.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"

namespace {

using dialogs::PopupSelectResolution;

class PopupSelectResolutionTest : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        shipLayout("layouts/category/dynamic_drawing/popup_select_resolution.xml");
    }

    void TearDown() override {
        popup.reset();
        gui_test::FileSelectorFixture::TearDown();
    }

    PopupSelectResolution& open(u32 width, u32 height) {
        popup = std::make_unique<PopupSelectResolution>(
            *root, PopupSelectResolution::Params{width, height, [this](u32 w, u32 h) {
                                                     chosen.push_back({w, h});
                                                 }});
        popup->onDone = [this] { popup.reset(); };
        settle();
        return *popup;
    }

    std::vector<std::string> presetNames() const {
        std::vector<std::string> out;
        for (const auto& item : popup->presetList().items()) out.push_back(item.text);
        return out;
    }

    std::string selectedName() const {
        for (const auto& item : popup->presetList().items())
            if (item.key == popup->presetList().getSelectedKey()) return item.text;
        return "";
    }

    Vec2f size() const { return {popup->widthField().getValue(), popup->heightField().getValue()}; }

    void drain() {
        for (int i = 0; i < 3; ++i) tick();
    }

    std::unique_ptr<PopupSelectResolution> popup;
    std::vector<std::pair<u32, u32>> chosen;
};

TEST_F(PopupSelectResolutionTest, OnlyPresetsOfTheStartingRatioAreOfferedAndTheMatchingOneShown) {
    struct Case {
        u32 width, height;
        std::vector<std::string> names;
        std::string selected;
    };
    const Case cases[] = {
        {1920, 1080, {"W-PAL", "qHD", "PAL 16:9", "HD", "FHD", "WQHD", "4K", "8K"}, "FHD"},
        {640, 480, {"QVGA", "VGA", "SVGA", "XGA"}, "VGA"},
        {720, 576, {"PAL"}, "PAL"},
        {1000, 1000, {}, ""},
    };
    for (const Case& c : cases) {
        open(c.width, c.height);
        EXPECT_EQ(presetNames(), c.names) << c.width << "x" << c.height;
        EXPECT_EQ(selectedName(), c.selected);
        EXPECT_EQ(size(), (Vec2f{float(c.width), float(c.height)}));
        popup.reset();
    }
    EXPECT_EQ(open(1920, 1080).presetList().items()[4].key, "1920 1080");
}

TEST_F(PopupSelectResolutionTest, TheLockKeepsTheTypedValueAndMakesThePartnerEven) {
    open(1920, 1080);
    popup->widthField().setValue(1000, true);
    EXPECT_EQ(size(), (Vec2f{1000, 562})) << "1000 / (16/9) = 562.5: the even neighbour, the width as typed";
    EXPECT_EQ(selectedName(), "");

    popup->heightField().setValue(720, true);
    EXPECT_EQ(size(), (Vec2f{1280, 720}));
    EXPECT_EQ(selectedName(), "HD");
}

TEST_F(PopupSelectResolutionTest, ChoosingAPresetSetsBothFields) {
    open(1920, 1080);
    popup->presetList().select("1280 720", true, true);
    EXPECT_EQ(size(), (Vec2f{1280, 720}));
    EXPECT_EQ(selectedName(), "HD");
}

TEST_F(PopupSelectResolutionTest, APresetIsShownWhileBothFieldsAreWithinOnePixel) {
    open(1920, 1080);
    struct Case {
        float width, height;
        std::string selected;
    };
    const Case cases[] = {{1281, 721, "HD"}, {1279, 719, "HD"}, {1282, 721, ""}, {1281, 722, ""}};
    for (const Case& c : cases) {
        popup->widthField().setValue(c.width, false);
        popup->heightField().setValue(c.height, false);
        popup->syncPreset();
        EXPECT_EQ(selectedName(), c.selected) << c.width << "x" << c.height;
    }
}

TEST_F(PopupSelectResolutionTest, ConfirmDeliversEvenSizesAndEscapeDeliversNothing) {
    open(1920, 1080);
    popup->widthField().setValue(1001, false);
    popup->heightField().setValue(563, false);
    popup->confirmButton().click();
    drain();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (std::pair<u32, u32>{1002, 564}));
    EXPECT_EQ(popup, nullptr);

    open(1920, 1080);
    key(gui::KeyEscape);
    drain();
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(chosen.size(), 1u);
}

TEST(ResolutionPresets, EvenRounding) {
    EXPECT_EQ(dialogs::nearestEven(562.5f), 562u);
    EXPECT_EQ(dialogs::nearestEven(563.0f), 564u);
    EXPECT_EQ(dialogs::nearestEven(1080.4f), 1080u);
    EXPECT_EQ(dialogs::nearestEven(0.3f), 2u);
    for (const dialogs::ResolutionPreset& preset : dialogs::resolutionPresets()) {
        EXPECT_EQ(preset.width % 2, 0u) << preset.name;
        EXPECT_EQ(preset.height % 2, 0u) << preset.name;
    }
}

}  // namespace
