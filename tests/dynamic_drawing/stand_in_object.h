#pragma once
// A drawing object of no real kind whose place in the draw lists the test chooses: world or
// screen, its draw layer; it records the passes that called it.

#include <string>
#include <vector>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/objects/object.h"

namespace dd_test {

class StandInObject final : public dynamic_drawing::Object {
public:
    StandInObject(dynamic_drawing::DrawingDocument& document, bool world, i32 layer, std::string name,
                  std::vector<std::string>* calls)
        : Object(document), layer_(layer), name_(std::move(name)), calls_(calls) {
        capabilities_.world_position = world;
        capabilities_.screen_position = !world;
        capabilities_.screen_space = !world;
        capabilities_.showup = world;
    }
    dynamic_drawing::ObjectKind kind() const override { return dynamic_drawing::ObjectKind::ring; }
    const dynamic_drawing::ObjectCapabilities& capabilities() const override { return capabilities_; }
    i32 renderLayer() const override { return layer_; }
    void drawShadow(dynamic_drawing::RenderContext& context) override {
        record(context.shadowPass ? "shadow" : "shadow outside its pass");
    }
    void drawPrePass(dynamic_drawing::RenderContext&) override { record("offscreen"); }
    void drawWorld(dynamic_drawing::RenderContext&) override { record("world"); }
    void drawScreen(dynamic_drawing::RenderContext&) override { record("screen"); }
    void drawFrameEffect(dynamic_drawing::RenderContext&) override { record("video"); }
    void drawEditHandles(dynamic_drawing::RenderContext&) override { record("handles"); }

    std::vector<dynamic_drawing::Player*> followedPlayers() const override {
        return followed.empty() ? Object::followedPlayers() : followed;
    }

    const std::string& name() const { return name_; }
    std::vector<dynamic_drawing::Player*> followed;

private:
    void record(const char* pass) {
        if (calls_) calls_->push_back(name_ + ":" + pass);
    }
    dynamic_drawing::ObjectCapabilities capabilities_;
    i32 layer_;
    std::string name_;
    std::vector<std::string>* calls_;
};

// Appends a stand-in to the document (in the place of a ring the document made).
inline Shared<StandInObject> addStandIn(dynamic_drawing::DrawingDocument& document, bool world, i32 layer,
                                        std::string name, std::vector<std::string>* calls = nullptr) {
    document.addRing(false);
    auto standIn = std::make_shared<StandInObject>(document, world, layer, std::move(name), calls);
    document.objectRef(document.objectCount() - 1) = standIn;
    return standIn;
}

}  // namespace dd_test
