// The tagging editor's import menu (its three sections and eleven XML rows, with their icons
// tinted by section) and the XML importer's settings window (three name lists and the time
// drag), drawn over the main window into tagging_import_menu.png and tagging_xml_importer.png.

#include <gtest/gtest.h>

#include "categories/tagging/transfer_menus.h"
#include "categories/tagging/xml_importer_window.h"
#include "gui/menus/context_menu.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

constexpr int TransferPictureWidth = 640;
constexpr int TransferPictureHeight = 600;

class TaggingTransferPicture : public guitest::MainWindowPicture {
protected:
    TaggingTransferPicture() : MainWindowPicture(TransferPictureWidth, TransferPictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        scene = gui::makeChild<gui::Rectangle>(*root);
        scene->setRect({0, 0}, {TransferPictureWidth, TransferPictureHeight});
        scene->setRounded(false);
        scene->setColor({0.12f, 0.13f, 0.16f, 1});
    }
    void TearDown() override {
        handle.close();
        scene.reset();
        MainWindowPicture::TearDown();
    }

    Shared<gui::Rectangle> scene;
    gui::WidgetHandle handle;
    WatcherMaster scope;
};

TEST_F(TaggingTransferPicture, TheImportMenuWithItsThreeSections) {
    // Without params the menu sizes itself to its rows, as the editor opens it.
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(handle, *scene, std::nullopt);
    menu->setPosition({40.0f, 30.0f});
    categories::tagging::addTransferMenuRows(*menu, root.get(), categories::tagging::importMenuRows(),
                                             {language.translate("IMPORT")});
    root->updateLayout();
    const Pixels pixels = render(40);
    pixels.savePng("tagging_import_menu.png");
    EXPECT_GT(menu->dimensions.x, 200.0f) << "the widest label sets the width";

    std::size_t xmlRows = 0;
    std::size_t separators = 0;
    for (const gui::ContextMenu::Entry& entry : menu->entries()) {
        if (entry.separator) ++separators;
        if (entry.button && entry.button->isEnabled()) {
            ASSERT_NE(entry.button->iconTexture(), nullptr) << entry.id;
            if (entry.id >= 3) ++xmlRows;
        }
    }
    EXPECT_EQ(xmlRows, 11u);
    EXPECT_EQ(separators, 1u);
    // The first action row's icon is tinted yellow: somewhere in its row a pixel is much more red
    // than blue.
    const gui::Button& first = *menu->entries().at(1).button;
    const Vec2f at = first.getAbsolutePosition();
    bool yellow = false;
    for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x) + 40; ++x) {
        const Rgba pixel = pixels.at(x, static_cast<int>(at.y + first.dimensions.y * 0.5f));
        yellow = yellow || (pixel.r > 150 && pixel.b < 100);
    }
    EXPECT_TRUE(yellow);
}

TEST_F(TaggingTransferPicture, TheXmlImporterWindowWithItsListsAndTimeDrag) {
    categories::tagging::XmlImporterNames names{
        {"Ada Lovelace", "Bo Brown"}, {"Away", "Home"}, {"Corner", "Foul", "Shot"}};
    categories::tagging::createXmlImporterWindow(
        handle, scope, *root, names, [] {}, [](const auto&) {}, 90.0f);
    Shared<gui::Widget> window = handle.lock();
    ASSERT_NE(window, nullptr);
    static_cast<gui::Window&>(*window).center();
    const Pixels pixels = render(30);
    pixels.savePng("tagging_xml_importer.png");
    EXPECT_FLOAT_EQ(window->dimensions.x, 500.0f);
    const Rgba outside = pixels.at(TransferPictureWidth - 4, TransferPictureHeight - 4);
    const Vec2f middle = window->getAbsolutePosition() + window->dimensions * 0.5f;
    EXPECT_NE(pixels.at(static_cast<int>(middle.x), static_cast<int>(middle.y)).r, outside.r);
}

}  // namespace
