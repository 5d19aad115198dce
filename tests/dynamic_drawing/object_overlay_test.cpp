// Object labels: their JSON with and without the defaults flag, the flags' signals, and new labels
// starting from the label defaults stored in the workspace.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/objects/object.h"
#include "dynamic_drawing/objects/object_overlay.h"
#include "util/co/watcher.h"
#include "workspace/workspace_test_support.h"

namespace {

using dynamic_drawing::NameStyle;
using dynamic_drawing::ObjectOverlay;
using ObjectLabels = dd_test::DocumentFixture;

std::string savedOverlay(dynamic_drawing::Object& object) {
    ojson::Object out;
    object.save(out, {});
    const ojson::Value* overlay = out.find("overlay");
    return overlay ? overlay->write() : std::string();
}

TEST_F(ObjectLabels, OnlyEnabledElementsAreWritten) {
    Shared<dynamic_drawing::Object> ring = document.addRing(true);
    EXPECT_EQ(savedOverlay(*ring), "");

    ObjectOverlay& overlay = ring->overlay();
    overlay.image = std::make_unique<dynamic_drawing::OverlayImage>();
    overlay.image->image.absolutePath = "/pictures/star.png";
    overlay.imageEnabled.set(true);
    overlay.text = std::make_unique<dynamic_drawing::OverlayText>();  // present, switched off
    EXPECT_EQ(savedOverlay(*ring), R"({"image":{"color":"1 1 1","path_absolute":"L3BpY3R1cmVzL3N0YXIucG5n",)"
                                   R"("size":0.029999999329447746}})");
}

TEST_F(ObjectLabels, ReadingAnEmptyTextGivesTheDefaultTagOnce) {
    Shared<dynamic_drawing::Object> ring = document.addRing(true);
    ObjectOverlay& overlay = ring->overlay();
    int switched = 0;
    WatcherMaster watchers;
    overlay.textEnabled.changed.subscribe(watchers, [&switched](const bool&) { ++switched; });
    for (int i = 0; i < 2; ++i) ring->load(*dd_test::parse(R"({"overlay":{"text":{}}})")->asObject(), {});
    EXPECT_EQ(switched, 1);
    ASSERT_TRUE(overlay.text);
    EXPECT_EQ(overlay.text->text.value, "Text");
    EXPECT_EQ(overlay.text->color.value, Vec3f(1, 1, 1));
    EXPECT_FLOAT_EQ(overlay.text->size.value, 0.03f);
    EXPECT_EQ(overlay.text->style, NameStyle::zem);
    EXPECT_FALSE(overlay.imageEnabled.value);

    ring->load(*dd_test::parse(R"({"overlay":{"text":{"text":"R29hbCE=","style":"basic","color":"1 0","size":0.05}}})")
                    ->asObject(),
               {});
    EXPECT_EQ(overlay.text->text.value, "Goal!");
    EXPECT_EQ(overlay.text->style, NameStyle::basic);
    EXPECT_EQ(overlay.text->color.value, Vec3f(1, 1, 1));
    EXPECT_NE(savedOverlay(*ring).find(R"("text":"R29hbCE=")"), std::string::npos);
}

class LabelDefaults : public ws_test::WorkspaceFixture {};

TEST_F(LabelDefaults, NewLabelsTakeTheLastSettingsButNeverTheText) {
    Shared<Workspace> ws = openWorkspace();
    dynamic_drawing::OverlayStateCache programCache;
    dynamic_drawing::OverlayDefaults defaults(programCache);
    defaults.loadText(*ws);
    EXPECT_FALSE(defaults.textHalf().loaded);  // no row yet

    dynamic_drawing::OverlayText edited;
    edited.text.set("Nine");
    edited.color.set(Vec3f(1, 0, 0));
    edited.size.set(0.05f);
    edited.style = NameStyle::rounded;
    defaults.updateDefaults(edited);
    EXPECT_EQ(defaults.textHalf().settings.find("text"), nullptr);
    EXPECT_TRUE(programCache.text.dirty);
    defaults.storeText(*ws);
    EXPECT_FALSE(defaults.textHalf().dirty);

    dynamic_drawing::OverlayStateCache nextProgramCache;
    dynamic_drawing::OverlayDefaults nextRun(nextProgramCache);
    nextRun.loadText(*ws);
    EXPECT_TRUE(nextRun.textHalf().loaded);
    uniqptr<dynamic_drawing::OverlayText> label = nextRun.newText();
    EXPECT_EQ(label->text.value, "Text");
    EXPECT_EQ(label->color.value, Vec3f(1, 0, 0));
    EXPECT_FLOAT_EQ(label->size.value, 0.05f);
    EXPECT_EQ(label->style, NameStyle::rounded);

    dynamic_drawing::OverlayImage icon;
    icon.image.absolutePath = "/pictures/star.png";
    icon.size.set(0.1f);
    nextRun.updateDefaults(icon);
    uniqptr<dynamic_drawing::OverlayImage> newIcon = nextRun.newImage();
    EXPECT_TRUE(newIcon->image.absolutePath.empty());
    EXPECT_FLOAT_EQ(newIcon->size.value, 0.1f);
}

}  // namespace
