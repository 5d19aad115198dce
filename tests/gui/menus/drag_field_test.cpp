// The numeric drag field headless: dragging with and without the left Shift key, integer mode,
// hard and soft limits, the value text, the typed entry and its arithmetic, and the layout
// element.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/key_state.h"
#include "menu_test_support.h"
#include "support/log_capture.h"

namespace {

using gui::Drag;

class DragFieldTest : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        drag = gui::makeChild<Drag>(*root);
        drag->setPosition({100, 100});
        drag->setOnChange(card, [this](float value) { changes.push_back(value); });
        settle();
    }

    void TearDown() override {
        gui::setLeftShiftQuery({});
        drag.reset();
        MenuFixture::TearDown();
    }

    // A press in the middle of the field, moved right by dx in steps of one pixel, and released.
    void dragBy(float dx) {
        const Vec2f from = centreOf(*drag);
        press(from);
        for (int i = 1; i <= static_cast<int>(std::fabs(dx)); ++i) hover(from + Vec2f{dx > 0 ? 1.0f * i : -1.0f * i, 0});
        release(from + Vec2f{dx, 0});
    }

    WatcherMaster card;
    Shared<Drag> drag;
    std::vector<float> changes;
};

TEST_F(DragFieldTest, APixelIsAQuarterStepOrAHundredthWithLeftShift) {
    dragBy(40);
    EXPECT_NEAR(drag->getValue(), 1.0f, 1e-5f);
    frame();
    EXPECT_EQ(drag->valueText(), "1.00");
    EXPECT_EQ(changes.size(), 40u) << "every motion that changes the value notifies";

    drag->setValue(0, false);
    gui::setLeftShiftQuery([] { return true; });
    dragBy(40);
    EXPECT_NEAR(drag->getValue(), 0.04f, 1e-5f);
}

TEST_F(DragFieldTest, TheStepChoosesTheDecimalsAndIntegerModeWholeSteps) {
    drag->setStep(0.01f);
    EXPECT_EQ(drag->valueText(), "0.0000");
    drag->setStep(0.05f);
    EXPECT_EQ(drag->valueText(), "0.00");
    drag->setUnit("px");
    EXPECT_EQ(drag->valueText(), "0.00px");

    drag->setUnit("");
    drag->setValue(2.7f, false);
    drag->setStep(0.1f).setIntegerMode(true);
    EXPECT_EQ(drag->step(), 1.0f);
    EXPECT_FLOAT_EQ(drag->getValue(), 2.7f) << "switching integer mode on does not round";
    EXPECT_EQ(drag->valueText(), "2");
    drag->setValue(0, false);
    clickAt(centreOf(*drag->rightArrow()));
    runPosted();
    EXPECT_EQ(drag->getValue(), 1.0f);
    dragBy(3);
    EXPECT_EQ(drag->getValue(), 4.0f);
    drag->stepBy(-0.2f);
    EXPECT_EQ(drag->getValue(), 3.0f) << "a small step is a whole one in integer mode";
}

TEST_F(DragFieldTest, HardLimitsBoundEveryValueAndUnchangedValuesNotifyNothing) {
    drag->setLimits(0.0f, 10.0f);
    drag->setValue(10, false);
    changes.clear();
    drag->stepBy(drag->step());
    EXPECT_TRUE(changes.empty());
    drag->applyExpression("12");
    EXPECT_EQ(drag->getValue(), 10.0f);
    EXPECT_TRUE(changes.empty()) << "12 is stored as 10, which it already was";
    drag->setValue(5, false);
    drag->applyExpression("12");
    EXPECT_EQ(changes, (std::vector<float>{10}));
    drag->setValue(std::numeric_limits<float>::quiet_NaN(), true);
    EXPECT_EQ(drag->getValue(), 10.0f) << "a value that is not a number is refused";
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DragFieldTest, TheFillRunsOverTheSoftRangeElseTheHardOne) {
    drag->setLimits(0.0f, 100.0f);
    drag->setValue(100, false);
    EXPECT_FLOAT_EQ(drag->fillFraction(), 1.0f);
    drag->setSoftLimits(0.0f, 50.0f);
    EXPECT_FLOAT_EQ(drag->fillFraction(), 2.0f);

    auto onlyMaximum = gui::makeChild<Drag>(*root);
    onlyMaximum->setLimits(std::nullopt, 10.0f);
    onlyMaximum->setValue(5, false);
    EXPECT_EQ(onlyMaximum->fillFraction(), 0.0f);
}

TEST_F(DragFieldTest, TypedArithmeticAcceptsADecimalCommaAndReportsWhatItCannotRead) {
    drag->applyExpression("1,5");
    EXPECT_FLOAT_EQ(drag->getValue(), 1.5f);
    drag->applyExpression("2*(3+1)");
    EXPECT_FLOAT_EQ(drag->getValue(), 8.0f);
    for (const char* bad : {"abc", "1/0"}) {
        LogCapture log;
        drag->applyExpression(bad);
        const std::string lines = log.take();
        EXPECT_NE(lines.find(std::string("EXPRESSION_ERROR: ") + bad), std::string::npos) << lines;
        EXPECT_FLOAT_EQ(drag->getValue(), 8.0f);
    }
    drag->applyExpression("");
    EXPECT_FLOAT_EQ(drag->getValue(), 8.0f);
}

TEST_F(DragFieldTest, AClickOpensTheTypedEntryAndItsSubmissionSetsTheValue) {
    drag->setValue(0.1f, false);
    const Vec2f at = centreOf(*drag);
    press(at);
    release(at);
    ASSERT_NE(drag->popup(), nullptr);
    EXPECT_EQ(drag->popup()->editBox()->getText(), "0.1") << "the shortest text that reads back the same";
    drag->popup()->finish("3");
    for (int i = 0; i < 3; ++i) runPosted();
    EXPECT_FLOAT_EQ(drag->getValue(), 3.0f);
    EXPECT_EQ(drag->popup(), nullptr) << "the field drops its popup when it has closed";

    // One pixel apart is still a click (the pixel moves the value first).
    press(at);
    release(at + Vec2f{1, 0});
    ASSERT_NE(drag->popup(), nullptr);
    EXPECT_EQ(drag->popup()->editBox()->getText(), "3.025");
    drag->popup()->finish("");
    for (int i = 0; i < 3; ++i) runPosted();

    press(at);
    hover(at + Vec2f{1, 0});
    hover(at + Vec2f{2, 0});
    release(at + Vec2f{2, 0});
    EXPECT_EQ(drag->popup(), nullptr) << "a release two pixels away is a drag";
}

TEST_F(DragFieldTest, ADisabledFieldIgnoresPressesAndArrows) {
    std::vector<std::string> presses;
    drag->setOnPress(card, [&presses] { presses.emplace_back("press"); });
    drag->setEnabled(false);
    dragBy(20);
    clickAt(centreOf(*drag->rightArrow()));
    runPosted();
    EXPECT_EQ(drag->getValue(), 0.0f);
    EXPECT_TRUE(presses.empty());
    drag->setEnabled(true);
    clickAt(centreOf(*drag->leftArrow()));
    runPosted();
    EXPECT_TRUE(presses.empty()) << "a press on an arrow is not a press on the field";
    EXPECT_NEAR(drag->getValue(), -0.1f, 1e-6f);
}

TEST_F(DragFieldTest, LayoutsMakeTheRealFieldWithItsAttributes) {
    gui::XmlLayout layout;
    Shared<gui::Widget> container = gui::makeChild<gui_test::TestWidget>(*root);
    LogCapture log;
    layout.parse(container, R"(<layout><drag id="d" limits="0 10" soft_limits="0 5" value="12" step="0.5"
        unit="px" integer_mode="1"/><drag id="bad" limits="0"/></layout>)");
    const std::string lines = log.take();
    auto field = std::dynamic_pointer_cast<Drag>(layout.getElementById("d"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getValue(), 10.0f);
    EXPECT_EQ(field->step(), 1.0f);
    EXPECT_TRUE(field->integerMode());
    EXPECT_EQ(field->valueText(), "10px");
    EXPECT_FLOAT_EQ(field->fillFraction(), 2.0f);
    EXPECT_NE(lines.find("Invalid attribute/value/cell \"0\" in \"limits\""), std::string::npos) << lines;
}

}  // namespace
