#pragma once
// A headless widget toolkit for tests: a root with a fake OS window, a hand-driven clock, an
// in-memory clipboard and resources, and small concrete widgets.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gui/clipboard.h"
#include "gui/event.h"
#include "gui/native_window.h"
#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "util/co/event_queue.h"

namespace gui_test {

class FakeNativeWindow final : public gui::NativeWindow {
public:
    GenericVec::Vec2<i32> pixelSize() const override { return size; }
    float pixelDensity() const override { return density; }
    bool hasInputFocus() const override { return focused; }
    // Records the request; the cursor counts as shown while its token lives.
    Shared<void> holdCursor(u8 kind) override {
        auto token = std::make_shared<u8>(kind);
        cursor = token;
        return token;
    }

    void startTextInput(std::optional<GenericVec::Vec4<i32>> area) override {
        textInput = true;
        textInputArea = area;
    }
    void stopTextInput() override { textInput = false; }
    bool isFullscreen() const override { return fullscreen; }
    void setFullscreen(bool on) override {
        fullscreen = on;
        ++fullscreenSwitches;
    }

    GenericVec::Vec2<i32> size{800, 600};
    bool fullscreen = false;
    int fullscreenSwitches = 0;
    Weak<u8> cursor;
    std::optional<GenericVec::Vec4<i32>> textInputArea;
    bool textInput = false;
    float density = 1.0f;
    bool focused = false;
};

class MemoryClipboard final : public gui::Clipboard {
public:
    std::string getText() override { return text; }
    void setText(std::string_view value) override { text = value; }
    std::string text;
};

// A plain widget with optional layout and event hooks.
class TestWidget : public gui::Widget {
public:
    explicit TestWidget(const Shared<gui::Widget>& parent, gui::WidgetType type = gui::WidgetType::Empty)
        : Widget(parent), type_(type) {}

    gui::WidgetType getType() const override { return type_; }
    bool autoWidth() const override { return sizesItself; }
    bool autoHeight() const override { return sizesItself; }

    void updateLayout() override {
        ++layoutCount;
        if (layoutLog) layoutLog->push_back(this);
        if (onLayoutStep) onLayoutStep(*this);
        Widget::updateLayout();
    }

    bool onEvent(gui::Event& event) override {
        if (eventLog) eventLog->push_back(this);
        if (onEventStep && onEventStep(*this, event)) return true;
        return Widget::onEvent(event);
    }

    void onHidden() override {
        ++hiddenCount;
        Widget::onHidden();
    }

    void invalidate() override {
        ++invalidateCount;
        Widget::invalidate();
    }

    bool sizesItself = false;
    int layoutCount = 0;
    int hiddenCount = 0;
    int invalidateCount = 0;
    std::vector<gui::Widget*>* layoutLog = nullptr;
    std::vector<gui::Widget*>* eventLog = nullptr;
    std::function<void(TestWidget&)> onLayoutStep;
    std::function<bool(TestWidget&, gui::Event&)> onEventStep;

private:
    gui::WidgetType type_;
};

// A container whose children go to an inner content widget (like a window or a group box).
class ContainerWidget : public gui::Widget {
public:
    explicit ContainerWidget(const Shared<gui::Widget>& parent) : Widget(parent) {}
    gui::WidgetType getType() const override { return gui::WidgetType::GroupBox; }
    void init() override {
        content = std::make_shared<TestWidget>(shared_from_this());
        addChildDirect(content);
    }
    gui::Widget* getContent() override { return content.get(); }
    Shared<TestWidget> content;
};

// Headless root with its services; `root` is initialised (main physical window, theme).
class RootFixture : public ::testing::Test {
protected:
    void SetUp() override { makeRoot(); }

    void makeRoot() {
        gui::RootConfig config;
        config.window = &window;
        config.clockUs = [this] { return nowUs; };
        auto memory = std::make_unique<MemoryClipboard>();
        clipboard = memory.get();
        config.clipboard = std::move(memory);
        config.readResource = [this](std::string_view path) -> std::optional<std::string> {
            if (auto it = resources.find(std::string(path)); it != resources.end()) return it->second;
            return std::nullopt;
        };
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
    }

    gui::PhysicalWindow& mainWindow() { return *root->getPhysicalWindow(); }

    // A widget of the main window (a child of the root).
    Shared<TestWidget> add(gui::Widget& parent, Vec2f position = {}, Vec2f size = {}) {
        auto w = gui::makeChild<TestWidget>(parent);
        w->setRect(position, size);
        return w;
    }

    // Lays out, then draws the tree headless so that every widget has its cachedPosition.
    void frame() {
        gui::Painter painter;
        mainWindow().render(painter, nullptr);
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) root->tick();
    }

    bool send(gui::Event event) { return root->onEvent(event); }

    // A pointer motion in a tick of its own (only six motions are dispatched per tick).
    bool moveTo(i32 x, i32 y) {
        root->tick();
        return send(gui::Event::pointer(gui::EventKind::MouseMove, x, y));
    }

    FakeNativeWindow window;
    MemoryClipboard* clipboard = nullptr;
    std::map<std::string, std::string> resources;
    u64 nowUs = 0;
    Shared<gui::Root> root;
};

}  // namespace gui_test
