#include "cards/processing_progress/processing_progress.h"

#include "cards/processing_progress/processing_progress_popup.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "gui/widgets/text.h"
#include "util/signal.h"
#include "util/ticks.h"

ProcessingProgress::ProcessingProgress(gui::Widget& parent, clip::ClipProcessorParams params,
                                       ProcessingProgressOptions options)
    : ProcessingProgress(parent, std::make_unique<clip::ClipProcessor>(std::move(params)), std::move(options)) {}

ProcessingProgress::ProcessingProgress(gui::Widget& parent, uniqptr<clip::SteppedProcessing> processor,
                                       ProcessingProgressOptions options)
    : processor_(std::move(processor)),
      title_(std::move(options.title)),
      throttle_(options.throttle),
      onFinished_(std::move(options.onFinished)),
      clock_([] { return getTicksMs(); }) {
    popup_ = std::make_unique<ProcessingProgressPopup>(parent, title_, [this] { processor_->cancel(); });
    // Closing the window drops the popup: no more steps, and onFinished is never called.
    popup_->onDone = [this, watcher = watchers_.makeWatcher()] {
        if (watcher->isValid()) popup_.reset();
    };
    if (gui::Root* root = parent.root.get(); root && root->onFrame) {
        root->onFrame->subscribe(watchers_, [this] { tick(); });
    }
}

ProcessingProgress::~ProcessingProgress() {
    onFinished_ = nullptr;
    processor_.reset();
    popup_.reset();
    watchers_.cancelAll();
}

void ProcessingProgress::setPaused(bool paused) { processor_->setPaused(paused); }

void ProcessingProgress::tick() {
    if (!popup_) return;
    const u64 start = clock_();
    const u64 budget = sliceBudgetMs(throttle_);
    while (clock_() - start < budget) {
        Optional<clip::ClipProcessorResult> result = processor_->step();
        if (result && onFinished_) {
            onFinished_(*result);
            popup_.reset();
            return;
        }
    }
    refreshStatus();
}

void ProcessingProgress::refreshStatus() {
    gui::Text* text = popup_ ? popup_->statusText() : nullptr;
    if (!text) return;
    popup_->setStatus(formatProcessingStatus(
        gui::translatedText(*text, "STATUS"), gui::translatedText(*text, "NUMBER_OF_CUTS_PERFORMED"),
        processor_->progress(), static_cast<unsigned>(processor_->framesPerSecond()), static_cast<unsigned>(cuts_)));
}
