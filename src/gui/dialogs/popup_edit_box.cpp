#include "gui/dialogs/popup_edit_box.h"

#include "gui/callback_slot.h"
#include "gui/layout_enums.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "util/co/coro.h"
#include "util/co/watcher.h"

namespace dialogs {

namespace {

constexpr Vec2f EditBoxSize{250.0f, 28.0f};
constexpr Vec2f ButtonSize{80.0f, 28.0f};
constexpr Vec4f ButtonBackground{1.0f, 1.0f, 1.0f, 0.2f};
constexpr u32 PointSize = 16;

}  // namespace

std::size_t countCodePoints(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if ((lead & 0xF8) == 0xF0)
            at += 4;
        else if ((lead & 0xF0) == 0xE0)
            at += 3;
        else if ((lead & 0xE0) == 0xC0)
            at += 2;
        else
            at += 1;
        ++count;
    }
    return count;
}

PopupEditBox::PopupEditBox(gui::Widget& parent, Params params)
    : maxLength_(params.maxLength),
      title_(std::move(params.title)),
      text_(std::move(params.text)),
      onCancel_(std::move(params.onCancel)),
      allowEmpty_(params.allowEmpty),
      password_(params.password) {
    gui::WindowParams windowParams;
    windowParams.title = title_;
    windowParams.closeOnEscape = true;
    windowParams.consumeOutsideClick = false;
    windowParams.modal = false;
    windowParams.placeAtMouse = false;
    windowParams.activate = true;
    windowParams.resizable = false;
    windowParams.titleBar = !title_.empty();
    gui::PhysicalWindow* physical = parent.getPhysicalWindow();
    windowParams.blurBackground = physical && physical->isMainWindow();
    // Not dismissable through the base: the popup's own close handler cancels, and an outside
    // press still reaches what lies below.
    gui::Widget& content = open(parent, windowParams, gui::PopupOptions{.dismissable = false, .closable = true});
    gui::Window* frame = window();
    frame->setOnClose([this, alive = watcherMaster.makeWatcher()](bool) {
        if (alive->isValid()) finish({});
    });

    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(content);
    row_ = row.get();
    row->setDirection(gui::FlowDirection::Right);
    row->setSpacing(4.0f);
    row->setMargin(4.0f);

    Shared<gui::EditBox> box = gui::makeChild<gui::EditBox>(*row);
    editBox_ = box.get();
    box->setDimensions(EditBoxSize);
    // Without a change notification; the caret goes after the text.
    box->setText(text_, false);
    box->setPassword(password_);
    box->setPtSize(PointSize);

    Shared<gui::Button> cancel = gui::makeChild<gui::Button>(*row);
    cancelButton_ = cancel.get();
    cancel->setDimensions(ButtonSize);
    cancel->setBackgroundColor(ButtonBackground);
    cancel->setTranslation("CANCEL");

    Shared<gui::Button> ok = gui::makeChild<gui::Button>(*row);
    okButton_ = ok.get();
    ok->setDimensions(ButtonSize);
    ok->setBackgroundColor(ButtonBackground);

    cancel->setOnClick(watcherMaster, [this] { finish({}); });
    box->setOnChange(watcherMaster, [this] { checkLength(); });
    auto submitTyped = [this] {
        if (!isTooLong()) finish(editBox_->getText());
    };
    box->setOnSubmit(watcherMaster, submitTyped);
    ok->setOnClick(watcherMaster, submitTyped);

    checkLength();
    box->focus();
    frame->setContentSize(true, true);
    frame->placeAtMouse();
}

PopupEditBox::~PopupEditBox() = default;

void PopupEditBox::setOnSubmit(Func<void(std::string_view)> callback) {
    onSubmit_ = std::move(callback);
    submitWatcher_.reset();
}

void PopupEditBox::setOnSubmit(WatcherMaster& owner, Func<void(std::string_view)> callback) {
    onSubmit_ = std::move(callback);
    submitWatcher_ = owner.makeWatcher();
}

co::Task<std::string> PopupEditBox::onSubmitCoro(co::TaskRunner& runner) {
    Func<void(ResultFunction<std::string>)> producer = [this](ResultFunction<std::string> done) {
        setOnSubmit([done = std::move(done)](std::string_view text) mutable { done(std::string(text)); });
    };
    co::Task<std::string> waiting = co::await_callback<std::string>(runner, std::move(producer));
    std::string text = co_await std::move(waiting);
    co_return text;
}

bool PopupEditBox::isTooLong() const {
    if (!editBox_) return false;
    return countCodePoints(editBox_->getText()) >= maxLength_;
}

void PopupEditBox::checkLength() {
    if (!editBox_ || !okButton_) return;
    gui::Root* root = editBox_->root.get();
    const bool tooLong = isTooLong();
    if (root) editBox_->setBgColor(root->getColor(tooLong ? "red_semitransparent" : "clickable"));
    okButton_->setEnabled(!tooLong);
    okButton_->setTranslation(tooLong ? "TOO_LONG_NAME" : "OK");
}

void PopupEditBox::finish(std::string_view text) {
    if (!text.empty() || allowEmpty_) {
        if (!onSubmit_) return;
        Func<void(std::string_view)> callback = std::move(onSubmit_);
        onSubmit_ = nullptr;
        Shared<Watcher> owner = std::move(submitWatcher_);
        auto job = [callback = std::move(callback), owner = std::move(owner), copy = std::string(text)]() mutable {
            if (owner && !owner->isValid()) return;
            callback(copy);
        };
        if (gui::Window* frame = window()) gui::postToWindow(*frame, std::move(job));
    } else if (onCancel_) {
        onCancel_();
    }
    close();
}

}  // namespace dialogs
