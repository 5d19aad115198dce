#include "visual/model_selector.h"

#include <stdexcept>

#include "gui/easing.h"
#include "gui/layout/xml_layout.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/log.h"
#include "util/render/texture.h"
#include "util/signal.h"
#include "visual/asset_manager.h"
#include "visual/catalogues.h"
#include "visual/drawing_shaders.h"
#include "visual/model_selector_impl.h"

namespace visual {

namespace {

constexpr std::string_view SelectorLayout = "layouts/visual/model_selector.xml";
constexpr float CardSide = 200;

// A timed callback of the widget's window: `frames` at 60 per second with the easing.
void animate(gui::Widget& widget, gui::Easing easing, u32 frames, Func<void(float)> callable) {
    gui::PhysicalWindow* physical = widget.getPhysicalWindow();
    if (!physical) {
        callable(1.0f);
        return;
    }
    physical->addTimer(&widget, easing, frames, std::move(callable), physical->nextTimerKey(&widget), false);
}

}  // namespace

std::vector<ModelEntry> catalogueModelEntries() {
    std::vector<ModelEntry> entries;
    for (const VariousModelEntry& model : variousModels())
        entries.push_back({model.name, variousModelPath(model.name).path, false, {}});
    return entries;
}

ModelSelector::P::P(gui::Widget& parent, AssetManager& assetManager, dynamic_drawing::Shaders& shaderSet,
                    OnSelect select, Func<u32()> clockFn)
    : ModelPreviewWindow(parent, shaderSet.renderer, std::move(clockFn)),
      onSelect(std::move(select)),
      shaders(shaderSet),
      assets(assetManager) {}

ModelSelector::P::~P() {
    // Nothing of the window may call back into the parts of this record that go first.
    watchers.cancelAll();
    if (liveImage) liveImage->setFramebuffer(nullptr);
    liveImage = nullptr;
    window.close();
}

void ModelSelector::P::buildWindow() {
    gui::WindowParams params;
    params.titleBar = true;
    params.title = "MODEL_CATALOG";
    params.size = Vec2f{1172, 560};
    Shared<gui::Window> made = gui::makeChild<gui::Window>(root, params);
    window = made;
    gui::Widget& content = *made->getContent();
    gui::XmlLayout layout = gui::loadLayout(content, SelectorLayout);
    cards = layout.get<gui::Flow>("flow_list").get();

    Shared<gui::Flow> corner = gui::makeChild<gui::Flow>(content);
    corner->setAlignHoriz(gui::AlignHoriz::Right);
    corner->setAlignVert(gui::AlignVert::Bottom);
    corner->setMarginRight(16);
    corner->setMarginBottom(16);
    Shared<gui::Image> image = gui::makeChild<gui::Image>(*corner);
    image->setDimensions({256, 256});
    liveImage = image.get();

    made->setOnClose([this](bool) { notifyClosed(); });
}

void ModelSelector::P::notifyClosed() {
    // Reported once: the window goes with the first close, whatever the owner does.
    if (closed) return;
    closed = true;
    window.close();
    liveImage = nullptr;
    cards = nullptr;
    cardButtons.clear();
    if (onSelect) onSelect(nullptr);
}

void ModelSelector::P::onFrame() {
    if (closed) return;
    try {
        updateLivePreview(shaders.pbr3d(), shaders, assets);
    } catch (const std::exception& error) {
        // The hovered model does not load: logged once and skipped; the last model keeps turning.
        log::write(log::Error, "Failed to load model: {}", error.what());
    }
    if (!queue.empty()) {
        renderNextThumbnail();
        queue.pop_front();
    }
}

void ModelSelector::P::renderNextThumbnail() {
    ModelEntry& entry = queue.front();
    BoundingBox bounds;
    ModelInstance instance;
    try {
        instance.load(entry.file, assets, &bounds);
    } catch (...) {
        return;  // no card, no message (the loader logs what it logs)
    }
    const PreviewCamera camera = preparePreviewPass(bounds, assets, shaders);
    std::unique_ptr<Framebuffer> thumbnail = renderModelThumbnail(
        shaders.renderer, *root.root->textureCache(), background, instance, bounds, shaders.pbr3d(), camera.extent);
    entry.bounds = bounds;
    addCard(std::move(thumbnail), entry);
}

void ModelSelector::P::addCard(std::unique_ptr<Framebuffer> thumbnail, const ModelEntry& entry) {
    if (!cards) return;
    Shared<Texture> texture = thumbnail->toTexture();
    thumbnail.reset();

    Shared<gui::Button> button = gui::makeChild<gui::Button>(*cards);
    button->setBackgroundColor({1, 1, 1, 0});
    button->setDimensions({CardSide, CardSide});
    button->setBorderRadius(10);
    Shared<gui::Image> image = gui::makeChild<gui::Image>(*button);
    image->setDimensions({CardSide, CardSide});
    image->setTexture(texture);
    image->setScale(0.92f);
    image->setRoundRadius(8);
    image->setColor({1, 1, 1, 0});

    gui::Button* card = button.get();
    gui::Image* picture = image.get();
    const std::string file = entry.file;
    button->setOnHoverEnter(watchers, [this, card, picture, file] {
        // Loaded by the next frame; the current model turns until the new one has loaded.
        pendingFile = file;
        card->setBorderColor({0, 0, 0, 1});
        card->setBorderEnabled(true);
        animate(*card, gui::Easing::OutQuad, 10, [card, picture](float t) {
            picture->setScale(0.92f + 0.05f * t);
            card->setBackgroundColor({1, 1, 1, t});
        });
    });
    button->setOnHoverLeave(watchers, [card, picture] {
        card->setBorderEnabled(false);
        animate(*card, gui::Easing::OutBack, 25, [card, picture](float t) {
            picture->setScale(0.97f - 0.05f * t);
            card->setBackgroundColor({1, 1, 1, 1 - t});
        });
    });
    animate(*picture, gui::Easing::Linear, 10, [picture](float t) { picture->setColor({1, 1, 1, t}); });

    Shared<gui::Rectangle> label = gui::makeChild<gui::Rectangle>(*button);
    label->setColor({0, 0, 0, 0.5f});
    label->setTranslucent(false);
    label->setBorderRadius(8);
    label->setRect({12, 164}, {176, 24});
    Shared<gui::Text> name = gui::makeChild<gui::Text>(*label);
    name->setPosition({88, 12});
    name->setAlign(gui::AlignHoriz::Center, gui::AlignVert::Center);
    name->setText(entry.name);
    name->setFont("thick");
    if (gui::Root* r = root.root.get()) name->setShadow(true, r->getColor("text_shadow"), 1.0f);

    button->setOnClick(watchers, [this, chosen = entry] {
        if (onSelect) onSelect(&chosen);
    });
    cardButtons.push_back(card);
}

ModelSelector::ModelSelector(gui::Widget& parent, AssetManager& assets, dynamic_drawing::Shaders& shaders,
                             const ModelEntry* entries, std::size_t count, OnSelect onSelect, Func<u32()> clock)
    : p_(std::make_unique<P>(parent, assets, shaders, std::move(onSelect), std::move(clock))) {
    p_->buildWindow();
    for (std::size_t i = 0; i < count; ++i) p_->queue.push_back(entries[i]);
    if (gui::Root* root = parent.root.get())
        if (root->onFrame) root->onFrame->subscribe(p_->watchers, [p = p_.get()] { p->onFrame(); });
}

ModelSelector::~ModelSelector() = default;

}  // namespace visual
