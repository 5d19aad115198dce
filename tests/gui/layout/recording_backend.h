#pragma once
// A drawing backend that records what the widgets ask it to paint.

#include <string>
#include <vector>

#include "gui/draw_backend.h"

namespace gui_test {

class RecordingBackend final : public gui::DrawBackend {
public:
    struct Call {
        std::string kind;
        Vec4f color;
        Vec2f position;
        Vec2f size;
    };

    void fillRect(Vec4f color, Vec2f position, Vec2f size) override { calls.push_back({"fill", color, position, size}); }
    void fillRoundedRect(Vec4f color, Vec2f position, Vec2f size, float) override {
        calls.push_back({"rounded", color, position, size});
    }
    void blurBackground(Vec2f position, Vec2f size, float, const gui::Widget&) override {
        calls.push_back({"blur", {}, position, size});
    }
    void outlineRect(Vec4f color, Vec2f position, Vec2f size, float, bool) override {
        calls.push_back({"outline", color, position, size});
    }

    std::vector<Call> calls;
};

}  // namespace gui_test
