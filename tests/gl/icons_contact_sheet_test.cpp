// Every picture of the icon table, loaded through the texture cache as the widgets load it and
// drawn on one contact sheet (build/test-output/icons.png) with its name under it. Sprite sheets
// show their last cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "icon_table.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "support/test_paths.h"

namespace {

constexpr int kColumns = 14;
constexpr float kCellWidth = 96.0f;
constexpr float kCellHeight = 84.0f;
constexpr float kPicture = 56.0f;

// "icons/markers/star.webp" is labelled "markers/star".
std::string label(const std::string& name) {
    std::string text = name;
    if (text.starts_with("icons/")) text.erase(0, 6);
    if (text.ends_with(".webp")) text.resize(text.size() - 5);
    return text;
}

class IconsContactSheet : public guitest::GuiRenderTest {};

}  // namespace

TEST_F(IconsContactSheet, EveryTablePictureLoadsAtItsSizeAndIsDrawn) {
    const auto records = icons::readIconTable(test_paths::iconTable());
    ASSERT_TRUE(records) << records.error();
    const int rows = static_cast<int>((records->size() + kColumns - 1) / kColumns);

    auto target = std::make_unique<Framebuffer>(*renderer);
    auto sheet = gui::makeChild<gui::Offscreen>(*root, target.get());
    sheet->setFixedWidth(static_cast<u32>(kColumns * kCellWidth));
    sheet->setFixedHeight(static_cast<u32>(rows * kCellHeight));
    sheet->setClearColor({0.12f, 0.13f, 0.16f, 1});

    for (std::size_t i = 0; i < records->size(); ++i) {
        const icons::IconRecord& record = (*records)[i];
        SCOPED_TRACE(record.name);
        Shared<Texture> texture = root->textureCache()->get(ImageSource{record.name, false}, 2, false, 0);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), static_cast<u32>(record.width));
        EXPECT_EQ(texture->height(), static_cast<u32>(record.height));

        const Vec2f cell{static_cast<float>(i % kColumns) * kCellWidth, static_cast<float>(i / kColumns) * kCellHeight};
        auto plate = gui::makeChild<guitest::DrawnWidget>(*sheet);
        plate->setRect(cell + Vec2f{2, 2}, {kCellWidth - 4, kPicture + 4});
        plate->setBackgroundColor({0.3f, 0.32f, 0.36f, 1});
        plate->setBackgroundRadius(4);

        auto picture = gui::makeChild<gui::Image>(*sheet);
        picture->setRect(cell + Vec2f{(kCellWidth - kPicture) / 2, 4}, {kPicture, kPicture});
        picture->setTexture(texture);
        picture->setFill(gui::ImageFill::Contain);
        if (record.columns * record.rows > 1) {
            const int last = record.columns * record.rows - 1;
            picture->setSpriteCell(static_cast<u32>(last % record.columns), static_cast<u32>(last / record.columns),
                                   static_cast<u32>(record.columns), static_cast<u32>(record.rows));
        }

        auto name = gui::makeChild<gui::Text>(*sheet);
        name->setPosition(cell + Vec2f{3, kPicture + 8});
        name->setPtSize(8);
        name->setText(label(record.name));
        name->setColor(Vec4f{0.85f, 0.87f, 0.9f, 1});
    }

    const guitest::Pixels pixels = renderOffscreen(*sheet, *target);
    pixels.savePng("icons.png");

    // The cross of "icons/x.webp" is drawn white in the middle of its cell.
    const auto x = std::find_if(records->begin(), records->end(), [](const icons::IconRecord& r) { return r.name == "icons/x.webp"; });
    ASSERT_NE(x, records->end());
    const std::size_t index = static_cast<std::size_t>(x - records->begin());
    const int cx = static_cast<int>(static_cast<float>(index % kColumns) * kCellWidth + kCellWidth / 2);
    const int cy = static_cast<int>(static_cast<float>(index / kColumns) * kCellHeight + 4 + kPicture / 2);
    const guitest::Rgba centre = pixels.at(cx, cy);
    EXPECT_GT(centre.r, 200) << centre;
    EXPECT_GT(centre.b, 200) << centre;
}
