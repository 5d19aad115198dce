// The date entry headless: labels of a new entry, submitted texts (numbers, leading numbers,
// refused texts and out-of-calendar values) and one popup at a time.

#include <gtest/gtest.h>

#include "gui/components/date_entry.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace {

using gui::Button;

class DateEntryTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        auto holder = add(*root, {0, 0}, {600, 400});
        flow = gui::makeChild<gui::Flow>(*holder);
    }
    Button& number(size_t index) { return dynamic_cast<Button&>(*flow->children.at(index * 2 + 1)); }
    std::string label(size_t index) { return number(index).label().getText(); }
    void submit(size_t index, std::string_view text) {
        number(index).click();
        runPosted();
        ASSERT_TRUE(entry.popup);
        entry.popup->finish(text);
        runPosted();
        runPosted();
    }

    Shared<gui::Flow> flow;
    gui::DateEntry entry;
};

TEST_F(DateEntryTest, NewEntryShowsTheFirstOf1900) {
    entry.build(*flow);
    ASSERT_EQ(flow->children.size(), 6u);
    EXPECT_EQ(label(0), "1900");
    EXPECT_EQ(label(1), "1");
    EXPECT_EQ(label(2), "1");
    EXPECT_EQ(entry.date(), (Date{1900, 1, 1}));
    EXPECT_FALSE(entry.changed);
}

TEST_F(DateEntryTest, SubmittedTexts) {
    entry.build(*flow, Date{2023, 3, 15});
    struct Case {
        size_t button;
        const char* text;
        Date expected;
        bool changed;
    };
    const Case cases[] = {
        {0, "abc", {2023, 3, 15}, false},
        {0, "", {2023, 3, 15}, false},
        {2, "-1", {2023, 3, 15}, false},         // no sign: a negative day is no date
        {1, "13", {2023, 3, 15}, false},         // no thirteenth month
        {2, "0", {2023, 3, 15}, false},
        {0, "2024", {2024, 3, 15}, true},
        {2, " 7th", {2024, 3, 7}, true},
        {2, "31", {2024, 3, 31}, true},
        {1, "2", {2024, 2, 29}, true},           // the day follows the shorter month
        {0, "99999999999", {2024, 2, 29}, true}, // too large to be a year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        submit(c.button, c.text);
        EXPECT_EQ(entry.date(), c.expected);
        EXPECT_EQ(entry.changed, c.changed);
        EXPECT_EQ(label(0), std::to_string(entry.year));
        EXPECT_EQ(label(1), std::to_string(entry.month));
        EXPECT_EQ(label(2), std::to_string(entry.day));
    }
}

TEST_F(DateEntryTest, OnePopupAtATime) {
    entry.build(*flow);
    number(0).click();
    runPosted();
    ASSERT_TRUE(entry.popup);
    dialogs::PopupEditBox* first = entry.popup.get();
    EXPECT_EQ(first->editBox() != nullptr, true);
    number(1).click();
    runPosted();
    ASSERT_TRUE(entry.popup);
    entry.popup->finish("12");
    runPosted();
    runPosted();
    EXPECT_EQ(entry.month, 12);
    EXPECT_EQ(entry.year, 1900);
    EXPECT_FALSE(entry.popup) << "closing destroys the popup";
}

}  // namespace
