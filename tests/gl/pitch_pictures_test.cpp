// Pitches on screen: the outline picture generated from lines and match segments (its size, its
// rebuild after an edit, each line drawn once), pitches.png, a contact sheet of every built-in
// pitch drawn by the pitch view with its ground and outline, and pitch_chooser.png, the pitch
// dropdown open with its sport headings and icons and one workspace pitch.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cards/visual/formation_dropdown.h"
#include "cards/visual/pitch_dropdown.h"
#include "cards/visual/pitch_menu.h"
#include "cards/visual/select_pitch_popup.h"
#include "gl_test_support.h"
#include "gui/charts/pitch_points_view.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widget_handle.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "main_window_picture.h"
#include "util/render/texture.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_store.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

class OneWorkspacePitch final : public visual::PitchStore {
public:
    std::vector<visual::PitchStoreRow> pitchRows() override { return {{12, "Hall"}}; }
    bool pitchDocument(i64 id, std::string& bytes) override {
        if (id != 12) return false;
        bytes = R"({"width": 40.5, "height": 20, "name": "Hall", "formation": "handball", "ground_type": "parquet",
            "points": [[0, 0], [1, 0], [1, 1], [0, 1]], "lines": [[0, 1], [1, 2], [2, 3], [3, 0]]})";
        return true;
    }
};

Shared<visual::Pitch> builtIn(std::string_view fileName) {
    auto pitch = std::make_shared<visual::Pitch>();
    EXPECT_TRUE(visual::Pitch::loadFrom(*pitch, nullptr, visual::PitchRef::fromText(fileName))) << fileName;
    return pitch;
}

class PitchOutline : public gltest::RendererTest {
protected:
    // The texture drawn over the whole black canvas, read back.
    void drawInto(gltest::Canvas& canvas, const Texture& texture) {
        StateGuard blend = renderer->pushBlendAlpha();
        renderer->drawTexture(texture, {0, 0},
                              {static_cast<float>(canvas.width()), static_cast<float>(canvas.height())});
        canvas.read();
    }
};

TEST_F(PitchOutline, GeneratedFromSegmentsOrLinesInTheSizeOfTheAspect) {
    visual::Pitch automatic;
    automatic.setSizeUnclamped(105.0f, 68.0f);
    automatic.addVerticalSegment(0.5f, 0.0f, 1.0f);
    EXPECT_EQ(automatic.texture(*renderer), nullptr) << "automatic without lines has no outline";

    struct Case {
        float width;
        float height;
        GenericVec::Vec2<u32> size;
    };
    for (const Case c :
         {Case{105.0f, 68.0f, {1576, 1024}}, Case{10.0f, 2000.0f, {48, 1024}}, Case{170.0f, 10.0f, {16384, 1024}}}) {
        visual::Pitch pitch;
        pitch.setSizeUnclamped(c.width, c.height);
        pitch.addVerticalSegment(0.5f, 0.0f, 1.0f);
        pitch.setOutlineGenerationMode(visual::OutlineGenerationMode::fromMatchSegments);
        const Shared<Texture> texture = pitch.texture(*renderer);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->size(), c.size) << c.width << " x " << c.height;
        EXPECT_EQ(pitch.texture(*renderer), texture) << "kept until something changes";
    }
}

TEST_F(PitchOutline, NamedPicturesLoadFromTheArchiveOnceEvenWhenMissing) {
    visual::Pitch pitch;
    EXPECT_EQ(pitch.groundTexture(*renderer), nullptr) << "no ground picture named";
    pitch.outlineTexture = "football_105_68.webp";
    pitch.groundTextureName = "football_100_64.webp";
    const Shared<Texture> outline = pitch.texture(*renderer);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->size(), (GenericVec::Vec2<u32>{1576, 1024}));
    EXPECT_TRUE(outline->isMipmapped());
    const Shared<Texture> ground = pitch.groundTexture(*renderer);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->size(), (GenericVec::Vec2<u32>{1600, 1024}));
    EXPECT_EQ(pitch.groundTexture(*renderer), ground);

    visual::Pitch missing;
    missing.outlineTexture = "no_such_picture.webp";
    const Shared<Texture> empty = missing.texture(*renderer);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width(), 0u);
    EXPECT_EQ(missing.texture(*renderer), empty) << "not retried";
}

TEST_F(PitchOutline, AnAddedLineRebuildsThePicture) {
    visual::Pitch pitch;
    pitch.setSizeUnclamped(20.0f, 20.0f);
    const auto a = pitch.addPoint(0.1f, 0.25f);
    const auto b = pitch.addPoint(0.9f, 0.25f);
    const auto c = pitch.addPoint(0.1f, 0.75f);
    const auto d = pitch.addPoint(0.9f, 0.75f);
    pitch.addLine(a, b);
    const Shared<Texture> before = pitch.texture(*renderer);
    ASSERT_TRUE(before);
    pitch.addLine(c, d);
    const Shared<Texture> after = pitch.texture(*renderer);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);

    // The picture's top row holds y = 0.
    {
        gltest::Canvas old(*renderer, 1024, 1024);
        drawInto(old, *before);
        EXPECT_GT(old.at(512, 256).r, 200);
        EXPECT_LT(old.at(512, 768).r, 50);
    }
    {
        gltest::Canvas rebuilt(*renderer, 1024, 1024);
        drawInto(rebuilt, *after);
        EXPECT_GT(rebuilt.at(512, 256).r, 200);
        EXPECT_GT(rebuilt.at(512, 768).r, 200);
        EXPECT_LT(rebuilt.at(512, 512).r, 50);
    }

    pitch.removeLine(*c, *d);
    EXPECT_NE(pitch.texture(*renderer), after);
}

TEST_F(PitchOutline, ALineMetFromBothEndsIsDrawnOnce) {
    visual::Pitch pitch;
    pitch.setSizeUnclamped(20.0f, 20.0f);
    pitch.addLine(pitch.addPoint(0.1f, 0.5f), pitch.addPoint(0.9f, 0.5f));
    gltest::Canvas canvas(*renderer, 100, 100);
    {
        StateGuard blend = renderer->pushBlendAlpha();
        pitch.drawLines(*renderer, {0, 0}, {100, 100}, {1, 1, 1, 0.5f}, 10.0f);
    }
    canvas.read();
    // Half white over black once; twice would give three quarters.
    EXPECT_NEAR(canvas.at(50, 50).r, 128, 8);
}

constexpr int SheetColumns = 4;
constexpr float CellWidth = 380.0f;
constexpr float CellHeight = 250.0f;
constexpr float LabelHeight = 26.0f;

class PitchSheet : public guitest::MainWindowPicture {
protected:
    PitchSheet() : MainWindowPicture(static_cast<int>(SheetColumns * CellWidth), static_cast<int>(2 * CellHeight)) {}
};

TEST_F(PitchSheet, EveryBuiltInPitchWithItsGroundAndOutline) {
    auto backdrop = gui::makeChild<gui::Rectangle>(*root);
    backdrop->setRect({0, 0}, {SheetColumns * CellWidth, 2 * CellHeight});
    backdrop->setRounded(false);
    backdrop->setColor({0.12f, 0.13f, 0.16f, 1});

    std::vector<std::pair<std::string, std::string>> listed;
    visual::enumeratePitches(
        nullptr,
        [&](const visual::Pitch& pitch, std::string_view key, std::string_view label) {
            listed.emplace_back(std::string(key), std::string(label));
            (void)pitch;
        },
        true, false, &language);
    ASSERT_EQ(listed.size(), 8u);

    std::vector<Shared<gui::PitchPointsView>> views;
    std::vector<Shared<visual::Pitch>> pitches;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const float x = CellWidth * static_cast<float>(i % SheetColumns);
        const float y = CellHeight * static_cast<float>(i / SheetColumns);
        auto label = gui::makeChild<gui::Text>(*backdrop);
        label->setText(listed[i].second);
        label->setColor(Vec4f{1, 1, 1, 1});
        label->setPosition({x + 10, y + 4});
        pitches.push_back(builtIn(listed[i].first));
        auto view = gui::makeChild<gui::PitchPointsView>(*backdrop, pitches.back());
        view->setRect({x + 10, y + LabelHeight}, {CellWidth - 20, CellHeight - LabelHeight - 10});
        views.push_back(view);
    }
    root->updateLayout();
    render(2);
    const Pixels pixels = render(2);
    pixels.savePng("pitches.png");

    // Every cell shows its ground colour inside the pitch and markings that stand out from it.
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(listed[i].first);
        const Vec2f origin = views[i]->cachedPosition;
        const Vec2f size = views[i]->dimensions;
        const Vec3f ground = pitches[i]->groundColor();
        const int groundBrightness = static_cast<int>((ground.x + ground.y + ground.z) * 255.0f);
        int marked = 0;
        for (int yy = 0; yy < static_cast<int>(size.y); yy += 2) {
            for (int xx = 0; xx < static_cast<int>(size.x); xx += 2) {
                const Rgba p = pixels.at(static_cast<int>(origin.x) + xx, static_cast<int>(origin.y) + yy);
                if (std::abs(gltest::brightness(p) - groundBrightness) > 90) ++marked;
            }
        }
        EXPECT_GT(marked, 50) << "markings drawn";
        // Just inside the corner of the pitch, off the markings: the ground colour.
        const Vec2f inside = views[i]->toWidget({0.27f * pitches[i]->aspectRatio(), 0.1f});
        const Rgba p = pixels.at(static_cast<int>(origin.x + inside.x), static_cast<int>(origin.y + inside.y));
        EXPECT_NEAR(p.g, ground.y * 255, 40) << p;
    }
}

class PitchChooserPicture : public guitest::MainWindowPicture {
protected:
    PitchChooserPicture() : MainWindowPicture(720, 640) {}
};

TEST_F(PitchChooserPicture, TheDropdownOpenWithSportHeadingsIconsAndAWorkspacePitch) {
    auto backdrop = gui::makeChild<gui::Rectangle>(*root);
    backdrop->setRect({0, 0}, {720, 640});
    backdrop->setRounded(false);
    backdrop->setColor({0.12f, 0.13f, 0.16f, 1});
    auto dropdown = gui::makeChild<gui::DropdownList>(*root);
    dropdown->setRect({20, 140}, {280, 28});

    OneWorkspacePitch store;
    WatcherMaster owner;
    std::vector<std::string> chosen;
    int emptied = 0;
    Func<void(visual::PitchRef)> onSelect = [&](visual::PitchRef ref) { chosen.push_back(ref.toText()); };
    visual::PitchDropdownOptions options{onSelect};
    options.onEmpty = [&] { ++emptied; };
    options.includeEmpty = true;
    visual::buildPitchDropdown(&store, owner, *dropdown, "football_105_68.json", options);

    std::vector<std::string> headings;
    std::map<std::string, std::string> labels;
    for (const gui::DropdownList::Item& item : dropdown->items()) {
        if (item.header) {
            headings.push_back(item.text);
            EXPECT_EQ(item.key, "");
        } else {
            labels[item.key] = item.text;
        }
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"basketball", "football", "futsal", "handball", "hockey", "rugby",
                                                  "volleyball", "handball"}));
    EXPECT_EQ(labels["#12"], "Hall (40.5m x 20m)");
    EXPECT_EQ(labels["football_105_68.json"], "Football (105m x 68m)");
    EXPECT_EQ(dropdown->items().back().key, visual::EmptyPitchKey);
    EXPECT_TRUE(dropdown->items()[1].texture) << "the sport icon";
    EXPECT_EQ(dropdown->getSelectedKey(), "football_105_68.json");

    root->updateLayout();
    render(1);
    dropdown->openList();
    const Pixels pixels = render(30);
    pixels.savePng("pitch_chooser.png");

    dropdown->select("#12", true, true);
    dropdown->select(visual::EmptyPitchKey, true, true);
    dropdown->select("", true, true);
    EXPECT_EQ(chosen, std::vector<std::string>{"#12"});
    EXPECT_EQ(emptied, 1);
}

TEST_F(PitchChooserPicture, TheContextMenuNumbersPitchesAndHeadings) {
    gui::WidgetHandle handle;
    auto anchor = gui::makeChild<gui::Rectangle>(*root);
    anchor->setRect({20, 20}, {100, 28});
    WatcherMaster owner;
    std::vector<std::string> chosen;
    Func<void(visual::PitchRef)> onSelect = [&](visual::PitchRef ref) { chosen.push_back(ref.toText()); };
    visual::PitchDropdownOptions options{onSelect};
    OneWorkspacePitch store;
    visual::showPitchMenu(&store, owner, handle, *anchor, std::nullopt, options);
    const Shared<gui::Widget> opened = handle.lock();
    auto* menu = dynamic_cast<gui::ContextMenu*>(opened.get());
    ASSERT_NE(menu, nullptr);
    std::vector<u32> ids;
    for (const gui::ContextMenu::Entry& entry : menu->entries()) ids.push_back(entry.separator ? 0 : entry.id);
    // basketball (1), football (2, 3), futsal (4), handball (5), hockey (6), rugby (7),
    // volleyball (8), then the workspace's handball pitch (9); 0 marks a separator.
    EXPECT_EQ(ids, (std::vector<u32>{1001, 1,    0, 1002, 2,    3, 0, 1004, 4, 0, 1005, 5,
                                     0,    1006, 6, 0,    1007, 7, 0, 1008, 8, 0, 1009, 9}));
}

TEST_F(PitchChooserPicture, ThePopupPreselectsAFileButNeverAWorkspacePitch) {
    OneWorkspacePitch store;
    std::vector<Shared<visual::Pitch>> chosen;
    const auto open = [&](visual::PitchRef current) {
        visual::SelectPitchPopup::Params params;
        params.workspace = &store;
        params.allowEmpty = true;
        params.current = std::make_shared<visual::PitchRef>(current);
        params.onChosen = [&](Shared<visual::Pitch> pitch) { chosen.push_back(std::move(pitch)); };
        return std::make_unique<visual::SelectPitchPopup>(*root, std::move(params));
    };
    auto byId = open(visual::PitchRef::fromText("#12"));
    EXPECT_EQ(byId->dropdown().getSelectedKey(), "");
    byId.reset();

    auto byFile = open(visual::PitchRef::fromText("handball_40_20.json"));
    EXPECT_EQ(byFile->dropdown().getSelectedKey(), "handball_40_20.json");
    byFile->choose(visual::PitchRef::fromText("#12"));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->name, "Hall");
    EXPECT_EQ(chosen[0]->ref.id, Optional<i64>(12));
}

TEST_F(PitchChooserPicture, TheFormationDropdownListsOneSportOnceAfterEveryBuild) {
    auto dropdown = gui::makeChild<gui::DropdownList>(*root);
    WatcherMaster owner;
    std::vector<std::string> chosen;
    for (int build = 0; build < 2; ++build)
        visual::buildFormationDropdown(owner, *dropdown, "football_4_3_3.json", "football",
                                       [&](std::string_view key) { chosen.emplace_back(key); });
    std::vector<std::string> keys;
    for (const auto& item : dropdown->items()) keys.push_back(item.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"football_4_4_2.json", "football_4_3_3.json", "football_3_5_2.json",
                                              "football_4_2_3_1.json"}));
    EXPECT_EQ(dropdown->items()[1].text, "4-3-3");
    EXPECT_EQ(dropdown->getSelectedKey(), "football_4_3_3.json");
    dropdown->select("football_4_4_2.json", true, true);
    EXPECT_EQ(chosen, std::vector<std::string>{"football_4_4_2.json"});
}

}  // namespace
