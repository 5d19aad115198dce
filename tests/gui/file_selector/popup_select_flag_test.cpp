// The flag picker on the shipped list: the search, Enter with one match, clicks.

#include <string>
#include <vector>

#include "file_selector_test_support.h"
#include "gui/dialogs/popup_select_flag.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

using dialogs::PopupSelectFlag;

constexpr u8 KeyReturn = 58;

class PopupSelectFlagTest : public gui_test::FileSelectorFixture {
protected:
    void TearDown() override {
        popup.reset();
        gui_test::FileSelectorFixture::TearDown();
    }

    void open() {
        popup = std::make_unique<PopupSelectFlag>(*root, [this](const std::string& code) { chosen.push_back(code); });
        popup->onDone = [this] { popup.reset(); };
        settle();
    }

    void search(std::string_view text) {
        popup->searchField().focus();
        type(text);
        settle();
    }

    void drain() {
        for (int i = 0; i < 3; ++i) tick();
    }

    std::vector<std::string> expectedMatches(std::string_view needle) {
        std::vector<std::string> out;
        for (const std::string& code : dialogs::loadFlagList())
            if (dialogs::flagCodeMatches(code, needle)) out.push_back(code);
        return out;
    }

    std::unique_ptr<PopupSelectFlag> popup;
    std::vector<std::string> chosen;
};

TEST(FlagList, NonEmptyLinesInFileOrderUntrimmed) {
    EXPECT_EQ(dialogs::parseFlagList("de\n\nfr\r\n it\nes"), (std::vector<std::string>{"de", "fr\r", " it", "es"}));
    EXPECT_TRUE(dialogs::parseFlagList("").empty());
    // The list comes from the archive the build packs; CTest runs this test in a process of its own.
    if (!ProgramData::isOpen()) {
        ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    }
    EXPECT_GT(dialogs::loadFlagList().size(), 10u);
}

TEST(FlagList, TheSearchIgnoresLetterCase) {
    EXPECT_TRUE(dialogs::flagCodeMatches("de", ""));
    EXPECT_TRUE(dialogs::flagCodeMatches("de", "D"));
    EXPECT_TRUE(dialogs::flagCodeMatches("de", "DE"));
    EXPECT_TRUE(dialogs::flagCodeMatches("gb-eng", "B-E"));
    EXPECT_FALSE(dialogs::flagCodeMatches("de", "ed"));
    EXPECT_TRUE(dialogs::flagCodeMatches("\xD0\xB1\xD0\xB3", "\xD0\x91"));  // Cyrillic бг and Б
}

TEST_F(PopupSelectFlagTest, AnEmptySearchShowsEveryFlagInFileOrder) {
    open();
    const std::vector<std::string> all = dialogs::loadFlagList();
    EXPECT_EQ(popup->shownCodes(), all);
    ASSERT_EQ(popup->grid().children.size(), all.size());
    auto* first = dynamic_cast<gui::Button*>(popup->grid().children.front().get());
    ASSERT_NE(first, nullptr);
    std::string upper = all.front();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(first->label().getText(), upper);
    EXPECT_EQ(first->dimensions, (Vec2f{80.0f, 32.0f}));
}

TEST_F(PopupSelectFlagTest, TypingNarrowsTheGridAndEnterChoosesOnlyASingleMatch) {
    open();
    search("d");
    EXPECT_EQ(popup->shownCodes(), expectedMatches("d"));
    ASSERT_GT(popup->shownCodes().size(), 1u);
    key(KeyReturn);
    drain();
    EXPECT_TRUE(chosen.empty()) << "several flags: Enter does nothing";

    search("E");
    ASSERT_EQ(popup->shownCodes(), std::vector<std::string>{"de"});
    key(KeyReturn);
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"de"});
    EXPECT_EQ(popup, nullptr);
}

TEST_F(PopupSelectFlagTest, TheSearchTakesAtMostFourCharacters) {
    open();
    search("abcde");
    EXPECT_EQ(popup->searchField().getText(), "abcd");
}

TEST_F(PopupSelectFlagTest, AClickChoosesTheCodeAsWrittenAndEscapeChoosesNothing) {
    open();
    search("fr");
    ASSERT_EQ(popup->shownCodes(), std::vector<std::string>{"fr"});
    settle();
    auto& button = dynamic_cast<gui::Button&>(*popup->grid().children.back());
    button.click();
    drain();
    EXPECT_EQ(chosen, std::vector<std::string>{"fr"});
    EXPECT_EQ(popup, nullptr);

    open();
    key(gui::KeyEscape);
    drain();
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
