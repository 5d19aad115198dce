#include "gui/dialogs/destination_directory_popup.h"

#include <string>

#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"
#include "util/dialogs/select_dir_dialog.h"

namespace gui {

namespace {

constexpr Vec4f kButtonBackground{1.0f, 1.0f, 1.0f, 0.2f};

}  // namespace

DestinationDirectoryPopup::DestinationDirectoryPopup(Widget& parent, DestinationDirectoryParams params)
    : onResult_(std::move(params.onResult)) {
    WindowParams window;
    window.title = "SELECT_DESTINATION_DIRECTORY";
    window.closeOnEscape = true;
    window.blurBackground = true;
    window.titleBar = true;
    window.activate = true;
    window.resizable = false;
    Widget& content = open(parent, window, PopupOptions{.dismissable = true, .closable = true});

    auto row = makeChild<Flow>(content);
    row->setDirection(FlowDirection::Right).setSpacing(4.0f);
    row->setMargin(4.0f);
    auto editBox = makeChild<EditBox>(*row);
    editBox->setDimensions({250.0f, 28.0f});
    editBox_ = editBox.get();
    auto cancel = makeChild<Button>(*row);
    cancel->setTranslation("CANCEL").setBackgroundColor(kButtonBackground);
    cancel->setDimensions({80.0f, 28.0f});
    cancelButton_ = cancel.get();
    auto ok = makeChild<Button>(*row);
    ok->setTranslation("OK").setBackgroundColor(kButtonBackground);
    ok->setDimensions({80.0f, 28.0f});
    okButton_ = ok.get();

    cancelButton_->setOnClick(watcherMaster, [this] { deliver({}); });

    DialogHost host = std::move(params.host);
    if (!host.events) {
        Root* root = parent.root.get();
        if (!root) throw std::bad_weak_ptr();
        host.events = root->frameQueue();
    }
    nativeDialog_.reset();
    nativeDialog_ = std::make_unique<SelectDirDialog>(std::move(host), "", [this](std::string path) {
        editBox_->setText(path);
    });

    okButton_->setOnClick(watcherMaster, [this] {
        const std::string text = editBox_->getText();
        deliver(std::string_view(text));
    });

    if (Window* w = this->window()) {
        w->setContentSize(true, true);
        w->placeAtMouse();
    }
}

DestinationDirectoryPopup::~DestinationDirectoryPopup() {
    // First: the dialog's answer writes into the edit box.
    nativeDialog_.reset();
}

void DestinationDirectoryPopup::deliver(Optional<std::string_view> result) {
    if (onResult_) onResult_(result);
    close();
}

}  // namespace gui
