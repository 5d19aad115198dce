#include "gui_render_fixture.h"

#include <cstring>

#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/widgets/offscreen.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/render/texture_cache.h"
#include "support/log_capture.h"

namespace guitest {

Rgba Pixels::at(int x, int y) const {
    const u8* p = data_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string Pixels::savePng(const std::string& name) const {
    ::Image image = image::allocate(width_, height_, Pixel::RGBA32);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.stride,
                    data_.data() + static_cast<std::size_t>(y) * width_ * 4, static_cast<std::size_t>(width_) * 4);
    }
    const std::string path = gltest::outputDirectory() + "/" + name;
    EXPECT_TRUE(image::saveSurfacePng(image, path)) << path;
    return path;
}

Pixels readFramebuffer(Framebuffer& framebuffer, bool topRowFirst) {
    uniqdata<u8> raw;
    const ::FramebufferReadback read = framebuffer.readPixels(raw, false);
    const int width = static_cast<int>(read.width);
    const int height = static_cast<int>(read.height);
    uniqdata<u8> rows = uniqdata<u8>::allocate(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int from = topRowFirst ? y : height - 1 - y;
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * width * 4,
                    raw.data() + static_cast<std::size_t>(from) * read.stride, static_cast<std::size_t>(width) * 4);
    }
    return Pixels(std::move(rows), width, height);
}

void DrawnWidget::draw(gui::Painter& painter) {
    ++drawCount;
    drawBackground(painter);
    if (onDraw) onDraw(*this, painter);
    drawChildren(painter);
}

void GuiRenderTest::SetUp() {
    RendererTest::SetUp();
    library = FontLibrary::create();
    regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
    thick.init(*library, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");

    native = std::make_unique<gui::SdlNativeWindow>(*window);
    gui::RootConfig config;
    config.window = native.get();
    config.textures = std::make_unique<TextureCache>(*renderer);
    configureRoot(config);
    root = std::make_shared<gui::Root>(std::move(config));
    root->init();
    Font* const fonts[] = {&regular, &thick, nullptr};
    root->setFonts(fonts);
    backend_ = std::make_unique<gui::RendererBackend>(*renderer, *root);
    root->setDrawBackend(backend_.get());
}

void GuiRenderTest::TearDown() {
    if (root) root->setDrawBackend(nullptr);
    root.reset();
    backend_.reset();
    regular.unload();
    thick.unload();
    library.reset();
    native.reset();
    RendererTest::TearDown();
}

Shared<gui::Offscreen> GuiRenderTest::makeOffscreen(Framebuffer& target, int width, int height) {
    auto offscreen = gui::makeChild<gui::Offscreen>(*root, &target);
    offscreen->setFixedWidth(static_cast<u32>(width));
    offscreen->setFixedHeight(static_cast<u32>(height));
    offscreen->setClearColor({0, 0, 0, 1});
    return offscreen;
}

void GuiRenderTest::parseWithoutWarnings(gui::XmlLayout& layout, const Shared<gui::Widget>& parent, std::string_view xml) {
    std::string log;
    {
        LogCapture capture;
        layout.parse(parent, xml);
        log = capture.take();
    }
    EXPECT_EQ(log.find("[WARN]"), std::string::npos) << log;
}

Pixels GuiRenderTest::renderOffscreen(gui::Widget& widget, Framebuffer& target) {
    auto& offscreen = dynamic_cast<gui::Offscreen&>(widget);
    offscreen.render();
    gui::Painter painter;
    offscreen.drawTo(painter);
    return readFramebuffer(target, true);
}

}  // namespace guitest
