#include "cards/encoding/burnout_text.h"

BurnoutText::BurnoutText(Workspace& workspace) : workspace_(workspace) {}

BurnoutText::~BurnoutText() { closeSelector(); }

void BurnoutText::showSelector(gui::Widget& host, BurnoutSelectorOptions options, const BurnoutTextData& initial,
                               ChangeCallback onChange, Func<void()> onRemove, Func<void()> onClosed) {
    closeSelector();
    host_ = &host;
    options_ = options;
    data_ = initial;
    onChange_ = std::move(onChange);
    onRemove_ = std::move(onRemove);
    onClosed_ = std::move(onClosed);
    open_ = true;
}

void BurnoutText::renderPreview() {
    if (open_ && onChange_) onChange_(data_);
}

void BurnoutText::closeSelector() {
    if (!open_) return;
    open_ = false;
    onChange_ = nullptr;
    onRemove_ = nullptr;
    host_ = nullptr;
    if (Func<void()> closed = std::move(onClosed_)) closed();
}

void BurnoutText::removeAndClose() {
    if (open_ && onRemove_) onRemove_();
    closeSelector();
}
