// The colour selector: conversions, the hex text on its button, the popup loaded from its layout,
// the hex entry, the palette, the colour field and the screen pick.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/color/color_conversions.h"
#include "gui/color/color_selector.h"
#include "gui/color/eyedropper.h"
#include "gui/popups/popup_test_support.h"
#include "gui/root.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "support/test_paths.h"

namespace {

using gui::ColorSelector;

TEST(ColorConversions, HsvAndRgbRoundTrip) {
    struct Case {
        Vec3f rgb;
        Vec3f hsv;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 1}},         {{0, 1, 0}, {1.0f / 3, 1, 1}}, {{0, 0, 1}, {2.0f / 3, 1, 1}},
        {{1, 1, 0}, {1.0f / 6, 1, 1}},  {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}}, {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0.5f}, {11.0f / 12, 1, 1}}, {{0.2f, 0.4f, 0.3f}, {5.0f / 12, 0.5f, 0.4f}},
    };
    for (const Case& c : cases) {
        const Vec3f hsv = gui::rgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.x, c.hsv.x, 1e-5f) << c.rgb.x << " " << c.rgb.y << " " << c.rgb.z;
        EXPECT_NEAR(hsv.y, c.hsv.y, 1e-5f);
        EXPECT_NEAR(hsv.z, c.hsv.z, 1e-5f);
        const Vec3f back = gui::hsvToRgb(hsv.x, hsv.y, hsv.z);
        EXPECT_NEAR(back.x, c.rgb.x, 1e-5f);
        EXPECT_NEAR(back.y, c.rgb.y, 1e-5f);
        EXPECT_NEAR(back.z, c.rgb.z, 1e-5f);
    }
}

TEST(ColorConversions, HexTextAndItsParsing) {
    EXPECT_EQ(gui::colorHexText({0.5f, 0.5f, 0.5f}), "#7F7F7F");
    EXPECT_EQ(gui::colorHexText({1.0f, 0.6f, 0.0f}), "#FF9900");
    EXPECT_EQ(gui::parseHexColor("#ABC"), (Vec3f{0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f}));
    EXPECT_EQ(gui::parseHexColor("#11223344"), (Vec3f{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f}));
    for (const char* bad : {"", "#", "#12345", "ff0000", "#ggg", "#1234567"})
        EXPECT_EQ(gui::parseHexColor(bad), std::nullopt) << bad;
}

// A picture of one colour per quarter: left half red, right half blue, lower half green.
class QuarterPixels : public gui::PixelSource {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return {800, 600}; }
    Vec3f readPixel(i32 x, i32 y) override {
        ++reads;
        if (y >= 300) return {0, 1, 0};
        return x < 400 ? Vec3f{1, 0, 0} : Vec3f{0, 0, 1};
    }
    int reads = 0;
};

class ColorSelectorTest : public gui_test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        const auto path = std::filesystem::path(test_paths::sourceDir()) / "resources/gui/color_selector.xml";
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        resources["gui/color_selector.xml"] = text.str();
        ASSERT_FALSE(resources["gui/color_selector.xml"].empty());
    }
    void TearDown() override {
        gui::setPixelSource(&mainWindow(), nullptr);
        selector.reset();
        PopupFixture::TearDown();
    }

    Shared<ColorSelector> make(gui::ColorSelectorOptions options = {}) {
        selector = gui::makeChild<ColorSelector>(*root, options);
        selector->setPosition({40, 40});
        selector->setOnChange(owner, [this](Vec3f c) { changes.push_back(c); });
        selector->setOnPopupClose(owner, [this](Vec3f c) { closes.push_back(c); });
        frame();
        return selector;
    }
    gui::EditBox& hexEntry() {
        return *static_cast<gui::EditBox*>(findById("editbox"));
    }
    // The popup's widgets have no ids of their own once loaded; find them by their place.
    gui::Widget* findById(std::string_view id) {
        gui::Window* window = selector->popupWindow();
        if (!window) return nullptr;
        gui::Widget* top = window->getContent()->children.at(0).get();
        gui::Widget* row = top->children.at(0).get();
        if (id == "editbox") return row->children.at(1).get();
        if (id == "button_color") return row->children.at(0).get();
        if (id == "color_palette_parent") return top->children.at(1).get();
        return nullptr;
    }
    void typeHex(const std::string& text) {
        hexEntry().setText(text, false);
        selector->applyHexText();
    }

    WatcherMaster owner;
    Shared<ColorSelector> selector;
    std::vector<Vec3f> changes;
    std::vector<Vec3f> closes;
};

TEST_F(ColorSelectorTest, TheButtonShowsTheHexTextInAContrastingColour) {
    auto s = make();
    gui::Button& button = *s->colourButton();
    EXPECT_EQ(button.label().getText(), "#FFFFFF");
    EXPECT_EQ(button.backgroundColor(), (Vec4f{1, 1, 1, 1}));
    s->setColor({0.5f, 0.5f, 0.5f}, true);
    EXPECT_EQ(button.label().getText(), "#7F7F7F");
    EXPECT_EQ(button.label().getColor(), (Vec4f{1, 1, 1, 1}));
    s->setColor({0.6f, 0.6f, 0.6f}, true);
    EXPECT_EQ(button.label().getText(), "#999999");
    EXPECT_EQ(button.label().getColor(), (Vec4f{0, 0, 0, 1}));
    EXPECT_EQ(changes.size(), 2u);

    s->setHexVisible(false);
    EXPECT_EQ(button.label().getText(), "");
    s->setHexVisible(true);
    EXPECT_EQ(button.label().getText(), "") << "shown again from the next setColor";
    s->setColor({0.6f, 0.6f, 0.6f}, true);
    EXPECT_EQ(button.label().getText(), "#999999") << "the same colour still rewrites the text";
    EXPECT_EQ(changes.size(), 2u) << "but does not notify";
}

TEST_F(ColorSelectorTest, WithTheEyedropperButtonTheColourButtonLeavesItASquare) {
    auto s = make({false, true});
    frame();
    EXPECT_EQ(s->colourButton()->dimensions, (Vec2f{104, 24}));
    EXPECT_EQ(s->eyedropperButton()->dimensions, (Vec2f{24, 24}));
}

TEST_F(ColorSelectorTest, ThePopupLoadsItsLayoutWithThePaletteAndOpensBesideTheMouse) {
    auto s = make();
    struct Case {
        Vec2f mouse;
        Vec2f at;
    };
    for (const Case& c : {Case{{10, 10}, {10, 72}}, Case{{700, 500}, {501, 268}}}) {
        hover(c.mouse);
        s->openPopup();
        ASSERT_TRUE(s->isPopupOpen());
        gui::Window* window = s->popupWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->dimensions, ColorSelector::PopupSize);
        EXPECT_FALSE(window->isResizable());
        frame();
        EXPECT_EQ(window->position, c.at) << "kept below the top limit of 72";
        auto* palette = static_cast<gui::Flow*>(findById("color_palette_parent"));
        EXPECT_EQ(palette->children.size(), 40u);
        EXPECT_EQ(hexEntry().getText(), "#FFFFFF");
        s->closePopup();
        EXPECT_EQ(s->popupWindow(), nullptr);
    }
    EXPECT_EQ(closes.size(), 2u);
}

TEST_F(ColorSelectorTest, TheHexEntryAppliesValidTextAsTypedAndMarksTheRest) {
    auto s = make();
    s->openPopup();
    typeHex("ff0000");
    EXPECT_EQ(s->getColor(), (Vec3f{1, 0, 0}));
    EXPECT_EQ(hexEntry().getText(), "ff0000") << "the typed text stays";
    typeHex("#ABC");
    EXPECT_EQ(s->getColor(), (Vec3f{0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f}));
    for (const char* bad : {"#12345", "#", ""}) {
        typeHex(bad);
        EXPECT_EQ(s->getColor(), (Vec3f{0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f})) << bad;
    }
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ColorSelectorTest, ASwatchSetsTheColourAndClosesThePopupOnce) {
    auto s = make();
    hover({10, 10});
    s->openPopup();
    tick(40);
    frame();
    auto* palette = static_cast<gui::Flow*>(findById("color_palette_parent"));
    click(*palette->children.at(0));
    drain();
    const Vec3f red{0xFC / 255.0f, 0x5C / 255.0f, 0x65 / 255.0f};
    EXPECT_EQ(s->getColor(), red);
    EXPECT_FALSE(s->isPopupOpen());
    EXPECT_EQ(closes, (std::vector<Vec3f>{red}));
}

TEST_F(ColorSelectorTest, TheColourFieldMapsPressesToSaturationAndValue) {
    auto s = make();
    s->setColor({1, 0, 0}, false);
    hover({10, 10});
    s->openPopup();
    frame();
    s->showColourField();
    frame();
    auto* palette = findById("color_palette_parent");
    gui::Widget& field = *palette->children.at(0);
    EXPECT_EQ(field.dimensions, (Vec2f{190, 166}));
    press(field.cachedPosition + Vec2f{0.2f, 0.2f});
    EXPECT_NEAR(s->getColor().y, 1.0f, 0.01f) << "top left is white for any hue";
    hover(field.cachedPosition + Vec2f{400, 0.2f});
    release(field.cachedPosition + Vec2f{400, 0.2f});
    EXPECT_NEAR(s->getColor().x, 1.0f, 0.01f);
    EXPECT_NEAR(s->getColor().y, 0.0f, 0.01f) << "a drag beyond the right edge keeps saturation 1";
}

TEST_F(ColorSelectorTest, TheEyedropperSamplesUnderTheMouseUntilAPressWhichItTakes) {
    QuarterPixels pixels;
    gui::setPixelSource(&mainWindow(), &pixels);
    auto s = make();
    int starts = 0, ends = 0;
    s->setOnEyedropperStart([&] { ++starts; });
    s->setOnEyedropperEnd([&] { ++ends; });
    s->startEyedropper();
    hover({100, 100});
    EXPECT_EQ(s->getColor(), (Vec3f{1, 0, 0}));
    hover({600, 100});
    EXPECT_EQ(s->getColor(), (Vec3f{0, 0, 1}));
    const int before = backdropPresses;
    press({600, 500});
    EXPECT_EQ(backdropPresses, before) << "the press that ends the pick is taken";
    EXPECT_FALSE(s->isEyedropperActive());
    EXPECT_EQ(s->getColor(), (Vec3f{0, 1, 0})) << "sampled on the way to the press";
    hover({100, 100});
    EXPECT_EQ(s->getColor(), (Vec3f{0, 1, 0})) << "the last sample stays";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gui::samplePixel(&pixels, {-1, 5}, 1.0f), (Vec3f{1, 1, 1}));
    EXPECT_EQ(gui::samplePixel(&pixels, {500, 5}, 2.0f), (Vec3f{1, 1, 1})) << "beyond the picture at scale 2";
}

TEST_F(ColorSelectorTest, ABoundColourHearsEachPickOnce) {
    auto s = make();
    Observable<Vec3f> bound;
    bound.value = {0.2f, 0.2f, 0.2f};
    std::vector<Vec3f> heard;
    gui::bindColorSelector(*s, owner, bound, [&](Vec3f c) { heard.push_back(c); });
    EXPECT_EQ(s->getColor(), (Vec3f{0.2f, 0.2f, 0.2f}));
    s->openPopup();
    typeHex("#00ff00");
    EXPECT_EQ(bound.value, (Vec3f{0, 1, 0}));
    EXPECT_EQ(heard, (std::vector<Vec3f>{{0, 1, 0}}));
    bound.set({0, 0, 1});
    EXPECT_EQ(s->getColor(), (Vec3f{0, 0, 1}));
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
