// The text widget headless: measuring with the program's fonts (FreeType, no GL), wrapping,
// vertical texts, translation, fonts that change or are missing, and redraw requests.

#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/text.h"
#include "gui/gui_test_support.h"
#include "support/log_capture.h"
#include "util/localisation.h"
#include "util/programdata/program_data.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/text/text.h"
#include "support/test_paths.h"

namespace {

using gui::AlignHoriz;
using gui::AlignVert;

constexpr const char* kParagraph =
    "Every caption of the program is measured by the widget that shows it, and long ones wrap.";

std::optional<std::string> archiveEntry(std::string_view path) {
    const Optional<ProgramDataEntry> entry = ProgramData::lookup(path);
    if (!entry) return std::nullopt;
    ProgramDataFile file;
    uniqdata<unsigned char> content = programDataReadFile(file, path);
    return std::string(reinterpret_cast<const char*>(content.data()), entry->size);
}

class TextWidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        }
    }

    void SetUp() override {
        library = FontLibrary::create();
        regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick.init(*library, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");

        gui::RootConfig config;
        config.window = &window;
        config.clockUs = [] { return u64{0}; };
        config.clipboard = std::make_unique<gui_test::MemoryClipboard>();
        // The shipped theme, from the archive.
        config.readResource = [](std::string_view path) { return archiveEntry(path); };
        config.localisation = &localisation;
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
        Font* const fonts[] = {&regular, &thick, nullptr};
        root->setFonts(fonts);
    }

    void TearDown() override {
        root.reset();
        regular.unload();
        thick.unload();
    }

    Shared<gui::Text> makeText(std::string_view text = {}) {
        auto widget = gui::makeChild<gui::Text>(*root);
        if (!text.empty()) widget->setText(text);
        return widget;
    }

    void layout() { root->processLayout({100, nullptr}); }

    // Draws headless: clears the window's redraw request.
    void frame() {
        gui::Painter painter;
        root->getPhysicalWindow()->render(painter, nullptr);
    }

    gui_test::FakeNativeWindow window;
    Localisation localisation;
    uniqptr<FontLibrary> library;
    Font regular;
    Font thick;
    Shared<gui::Root> root;
};

TEST_F(TextWidgetTest, NewWidgetMeasuresZeroWideAndOneLineHighInTheThemesTextColour) {
    auto text = makeText();
    layout();
    // One empty line of 12 points at the widget's line spacing of 1.25.
    EXPECT_EQ(text->dimensions, (Vec2f{0, 15}));
    EXPECT_EQ(text->getPtSize(), 12u);
    EXPECT_EQ(text->getColor(), root->getColorVec4("text"));
    EXPECT_GT(text->getColor().x, 0.5f) << "a dark theme has light text";
    EXPECT_FALSE(text->hasText());
}

TEST_F(TextWidgetTest, LabelTakesTheLaidOutSizeInLayoutUnitsAtAnyScale) {
    auto label = makeText("Hello world");
    layout();
    ::Text& object = *label->getTextObject();
    const Vec2f atOne = label->dimensions;
    EXPECT_EQ(atOne, (Vec2f{static_cast<float>(object.width()), static_cast<float>(object.height())}));
    EXPECT_GT(atOne.x, 50.0f);
    EXPECT_LT(atOne.x, 110.0f);

    root->setScale(2.0f);
    layout();
    EXPECT_EQ(object.ptSize(), 24u);
    EXPECT_EQ(label->dimensions.x, static_cast<float>(object.width()) / 2.0f);
    // Rasterised at twice the size, the same text takes about the same units (glyph advances
    // are whole pixels at either size).
    EXPECT_NEAR(label->dimensions.x, atOne.x, 0.06f * atOne.x);
    EXPECT_NEAR(label->dimensions.y, atOne.y, 1.0f);
    EXPECT_FLOAT_EQ(label->contentWidth(), label->dimensions.x);

    // Outside label mode the widget is 0 wide and only as high as the text.
    auto text = makeText("Hello world");
    text->setLabelMode(false);
    layout();
    EXPECT_EQ(text->dimensions.x, 0.0f);
    EXPECT_EQ(text->dimensions.y, label->dimensions.y);
}

TEST_F(TextWidgetTest, AutomaticBreakWidthWrapsAtTheWidgetsOwnWidth) {
    auto single = makeText(kParagraph);
    auto wrapped = makeText(kParagraph);
    wrapped->setBreakWidthAuto();
    EXPECT_FALSE(wrapped->autoWidth());
    EXPECT_TRUE(wrapped->autoHeight());
    wrapped->setDimensions({300, 0});
    layout();
    EXPECT_EQ(wrapped->dimensions.x, 300.0f);
    EXPECT_LE(wrapped->getTextObject()->width(), 300u);
    // At least two lines where the unwrapped text has one.
    EXPECT_GT(single->dimensions.x, 300.0f);
    EXPECT_GE(wrapped->dimensions.y, 2.0f * single->dimensions.y - 2.0f);

    // Wider, fewer lines.
    wrapped->setDimensions({600, 0});
    layout();
    EXPECT_LT(wrapped->dimensions.y, 2.0f * single->dimensions.y);
}

TEST_F(TextWidgetTest, FixedBreakWidthIsHandedToTheRendererInPixels) {
    auto text = makeText(kParagraph);
    text->setBreakWidth(120);
    layout();
    EXPECT_EQ(text->getTextObject()->impl()->breakWidth, 120u);
    EXPECT_LE(text->dimensions.x, 120.0f);
    root->setScale(2.0f);
    layout();
    EXPECT_EQ(text->getTextObject()->impl()->breakWidth, 240u);
    text->setBreakWidth(gui::Text::NoBreak);
    EXPECT_EQ(text->getTextObject()->impl()->breakWidth, gui::Text::NoBreak);
}

TEST_F(TextWidgetTest, VerticalTextMeasuresWithWidthAndHeightSwapped) {
    auto flat = makeText("Vertical");
    auto turned = makeText("Vertical");
    turned->setVertical();
    layout();
    EXPECT_EQ(turned->dimensions, (Vec2f{flat->dimensions.y, flat->dimensions.x}));
}

TEST_F(TextWidgetTest, SameTextTwiceMeasuresAndRedrawsOnlyOnce) {
    auto text = makeText();
    layout();
    frame();
    text->setText("Once");
    EXPECT_TRUE(root->getPhysicalWindow()->needsRedraw());
    const Vec2f measured = text->dimensions;
    EXPECT_GT(measured.x, 0.0f);
    frame();
    text->setText("Once");
    EXPECT_FALSE(root->getPhysicalWindow()->needsRedraw());
    EXPECT_EQ(text->dimensions, measured);
}

TEST_F(TextWidgetTest, PointSizeChangeAsksForLayoutAndTheSameSizeDoesNot) {
    auto text = makeText("Size");
    layout();
    text->setPtSize(12);
    EXPECT_EQ(root->dirtyCount(), 0u);
    text->setPtSize(20);
    EXPECT_EQ(root->dirtyCount(), 1u);
    EXPECT_EQ(text->getTextObject()->ptSize(), 20u);
    layout();
    EXPECT_GT(text->dimensions.y, 20.0f);
}

TEST_F(TextWidgetTest, TranslationFollowsTheLanguageAndLiteralTextDoesNot) {
    auto keyed = makeText();
    keyed->setTranslation("CONFIRM");
    auto literal = makeText("CONFIRM");
    // No language loaded yet: a key shows as itself.
    EXPECT_EQ(keyed->getTextObject()->text(), "CONFIRM");
    ASSERT_TRUE(localisation.loadLanguage("en", false));
    EXPECT_EQ(keyed->getTextObject()->text(), "Confirm");
    EXPECT_EQ(literal->getTextObject()->text(), "CONFIRM");
    bool isKey = false;
    EXPECT_EQ(keyed->getText(&isKey), "CONFIRM");
    EXPECT_TRUE(isKey);

    // A literal text drops the key for good.
    keyed->setText("Fixed");
    localisation.loadLanguage("en", false);
    EXPECT_EQ(keyed->getText(&isKey), "Fixed");
    EXPECT_FALSE(isKey);

    // An empty key is no key at all, not the translation of "null".
    keyed->setTranslation("");
    EXPECT_EQ(keyed->translationKey(), "");
    EXPECT_EQ(keyed->getTextObject()->text(), "");
}

TEST_F(TextWidgetTest, FontChangeKeepsTheTextAndItsSettings) {
    auto text = makeText("Keep me");
    text->setAlign(AlignHoriz::Center, AlignVert::Bottom).setUppercase(true);
    layout();
    const float regularWidth = text->dimensions.x;
    text->setFont("thick");
    layout();
    ::Text& object = *text->getTextObject();
    EXPECT_EQ(object.font(), &thick);
    EXPECT_EQ(object.text(), "Keep me");
    EXPECT_EQ(object.align(), TextAlign::Center);
    EXPECT_NE(text->dimensions.x, regularWidth);
}

TEST_F(TextWidgetTest, UnknownFontIsLoggedAndTheDefaultFontShows) {
    auto text = makeText("Fallback");
    text->setFont("thick");
    LogCapture capture;
    text->setFont("no such font");
    const std::string log = capture.take();
    EXPECT_NE(log.find("Requested font \"no such font\" not found"), std::string::npos) << log;
    EXPECT_EQ(text->getTextObject()->font(), &regular);
    EXPECT_EQ(text->getTextObject()->text(), "Fallback");
}

}  // namespace
