// The timer strip's banner: built off screen from its layout, sized on its 24-unit grid by the
// clock text and the logos, rendered at the strip's on-screen height and drawn as a turned quad.

#include "assembling/strip/strip_timer_display.h"

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_timer.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/offscreen.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "util/math/mat4.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "workspace/workspace.h"

namespace assembling {

gui::LayoutContract timerDisplayLayoutContract() {
    using gui::WidgetType;
    return {std::string(TimerDisplayLayout),
            {{"text_timer", WidgetType::Text},
             {"rect_timer", WidgetType::Rectangle},
             {"text_team_left", WidgetType::Text},
             {"text_team_right", WidgetType::Text},
             {"flow_data", WidgetType::Flow},
             {"rect_bottom", WidgetType::Rectangle},
             {"rect_team_left", WidgetType::Rectangle},
             {"rect_team_right", WidgetType::Rectangle},
             {"image_team_left", WidgetType::Image},
             {"image_team_right", WidgetType::Image},
             {"flow_team_left", WidgetType::Flow},
             {"flow_team_right", WidgetType::Flow}}};
}

TimerDisplayState::~TimerDisplayState() {
    if (root) root->removeFromParent();
}

bool TimerDisplayState::rootAlive() const {
    if (!root) return false;
    const Shared<gui::Widget> parent = root->parent.lock();
    return parent && std::find(parent->children.begin(), parent->children.end(), root) != parent->children.end();
}

TimerDisplayState& StripContext::timerContext(Renderer& renderer) {
    if (!timer_context) timer_context = std::make_unique<TimerDisplayState>(renderer);
    return *timer_context;
}

namespace {

void buildDisplay(TimerDisplayState& state, gui::Widget& parent) {
    if (state.root) state.root->removeFromParent();
    state.root = gui::makeChild<gui::Offscreen>(parent, &state.framebuffer);
    gui::XmlLayout layout = gui::loadLayout(*state.root, TimerDisplayLayout);
    state.text_timer = layout.get<gui::Text>("text_timer");
    state.rect_timer = layout.get<gui::Rectangle>("rect_timer");
    state.text_team_left = layout.get<gui::Text>("text_team_left");
    state.text_team_right = layout.get<gui::Text>("text_team_right");
    state.flow_data = layout.get<gui::Flow>("flow_data");
    state.rect_bottom = layout.get<gui::Rectangle>("rect_bottom");
    state.rect_team_left = layout.get<gui::Rectangle>("rect_team_left");
    state.rect_team_right = layout.get<gui::Rectangle>("rect_team_right");
    state.image_team_left = layout.get<gui::Image>("image_team_left");
    state.image_team_right = layout.get<gui::Image>("image_team_right");
    state.flow_team_left = layout.get<gui::Flow>("flow_team_left");
    state.flow_team_right = layout.get<gui::Flow>("flow_team_right");
}

void setLogo(gui::Image& image, gui::FileReference& reference, float side, WorkspaceDirectory workspace) {
    image.setDimensions({side, side});
    image.setTexture(side > 0.0f ? reference.getTexture(workspace) : nullptr);
}

}  // namespace

void StripTimer::updateDisplay(TimerDisplayState& state, float displayScale) {
    if (!state.rootAlive()) buildDisplay(state, manager().host().guiRoot());
    state.root->setScale(displayScale);
    const std::string clock = clockText(state.seconds);
    const bool leftLogo = !team_left_image.absolutePath.empty();
    const bool rightLogo = !team_right_image.absolutePath.empty();
    const TimerBannerLayout sizes = bannerLayout(clock, leftLogo, rightLogo);

    state.text_timer->setPtSize(sizes.clock_point_size);
    state.text_timer->setMarginTop(sizes.clock_margin_top);
    state.text_timer->setText(clock);
    state.rect_timer->setDimensions({sizes.clock_box_width, BannerGridHeight});
    state.text_team_left->setText(team_left);
    state.text_team_right->setText(team_right);
    // Once so that the data row has its measured width for the underline.
    state.root->render();
    state.rect_bottom->setDimensions({state.flow_data->dimensions.x, 2.0f});
    const Vec4f accent{accent_color.x, accent_color.y, accent_color.z, 1.0f};
    for (gui::Rectangle* box : {state.rect_team_left.get(), state.rect_team_right.get(), state.rect_bottom.get()}) {
        box->setColor(accent);
    }
    state.flow_team_left->setSpacing(sizes.team_left_spacing);
    state.flow_team_right->setSpacing(sizes.team_right_spacing);
    state.rect_team_left->setDimensions({sizes.team_left_box_width, BannerGridHeight});
    state.rect_team_right->setDimensions({sizes.team_right_box_width, BannerGridHeight});
    const WorkspaceDirectory workspace = std::string_view(manager().workspace().path());
    setLogo(*state.image_team_left, team_left_image, sizes.logo_left_side, workspace);
    setLogo(*state.image_team_right, team_right_image, sizes.logo_right_side, workspace);
    state.root->render();
    gui::Painter painter;
    state.root->drawTo(painter);
}

u64 StripTimer::draw(const StripDrawArgs& args) {
    if (!args.context) return 0;
    const Shared<ManagerContext> montage = args.context->manager_context.lock();
    if (!montage) return 0;
    TimerDisplayState& state = args.context->timerContext(args.renderer);
    const TransformAttributes& t = transform();
    const float h = std::max(0.001f, t.scale.value() * (t.bottom.value() - t.top.value()));
    const double now = static_cast<double>(manager().currentFrame(montage)) / manager().framerate();
    const double start = timelineEntity() ? timelineEntity()->start : 0.0;
    state.seconds = shownSeconds(now, start, time_shift.value);
    updateDisplay(state, static_cast<float>(args.target.height()) * h / BannerGridHeight);
    if (!state.framebuffer.isCreated() || state.framebuffer.height() == 0) return 0;
    const float aspect = static_cast<float>(state.framebuffer.width()) / static_cast<float>(state.framebuffer.height());
    const Vec2f centre{(t.left.value() + t.right.value()) * 0.5f, (t.top.value() + t.bottom.value()) * 0.5f};
    state.framebuffer.bindTexture(0, true);
    const StateGuard blend = args.renderer.pushBlendPremultiplied();
    // The off-screen tree is drawn top row first, as the montage picture is.
    args.renderer.drawBoundTextureTintedMatrix(
        {1.0f, 1.0f, 1.0f, 1.0f}, Mat4::translateRotateScale(centre, {aspect * h, h}, {0.5f, 0.5f}, t.angle.value()));
    return 0;
}

}  // namespace assembling
