// The media strip's settings: nothing without media, the sound layout with fades and no picture
// controls for a sound file, and a video's blending and speed written into the strip.

#include <fstream>
#include <iterator>

#include "assembling/strip/strip_media.h"
#include "assembling/strip/strip_media_panel.h"
#include "assembling_test_support.h"
#include "gui/components/animated_slider.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "workspace/media/file.h"

namespace {

using assembling::StripMedia;

class MediaPanelOwner final : public assembling::StripPanelOwner {
public:
    void markChanged() override { ++changes; }
    int changes = 0;
};

class MediaStripPanel : public assembling_test::MontageFixture {
protected:
    void SetUp() override {
        for (std::string_view path : {assembling::StripMediaVisualLayout, assembling::StripMediaAudioLayout}) {
            std::ifstream layout(std::string(test_paths::sourceDir()) + "/resources/" + std::string(path));
            resources[std::string(path)] = std::string(std::istreambuf_iterator<char>(layout), {});
        }
        MontageFixture::SetUp();
        panel = add(*root, {0, 0}, {320, 900});
    }
    void TearDown() override {
        panel.reset();
        watchers.cancelAll();
        MontageFixture::TearDown();
    }
    Shared<StripMedia> withFile(media::FileType type) {
        auto file = std::make_shared<media::File>(*ws, MediaID{21}, false);
        file->setFileType(type);
        auto strip = std::make_shared<StripMedia>(*manager, nullptr);
        strip->setMedia(file);
        return strip;
    }
    bool build(StripMedia& strip) {
        bool done = false;
        strip.createSettingsPanel(watchers, *panel, owner, options, [&] { done = true; });
        return done;
    }
    template <class T>
    std::vector<Shared<T>> all() {
        std::vector<Shared<T>> out;
        const auto walk = [&](auto&& self, gui::Widget& parent) -> void {
            for (const Shared<gui::Widget>& child : parent.children) {
                if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
                self(self, *child);
            }
        };
        walk(walk, *panel);
        return out;
    }
    bool showsLabel(std::string_view key) {
        for (const Shared<gui::Text>& text : all<gui::Text>()) {
            if (text->getText() == key) return true;
        }
        return false;
    }

    Shared<gui_test::TestWidget> panel;
    MediaPanelOwner owner;
    WatcherMaster watchers;
    gui::AnimatedSliderOptions options;
};

TEST_F(MediaStripPanel, AStripWithoutMediaAddsNothing) {
    auto strip = std::make_shared<StripMedia>(*manager, nullptr);
    EXPECT_TRUE(build(*strip));
    EXPECT_TRUE(panel->children.empty());
}

TEST_F(MediaStripPanel, ASoundFileGetsItsFadesAndNoPictureControls) {
    Shared<StripMedia> strip = withFile(media::FileType::audio);
    ASSERT_TRUE(strip->audioParams());
    EXPECT_TRUE(build(*strip));
    EXPECT_TRUE(showsLabel("ASSEMBLING.VOLUME"));
    EXPECT_FALSE(showsLabel("ASSEMBLING.OPACITY"));
    // The fade-in box's header switch writes the fade.
    std::vector<Shared<gui::GroupBox>> boxes = all<gui::GroupBox>();
    ASSERT_GE(boxes.size(), 2u);
    gui::CheckBox* fadeIn = boxes[0]->checkBox();
    ASSERT_NE(fadeIn, nullptr);
    fadeIn->setState(true, true);
    root->tick();
    EXPECT_TRUE(strip->audioParams()->fadeInEnabled.get());
    EXPECT_FALSE(strip->audioParams()->fadeOutEnabled.get());
    EXPECT_EQ(owner.changes, 1);
}

TEST_F(MediaStripPanel, AVideoWritesBlendingAndSpeedIntoTheStrip) {
    Shared<StripMedia> strip = withFile(media::FileType::video);
    EXPECT_TRUE(build(*strip));
    EXPECT_TRUE(showsLabel("ASSEMBLING.OPACITY"));
    std::vector<Shared<gui::DropdownList>> dropdowns = all<gui::DropdownList>();
    ASSERT_EQ(dropdowns.size(), 1u);
    dropdowns[0]->select("addition", true, true);
    root->tick();
    EXPECT_TRUE(strip->blendAdd());
    ojson::Object out;
    strip->toJson(out, assembling::StorageSettings{});
    EXPECT_NE(out.find("blend_add"), nullptr);
    dropdowns[0]->select("normal", true, true);
    root->tick();
    EXPECT_FALSE(strip->blendAdd());

    std::vector<Shared<gui::Drag>> drags = all<gui::Drag>();
    ASSERT_GE(drags.size(), 3u) << "speed, volume and opacity";
    EXPECT_FLOAT_EQ(drags[0]->getValue(), 1.0f) << "the speed";
    drags[0]->setValue(2.0f, true);
    EXPECT_FLOAT_EQ(strip->getSpeed(), 2.0f);
    EXPECT_GE(owner.changes, 3);
}

}  // namespace
