#pragma once
// The render settings window: container, codecs, quality, audio, resolution limit, the single
// item's range and output name, the burned-in text and the job count, remembered between
// openings in the preferences database. Its two buttons start the render: every item becomes one
// render job in the workspace's processing manager.
//
// A caller keeps the window in a slot of its own and closes it when it goes:
//
//   uniqptr<VideoEncoderWindowHandle> renderWindow_;
//   openVideoEncoderWindow(workspace, renderWindow_, std::move(request));
//   ...  ~Card(): if (renderWindow_) renderWindow_->close();
//
// GUI thread only.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cards/encoding/render_request.h"
#include "encoding/encode_job.h"
#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/signal.h"
#include "util/types.h"

class Texture;
class Workspace;
struct ThumbnailImage;

namespace clip {
class Clip;
}
namespace gui {
class CheckBox;
class Drag;
class DropdownList;
class EditBox;
class FileSelector;
class Flow;
class GroupBox;
class Image;
class RangeSlider;
class Tabs;
class Text;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

class VideoEncoderDialog;

// The caller's slot of one render window.
struct VideoEncoderWindowHandle {
    Weak<gui::Window> window;
    uniqptr<VideoEncoderDialog> dialog;

    ~VideoEncoderWindowHandle();
    // Removes the window when it still exists and destroys the dialog (its onStarted unrun, its
    // callbacks cancelled). Safe on an empty handle.
    void close();
};

// Closes the window in the slot and opens one for the request; nothing at all when the request
// holds no items. Raises "Cannot fetch element {}" for a layout that lacks an element.
void openVideoEncoderWindow(Workspace& workspace, uniqptr<VideoEncoderWindowHandle>& slot, RenderRequest request);

class VideoEncoderDialog {
public:
    enum class RangeEnd : u8 { begin = 0, end = 1 };
    // Makes the render jobs; the program's own (drawn with its renderer and fonts) by default.
    using JobMaker = Func<Shared<encoding::EncodeJob>()>;

    VideoEncoderDialog(gui::Widget& parent, Workspace& workspace, RenderRequest request);
    ~VideoEncoderDialog();
    VideoEncoderDialog(const VideoEncoderDialog&) = delete;
    VideoEncoderDialog& operator=(const VideoEncoderDialog&) = delete;

    // Loads the layout into the parent, binds the controls and restores the remembered choices.
    void build();

    void setContainer(std::string_view name);
    void setCrfMode(bool crf);
    void onVideoCodecSelected(std::string_view key);
    void fillVideoCodecOptions(std::string_view key);
    void addVideoBitrate(int kbps, std::string_view qualityKey);
    void onAudioCodecSelected(std::string_view key);
    void fillAudioBitrates(std::string_view key);
    void initResolutionLimit();
    void onResolutionSelected(std::string_view key);
    void onClipCreated(AsyncResult<Shared<clip::Clip>>&& result);
    void updateRangeTexts();
    void setRangeFromDrag(RangeEnd which, float seconds);
    void setRangeFromSlider(RangeEnd which);
    void showThumbnail(ThumbnailImage&& image);

    // ---- starting (render_start.cpp) ----

    // "button_render_file": the directory chooser, starting in the last output directory.
    void chooseOutputDirectory();
    void onOutputDirectoryChosen(std::vector<std::string> paths);
    // Raises the translated reason for a directory that is missing or not writable; asks before
    // replacing existing files; then starts.
    void checkOutputDirectory(const std::string& path);
    // The outputs a start into `dir` would write that exist already, in item order.
    std::vector<std::string> existingOutputs(const std::string& dir);
    bool anyOutputExists(const std::string& dir) { return !existingOutputs(dir).empty(); }
    // "button_render_cloud": disabled while the program has no cloud browser.
    void chooseCloudDestination();
    // Saves the choices and queues one job per item with media: into files in `dir`, or for the
    // cloud when `location` or `value` is given.
    void startRender(const std::string& dir, Optional<std::array<u8, 16>> value, Optional<std::array<u8, 16>> location);
    // The output base name of an item; `count` counts every item of the request.
    std::string itemName(std::size_t count, const RenderItem& item) const;
    // The settings record of an item's job.
    encoding::EncodeSettings encodeSettingsFor(const RenderItem& item) const;

    void setJobMaker(JobMaker maker) { jobMaker_ = std::move(maker); }

    // ---- state ----

    Workspace& workspace;
    gui::Widget* parent;
    std::string container;
    std::string preset;
    i32 videoCodec = 0;
    i32 audioCodec = 0;
    std::string videoCodecKey;
    std::string audioCodecKey;
    bool crfMode = true;
    int crf = 0;
    int videoBitrate = 0;
    int audioBitrate = 0;
    Observable<bool> audioEnabled;
    Shared<Texture> thumbnail;
    uniqptr<gui::FileSelector> fileSelector;
    std::pair<u32, u32> maxResolution{7680, 4320};
    std::vector<RenderItem> items;
    Func<void()> onStarted;
    bool openMediaList = false;
    bool showCollectionName = true;
    Optional<std::pair<u32, u32>> resolution;
    float duration = 0.0f;
    bool hasDuration = false;
    Optional<float> rangeBegin;
    Optional<float> rangeEnd;

    // ---- the layout's widgets ----

    Shared<gui::Tabs> tabsContainer;
    Shared<gui::DropdownList> dropdownResolutionLimit;
    Shared<gui::DropdownList> dropdownVideoCodec;
    Shared<gui::DropdownList> dropdownVideoCrf;
    Shared<gui::DropdownList> dropdownVideoPreset;
    Shared<gui::DropdownList> dropdownVideoBitrate;
    Shared<gui::DropdownList> dropdownAudioCodec;
    Shared<gui::DropdownList> dropdownAudioBitrate;
    Shared<gui::Image> imageThumbnail;
    Shared<gui::GroupBox> gbEnableAudio;
    Shared<gui::EditBox> editboxVideoName;
    Shared<gui::Text> textVideoName;
    Shared<gui::Widget> buttonRenderFile;
    Shared<gui::Widget> buttonRenderCloud;
    Shared<gui::Flow> flowCrfPreset;
    Shared<gui::Flow> flowBitrate;
    Shared<gui::Drag> dragRangeBegin;
    Shared<gui::Drag> dragRangeEnd;
    Shared<gui::Text> textRangeBegin;
    Shared<gui::Text> textRangeEnd;
    Shared<gui::RangeSlider> sliderVideoDuration;
    Shared<gui::Flow> videoCustomDuration;
    Shared<gui::CheckBox> cbBurnoutText;
    Shared<gui::Drag> dragEncodeJobCount;
    Shared<gui::CheckBox> cbEncodeJobCountAuto;

private:
    void bindJobCountControls();
    void restoreRememberedChoices();
    void saveRememberedChoices(bool fileMode, const std::string& dir);
    void askBeforeOverwriting(const std::string& dir, std::vector<std::string> existing);
    std::string translate(std::string_view key) const;
    Shared<encoding::EncodeJob> makeJob();

    JobMaker jobMaker_;
    // The thumbnail request; declared before the widgets' scope so it is cancelled after it.
    WatcherMaster thumbnailWatchers_;
    // Declared last, destroyed first: every widget callback, the clip request and the questions
    // stop here.
    WatcherMaster watchers_;
};

// The widgets the window fetches from "layouts/card/video_encoder.xml".
gui::LayoutContract videoEncoderLayoutContract();
