#pragma once
// The model catalogue window's implementation, for the selector and its tests.

#include <deque>

#include "visual/model_preview_window.h"
#include "visual/model_selector.h"

namespace gui {
class Button;
}

namespace visual {

class ModelSelector::P : public ModelPreviewWindow {
public:
    P(gui::Widget& parent, AssetManager& assets, dynamic_drawing::Shaders& shaders, OnSelect onSelect,
      Func<u32()> clock);
    ~P() override;

    void buildWindow();
    // The live preview, then the thumbnail of the first queued entry.
    void onFrame();
    void renderNextThumbnail();
    void addCard(std::unique_ptr<Framebuffer> thumbnail, const ModelEntry& entry);
    void notifyClosed() override;

    std::size_t cardCount() const { return cardButtons.size(); }

    std::deque<ModelEntry> queue;
    OnSelect onSelect;
    dynamic_drawing::Shaders& shaders;
    AssetManager& assets;
    std::vector<gui::Button*> cardButtons;
    bool closed = false;
};

}  // namespace visual
