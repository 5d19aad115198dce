#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/widgets/edit_box_text.h"

namespace {

using gui::EditBoxText;
using gui::TextPos;

void typeInto(EditBoxText& model, std::u32string_view text) {
    for (char32_t c : text) model.insertChar(c);
}

TEST(EditBoxTextTest, NumericFilterTakesOneSignedDecimalNumber) {
    struct Case {
        std::u32string typed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {U"1,5", "1.5"},       {U"-1e5", "-15"},   {U"1.2.3", "1.23"},
        {U"12-", "12"},        {U"--3", "-3"},     {U"abc", ""},
    };
    for (const Case& c : cases) {
        EditBoxText model;
        model.numeric = true;
        typeInto(model, c.typed);
        EXPECT_EQ(model.getText(), c.expected) << std::string(c.typed.begin(), c.typed.end());
    }
}

TEST(EditBoxTextTest, TheLimitCountsEachLine) {
    EditBoxText single;
    single.limit = 3;
    typeInto(single, U"abcd");
    EXPECT_EQ(single.getText(), "abc");
    single.setText("abcdef");
    EXPECT_EQ(single.getText(), "abcdef") << "setText is not filtered";

    EditBoxText multi;
    multi.multiline = true;
    multi.limit = 1;
    multi.insertText(U"ab\ncd");
    EXPECT_EQ(multi.getText(), "a\nc");
}

TEST(EditBoxTextTest, PastedBreaksTabsAndReturns) {
    EditBoxText multi;
    multi.multiline = true;
    multi.insertText(U"a\tb\r\nc");
    EXPECT_EQ(multi.getText(), "a  b\nc");

    EditBoxText single;
    single.insertText(U"x\ny");
    EXPECT_EQ(single.getText(), "xy") << "one line: breaks are dropped";
    single.setText("x\ny");
    EXPECT_EQ(single.getText(), "x y") << "one line: setText takes a break for a space";
    EXPECT_EQ(single.lines().size(), 1u);

    EXPECT_FALSE(single.setText("\xff\xfe"));
    EXPECT_EQ(single.getText(), "x y") << "invalid UTF-8 changes nothing";
}

TEST(EditBoxTextTest, BackspaceAndDeleteAcrossLines) {
    EditBoxText model;
    model.multiline = true;
    model.setText("ab\ncd");
    model.setCaret({1, 0});
    model.deleteBackward();
    EXPECT_EQ(model.getText(), "abcd");
    EXPECT_EQ(model.caret(), (TextPos{0, 2}));

    model.setCaret({0, 0});
    model.deleteBackward();
    EXPECT_EQ(model.getText(), "abcd") << "nothing before the start";

    model.setText("ab\ncd");
    model.setCaret({0, 2});
    model.deleteForward();
    EXPECT_EQ(model.getText(), "abcd") << "Delete at a line's end joins the next";
    model.moveToLineEnd();
    model.deleteForward();
    EXPECT_EQ(model.getText(), "abcd") << "nothing after the end";

    model.setText("ab\n");
    model.deleteBackward();
    EXPECT_EQ(model.getText(), "ab") << "an empty last line goes";
    EXPECT_EQ(model.caret(), (TextPos{0, 2}));
    model.deleteBackward();
    model.deleteBackward();
    model.deleteBackward();
    EXPECT_TRUE(model.lines().empty());
    model.insertChar(U'z');
    EXPECT_EQ(model.getText(), "z") << "typing makes line 0 again";
}

TEST(EditBoxTextTest, SelectionsEraseAndCopyTheirRangeInEitherDirection) {
    EditBoxText model;
    model.multiline = true;
    model.setText("hello\nworld");
    model.startSelection({1, 3});
    model.extendSelection({0, 2});
    EXPECT_EQ(model.selectedText(), "llo\nwor");
    model.deleteSelection();
    EXPECT_EQ(model.getText(), "held");
    EXPECT_EQ(model.caret(), (TextPos{0, 2}));
    EXPECT_FALSE(model.selecting());

    // Ends outside the text are clamped, so the erase always ends.
    model.startSelection({0, 1});
    model.extendSelection({7, 99});
    model.deleteSelection();
    EXPECT_EQ(model.getText(), "h");

    model.clearSelection();
    EXPECT_EQ(model.selectedText(), "") << "no active selection, nothing to copy";
}

}  // namespace
