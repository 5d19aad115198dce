// The key-stroke capture (waiting, capturing with modifiers, repeats, clicks) and cursor hints
// (stacking of flash hints, their fade, pinned hints that follow the mouse and go with their handle).

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "gui/components/cursor_hint.h"
#include "gui/components/key_stroke_capture.h"
#include "gui/support/synthetic_events.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"

namespace {

using gui::KeyStrokeCapture;

class KeyCaptureTest : public gui_test::SyntheticEvents {
protected:
    void SetUp() override {
        SyntheticEvents::SetUp();
        gui::setKeyNameLookup([](Key key) -> std::string_view {
            static const std::map<Key, std::string_view> names{{4, "a"}, {14, "k"}, {30, "f1"}};
            const auto it = names.find(key);
            return it == names.end() ? std::string_view("?") : it->second;
        });
        row = gui::makeChild<gui::Flow>(*root);
    }
    void TearDown() override {
        gui::setKeyNameLookup(nullptr);
        SyntheticEvents::TearDown();
    }

    void build(std::optional<KeyStroke> initial) {
        KeyStrokeCapture::build(capture, *row, initial, [this](std::optional<KeyStroke> stroke) {
            changes.push_back(stroke);
        });
    }
    std::string shown() {
        bool isKey = false;
        const std::string text = capture.button->label().getText(&isKey);
        return isKey ? "key:" + text : text;
    }
    gui::Event keyDown(u8 code, u8 modifiers, bool repeat = false) {
        gui::Event event = gui::Event::keyPress(code, modifiers);
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    Shared<gui::Flow> row;
    KeyStrokeCapture capture;
    std::vector<std::optional<KeyStroke>> changes;
};

TEST_F(KeyCaptureTest, StrokeTextOrderIsCtrlShiftAlt) {
    EXPECT_EQ(gui::keyStrokeText(KeyStroke::of(14, true, true, true)), "Ctrl+Shift+Alt+k");
    EXPECT_EQ(gui::keyStrokeText(KeyStroke::of(4, false, true)), "Shift+a");
    EXPECT_EQ(gui::keyStrokeText(KeyStroke::of(30)), "f1");
}

TEST_F(KeyCaptureTest, IdleShowsTheStrokeOrNone) {
    build(std::nullopt);
    EXPECT_EQ(shown(), "key:NONE");
    EXPECT_EQ(row->direction(), gui::FlowDirection::Right);
    // A key while idle passes on.
    EXPECT_FALSE(row->onEvent(*std::make_unique<gui::Event>(keyDown(4, 0))));
    EXPECT_TRUE(changes.empty());
}

TEST_F(KeyCaptureTest, WaitingCapturesOneStrokeWithItsModifiers) {
    capture.idle = false;
    build(KeyStroke::of(30));
    EXPECT_EQ(shown(), std::string("key:") + std::string(KeyStrokeCapture::Prompt));

    gui::Event press = keyDown(14, KeyModifier::Ctrl | KeyModifier::Shift | KeyModifier::Alt | KeyModifier::Gui);
    EXPECT_TRUE(row->onEvent(press));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(*changes[0], KeyStroke::of(14, true, true, true));
    EXPECT_EQ(shown(), "Ctrl+Shift+Alt+k");
    EXPECT_TRUE(capture.idle);

    // The automatic repeats that follow are not captured.
    gui::Event repeat = keyDown(14, KeyModifier::Ctrl, true);
    EXPECT_FALSE(row->onEvent(repeat));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(KeyCaptureTest, RepeatsWhileWaitingPassOnUntilARealPress) {
    capture.idle = false;
    build(std::nullopt);
    gui::Event repeat = keyDown(4, 0, true);
    EXPECT_FALSE(row->onEvent(repeat));
    EXPECT_FALSE(capture.idle);
    gui::Event shifted = keyDown(4, KeyModifier::Shift);
    EXPECT_TRUE(row->onEvent(shifted));
    EXPECT_EQ(shown(), "Shift+a");
}

TEST_F(KeyCaptureTest, ClicksClearThenStopWaiting) {
    build(KeyStroke::of(4, true));
    row->setDimensions({200, 30});
    capture.button->setDimensions({200, 30});
    click(*capture.button);
    runPosted();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].has_value());
    EXPECT_FALSE(capture.idle);
    EXPECT_FALSE(capture.stroke.has_value());

    // A second click without a key: waiting ends, the shortcut stays removed, no callback.
    click(*capture.button);
    runPosted();
    EXPECT_TRUE(capture.idle);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(shown(), "key:NONE");
}

class CursorHintTest : public gui_test::SyntheticEvents {
protected:
    gui::CursorHintParams params(std::string text) {
        gui::CursorHintParams p;
        p.anchor = anchor.get();
        p.text = std::move(text);
        return p;
    }
    // The hint rows: children of the root added after the anchor.
    std::vector<gui::Widget*> rows() {
        std::vector<gui::Widget*> found;
        for (const auto& child : root->children) {
            if (child->getType() == gui::WidgetType::Flow && !child->isScheduledForRemoval()) found.push_back(child.get());
        }
        return found;
    }
    void SetUp() override {
        SyntheticEvents::SetUp();
        anchor = add(*root, {0, 0}, {10, 10});
        hover({100, 200});
    }
    Shared<gui_test::TestWidget> anchor;
};

TEST_F(CursorHintTest, FlashHintsStackAndFade) {
    gui::flashCursorHint(params("one"));
    gui::flashCursorHint(params("two"));
    gui::flashCursorHint(params("three"));
    std::vector<gui::Widget*> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->position, (Vec2f{116, 200}));
    EXPECT_EQ(shown[1]->position, (Vec2f{116, 232}));
    EXPECT_EQ(shown[2]->position, (Vec2f{116, 264}));
    EXPECT_EQ(gui::flashCursorHintCount(), 3);

    tick(61);
    EXPECT_EQ(gui::flashCursorHintCount(), 0);
    tick();
    EXPECT_TRUE(rows().empty()) << "removed when the fade ends";

    gui::flashCursorHint(params("four"));
    tick(30);
    frame();  // the timer hands its progress over at draws
    gui::flashCursorHint(params("five"));
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1]->position.y, 232.0f) << "one flash hint still on screen";
    EXPECT_GT(rows()[0]->position.x, 116.0f) << "sliding right";
    tick(62);
}

TEST_F(CursorHintTest, PinnedHintFollowsAndGoesWithItsHandle) {
    gui::CursorHintHandle handle = gui::showCursorHint(params("pinned"), {.pinned = 1, .follow = 1});
    ASSERT_EQ(rows().size(), 1u);
    gui::Widget* row = rows()[0];
    EXPECT_EQ(row->getBackgroundColor(), (Vec4f{0, 0, 0, 0.5f}));
    EXPECT_EQ(gui::flashCursorHintCount(), 0) << "a pinned hint does not push flash hints down";
    hover({300, 40});
    tick();
    EXPECT_EQ(row->position, (Vec2f{316, 40}));

    handle.reset();
    tick(2);
    EXPECT_TRUE(rows().empty());
}

TEST_F(CursorHintTest, PinnedHintWithoutFollowStays) {
    gui::CursorHintHandle handle = gui::showCursorHint(params("still"), {.pinned = 1});
    hover({300, 40});
    tick();
    EXPECT_EQ(rows()[0]->position, (Vec2f{116, 200}));
}

}  // namespace
