// The bottom bar's category buttons: the click that switches category after the confirmation,
// the right click of the single-frame dynamic drawing button with its mode menu, and the icon's
// growth under the pointer.

#include <fmt/format.h>

#include "app/categories/category.h"
#include "app/program.h"
#include "app/shell/bottom_bar_state.h"
#include "gui/menus/context_menu.h"
#include "gui/physical_window.h"
#include "gui/popups/message_box.h"
#include "gui/widgets/button.h"
#include "program/settings.h"
#include "util/lerp.h"
#include "util/sdl/window_event.h"

namespace app {

namespace {

// The entries of the dynamic drawing mode menu.
enum DynamicDrawingModeChoice : u32 { montageMode = 1, singleMode = 2 };

// The icon grows and shrinks with a spring; a new animation of the button replaces the running
// one (same key). The timer belongs to the button, so it never outlives it.
void animateIconScale(gui::Widget& bar, gui::Button& button, float target, u32 ticks) {
    if (!button.hasIcon()) return;
    const float start = button.iconScale();
    auto step = [&button, start, target](float t) { button.setIconScale(interpolate(t, start, target)); };
    gui::PhysicalWindow* window = bar.getPhysicalWindow();
    if (!window) {
        step(1.0f);
        return;
    }
    window->addTimer(&button, gui::Easing::OutElastic, ticks, std::move(step), 0, false);
}

// The dynamic drawing category takes the mode (a montage of clips or a single clip) when it is
// built; until it exists both choices open its placeholder.
void openDynamicDrawing(Program& program, bool /*montageMode*/) {
    program.switchCategory(CategoryType::dynamicDrawingSingleFrame);
}

}  // namespace

gui::Button& BottomBar::P::addCategoryButton(std::string_view id, CategoryType type, Func<void()> primary,
                                             Func<void()> secondary) {
    Shared<gui::Button> shared = layout.get<gui::Button>(id);
    gui::Button& button = *shared;
    const Vec4f icon = button.iconColor();
    categories.push_back({std::string(id), shared, Vec3f{icon.x, icon.y, icon.z}, type});
    button.setBorderRadius(10);

    // The actions are shared between clicks: each left click hands the confirmation its own call.
    auto actions = std::make_shared<std::pair<Func<void()>, Func<void()>>>(std::move(primary), std::move(secondary));
    button.setOnClickArg(watcherMaster, [this, type, actions](int mouseButton) {
        if (mouseButton == MouseButton::Left) {
            confirmCategoryChange([program = program, type, actions] {
                if (actions->first) actions->first();
                else program->switchCategory(type);
            });
        } else if (mouseButton == MouseButton::Right) {
            if (actions->second) actions->second();
        }
    });

    gui::Button* held = &button;
    button.setOnHoverEnter(watcherMaster,
                           [this, held] { animateIconScale(*barWidget, *held, kIconScaleHovered, kHoverEnterTicks); });
    button.setOnHoverLeave(watcherMaster,
                           [this, held] { animateIconScale(*barWidget, *held, kIconScale, kHoverLeaveTicks); });
    return button;
}

void BottomBar::P::confirmCategoryChange(Func<void()> continuation) {
    if (!program->settings().change_category_exit_question || !program->askBeforeLeavingCategory()) {
        continuation();
        return;
    }
    const Category* current = program->currentCategory();
    const std::string detail = current ? current->exitQuestion() : std::string();
    const std::string question = program->translate("CHANGE_CATEGORY_EXIT_QUESTION");
    const std::string text = detail.empty() ? question : fmt::format("{}. {}", detail, question);
    gui::MessageBoxYesNoParams params;
    params.title = gui::NotificationTitle::QUESTION;
    params.text = text;
    gui::createMessageBoxYesNo(
        *barWidget, watcherMaster,
        [program = program, continuation = std::move(continuation)](bool yes) mutable {
            // "No" or a dismissed box keeps the category and its unsaved work.
            if (!yes) return;
            program->clearAskBeforeLeavingCategory();
            continuation();
        },
        params);
}

void BottomBar::P::showDynamicDrawingModeMenu() {
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu, *barWidget, std::nullopt);
    // Plain texts, not translation keys.
    menu->addButton(montageMode, "Montage mode", false, {});
    menu->addButton(singleMode, "Single mode", false, {});
    menu->setOnSubmit(watcherMaster, [program = program](u32 id) {
        if (id == 0) return;
        openDynamicDrawing(*program, id == montageMode);
    });
}

}  // namespace app
