#pragma once
// What the toolkit's rendering tests share: a root on the test window with the program's theme and
// fonts (from the built archive), a texture cache and the renderer backend; offscreen rendering of
// a widget tree into an RGBA image read back top row first, probes of its pixels and writing it
// as a PNG.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "gl_test_support.h"
#include "gui/physical_window.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/sdl_native_window.h"
#include "gui/widget.h"
#include "util/render/framebuffer.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "util/uniqdata.h"

namespace gui {
class Offscreen;
class XmlLayout;
}  // namespace gui

namespace guitest {

using gltest::Rgba;

// Pixels read back from a framebuffer whose first row is the content's top row.
class Pixels {
public:
    Pixels() = default;
    Pixels(uniqdata<u8> data, int width, int height) : data_(std::move(data)), width_(width), height_(height) {}

    Rgba at(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes under the test output directory; returns the path.
    std::string savePng(const std::string& name) const;

private:
    uniqdata<u8> data_;
    int width_ = 0;
    int height_ = 0;
};

// Reads an RGBA framebuffer; `topRowFirst` for targets drawn flipped (offscreen renders).
Pixels readFramebuffer(Framebuffer& framebuffer, bool topRowFirst);

// A plain widget with a draw hook (after the background, before the children).
class DrawnWidget : public gui::Widget {
public:
    explicit DrawnWidget(const Shared<gui::Widget>& parent) : Widget(parent) {}
    gui::WidgetType getType() const override { return gui::WidgetType::Custom; }
    void draw(gui::Painter& painter) override;

    std::function<void(DrawnWidget&, gui::Painter&)> onDraw;
    int drawCount = 0;
};

class GuiRenderTest : public gltest::RendererTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called before the root is made, for tests that give it more (a language, say).
    virtual void configureRoot(gui::RootConfig&) {}

    // Lays the offscreen content out and draws it into `target` at the scale.
    Pixels renderOffscreen(gui::Widget& offscreen, Framebuffer& target);
    // An offscreen child of the root, width × height on black, drawing into `target`.
    Shared<gui::Offscreen> makeOffscreen(Framebuffer& target, int width, int height);
    // Parses `xml` into `parent`; a warning from the layout loader fails the test.
    void parseWithoutWarnings(gui::XmlLayout& layout, const Shared<gui::Widget>& parent, std::string_view xml);

    gui::RendererBackend& backend() { return *backend_; }

    uniqptr<gui::SdlNativeWindow> native;
    uniqptr<FontLibrary> library;
    Font regular;
    Font thick;
    Shared<gui::Root> root;
    uniqptr<gui::RendererBackend> backend_;
};

}  // namespace guitest
