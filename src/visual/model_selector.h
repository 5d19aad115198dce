#pragma once
// The model catalogue window: one card per model with its rendered thumbnail and name, added one
// per frame with a short fade-in, and a large live preview where the model under the pointer
// turns slowly. A click hands the card's entry (its bounding box measured while the thumbnail was
// rendered) to the selection callback; closing the window calls it once with nothing. The owner
// keeps the selector; destroying it closes the window. GUI thread only.

#include <memory>
#include <string>

#include "util/types.h"
#include "visual/model.h"

namespace gui {
class Widget;
}
namespace dynamic_drawing {
class Shaders;
}

namespace visual {

class AssetManager;

struct ModelEntry {
    std::string name;
    std::string file;
    bool external = false;
    BoundingBox bounds;
};

// The catalogue's entries: "models/various/{}/model.glb" for each name of models/various/list.json.
std::vector<ModelEntry> catalogueModelEntries();

class ModelSelector {
public:
    using OnSelect = Func<void(const ModelEntry*)>;

    // Opens the window as a child of `parent` (the GUI root in the program; its root's frame
    // signal drives the updates). The entries are copied. The clock gives the program time in
    // milliseconds (the live preview turns by it); empty: the program's tick clock.
    ModelSelector(gui::Widget& parent, AssetManager& assets, dynamic_drawing::Shaders& shaders,
                  const ModelEntry* entries, std::size_t count, OnSelect onSelect, Func<u32()> clock = {});
    ~ModelSelector();
    ModelSelector(const ModelSelector&) = delete;
    ModelSelector& operator=(const ModelSelector&) = delete;

    class P;
    // For tests and pictures: the implementation (cards added, live framebuffer, window).
    P& impl() { return *p_; }

private:
    std::unique_ptr<P> p_;
};

}  // namespace visual
