#include <string>
#include <vector>

#include "gui/support/synthetic_events.h"
#include "gui/widgets/edit_box.h"
#include "util/co/watcher.h"

namespace {

using gui::EditBox;
using gui::TextPos;

namespace Key {
constexpr u8 Backspace = 26, Y = 32, A = 37, Z = 46, X = 47, C = 48, V = 49, Return = 58, Up = 59, Left = 61,
             Right = 62, Delete = 64, Home = 65, End = 66, Tab = 69;
}

class EditBoxTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        box = gui::makeChild<EditBox>(*root);
        box->setRect({20, 20}, {200, 24});
        box->setOnChange(card, [this] { ++changes; });
        box->setOnSubmit(card, [this] { ++submits; });
        frame();
        click(*box);
    }

    WatcherMaster card;
    Shared<EditBox> box;
    int changes = 0;
    int submits = 0;
};

TEST_F(EditBoxTest, TypingGoesInOnlyWhileFocused) {
    EXPECT_TRUE(box->isFocused());
    type("héllo");
    EXPECT_EQ(box->getText(), "héllo");
    EXPECT_EQ(changes, 1);

    clickAt({400, 400});  // outside: focus and selection go, the press is not consumed
    EXPECT_FALSE(box->isFocused());
    type("x");
    EXPECT_EQ(box->getText(), "héllo");
}

TEST_F(EditBoxTest, KeyTable) {
    type("abc");
    key(Key::Left);
    key(Key::Backspace);
    EXPECT_EQ(box->getText(), "ac");
    key(Key::Delete);
    EXPECT_EQ(box->getText(), "a");
    key(Key::Home);
    key(Key::Backspace);
    EXPECT_EQ(box->getText(), "a");
    const int before = changes;
    key(Key::Backspace);
    EXPECT_EQ(changes, before + 1) << "Backspace at the start still notifies";

    key(Key::Return);
    EXPECT_EQ(box->getText(), "a") << "single line: Return inserts nothing";
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(key(Key::Up + 40)) << "other keys are not handled";
}

TEST_F(EditBoxTest, ShiftNavigationSelectsAndCopyNeedsAnActiveSelection) {
    type("abcdef");
    key(Key::Home);
    for (int i = 0; i < 3; ++i) key(Key::Right, KeyModifier::Shift);
    ASSERT_TRUE(shortcut(Key::C));
    EXPECT_EQ(clipboard->text, "abc");

    key(Key::Right);  // ends the selection without moving back
    EXPECT_FALSE(box->model().selecting());
    EXPECT_EQ(box->model().caret(), (TextPos{0, 4}));
    clipboard->text = "kept";
    shortcut(Key::C);
    EXPECT_EQ(clipboard->text, "kept") << "no active selection: nothing copied";

    key(Key::End, KeyModifier::Shift);
    ASSERT_TRUE(shortcut(Key::X));
    EXPECT_EQ(box->getText(), "abcd");
    EXPECT_EQ(clipboard->text, "ef");

    ASSERT_TRUE(shortcut(Key::A));
    clipboard->text = "xy\tz";
    ASSERT_TRUE(shortcut(Key::V));
    EXPECT_EQ(box->getText(), "xy  z") << "paste replaces the selection";

    EXPECT_FALSE(shortcut(Key::Z)) << "no undo: left unhandled";
    EXPECT_FALSE(shortcut(Key::Y));
    EXPECT_FALSE(shortcut(Key::A, ControlKeyFlag::Alt));
}

TEST_F(EditBoxTest, PasswordAndReadOnlyModes) {
    type("secret");
    box->setPassword(true);
    shortcut(Key::A);
    clipboard->text = "";
    EXPECT_FALSE(shortcut(Key::C));
    EXPECT_FALSE(shortcut(Key::X));
    EXPECT_EQ(clipboard->text, "");
    EXPECT_EQ(box->getText(), "secret");

    box->setPassword(false);
    box->setEditable(false);
    clipboard->text = "more";
    type("x");
    key(Key::Backspace);
    key(Key::Return);
    EXPECT_FALSE(shortcut(Key::V));
    EXPECT_EQ(box->getText(), "secret");
    EXPECT_TRUE(shortcut(Key::A)) << "selecting still works";
}

TEST_F(EditBoxTest, FiltersApplyToTypingAndPaste) {
    box->setNumeric(true);
    type("-1,5e2");
    EXPECT_EQ(box->getText(), "-1.52");

    box->setText("");
    box->setNumeric(false);
    box->setLimit(3);
    clipboard->text = "abcdef";
    shortcut(Key::V);
    EXPECT_EQ(box->getText(), "abc");

    box->setText("");
    box->setUppercase(true);
    box->setLimit(-1);
    type("straße");
    EXPECT_EQ(box->getText(), "STRAßE");
}

TEST_F(EditBoxTest, ClicksPlaceTheCaretDragsSelectAndDoubleClicksSelectAll) {
    box->setText("abcdefgh");
    frame();
    // Headless text is half the point size (6 units) per character, from the 6-unit inset.
    const float y = 32;
    advanceMs(1000);
    clickAt({20 + 6 + 6 * 3 + 1, y});
    EXPECT_EQ(box->model().caret(), (TextPos{0, 3}));

    advanceMs(1000);
    drag({20 + 6 + 6 * 2 + 1, y}, {190, y});
    EXPECT_EQ(box->model().anchor(), (TextPos{0, 2}));
    EXPECT_EQ(box->model().selectionEnd(), (TextPos{0, 8})) << "past the end: up to the line's end";

    advanceMs(1000);
    clickAt({30, y});
    advanceMs(200);
    clickAt({30, y});
    ASSERT_TRUE(box->model().orderedSelection().has_value());
    EXPECT_EQ(box->model().orderedSelection()->second, (TextPos{0, 8}));
}

TEST_F(EditBoxTest, InputMethodCompositionIsReplacedByTheCommittedText) {
    type("a");
    compose("ni");
    EXPECT_EQ(box->composition(), U"ni");
    compose("hao", 2, 3);
    EXPECT_EQ(box->composition(), U"nihao");
    EXPECT_EQ(box->getText(), "a") << "composition is not text yet";
    type("你好");
    EXPECT_TRUE(box->composition().empty());
    EXPECT_EQ(box->getText(), "a你好");
}

TEST_F(EditBoxTest, TabVisitsTheShownEditableBoxesInTreeOrder) {
    auto second = gui::makeChild<EditBox>(*root);
    auto hidden = gui::makeChild<EditBox>(*root);
    auto readOnly = gui::makeChild<EditBox>(*root);
    auto third = gui::makeChild<EditBox>(*root);
    hidden->setVisible(false);
    readOnly->setEditable(false);

    key(Key::Tab);
    EXPECT_TRUE(second->isFocused());
    key(Key::Tab);
    EXPECT_TRUE(third->isFocused()) << "hidden and read-only boxes are skipped";
    key(Key::Tab);
    EXPECT_TRUE(box->isFocused()) << "wraps to the first";

    second->removeFromParent();
    third->removeFromParent();
    key(Key::Tab);
    EXPECT_TRUE(box->isFocused()) << "the only box gets the focus back";
}

TEST_F(EditBoxTest, CallbacksArePostedAndDroppedWithTheirOwner) {
    int local = 0;
    {
        WatcherMaster shortLived;
        box->setOnChange(shortLived, [&] { ++local; });
        gui::Event input = gui::Event::of(gui::EventKind::TextInput);
        input.text.text[0] = 'q';
        box->onEvent(input);
    }
    runPosted();
    EXPECT_EQ(local, 0);
    EXPECT_EQ(box->getText(), "q");
}

}  // namespace
