#include "app/services/news_window.h"

#include "gui/widgets/window.h"

namespace news {

namespace {

// The window keeps its width; only its height follows the user.
constexpr float kWidth = 816.0f;
constexpr float kHeight = 600.0f;
constexpr float kMinHeight = 500.0f;

}  // namespace

NewsWindow::~NewsWindow() {
    window_.close();
    manager_.reset();
}

Shared<gui::Window> NewsWindow::window() const { return std::dynamic_pointer_cast<gui::Window>(window_.lock()); }

void openWindowOn(gui::Widget& top, NewsSource source, uniqptr<NewsWindow>& holder) {
    holder.reset();
    holder = std::make_unique<NewsWindow>();

    gui::WindowParams params;
    params.title = "NEWS";
    params.titleBar = true;
    params.resizable = true;
    params.size = Vec2f{kWidth, kHeight};
    params.minWidth = kWidth;
    params.minHeight = kMinHeight;
    params.maxWidth = kWidth;
    Shared<gui::Window> window = gui::makeChild<gui::Window>(top, params);
    holder->window_ = window;

    try {
        holder->manager_ = std::make_unique<NewsManager>(*window->getContent(), std::move(source));
    } catch (...) {
        holder.reset();
        throw;
    }

    NewsWindow* opened = holder.get();
    window->setOnClose([&holder, opened](bool explicitClose) {
        // Only the close button closes: Escape and presses outside leave the news in view. A
        // newer window in the holder is not this one's to close.
        if (explicitClose && holder.get() == opened) holder.reset();
    });
}

}  // namespace news
