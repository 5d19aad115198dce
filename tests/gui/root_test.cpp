#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw_backend.h"
#include "gui/event.h"
#include "gui_test_support.h"
#include "util/localisation.h"
#include "util/signal.h"
#include "util/text/font.h"
#include "util/text/font_library.h"

namespace {

using gui::Event;
using gui::EventKind;
using gui::Widget;
using gui::WidgetType;
using gui_test::RootFixture;
using gui_test::TestWidget;

class RootTest : public RootFixture {};

TEST_F(RootTest, InitMakesTheMainWindowAndForwardsInvalidation) {
    ASSERT_EQ(root->children.size(), 1u);
    EXPECT_EQ(root->children[0].get(), &mainWindow());
    EXPECT_TRUE(mainWindow().isMainWindow());
    EXPECT_EQ(root->physicalWindowCount(), 1u);
    frame();
    EXPECT_FALSE(mainWindow().needsRedraw());
    root->invalidate();
    EXPECT_TRUE(mainWindow().needsRedraw());
    EXPECT_EQ(mainWindow().drawCount(), 1u);
}

TEST_F(RootTest, InitOfARootNotSharedOwnedRaises) {
    gui::RootConfig config;
    config.clipboard = std::make_unique<gui_test::MemoryClipboard>();
    config.readResource = [](std::string_view) { return std::optional<std::string>(); };
    gui::Root standalone(std::move(config));
    EXPECT_THROW(standalone.init(), std::bad_weak_ptr);
    EXPECT_EQ(standalone.getPhysicalWindow(), nullptr);
}

TEST_F(RootTest, MotionIsCoalescedToSixPerTick) {
    auto w = add(*root);
    std::vector<Vec2f> seen;
    w->onEventStep = [&](TestWidget&, Event& e) {
        if (e.kind == EventKind::MouseMove) seen.push_back(root->getMousePos());
        return false;
    };
    tick();
    for (int i = 1; i <= 8; ++i) send(Event::pointer(EventKind::MouseMove, i, i));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(root->getMousePos(), (Vec2f{6, 6}));
    tick();
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.back(), (Vec2f{8, 8}));  // the seventh position is lost
    // The replayed motion counts towards the new tick: five more pass.
    for (int i = 0; i < 6; ++i) send(Event::pointer(EventKind::MouseMove, 1, 1));
    EXPECT_EQ(seen.size(), 12u);
}

TEST_F(RootTest, MousePositionInUnits) {
    root->setScale(2.0f);
    root->setPointerFactor(1.5f);
    send(Event::pointer(EventKind::MouseDown, 100, 50, 1));
    EXPECT_EQ(root->getMousePos(), (Vec2f{75, 37.5f}));
    send(Event::keyPress(5));
    Event wheel = Event::of(EventKind::MouseWheel);
    send(wheel);
    EXPECT_EQ(root->getMousePos(), (Vec2f{75, 37.5f}));
    Event e = Event::pointer(EventKind::MouseMove, 100, 50);
    root->updateMousePosition(e, 2.0f, 1.0f);
    EXPECT_EQ(root->getMousePos(), (Vec2f{50, 25}));
}

TEST_F(RootTest, SetScaleLaysOutAndRedrawsEverything) {
    auto a = add(*root);
    auto b = add(*a);
    frame();
    const int layoutsBefore = b->layoutCount;
    const int invalidatesBefore = b->invalidateCount;
    root->setScale(1.25f);
    EXPECT_EQ(b->layoutCount, layoutsBefore + 1);
    EXPECT_EQ(b->invalidateCount, invalidatesBefore + 1);
    EXPECT_TRUE(mainWindow().needsRedraw());
}

TEST_F(RootTest, FocusAndActiveWindow) {
    std::vector<Widget*> changes;
    SignalConnection<Widget*> connection;
    root->onFocusChanged->connect(connection, [&](Widget* w) { changes.push_back(w); });
    auto edit = gui::makeChild<TestWidget>(*root, WidgetType::EditBox);
    auto other = add(*root);
    EXPECT_FALSE(root->isEditBoxFocused());
    edit->focus();
    edit->focus();
    EXPECT_TRUE(root->isEditBoxFocused());
    other->focus();
    EXPECT_FALSE(root->isEditBoxFocused());
    EXPECT_EQ(changes, (std::vector<Widget*>{edit.get(), other.get()}));

    root->setActiveWindow(edit.get());
    EXPECT_EQ(root->getActiveWindow(), edit.get());
    EXPECT_EQ(root->children.back(), edit);  // brought to the front
}

TEST_F(RootTest, FocusedWindowIsTheOneWithInputFocus) {
    EXPECT_EQ(root->getFocusedWindow(), &mainWindow());
    gui_test::FakeNativeWindow native;
    auto second = std::make_shared<gui::PhysicalWindow>(root, &native);
    second->init();
    root->addChild(second);
    native.focused = true;
    EXPECT_EQ(root->getFocusedWindow(), second.get());
    window.focused = true;
    EXPECT_EQ(root->getFocusedWindow(), &mainWindow());
    second->removeFromParent();
    second.reset();
    EXPECT_EQ(root->physicalWindowCount(), 1u);
}

TEST_F(RootTest, FontsByName) {
    uniqptr<FontLibrary> library = FontLibrary::create();
    Font regular, thick, regularAgain;
    regular.init(*library, "fonts/a.ttf.gz", true, false, "regular");
    thick.init(*library, "fonts/b.ttf.gz", true, false, "thick");
    regularAgain.init(*library, "fonts/c.ttf.gz", true, false, "regular");
    EXPECT_EQ(root->defaultFont(), nullptr);
    EXPECT_THROW(root->findFont("regular"), std::runtime_error);

    Font* table[] = {&regular, &thick, &regularAgain, nullptr};
    root->setFonts(table);
    EXPECT_EQ(root->defaultFont(), &regular);
    EXPECT_EQ(root->findFont("regular"), &regular);  // the first of equal names
    EXPECT_EQ(root->findFont("thick"), &thick);
    EXPECT_EQ(root->findFontOrNull("bold"), nullptr);
    try {
        root->findFont("bold");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Requested font \"bold\" not found");
    }
}

TEST_F(RootTest, FoldedGroupsKeepInsertionOrderWithoutDuplicates) {
    root->addFoldedGroup("video");
    root->addFoldedGroup("video");
    root->addFoldedGroup("audio");
    EXPECT_TRUE(root->isGroupFolded("video"));
    root->removeFoldedGroup("video");
    EXPECT_FALSE(root->isGroupFolded("video"));
    EXPECT_TRUE(root->isGroupFolded("audio"));
    EXPECT_FALSE(root->isGroupFolded("audi"));
    root->clearFoldedGroups();
    EXPECT_FALSE(root->isGroupFolded("audio"));
}

TEST_F(RootTest, TickOrder) {
    std::vector<std::string> order;
    auto w = add(*root);
    mainWindow().addTimer(w.get(), gui::Easing::Linear, 0, [&](float) { order.push_back("timer"); }, 1, false);
    root->frameQueue()->post([&] {
        order.push_back("frame queue");
        // Posted while the frame queue runs: waits for the next tick.
        root->frameQueue()->post([&] { order.push_back("late"); });
    });
    mainWindow().eventQueue()->post([&] { order.push_back("window queue"); });
    SignalConnection<> connection;
    root->onFrame->connect(connection, [&] { order.push_back("frame signal"); });
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"frame queue", "timer", "window queue", "frame signal"}));
    EXPECT_EQ(root->frameCounter(), 1u);
    tick();
    EXPECT_EQ(order.back(), "frame signal");
    EXPECT_EQ(order[4], "late");
}

TEST_F(RootTest, CachesArePurgedEvery7200Ticks) {
    int purges = 0;
    root->addCachePurger([&] { ++purges; });
    tick(7199);
    EXPECT_EQ(purges, 0);
    tick();
    EXPECT_EQ(purges, 1);
}

TEST_F(RootTest, LanguageChangeRetranslatesAndRedraws) {
    struct Translated : TestWidget {
        using TestWidget::TestWidget;
        void onLanguageChanged() override {
            ++translations;
            TestWidget::onLanguageChanged();
        }
        int translations = 0;
    };
    Localisation localisation;
    gui::RootConfig config;
    config.localisation = &localisation;
    config.clipboard = std::make_unique<gui_test::MemoryClipboard>();
    config.readResource = [](std::string_view) { return std::optional<std::string>(); };
    auto localRoot = std::make_shared<gui::Root>(std::move(config));
    localRoot->init();
    auto label = gui::makeChild<Translated>(*localRoot);
    gui::Painter painter;
    localRoot->getPhysicalWindow()->render(painter, nullptr);
    ASSERT_FALSE(localRoot->getPhysicalWindow()->needsRedraw());

    localisation.languageChanged.emit();
    EXPECT_EQ(label->translations, 1);
    EXPECT_TRUE(localRoot->getPhysicalWindow()->needsRedraw());
    label.reset();
    localRoot.reset();
    localisation.languageChanged.emit();  // the root unsubscribed when it died
}

class RecordingBackend : public gui::DrawBackend {
public:
    void fillRect(Vec4f color, Vec2f position, Vec2f size) override { calls.push_back({"rect", color, position, size}); }
    void fillRoundedRect(Vec4f color, Vec2f position, Vec2f size, float) override {
        calls.push_back({"rounded", color, position, size});
    }
    void blurBackground(Vec2f position, Vec2f size, float, const gui::Widget&) override {
        calls.push_back({"blur", {}, position, size});
    }
    void outlineRect(Vec4f color, Vec2f position, Vec2f size, float, bool additive) override {
        calls.push_back({additive ? "outline+" : "outline", color, position, size});
    }
    struct Call {
        std::string what;
        Vec4f color;
        Vec2f position;
        Vec2f size;
    };
    std::vector<Call> calls;
};

TEST_F(RootTest, BackgroundRectangles) {
    RecordingBackend backend;
    root->setDrawBackend(&backend);
    auto w = add(*root, {10, 10}, {100, 20});
    w->setBackgroundPadding({8, 8, 0, 0});
    frame();
    EXPECT_TRUE(backend.calls.empty());  // alpha 0: nothing, not even a blur
    w->setTranslucent(true);
    w->setBackgroundColor({0.2f, 0.3f, 0.4f, 0.9f});
    frame();
    ASSERT_EQ(backend.calls.size(), 2u);
    EXPECT_EQ(backend.calls[0].what, "blur");
    EXPECT_EQ(backend.calls[0].position, (Vec2f{5, 13}));
    EXPECT_EQ(backend.calls[0].size, (Vec2f{110, 14}));
    EXPECT_EQ(backend.calls[1].what, "rounded");
    EXPECT_EQ(backend.calls[1].position, (Vec2f{2, 10}));
    EXPECT_EQ(backend.calls[1].size, (Vec2f{116, 20}));

    backend.calls.clear();
    root->setPowersave(true);  // no blur
    w->setBackgroundRadius(0);
    frame();
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].what, "rect");
    root->setDrawBackend(nullptr);
}

TEST_F(RootTest, LayoutDebugViewMarkerChangesEveryRedraw) {
    RecordingBackend backend;
    root->setDrawBackend(&backend);
    auto parent = add(*root, {10, 10}, {100, 100});
    auto child = add(*parent, {5, 5}, {20, 20});
    child->setMargin(2);
    root->setDebugMode(true);
    frame();
    auto markers = [&] {
        std::vector<Vec4f> colors;
        for (const auto& call : backend.calls) {
            if (call.what == "rect" && call.size == Vec2f{3, 3}) colors.push_back(call.color);
        }
        return colors;
    };
    // The root's main window and content draw: one marker for every widget that has children
    // and a parent (parent here), drawn before its children.
    std::vector<Vec4f> first = markers();
    ASSERT_FALSE(first.empty());
    bool foundOutline = false;
    for (const auto& call : backend.calls) {
        if (call.what == "outline+" && call.position == Vec2f{10, 10} && call.size == Vec2f{100, 100})
            foundOutline = true;
    }
    EXPECT_TRUE(foundOutline);
    backend.calls.clear();
    frame();
    std::vector<Vec4f> second = markers();
    ASSERT_FALSE(second.empty());
    EXPECT_FALSE(first[0] == second[0]);
    root->setDrawBackend(nullptr);
}

TEST_F(RootTest, DebugDump) {
    auto w = add(*root, {1, 2}, {30, 40});
    w->setWidthFromParent(-5);
    w->marginLeft = 1.5f;
    frame();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    gui::Widget::dumpTree(*w, 2, out);
    w->setVisible(false);
    gui::Widget::dumpTree(*w, 0, out);
    std::rewind(out);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_NE(text.find("\x1b[90m| | [0x"), std::string::npos);
    EXPECT_NE(text.find("\x1b[0;1;33mempty\x1b[m ("), std::string::npos);
    EXPECT_NE(text.find("\x1b[1mmargins\x1b[m=1.5,0 0,0"), std::string::npos);
    EXPECT_NE(text.find("\x1b[1mwidth_parent\x1b[m=-5"), std::string::npos);
    EXPECT_NE(text.find("\x1b[0;1;9;30mempty\x1b[m (invisible)\n"), std::string::npos);
}

TEST_F(RootTest, DebugTextIsEscaped) {
    struct Labelled : TestWidget {
        using TestWidget::TestWidget;
        std::optional<std::string> debugText() const override { return std::string("a\n\t\\\x01\x7f\xff\xc3\xa9"); }
    };
    auto w = gui::makeChild<Labelled>(*root);
    std::FILE* out = std::tmpfile();
    gui::Widget::dumpTree(*w, 0, out);
    std::rewind(out);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_NE(text.find("\x1b[34m\"a\\n\\t\\\\\\x01\\x7f\\xff\xc3\xa9\"\x1b[m"), std::string::npos) << text;
}

TEST_F(RootTest, DumpWidgetUnderMouseDescendsToTheTopmostHit) {
    auto panel = add(*root, {0, 0}, {200, 200});
    auto below = add(*panel, {10, 10}, {50, 50});
    auto above = gui::makeChild<TestWidget>(*panel, WidgetType::Button);
    above->setRect({20, 20}, {50, 50});
    frame();
    send(Event::pointer(EventKind::MouseMove, 30, 30));
    std::FILE* out = std::tmpfile();
    root->dumpWidgetUnderMouse(out);
    std::rewind(out);
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_NE(text.find("button"), std::string::npos);
}

}  // namespace
