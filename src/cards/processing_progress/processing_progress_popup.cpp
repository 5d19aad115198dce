#include "cards/processing_progress/processing_progress_popup.h"

#include <cmath>

#include <fmt/format.h>

#include "gui/popups/translated_text.h"
#include "gui/widget.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"

ProcessingProgressPopup::ProcessingProgressPopup(gui::Widget& parent, std::string title, Func<void()> onCancel)
    : title_(std::move(title)), onCancel_(std::move(onCancel)) {
    gui::WindowParams params;
    params.placeAtMouse = false;
    params.closeOnEscape = true;
    params.consumeOutsideClick = false;
    params.blurBackground = true;
    params.modal = false;
    params.titleBar = true;
    params.activate = true;
    params.resizable = false;
    params.title = title_;
    params.size = Vec2f{Width, Height};
    // A press outside does not close it: the processing goes on until it ends or is cancelled.
    gui::Widget& content = open(parent, params, gui::PopupOptions{.dismissable = false, .closable = true});

    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(content);
    flow->setDirection(gui::FlowDirection::Down).setInnerAlignHoriz(gui::AlignHoriz::Center).setSpacing(8);
    Shared<gui::Text> status = gui::makeChild<gui::Text>(*flow);
    status->setFont("thick");
    status_ = status.get();
    Shared<gui::Button> cancel = gui::makeChild<gui::Button>(*flow);
    cancel->setTranslation("CANCEL").setIcon("icons/x.webp", 0.6f).setAccent(true);
    cancel->setWidthFromParent(0);
    cancel_ = cancel.get();
    cancel->setOnClick(ownWatchers_, [this] {
        if (onCancel_) onCancel_();
    });
    setStatus(formatProcessingStatus(gui::translatedText(content, "STATUS"),
                                     gui::translatedText(content, "NUMBER_OF_CUTS_PERFORMED"), 0, 0, 0));
    if (gui::Window* w = window()) w->setContentSize(false, true);
}

ProcessingProgressPopup::~ProcessingProgressPopup() = default;

void ProcessingProgressPopup::setStatus(const std::string& text) {
    if (status_) status_->setText(text);
}

std::string formatProcessingStatus(std::string_view statusLabel, std::string_view cutsLabel, float progress,
                                   unsigned fps, unsigned cuts) {
    const float percent = std::round(progress * 100.0f);
    return fmt::format("{}: {}% ({} FPS)\n{} {}", statusLabel, percent, fps, cutsLabel, cuts);
}
