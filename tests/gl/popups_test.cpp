// The popups drawn over a busy main window into one picture, popups.png: three stacked
// notifications (success, warning, error; the newest on top) at the top right, a yes/no dialog
// box in the middle over the blurred window, a context menu, an open dropdown list, a drag field
// and a text popup whose text is too long. Each popup is put on screen by a step of its
// own, so further popups can join the same picture.

#include <gtest/gtest.h>

#include <cmath>

#include "gui/physical_window.h"
#include "gui/popups/dialog_box.h"
#include "gui/popups/message_box.h"
#include "gui/popups/notification.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "util/co/watcher.h"

namespace {

using gltest::Rgba;
using guitest::Pixels;

constexpr int PopupsWidth = 1100;
constexpr int PopupsHeight = 700;

class PopupsPicture : public guitest::MainWindowPicture {
protected:
    PopupsPicture() : MainWindowPicture(PopupsWidth, PopupsHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped()) return;
    }
    void TearDown() override {
        textPopup.reset();
        menu.reset();
        dropdown.reset();
        drag.reset();
        scene.reset();
        MainWindowPicture::TearDown();
    }

    // A main window with sharp stripes and text, so that the blur behind a dialog shows.
    void addScene() {
        scene = gui::makeChild<gui::Rectangle>(*root);
        scene->setRect({0, 0}, {PopupsWidth, PopupsHeight});
        scene->setRounded(false);
        scene->setColor({0.12f, 0.13f, 0.16f, 1});
        for (int i = 0; i < 11; ++i) {
            auto stripe = gui::makeChild<gui::Rectangle>(*scene);
            stripe->setRounded(false);
            stripe->setRect({static_cast<float>(i * 100), 0}, {50, PopupsHeight});
            stripe->setColor(i % 2 ? Vec4f{0.25f, 0.45f, 0.8f, 1} : Vec4f{0.85f, 0.85f, 0.9f, 1});
        }
        auto heading = gui::makeChild<gui::Text>(*scene);
        heading->setFont("thick");
        heading->setPtSize(40);
        heading->setText("Match analysis");
        heading->setColor(Vec4f{1, 0.85f, 0.2f, 1});
        heading->setPosition({40, 120});
    }

    void showNotifications() {
        gui::notify(*scene, gui::NotificationTitle::SUCCESS, "The montage was saved.");
        gui::notify(*scene, gui::NotificationTitle::WARNING, "The video has no audio stream.");
        gui::notify(*scene, gui::NotificationTitle::ERROR, "Cannot open the file \"match.mp4\".");
    }

    void showYesNoDialog() {
        gui::MessageBoxYesNoParams params;
        params.title = gui::NotificationTitle::QUESTION;
        params.text = "Remove the 12 selected tags? This cannot be undone.";
        gui::createMessageBoxYesNo(*scene, owner, [](bool) {}, params);
    }

    // Around the dialog: an open context menu with icons, a separator, a title and a button row;
    // a dropdown whose list is open with its current row over it; a drag field with its fill;
    // and a text popup whose text is too long.
    void showMenusAndFields() {
        // Without params the menu sizes itself to its rows.
        menu = gui::ContextMenu::create(menuHandle, *scene, std::nullopt);
        menu->setPosition({120, 170});
        menu->addTitle({.text = "ADD", .isTranslation = true, .iconPath = "icons/plus_white.webp",
                        .iconColorName = "green"});
        gui::ContextMenu::ButtonRow row{.height = 40};
        row.items.push_back({.id = 21, .tooltip = "Tag", .iconPath = "icons/tag.webp"});
        row.items.push_back({.id = 22, .tooltip = "Player", .iconPath = "icons/players.webp"});
        row.items.push_back({.id = 23, .tooltip = "Team", .iconPath = "icons/teams.webp"});
        menu->addButtonRow(row);
        menu->addIconButton(1, "Rename", "icons/abc.webp", "");
        menu->addIconButton(2, "Duplicate", "icons/duplicate.webp", "");
        menu->addSeparator();
        menu->addIconButton(3, "Remove", "icons/x.webp", "red");
        menu->setOnSubmit(owner, [](u32) {});

        // Children of the root, added after the dialog: drawn above its blur.
        dropdown = gui::makeChild<gui::DropdownList>(*root);
        dropdown->setRect({120, 520}, {180, 28});
        dropdown->addItem("first", "First half", false, {});
        dropdown->addItem("second", "Second half", false, {});
        dropdown->addItem("extra", "Extra time", false, {});
        dropdown->addItem("penalties", "Penalties", false, {});
        dropdown->select("second", false, true);
        root->updateLayout();
        render(1);
        dropdown->openList();

        drag = gui::makeChild<gui::Drag>(*root);
        drag->setRect({860, 630}, {200, 28});
        drag->setLimits(0.0f, 100.0f).setStep(1.0f).setIntegerMode(true);
        drag->setUnit(" %");
        drag->setValue(65, false);

        dialogs::PopupEditBox::Params params;
        params.maxLength = 10;
        params.title = "ENTER_VALUE";
        params.text = "Second half, 45th minute";
        textPopup = std::make_unique<dialogs::PopupEditBox>(*scene, std::move(params));
        textPopup->window()->setPosition({420, 560});
    }

    gui::DialogBox* dialog() {
        for (const Shared<gui::Widget>& child : root->children) {
            if (child->getType() == gui::WidgetType::DialogBox) return static_cast<gui::DialogBox*>(child.get());
        }
        return nullptr;
    }

    static int distance(Rgba a, Vec3f expected) {
        auto channel = [](u8 value, float wanted) { return std::abs(static_cast<int>(value) - static_cast<int>(std::lround(wanted * 255))); };
        return std::max({channel(a.r, expected.x), channel(a.g, expected.y), channel(a.b, expected.z)});
    }

    Shared<gui::Rectangle> scene;
    WatcherMaster owner;
    gui::WidgetHandle menuHandle;
    Shared<gui::ContextMenu> menu;
    Shared<gui::DropdownList> dropdown;
    Shared<gui::Drag> drag;
    uniqptr<dialogs::PopupEditBox> textPopup;
};

TEST_F(PopupsPicture, NotificationsAndAYesNoDialogOverTheBlurredWindow) {
    addScene();
    render(1);
    const Pixels sharp = guitest::readFramebuffer(main->framebuffer, false);
    showYesNoDialog();
    showNotifications();
    showMenusAndFields();
    const Pixels pixels = render(30);
    pixels.savePng("popups.png");

    // The toasts: 500 wide at the right with a margin of 16, newest (error) on top, each with
    // its darker strip at the left.
    gui::Flow* column = static_cast<gui::Flow*>(root->getPhysicalWindow()->notificationList.lock().get());
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->children.size(), 3u);
    const Vec3f colours[] = {{0.925f, 0.319f, 0.286f}, {0.925f, 0.676f, 0.286f}, {0.3f, 0.7f, 0.2f}};
    for (std::size_t i = 0; i < 3; ++i) {
        const gui::Widget& toast = *column->children[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(toast.cachedPosition.x, PopupsWidth - 16 - 500);
        const int y = static_cast<int>(toast.cachedPosition.y + toast.dimensions.y - 4);
        const int x = static_cast<int>(toast.cachedPosition.x);
        EXPECT_LE(distance(pixels.at(x + 300, y), colours[i]), 2) << pixels.at(x + 300, y);
        EXPECT_LE(distance(pixels.at(x + 10, y), colours[i] * 0.7f), 2) << pixels.at(x + 10, y);
    }

    // The dialog's window sits in the middle; behind it the stripes are blurred, so the sharp
    // edge between two stripes far from the dialog is softened.
    gui::DialogBox* box = dialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->blurStrength(), 11u);
    const gui::Window& frame = *box->window();
    EXPECT_NEAR(frame.cachedPosition.x + frame.dimensions.x * 0.5f, PopupsWidth * 0.5f, 1.0f);
    EXPECT_NEAR(frame.cachedPosition.y + frame.dimensions.y * 0.5f, PopupsHeight * 0.5f, 1.0f);
    const int edgeY = PopupsHeight - 40;
    EXPECT_NE(sharp.at(49, edgeY), sharp.at(50, edgeY)) << "a sharp edge before the dialog";
    const int before = std::abs(sharp.at(48, edgeY).r - sharp.at(52, edgeY).r);
    const int after = std::abs(pixels.at(48, edgeY).r - pixels.at(52, edgeY).r);
    EXPECT_LT(after, before / 2) << "blurred behind the dialog";

    // The menus and fields drawn above: the open list over its dropdown, the too-long text.
    ASSERT_NE(dropdown->openMenu(), nullptr);
    EXPECT_EQ(dropdown->openMenu()->cachedPosition.y + 28, dropdown->cachedPosition.y)
        << "the current row (the second) opens over the dropdown";
    EXPECT_TRUE(textPopup->isTooLong());
    EXPECT_FALSE(textPopup->okButton()->isEnabled());
    // The drag field's fill reaches 65 % of its width in the accent colour.
    const Vec2f field = drag->cachedPosition;
    const Rgba filled = pixels.at(static_cast<int>(field.x + 200 * 0.6f), static_cast<int>(field.y + 4));
    const Rgba empty = pixels.at(static_cast<int>(field.x + 200 * 0.8f), static_cast<int>(field.y + 4));
    EXPECT_GT(filled.r, empty.r + 40) << filled << " " << empty;
}

}  // namespace
