// The tagging editor with detached panel windows: a pop-up window showing the tags panel inside
// the program window and a desktop window of its own showing the kind chooser. Under Xvfb the
// screen is grabbed into build/test-output/tagging_panel_windows.png; on any driver each window's
// own picture is written (tagging_panel_windows_main.png, tagging_panel_windows_native.png), and
// the layout menu over the editor into tagging_layout_menu.png.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "app/program_process.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_options.h"
#include "categories/tagging/top_menu_slots.h"
#include "gui/menus/context_menu.h"
#include "gui/program_window.h"
#include "gui/widgets/window.h"
#include "gui_render_fixture.h"
#include "tagging_picture_fixture.h"
#include "util/sdl/window.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

using categories::tagging::ListContainerManager;
using categories::tagging::ListContainerType;

class TaggingPanelWindowsPicture : public gltest::TaggingEditorPicture {
protected:
    void SetUp() override {
        TaggingEditorPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    }
    void openEditor() {
        categories::tagging::TaggingEditorOptions options;
        options.tagging = std::make_shared<db::TaggingData>();
        editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, *program->workspace(),
                                                                           std::move(options));
        ASSERT_NE(editor->listContainers(), nullptr);
    }
    static guitest::Pixels save(gui::ProgramWindow& record, const std::string& name) {
        guitest::Pixels picture = guitest::readFramebuffer(record.framebuffer, false);
        EXPECT_FALSE(picture.savePng(name).empty());
        return picture;
    }
};

TEST_F(TaggingPanelWindowsPicture, APopupWithTheTagsPanelAndADesktopWindowWithTheChooser) {
    saveTag("Shot", 1, 1, false, {0.9f, 0.3f, 0.2f});
    saveTag("Pass", 1, 1, false, {0.25f, 0.55f, 0.95f});
    saveTag("Cross", 1, 1, false, {0.3f, 0.8f, 0.35f});
    ASSERT_NO_FATAL_FAILURE(openEditor());
    ListContainerManager& panels = *editor->listContainers();
    ASSERT_NE(panels.setSlotKind(ListContainerType::players, 0), nullptr);
    panels.openWindow(false, ListContainerType::tags);
    panels.openWindow(true);
    ASSERT_EQ(panels.windows().size(), 2u);
    auto popup = std::dynamic_pointer_cast<gui::Window>(panels.windows()[0]->window.lock());
    auto native = std::dynamic_pointer_cast<gui::Window>(panels.windows()[1]->window.lock());
    ASSERT_TRUE(popup && native);
    EXPECT_FALSE(popup->isNative());
    ASSERT_TRUE(native->isNative());
    gui::ProgramWindow* record = native->programWindow();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->window->title(), "Choose a panel");
    // Beside the program window on the grabbed screen, not over it.
    SDL_SetWindowPosition(window->sdlWindow(), 0, 0);
    SDL_SetWindowPosition(record->window->sdlWindow(), Width + 20, 100);
    // This program's root has no size yet at the window's first layout, which keeps it at the
    // edge; it is placed by hand once laid out.
    frames(2);
    popup->setPosition({820.0f, 180.0f});
    frames(30);

    const guitest::Pixels main = save(*program->guiRoot()->getProgramWindows()->at(0), "tagging_panel_windows_main.png");
    const guitest::Pixels chooser = save(*record, "tagging_panel_windows_native.png");
    EXPECT_EQ(chooser.width(), 500);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (std::getenv("DISPLAY") && driver && std::strcmp(driver, "x11") == 0) {
        const std::string shot = std::string(test_paths::testOutputDir()) + "/tagging_panel_windows.png";
        EXPECT_EQ(apptest::grabScreen(shot), 0);
    }

    // The layout menu over the editor.
    editor->topMenu().openLayoutChoice();
    frames(20);
    EXPECT_NE(editor->topMenu().contextMenu.lock(), nullptr);
    save(*program->guiRoot()->getProgramWindows()->at(0), "tagging_layout_menu.png");

    // The desktop window's own close button: the panel window goes, and its desktop window with it.
    const std::size_t desktopWindows = program->guiRoot()->getProgramWindows()->size();
    popup.reset();
    native.reset();
    record->window->emitEvent(WindowEvent::make(WindowEventKind::Close));
    frames(3);
    ASSERT_EQ(panels.windows().size(), 1u);
    EXPECT_FALSE(panels.windows()[0]->native);
    EXPECT_EQ(program->guiRoot()->getProgramWindows()->size(), desktopWindows - 1);
}

}  // namespace
