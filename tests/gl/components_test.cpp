// The GUI components drawn: a gallery of a bar graph with its labels, a goal view with markers,
// thumbnail cells (media with a duration, directory, live), key-stroke captures waiting and idle,
// into components.png; a file reference's picture found through the workspace after the workspace
// moved; the "new" badge at half its picture's size in the corner of its widget. A second sheet,
// components_forms.png, shows an item list with check boxes, drag handles and ADD, the font and
// alignment pickers, a numeric field with its reset button and a date entry.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "gui/components/bar_graph.h"
#include "gui/components/date_entry.h"
#include "gui/components/item_list.h"
#include "gui/components/pickers.h"
#include "gui/components/table.h"
#include "gui/components/file_reference.h"
#include "gui/components/goal_view.h"
#include "gui/components/key_stroke_capture.h"
#include "gui/components/thumbnail_cell.h"
#include "gui/layout/layout_textures.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "util/image/codec.h"
#include "util/image/image.h"
#include "util/localisation.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

class ComponentsRender : public guitest::GuiRenderTest {
protected:
    void SetUp() override {
        GuiRenderTest::SetUp();
        // A root with the English texts, so that prompts show their translations.
        localisation.loadLanguage("en", false);
        root->setDrawBackend(nullptr);
        backend_.reset();
        gui::RootConfig config;
        config.window = native.get();
        config.textures = std::make_unique<TextureCache>(*renderer);
        config.localisation = &localisation;
        root = std::make_shared<gui::Root>(std::move(config));
        root->init();
        Font* const fonts[] = {&regular, &thick, nullptr};
        root->setFonts(fonts);
        backend_ = std::make_unique<gui::RendererBackend>(*renderer, *root);
        root->setDrawBackend(backend_.get());
        root->setAnimationsDisabled(true);

        target = std::make_unique<Framebuffer>(*renderer);
        offscreen = gui::makeChild<gui::Offscreen>(*root, target.get());
        offscreen->setFixedWidth(760);
        offscreen->setFixedHeight(600);
        offscreen->setClearColor({0.12f, 0.13f, 0.16f, 1});
        gui::setKeyNameLookup([](Key key) -> std::string_view { return key == 14 ? "k" : "?"; });
    }
    void TearDown() override {
        gui::setKeyNameLookup(nullptr);
        captures.clear();
        offscreen.reset();
        target.reset();
        GuiRenderTest::TearDown();
    }

    // A colourful picture standing for a fetched thumbnail.
    Shared<Texture> thumbnailPicture() {
        constexpr u32 w = 140, h = 80;
        std::vector<u8> pixels(w * h * 4);
        for (u32 y = 0; y < h; ++y) {
            for (u32 x = 0; x < w; ++x) {
                u8* p = &pixels[(y * w + x) * 4];
                p[0] = static_cast<u8>(40 + x);
                p[1] = static_cast<u8>(90 + y);
                p[2] = 170;
                p[3] = 255;
            }
        }
        auto texture = std::make_shared<Texture>(renderer.get());
        texture->create(*renderer, TextureFilter::Linear, 0);
        texture->upload(pixels.data(), w, h, TextureFormat::RGBA8);
        return texture;
    }

    Pixels render() { return renderOffscreen(*offscreen, *target); }

    Localisation localisation;
    uniqptr<Framebuffer> target;
    Shared<gui::Offscreen> offscreen;
    std::vector<uniqptr<gui::KeyStrokeCapture>> captures;
};

TEST_F(ComponentsRender, Gallery) {
    auto graph = gui::makeChild<gui::BarGraph>(*offscreen);
    graph->setRect({8, 8}, {380, 230});
    graph->majorGridColor = {0.45f, 0.47f, 0.52f, 1};
    graph->setCategoryLabels({"Shots", "Goals", "Passes"});
    const Vec4f home{0.26f, 0.62f, 1.0f, 1};
    graph->addSeries({std::string("Home"), std::string("Home"), std::string("Home")}, {14, 3, 7}, home);
    graph->addSeries({std::string("Away"), std::string("Away")}, {9, 1}, Vec4f{1.0f, 0.55f, 0.2f, 1});

    auto goal = gui::makeChild<gui::GoalView>(*offscreen);
    goal->setRect({400, 8}, {352, 230});
    goal->addGroup({{0.2f, 0.3f, false}, {0.5f, 0.5f, false}, {0.8f, 0.85f, true}}, {0.2f, 1, 0.2f, 1});
    goal->addGroup({{1.15f, 0.4f, false}, {0.4f, -0.2f, true}}, {1, 0.2f, 0.2f, 1});

    auto cells = gui::makeChild<gui::Flow>(*offscreen);
    cells->setPosition({8, 250});
    cells->setDirection(gui::FlowDirection::Right);
    cells->setSpacing(12);
    gui::ThumbnailCellParams media;
    media.parent = cells.get();
    media.name = "Second half";
    media.picture = thumbnailPicture();
    media.duration = 75;
    gui::ThumbnailCell mediaCell = gui::ThumbnailCell::build(media);
    gui::ThumbnailCellParams directory;
    directory.parent = cells.get();
    directory.name = "Training";
    directory.kind = gui::ThumbnailDirectory;
    gui::ThumbnailCell directoryCell = gui::ThumbnailCell::build(directory);
    gui::ThumbnailCellParams live = media;
    live.name = "Camera 1";
    live.duration = 0;
    live.live = true;
    gui::ThumbnailCell liveCell = gui::ThumbnailCell::build(live);

    for (int i = 0; i < 2; ++i) {
        auto row = gui::makeChild<gui::Flow>(*offscreen);
        row->setRect({500, 262.0f + 44.0f * i}, {250, 32});
        row->setFixedSize(true, true);
        auto capture = std::make_unique<gui::KeyStrokeCapture>();
        capture->idle = i == 1;
        gui::KeyStrokeCapture::build(*capture, *row, KeyStroke::of(14, true, true), [](std::optional<KeyStroke>) {});
        capture->button->setDimensions({250, 32});
        captures.push_back(std::move(capture));
    }

    // A table scrolled down inside a scroll box: the header row stays at the top with its shadow.
    // The scroll box takes its parent's size: a fixed-size frame holds it.
    auto frame = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    frame->setRect({8, 392}, {744, 200});
    auto box = gui::makeChild<gui::ScrollBox>(*frame);
    auto table = gui::makeChild<gui::Table>(*box);
    box->setContent(table);
    table->setStickyViewport(box.get());
    table->setColumnHeaderBorderColor({0, 0, 0, 1});
    std::vector<gui::Table::Header> columns(4), rows(10);
    const char* names[] = {"Shots", "Goals", "Passes", "Rating"};
    for (int c = 0; c < 4; ++c) columns[c].content = std::string(names[c]);
    for (int r = 0; r < 10; ++r) rows[r].content = "Player " + std::to_string(r + 1);
    table->setHeaders(std::move(columns), std::move(rows));
    for (u32 r = 0; r < 10; ++r) {
        table->setCell({static_cast<i32>(r * 3 % 7), {}}, {0, r});
        table->setCell({static_cast<i32>(r % 3), {}}, {1, r});
        table->setCell({static_cast<i32>(20 + r * 4), {}}, {2, r});
        table->setCell({6.5f + 0.25f * static_cast<float>(r), {}}, {3, r});
    }
    gui::Table::Style highlight = table->cellStyle;
    highlight.background = {0.85f, 0.65f, 0.2f, 1};
    highlight.text = {0, 0, 0, 1};
    table->setCell({std::string("best"), highlight}, {3, 7});

    table->setBackgroundColor({0.12f, 0.13f, 0.16f, 1});
    render();
    box->scrollTo(false, 110, false);
    for (int i = 0; i < 3; ++i) {
        root->tick();
        render();
    }
    Pixels pixels = render();
    pixels.savePng("components.png");

    // The first bar's colour, away from its value text.
    const Vec4f first = graph->barRect(0, 0);
    const Rgba bar = pixels.at(static_cast<int>(first.x + first.z * 0.5f), static_cast<int>(first.y + first.w - 6));
    EXPECT_NEAR(bar.r, 66, 3);
    EXPECT_NEAR(bar.b, 255, 3);
    EXPECT_EQ(graph->axisMaximum(), 15.0f);
    // The goal picture fills the view's height, centred.
    EXPECT_FLOAT_EQ(goal->imageSize.y, 230.0f);
    // The duration badge lies dark over the media picture's bottom-left corner.
    ASSERT_TRUE(mediaCell.durationText);
    const Vec2f badge = mediaCell.durationText->cachedPosition;
    const Rgba badgeBackground = pixels.at(static_cast<int>(badge.x) - 3, static_cast<int>(badge.y) + 2);
    EXPECT_LT(int(badgeBackground.r) + badgeBackground.g + badgeBackground.b, 150);
    EXPECT_FALSE(directoryCell.loadingBox) << "a directory shows its folder picture at once";
    EXPECT_FALSE(liveCell.loadingBox);
    // Scrolled: the header row is drawn at the viewport's top, over the scrolled cells.
    EXPECT_LT(table->cachedPosition.y, box->cachedPosition.y - 1.0f);
    EXPECT_EQ(table->cellPosition(1, 0).y, std::round(box->cachedPosition.y));
}

TEST_F(ComponentsRender, FormsSheet) {
    WatcherMaster card;
    // Each component fills a fixed-size flow of its own, as a card's rows are.
    auto box = [this](Vec2f position, Vec2f size, gui::FlowDirection direction) {
        auto flow = gui::makeChild<gui::Flow>(*offscreen);
        flow->setRect(position, size);
        flow->setFixedSize(true, true);
        flow->setDirection(direction);
        flow->setSpacing(6);
        return flow;
    };
    auto list = box({8, 8}, {360, 160}, gui::FlowDirection::Down);
    const char* players[] = {"Goalkeeper", "Left back", "Striker"};
    gui::ItemListParams items;
    items.list = list.get();
    items.count = 3;
    items.width = 300.0f;
    items.getItem = [&players](size_t index, Shared<gui::Button>&) {
        gui::ItemListEntry entry;
        entry.text = players[index];
        entry.checked = index != 1;
        return entry;
    };
    items.onCheck = [](size_t, bool state) { return state; };
    items.onRemove = [](size_t) {};
    items.onReorder = [](int, int) {};
    items.onAdd = [] {};
    gui::buildItemList(card, items);

    auto fonts = box({392, 8}, {360, 100}, gui::FlowDirection::Down);
    gui::createFontSelector(card, *fonts, [](std::string_view) {});
    auto align = box({392, 120}, {360, 40}, gui::FlowDirection::Right);
    gui::createAlignPicker(card, *align, [](uint32_t) {});
    auto dragRow = box({392, 172}, {360, 32}, gui::FlowDirection::Right);
    gui::addDragWithReset(*dragRow, card, "OK", 0.5f);
    auto dateRow = box({392, 216}, {360, 32}, gui::FlowDirection::Right);
    gui::DateEntry date;
    date.build(*dateRow, Date{2024, 2, 29});

    for (int i = 0; i < 3; ++i) {
        root->tick();
        render();
    }
    Pixels pixels = render();
    pixels.savePng("components_forms.png");
    EXPECT_FALSE(list->children.empty());
    EXPECT_EQ(date.date().day, 29);
}

TEST_F(ComponentsRender, FileReferenceFindsItsPictureThroughAMovedWorkspace) {
    const std::filesystem::path base = std::filesystem::path(gltest::outputDirectory()) / "moved_workspace";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "new_place" / "pics");
    ::Image image = image::allocate(4, 2, Pixel::RGBA32);
    std::fill(image.pixels.data(), image.pixels.data() + image.stride * 2, u8{200});
    ASSERT_TRUE(image::saveSurfacePng(image, (base / "new_place" / "pics" / "logo.png").string()));

    gui::FileReference ref;
    const std::string oldPlace = (base / "old_place").string();
    ref.setPath(oldPlace + "/pics/logo.png", std::string_view(oldPlace), nullptr);
    ASSERT_EQ(ref.relativePath, "pics/logo.png");

    const std::string newPlace = (base / "new_place").string();
    const Shared<Texture>& found = ref.getTexture(std::string_view(newPlace));
    ASSERT_TRUE(gui::hasPicture(found));
    EXPECT_EQ(found->width(), 4u);
    EXPECT_FALSE(ref.reload);
    EXPECT_EQ(&ref.getTexture(std::string_view(newPlace)), &found) << "cached until the path changes";

    // Neither path loads: a texture without a picture, and no retry until the path changes.
    ref.setPath(oldPlace + "/pics/missing.png", std::string_view(oldPlace), nullptr);
    EXPECT_FALSE(gui::hasPicture(ref.getTexture(std::string_view(newPlace))));
    EXPECT_FALSE(ref.reload);
}

TEST_F(ComponentsRender, NewBadgeIsHalfItsPictureInTheTopRightCorner) {
    auto marked = gui::makeChild<guitest::DrawnWidget>(*offscreen);
    marked->setRect({20, 20}, {200, 40});
    gui::Widget::addNewBadge(*marked, "any");
    render();
    ASSERT_EQ(marked->children.size(), 1u);
    gui::Widget& badge = *marked->children[0];
    EXPECT_EQ(badge.dimensions, (Vec2f{32, 16}));
    EXPECT_EQ(badge.position, (Vec2f{166, 2}));
    marked->setDimensions({300, 40});
    badge.markDirty();
    render();
    EXPECT_EQ(badge.position, (Vec2f{266, 2}));
}

}  // namespace
