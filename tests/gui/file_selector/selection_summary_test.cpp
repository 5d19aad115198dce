// The selection line: names joined with ", ", cut after 80 bytes with " (...)", never inside a
// UTF-8 sequence.

#include <gtest/gtest.h>

#include "gui/file_selector/selection_summary.h"

namespace {

using gui::selectionSummary;

TEST(SelectionSummary, JoinsNamesAndCutsLongLists) {
    EXPECT_EQ(selectionSummary({}), "");
    EXPECT_EQ(selectionSummary({"a"}), "a");
    EXPECT_EQ(selectionSummary({"a", "b"}), "a, b");

    // 78 bytes and ", " make exactly 80: not longer than the limit, so no cut.
    const std::string fits(78, 'x');
    EXPECT_EQ(selectionSummary({fits}), fits);

    const std::string name(30, 'n');
    // 32 + 32 + 32 = 96 bytes once the third name is in: cut to 80 and marked; later names dropped.
    const std::string expected = (name + ", " + name + ", " + name).substr(0, 80) + " (...)";
    EXPECT_EQ(selectionSummary({name, name, name, "never"}), expected);
}

TEST(SelectionSummary, TheCutKeepsWholeCodePoints) {
    // 79 ASCII bytes, then a two-byte letter spanning bytes 79 and 80.
    const std::string name = std::string(79, 'a') + "\xC3\xA9";
    const std::string summary = selectionSummary({name});
    EXPECT_EQ(summary, std::string(79, 'a') + " (...)");
}

}  // namespace
