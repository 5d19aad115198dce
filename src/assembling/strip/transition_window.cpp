#include "assembling/strip/transition_window.h"

#include "assembling/manager/manager.h"
#include "assembling/strip/strip.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"

namespace assembling {

namespace {

constexpr float ButtonSide = 64.0f;
constexpr float ButtonIconScale = 0.93f;

bool isSelected(const StripTransition& transition, TransitionMode mode, std::optional<std::string_view> name) {
    if (transition.mode != static_cast<i32>(mode)) return false;
    return mode == TransitionMode::fade || (name && transition.image_name == *name);
}

void addTransitionButton(WatcherMaster& owner, gui::Flow& flow, const Weak<Strip>& strip, StripTransition& transition,
                         const Shared<Func<void()>>& onChange, std::optional<std::string_view> name,
                         TransitionMode mode) {
    const Shared<gui::Button> button = gui::makeChild<gui::Button>(flow);
    button->setDimensions({ButtonSide, ButtonSide});
    button->setBorderEnabled(false);
    button->setBorderRadius(0);
    // The icon of a transition of that kind: the image, or the fade's own icon.
    StripTransition shown;
    shown.mode = static_cast<i32>(mode);
    shown.image_name = std::string(name.value_or("slide_left"));
    const Shared<Strip> owner_strip = strip.lock();
    visual::AssetManager* assets = owner_strip ? owner_strip->manager().host().assets() : nullptr;
    button->setIconTexture(shown.icon(assets), ButtonIconScale);
    button->setBackgroundColorRgb(isSelected(transition, mode, name) ? TransitionSelectedColor
                                                                     : TransitionUnselectedColor);
    StripTransition* edited = &transition;
    const Weak<gui::Flow> weakFlow = std::static_pointer_cast<gui::Flow>(flow.shared_from_this());
    button->setOnClick(owner, [&owner, edited, strip, onChange, weakFlow, mode,
                               chosen = name ? std::optional<std::string>(std::string(*name)) : std::nullopt] {
        if (chosen) edited->setImageName(*chosen);
        edited->mode = static_cast<i32>(mode);
        if (*onChange) (*onChange)();
        if (const Shared<gui::Flow> list = weakFlow.lock()) fillTransitionList(owner, *list, strip, *edited, onChange);
    });
}

}  // namespace

TransitionWindowHolder::~TransitionWindowHolder() {
    if (const Shared<gui::Window> window = window_.lock()) window->removeFromParent();
}

gui::LayoutContract transitionWindowLayoutContract() {
    using gui::WidgetType;
    return {std::string(TransitionWindowLayout),
            {{"apply_all_row", WidgetType::Button},
             {"cb_enabled", WidgetType::CheckBox},
             {"drag_duration", WidgetType::Drag},
             {"flow_transitions", WidgetType::Flow}}};
}

void fillTransitionList(WatcherMaster& owner, gui::Flow& flow, const Weak<Strip>& strip, StripTransition& transition,
                        const Shared<Func<void()>>& onChange) {
    flow.clearChildrenDeferred();
    addTransitionButton(owner, flow, strip, transition, onChange, std::nullopt, TransitionMode::fade);
    for (std::string_view name : TRANSITION_IMAGES) {
        addTransitionButton(owner, flow, strip, transition, onChange, name, TransitionMode::image);
    }
}

Shared<TransitionWindowHolder> openTransitionWindow(WatcherMaster& owner, gui::Widget& parent, const Weak<Strip>& strip,
                                                    StripTransition& transition, Func<void()> onClose,
                                                    Func<void()> onChange, TransitionApplyToRow applyToRow) {
    const Shared<Strip> opened(strip);
    gui::WindowParams params;
    params.size = Vec2f{628.0f, 320.0f};
    const Shared<gui::Window> window = gui::makeChild<gui::Window>(parent, params);
    auto holder = std::make_shared<TransitionWindowHolder>(window);
    const auto closed = std::make_shared<Func<void()>>(std::move(onClose));
    const auto changed = std::make_shared<Func<void()>>(std::move(onChange));
    window->setOnClose([closed](bool) {
        if (*closed) (*closed)();
    });
    gui::XmlLayout layout = gui::loadLayout(*window->getContent(), TransitionWindowLayout);

    const Shared<gui::Button> applyAll = layout.get<gui::Button>("apply_all_row");
    transition.enabled = true;
    StripTransition* edited = &transition;
    const Shared<gui::CheckBox> enabled = layout.get<gui::CheckBox>("cb_enabled");
    enabled->setState(transition.enabled, false);
    enabled->setOnChange(owner, [edited, changed](bool on) {
        edited->enabled = on;
        if (*changed) (*changed)();
    });
    const Shared<gui::Drag> duration = layout.get<gui::Drag>("drag_duration");
    duration->setValue(transition.duration, false);
    duration->setOnChange(owner, [edited, changed](float seconds) {
        edited->duration = seconds;
        if (*changed) (*changed)();
    });
    fillTransitionList(owner, *layout.get<gui::Flow>("flow_transitions"), strip, transition, changed);

    // The row the strip lies on now, whatever happens to it while the window is open.
    Timeline& timeline = opened->manager().timeline();
    const TimelineEntity* entity = opened->timelineEntity();
    const u32 row = entity && entity->track ? timeline.trackIndex(entity->track) : 0;
    applyAll->setOnClick(owner, [row, edited, closed, apply = std::move(applyToRow)]() mutable {
        if (apply) apply(row, *edited);
        if (*closed) (*closed)();
    });
    return holder;
}

}  // namespace assembling
