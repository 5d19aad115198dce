#pragma once
// The burned-in text of one owner screen (a media, the video player ...) and the popup that
// edits it. This is a stand-in until the burned-in text popup is built: showSelector records what
// it was opened with and opens nothing; data() and renderPreview() hand an edited copy to the
// owner as the popup would, removeAndClose() removes it.
//
//   BurnoutText burnout_{workspace};
//   burnout_.showSelector(*topWidget, {true, true, false}, media->burnout(),
//                         [this](const BurnoutTextData& d) { ... }, onRemove, onClosed);
//
// GUI thread only.

#include "util/types.h"
#include "workspace/media/burnout_text_data.h"

class Workspace;

namespace gui {
class Widget;
}

struct BurnoutSelectorOptions {
    // The text box is shown and editable.
    bool textEditable = true;
    // The main line's colour selector is shown.
    bool textColorVisible = true;
    // Confirming stores the settings as the workspace's "default" preset; no presets box.
    bool saveAsDefault = false;
};

class BurnoutText {
public:
    using ChangeCallback = Func<void(const BurnoutTextData&)>;

    explicit BurnoutText(Workspace& workspace);
    // Closes an open selector (its onClosed runs).
    ~BurnoutText();
    BurnoutText(const BurnoutText&) = delete;
    BurnoutText& operator=(const BurnoutText&) = delete;

    // Opens the selector under `host` for the owner's settings, closing one still open first.
    void showSelector(gui::Widget& host, BurnoutSelectorOptions options, const BurnoutTextData& initial,
                      ChangeCallback onChange, Func<void()> onRemove, Func<void()> onClosed);
    // Hands the edited copy to the owner.
    void renderPreview();
    // Runs onClosed and forgets the callbacks.
    void closeSelector();
    // The owner's onRemove, then closes.
    void removeAndClose();

    bool isOpen() const { return open_; }
    const BurnoutTextData& data() const { return data_; }
    BurnoutTextData& data() { return data_; }
    const BurnoutSelectorOptions& options() const { return options_; }
    gui::Widget* host() const { return host_; }

private:
    Workspace& workspace_;
    BurnoutTextData data_;
    BurnoutSelectorOptions options_;
    gui::Widget* host_ = nullptr;
    ChangeCallback onChange_;
    Func<void()> onRemove_;
    Func<void()> onClosed_;
    bool open_ = false;
};
