#pragma once
// Helpers of the drawing library's tests: the library's tables registered once, JSON in and out.

#include <string>

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/registration.h"
#include "util/json/json.h"
#include "workspace/media/media.h"

namespace dd_test {

inline void registerOnce() {
    static const bool registered = [] {
        dynamic_drawing::registerLibrary();
        return true;
    }();
    (void)registered;
}

inline ojson::ValuePtr parse(const std::string& text) {
    ojson::ValuePtr value = ojson::parse(text);
    EXPECT_TRUE(value && value->asObject()) << text;
    return value;
}

// The document's "scene" object as compact JSON text (keys in byte order).
inline std::string saved(const dynamic_drawing::DrawingDocument& document) {
    ojson::Object scene;
    document.save(scene, media::FillJSONParams{});
    return scene.write();
}

inline void load(dynamic_drawing::DrawingDocument& document, const std::string& sceneText) {
    ojson::ValuePtr scene = parse(sceneText);
    EXPECT_TRUE(document.load(*scene->asObject()));
}

// A document of no workspace, with the library's kinds registered.
struct DocumentFixture : ::testing::Test {
    DocumentFixture() { registerOnce(); }
    dynamic_drawing::DrawingDocument document{nullptr, MediaID{7}};
};

}  // namespace dd_test
