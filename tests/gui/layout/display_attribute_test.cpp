// The attributes of the elements that show something: text and label, image, rectangle and
// progress bar, on their real widgets.

#include <gtest/gtest.h>

#include "gui/widgets/image.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "layout_test_support.h"

namespace {

using gui::XmlLayout;
using gui_test::invalidValue;
using gui_test::LayoutFixture;
using Strings = std::vector<std::string>;

class AttributeDisplay : public LayoutFixture {
protected:
    template <class T>
    Shared<T> element(const std::string& name, const std::string& attributes) {
        container->clearChildren();
        layout = load("<layout><" + name + " id=\"x\" " + attributes + "/></layout>");
        return layout.get<T>("x");
    }

    // Each value must be refused with the invalid-value warning.
    template <class T>
    void expectRefused(const std::string& name, std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [attribute, value] : values) {
            element<T>(name, std::string(attribute) + "=\"" + value + "\"");
            EXPECT_EQ(warnings, Strings{invalidValue(value, attribute)}) << name << " " << attribute;
        }
    }

    XmlLayout layout;
};

TEST_F(AttributeDisplay, TextAndLabel) {
    auto text = element<gui::Text>(
        "text", R"(translation="KEY" ptsize="14" align="center" color="0.5 0.25 1" break_width="250.7" ellipsis="1"
                   uppercase="1" shadow_color="~text_shadow" line_spacing="1.2" vertical="false")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    bool isKey = false;
    EXPECT_EQ(text->getText(&isKey), "KEY");
    EXPECT_TRUE(isKey);
    EXPECT_EQ(text->getPtSize(), 14u);
    EXPECT_EQ(text->horizontalAlign(), gui::AlignHoriz::Center);
    EXPECT_EQ(text->verticalAlign(), gui::AlignVert::Top);  // no vertical word
    EXPECT_EQ(text->getColor(), (Vec4f{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(text->breakWidth(), 250u);
    EXPECT_FALSE(text->isVertical());
    EXPECT_FALSE(text->labelMode());

    auto label = element<gui::Text>("label", R"(text="Plain" align="right bottom" break_width="auto" vertical="1")");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(label->getText(&isKey), "Plain");
    EXPECT_FALSE(isKey);
    EXPECT_TRUE(label->labelMode());
    EXPECT_EQ(label->verticalAlign(), gui::AlignVert::Bottom);
    EXPECT_TRUE(label->breakWidthAuto());
    EXPECT_TRUE(label->isVertical());

    expectRefused<gui::Text>("text", {{"uppercase", "yes"},
                                      {"align", "middle"},
                                      {"align", "center middle"},
                                      {"ptsize", "7.9"},
                                      {"ptsize", "-1"},
                                      {"color", "grey"},
                                      {"break_width", "automatic"},
                                      // A negative width would wrap nowhere or everywhere.
                                      {"break_width", "-5"},
                                      {"vertical", "up"},
                                      {"ellipsis", "..."},
                                      {"line_spacing", "1.2em"}});
}

TEST_F(AttributeDisplay, ImageSources) {
    resources["icons/media.webp"] = "picture bytes";
    auto image = element<gui::Image>("image", R"(src="icons/media.webp" fill="contain" scale="2" color="#ff000080"
                                                  blending="addition" auto_sizing="height" round_radius="256"
                                                  mipmap="1")");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(image->getFill(), gui::ImageFill::Contain);
    EXPECT_EQ(image->getImageScale(), 2);
    EXPECT_EQ(image->getColor(), (Vec4f{1, 0, 0, 128 / 255.0f}));

    element<gui::Image>("image", R"(src="icons/missing.webp")");
    EXPECT_EQ(warnings, Strings{"Cannot find texture icons/missing.webp"});
    // Addresses go to the remote loader, not to the archive.
    element<gui::Image>("image", R"(src="see https://example.org/a.webp")");
    EXPECT_TRUE(warnings.empty());

    expectRefused<gui::Image>("image", {{"fill", "fit"},
                                        {"scale", "double"},
                                        {"color", "white"},
                                        {"blending", "multiply"},
                                        {"auto_sizing", "both"},
                                        {"round_radius", "-8"},
                                        {"mipmap", "always"}});
}

TEST_F(AttributeDisplay, RectangleFillAndCorners) {
    auto rectangle = element<gui::Rectangle>("rectangle", R"(bgcolor="~accent" border_radius="300" translucent="1")");
    EXPECT_TRUE(warnings.empty());
    // The element's own colour, not the widget background.
    EXPECT_EQ(rectangle->getColor(), root->getColor("accent"));
    EXPECT_EQ(rectangle->backgroundColor, (Vec4f{0, 0, 0, 0}));
    EXPECT_EQ(rectangle->borderRadius(), 44);  // the low 8 bits
    EXPECT_TRUE(rectangle->isRounded());
    EXPECT_TRUE(rectangle->translucent);

    rectangle = element<gui::Rectangle>("rectangle", R"(rounded="1" border_radius="0")");
    EXPECT_FALSE(rectangle->isRounded());
    rectangle = element<gui::Rectangle>("rectangle", R"(border_radius="6.9" rounded="0")");
    EXPECT_EQ(rectangle->borderRadius(), 6);
    EXPECT_FALSE(rectangle->isRounded());

    expectRefused<gui::Rectangle>("rectangle", {{"bgcolor", "#12"},
                                                {"translucent", "glass"},
                                                {"rounded", "round"},
                                                {"border_radius", "large"}});
}

TEST_F(AttributeDisplay, ProgressBar) {
    auto bar = element<gui::ProgressBar>("progress_bar",
                                         R"(value="0.37" color="~green" vertical="1" border_enabled="0")");
    EXPECT_TRUE(warnings.empty());
    EXPECT_FLOAT_EQ(bar->getValue(), 0.37f);
    const Vec4f green = root->getColor("green");
    EXPECT_EQ(bar->getColor(), (Vec3f{green.x, green.y, green.z}));
    EXPECT_TRUE(bar->isVertical());
    EXPECT_FALSE(bar->isBorderEnabled());

    expectRefused<gui::ProgressBar>("progress_bar", {{"value", "37%"},
                                                     {"color", "green"},
                                                     {"vertical", "upright"},
                                                     {"border_enabled", "none"}});
}

}  // namespace
