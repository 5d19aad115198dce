// Shortcut capture in the button panel: the stroke is always stored, and one captured before in
// the same editor session is reported as a duplicate.

#include <gtest/gtest.h>

#include "categories/coding_board/used_strokes.h"

namespace {

using namespace categories::coding_board;

TEST(UsedStrokes, WarnsAboutStrokesCapturedBeforeInTheSession) {
    // Program key codes; their names play no part here.
    const KeyStroke ctrlK = KeyStroke::of(30, true);
    const KeyStroke ctrlJ = KeyStroke::of(29, true);
    const KeyStroke loaded = KeyStroke::of(31, true);
    UsedStrokes used;
    Optional<KeyStroke> first;
    Optional<KeyStroke> second{loaded};

    struct Step {
        Optional<KeyStroke>* button;
        Optional<KeyStroke> captured;
        bool warns;
    };
    const Step steps[] = {
        {&first, ctrlK, false},
        {&second, ctrlK, true},   // any button, since the editor opened
        {&second, ctrlJ, false},  // never captured before
        {&second, ctrlJ, true},   // the same button again: now in the set
        {&first, loaded, false},  // what the board held when loaded is not in the set
        {&first, {}, false},      // clearing
        {&second, ctrlK, true},   // cleared strokes stay in the set
    };
    int index = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(captureStroke(*step.button, step.captured, used), step.warns) << "step " << index;
        EXPECT_EQ(*step.button, step.captured) << "stored either way, step " << index;
        ++index;
    }
    EXPECT_FALSE(captureStroke(first, KeyStroke::of(30, true, true), used)) << "modifiers make another stroke";
}

}  // namespace
