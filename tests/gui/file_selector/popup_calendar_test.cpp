// The calendar popup: month lengths, the year list around the current year, the date delivered
// on every close.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>

#include "file_selector_test_support.h"
#include "gui/dialogs/popup_calendar.h"
#include "gui/layout/layout_contract.h"
#include "gui/menus/dropdown_list.h"
#include "support/layout_contract_check.h"

namespace {

using dialogs::PopupCalendar;

class PopupCalendarTest : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        shipLayout("layouts/card/popup_calendar.xml");
    }

    void TearDown() override {
        popup.reset();
        gui_test::FileSelectorFixture::TearDown();
    }

    PopupCalendar& open(Date date, i32 currentYear = 2025) {
        popup = std::make_unique<PopupCalendar>(
            *root, PopupCalendar::Params{.date = date,
                                         .onDate = [this](Date d) { delivered.push_back(d); },
                                         .today = [currentYear] { return Date{currentYear, 6, 1}; }});
        popup->onDone = [this] { popup.reset(); };
        settle();
        return *popup;
    }

    static std::vector<std::string> keys(const gui::DropdownList& list) {
        std::vector<std::string> out;
        for (const auto& item : list.items()) out.push_back(item.key);
        return out;
    }

    // A choice in the list as the user makes it: selected, then told to the popup.
    void choose(gui::DropdownList& list, std::string_view key) {
        list.select(key, true, true);
        settle();
    }

    std::unique_ptr<PopupCalendar> popup;
    std::vector<Date> delivered;
};

TEST_F(PopupCalendarTest, TheDayListFollowsTheMonthsLength) {
    struct Case {
        Date date;
        std::size_t days;
    };
    const Case cases[] = {
        {{2024, 2, 1}, 29}, {{2000, 2, 1}, 29}, {{2023, 2, 1}, 28},
        {{1900, 2, 1}, 28}, {{2023, 4, 1}, 30}, {{2023, 1, 1}, 31},
    };
    for (const Case& c : cases) {
        open(c.date);
        EXPECT_EQ(popup->dayList().items().size(), c.days) << c.date.toString();
        EXPECT_EQ(popup->dayList().items().back().key, std::to_string(c.days));
        EXPECT_EQ(popup->dayList().getSelectedKey(), "1");
        EXPECT_EQ(popup->monthList().getSelectedKey(), PopupCalendar::monthKey(c.date.month));
        popup.reset();
    }
}

TEST_F(PopupCalendarTest, TheYearListSpans120YearsUpToTheCurrentOne) {
    open({1990, 1, 1}, 2025);
    const std::vector<std::string> years = keys(popup->yearList());
    ASSERT_EQ(years.size(), 121u);
    EXPECT_EQ(years.front(), "1905");
    EXPECT_EQ(years.back(), "2025");
    EXPECT_EQ(popup->yearList().getSelectedKey(), "1990");

    popup.reset();
    open({1800, 3, 4}, 2025);
    EXPECT_EQ(popup->yearList().items().size(), 121u);
    popup->close();
    ASSERT_EQ(delivered.size(), 1u) << "destroying the popup delivers nothing; closing it does";
    EXPECT_EQ(delivered[0], (Date{1800, 3, 4})) << "a year outside the list is delivered unchanged";
}

TEST_F(PopupCalendarTest, ClosingUntouchedDeliversTheCallersDateAndEscapeDeliversToo) {
    open({1990, 1, 1});
    popup->close();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], (Date{1990, 1, 1}));
    EXPECT_EQ(popup, nullptr);

    open({2001, 7, 15});
    key(gui::KeyEscape);
    for (int i = 0; i < 3; ++i) tick();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1], (Date{2001, 7, 15}));
}

TEST_F(PopupCalendarTest, ChangingMonthOrYearShortensTheDayAndRebuildsTheList) {
    open({2024, 1, 31});
    choose(popup->monthList(), "february");
    EXPECT_EQ(popup->date(), (Date{2024, 2, 29})) << "no 31 February";
    EXPECT_EQ(popup->dayList().items().size(), 29u);
    EXPECT_EQ(popup->dayList().getSelectedKey(), "29");

    choose(popup->yearList(), "2023");
    EXPECT_EQ(popup->date(), (Date{2023, 2, 28}));
    EXPECT_EQ(popup->dayList().items().size(), 28u);

    choose(popup->dayList(), "12");
    choose(popup->yearList(), "2024");
    EXPECT_EQ(popup->dayList().items().size(), 29u);
    EXPECT_EQ(popup->dayList().getSelectedKey(), "12");

    popup->close();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], (Date{2024, 2, 12}));
}

TEST(PopupCalendarKeys, MonthKeysAndNumbers) {
    EXPECT_EQ(PopupCalendar::monthKey(1), "january");
    EXPECT_EQ(PopupCalendar::monthKey(12), "december");
    EXPECT_EQ(PopupCalendar::monthKey(13), "");
    EXPECT_EQ(PopupCalendar::monthOfKey("september"), 9);
    EXPECT_EQ(PopupCalendar::monthOfKey("Smarch"), 0);
}

// The popup declares the lists it fetches beside its code; had it fetched one its contract lacks
// (here the contract without the year list), every test that opens it would fail.
TEST_F(PopupCalendarTest, FetchingAnIdItsContractLacksFailsTheTest) {
    open({2024, 3, 9});
    gui::LayoutContract narrowed = dialogs::popupCalendarLayoutContract();
    std::erase_if(narrowed.elements, [](const gui::LayoutContractElement& e) { return e.id == "dropdown_year"; });
    gui::LayoutContracts contracts;
    contracts.add(std::move(narrowed));
    const test_support::ScopedLayoutContracts scoped(contracts);
    EXPECT_NONFATAL_FAILURE(open({2024, 3, 9}),
                            "layouts/card/popup_calendar.xml: fetched dropdown_list \"dropdown_year\", which its "
                            "layout contract does not declare");
}

}  // namespace
