#pragma once
// The base of windows that show model thumbnails and a turning live preview (the model catalogue
// window): the window, its cards flow, the thumbnail background, and the live preview's model,
// box, pending file, framebuffer and image.

#include <string>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/render/framebuffer.h"
#include "util/types.h"
#include "visual/model_preview.h"

namespace gui {
class Flow;
class Image;
class Widget;
}  // namespace gui

namespace visual {

class ModelPreviewWindow {
public:
    ModelPreviewWindow(gui::Widget& parent, Renderer& renderer, Func<u32()> clock);
    virtual ~ModelPreviewWindow();

    // The window was closed without a choice.
    virtual void notifyClosed() = 0;

    // Loads the pending file, then renders one live preview frame into the framebuffer shown by
    // the preview image. The file is loaded into a fresh model that replaces the live one only
    // when it loads: a failing file raises (once; the pending file is cleared first) and the last
    // model keeps turning.
    void updateLivePreview(const dynamic_drawing::PbrProgram& program, dynamic_drawing::Shaders& shaders,
                           AssetManager& assets);

    // The window's parent (the GUI root in the program).
    gui::Widget& root;
    WatcherMaster watchers;
    gui::WidgetHandle window;
    gui::Flow* cards = nullptr;
    Shared<Texture> background;
    u32 createdAt = 0;
    ModelInstance livePreview;
    BoundingBox liveBounds;
    std::string pendingFile;
    Framebuffer liveFramebuffer;
    gui::Image* liveImage = nullptr;
    Func<u32()> clock;
};

}  // namespace visual
