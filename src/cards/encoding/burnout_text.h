#pragma once
// The burned-in text of one owner screen (a media of the media list, the video player, a montage
// strip, the name builder) and the popup that edits it: the text, its colours, size, placement,
// alignment, font and icon, a live preview over a placeholder photo, and named presets kept in
// the workspace. The popup edits its own copy and hands every change to the owner at once.
//
//   BurnoutText burnout_{workspace};
//   burnout_.showSelector(*topWidget, {true, true, false}, media->burnout(),
//                         [this](const BurnoutTextData& d) { ... }, onRemove, onClosed);
//
// GUI thread only.

#include <string_view>

#include "gui/components/file_reference.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/media/burnout_text_data.h"

class Framebuffer;
class Texture;
class Workspace;

namespace clip {
class BurnoutBandRenderer;
}
namespace dialogs {
class PopupEditBox;
}
namespace gui {
class Button;
class CheckBox;
class ColorSelector;
class Drag;
class DropdownList;
class EditBox;
class FilePicker;
class GroupBox;
class Image;
class Slider;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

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
    // Closes an open popup (its onClosed runs).
    ~BurnoutText();
    BurnoutText(const BurnoutText&) = delete;
    BurnoutText& operator=(const BurnoutText&) = delete;

    // Opens the popup under `host` for the owner's settings (a default record when it has none),
    // closing one still open first. Raises "Cannot fetch element {}" for a layout without an
    // element it needs.
    void showSelector(gui::Widget& host, BurnoutSelectorOptions options, const BurnoutTextData& initial,
                      ChangeCallback onChange, Func<void()> onRemove, Func<void()> onClosed);
    // Hands the data to the owner, then draws the preview.
    void renderPreview();
    // Removes the popup and runs onClosed.
    void closeSelector();
    // "but_confirm" and the window's close: stores "default" when asked to, then closes.
    void confirm();
    // "but_remove": the owner's onRemove, then closes.
    void removeAndClose();

    bool isOpen() const { return !window_.expired(); }
    const BurnoutTextData& data() const { return data_; }
    BurnoutTextData& data() { return data_; }
    const BurnoutSelectorOptions& options() const { return options_; }
    Shared<gui::Window> window() const;
    Framebuffer* previewFramebuffer() const { return preview_.get(); }
    // The presets box's name popup while it is open.
    dialogs::PopupEditBox* presetNamePopup() const { return presetName_.get(); }
    // How many renderers the popup has made (one per opening).
    int rendererGeneration() const { return rendererGeneration_; }

    // The presets box's three operations; a failing store shows an error notification.
    void savePreset(std::string_view name);
    void loadPreset(std::string_view name);
    void removePreset(std::string_view name);

    // ---- the popup's widgets while it is open ----

    Shared<gui::GroupBox> gbData;
    Shared<gui::Button> butRemove;
    Shared<gui::ColorSelector> csBg;
    Shared<gui::Slider> sliderBgOpacity;
    Shared<gui::ColorSelector> csText;
    Shared<gui::ColorSelector> csBottomText;
    Shared<gui::EditBox> ebText;
    Shared<gui::Drag> dragTextSize;
    Shared<gui::DropdownList> dropdownPlacement;
    Shared<gui::Button> butConfirm;
    Shared<gui::CheckBox> cbPreserveText;
    Shared<gui::Image> imagePreview;

private:
    void build(gui::Window& window, const BurnoutTextData& initial);
    void bindControls();
    bool preserveText() const;
    // Runs the store operation; a failure becomes an error notification over the popup.
    bool guardStore(std::string_view failedKey, Func<void()> operation);
    void dropWidgets();

    Workspace& workspace_;
    bool saveAsDefault_ = false;
    uniqptr<clip::BurnoutBandRenderer> renderer_;
    uniqptr<Framebuffer> preview_;
    Shared<Texture> photo_;
    bool photoTried_ = false;
    BurnoutTextData data_;
    BurnoutSelectorOptions options_;
    // The icon's paths as the file picker edits them.
    gui::FileReference icon_;
    Shared<gui::FilePicker> iconPicker_;
    gui::WidgetHandle presetsMenu_;
    uniqptr<dialogs::PopupEditBox> presetName_;
    Weak<gui::Window> window_;
    int rendererGeneration_ = 0;
    Func<void()> onClosed_;
    Shared<Watcher> onClosedWatcher_;
    Func<void()> onRemove_;
    Shared<Watcher> onRemoveWatcher_;
    ChangeCallback onChange_;
    Shared<Watcher> onChangeWatcher_;
    // Declared last, destroyed first: the popup's handlers and the owner's callbacks end here.
    WatcherMaster watchers_;
};

// The widgets the popup fetches from "layouts/burnout_text_selector.xml".
gui::LayoutContract burnoutTextSelectorLayoutContract();
