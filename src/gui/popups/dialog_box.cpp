#include "gui/popups/dialog_box.h"

#include "gui/painter.h"
#include "gui/physical_window.h"
#include "gui/popups/translated_text.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace gui {

struct DialogBox::State {
    Custom* backdrop = nullptr;
    Flow* column = nullptr;
    Flow* buttonRow = nullptr;
    Flow* messageRow = nullptr;
    Image* icon = nullptr;
    Text* message = nullptr;
    NotificationTitle title = NotificationTitle::INFO;
    Weak<Window> window;
    float blurProgress = 0.0f;
    SignalConnection<> tick;
    std::vector<Button> buttons;
    std::string text;
    // The owner's watcher of the last answer registration; none before one.
    Shared<Watcher> answerOwner;
    // Declared last, destroyed first: the clicks and the backdrop's drawing stop before the rest.
    WatcherMaster callbacks;
};

DialogBox::DialogBox(const Shared<Widget>& parent, NotificationTitle title, std::string_view text,
                     std::vector<Button> buttons)
    : Widget(parent), state_(std::make_unique<State>()) {
    state_->title = title;
    state_->text = std::string(text);
    state_->buttons = std::move(buttons);
}

DialogBox::~DialogBox() {
    if (Shared<Window> window = state_->window.lock()) window->removeFromParent();
    state_.reset();
}

void DialogBox::init() {
    State& s = *state_;
    auto backdrop = makeChild<Custom>(*this);
    s.backdrop = backdrop.get();
    backdrop->setOnDraw(s.callbacks, [this](Painter& painter) {
        Root* r = root.get();
        DrawBackend* backend = r ? r->drawBackend() : nullptr;
        PhysicalWindow* window = getPhysicalWindow();
        if (!backend || !window) return;
        backend->blurBackground(painter.currentTransform(), window->logicalSize(), static_cast<float>(blurStrength()),
                                *this);
    });

    WindowParams params;
    params.closeOnEscape = true;
    params.blurBackground = true;
    params.titleBar = true;
    params.activate = true;
    params.placeAtMouse = false;
    params.consumeOutsideClick = false;
    params.modal = false;
    params.resizable = false;
    auto window = std::make_shared<Window>(shared_from_this(), std::move(params));
    window->init();
    addChild(window);
    s.window = window;
    window->setClosable(false);
    const std::string_view titleKey = notificationTitleKey(
        s.title == NotificationTitle::QUESTION ? NotificationTitle::INFO : s.title, nullptr);
    if (!titleKey.empty()) window->setTitle(translatedText(*this, titleKey), false);

    auto column = makeChild<Flow>(*window);
    column->setDirection(FlowDirection::Down);
    column->setMargin(4.0f);
    s.column = column.get();

    auto messageRow = makeChild<Flow>(*column);
    messageRow->setDirection(FlowDirection::Right);
    messageRow->setSpacing(16.0f);
    messageRow->setInnerAlignVert(AlignVert::Center);
    messageRow->setMarginLeft(8.0f);
    messageRow->setMarginRight(8.0f);
    s.messageRow = messageRow.get();

    auto icon = makeChild<Image>(*messageRow);
    icon->setDimensions({36.0f, 36.0f});
    icon->setSource(notificationIcon(s.title));
    s.icon = icon.get();

    auto message = makeChild<Text>(*messageRow);
    message->setPtSize(14);
    message->setText(s.text);
    message->setBreakWidth(400);
    message->setFont("thick");
    s.message = message.get();

    auto buttonRow = makeChild<Flow>(*column);
    buttonRow->setDirection(FlowDirection::Right);
    buttonRow->setSpacing(8.0f);
    buttonRow->setAlignHoriz(AlignHoriz::Center);
    buttonRow->setMarginTop(8.0f);
    s.buttonRow = buttonRow.get();

    if (Root* r = root.get()) r->onFrame->connect(s.tick, [this] { stepBlur(); });

    for (Button& record : s.buttons) {
        auto button = makeChild<gui::Button>(*buttonRow);
        record.widget = button.get();
        button->setAccent(record.accent);
        button->setTranslation(record.label);
        button->setPtSize(14);
        button->setBackgroundColor({1.0f, 1.0f, 1.0f, 0.2f});
        button->setDimensions({180.0f, 32.0f});
    }

    window->setContentSize(true, true);
    window->center();
}

void DialogBox::setOnButton(WatcherMaster& owner, Func<void(std::string_view)> callable) {
    State& s = *state_;
    auto holder = std::make_shared<Func<void(std::string_view)>>(std::move(callable));
    Shared<Watcher> watcher = owner.makeWatcher();
    s.answerOwner = watcher;
    for (Button& record : s.buttons) {
        if (!record.widget) continue;
        record.widget->setOnClick(s.callbacks, [this, key = record.key, watcher, holder] {
            if (watcher->isValid() && *holder) {
                (*holder)(key);
                return;
            }
            // The owner is gone: nobody can answer any more, so the box must not stay.
            scheduleRemoval();
        });
    }
}

void DialogBox::stepBlur() {
    State& s = *state_;
    s.blurProgress += (BlurTarget - s.blurProgress) * 0.1f;
    if (s.answerOwner && !s.answerOwner->isValid() && !isScheduledForRemoval() && parent.lock()) scheduleRemoval();
}

bool DialogBox::onEvent(Event& event) {
    Widget::onEvent(event);
    return true;
}

void DialogBox::draw(Painter& painter) {
    RendererBackend* backend = rendererBackendOf(*this);
    PhysicalWindow* window = getPhysicalWindow();
    const Vec2f size = window ? window->logicalSize() : Vec2f{};
    ScissorScope clip(backend, ScissorRequest{this, 0.0f, 0.0f, size.x, size.y, {}, true, nullptr});
    if (clip.visible()) Widget::draw(painter);
}

void DialogBox::updateLayout() {
    Widget::updateLayout();
    for (const Shared<Widget>& child : children) {
        if (child->isVisible()) child->markDirty();
    }
}

Window* DialogBox::window() const { return state_->window.lock().get(); }
const std::vector<DialogBox::Button>& DialogBox::buttons() const { return state_->buttons; }
NotificationTitle DialogBox::titleKind() const { return state_->title; }
float DialogBox::blurProgress() const { return state_->blurProgress; }
u32 DialogBox::blurStrength() const { return static_cast<u32>(24.0f * state_->blurProgress); }

}  // namespace gui
