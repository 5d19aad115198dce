#pragma once
// The chain behind the selection menu: streams, clip names, target directory, the clips of every
// angle (linked by event), their save, then the montage, the append or nothing; and the render of
// in-memory clips. Each step is public so that a caller (or a test) can enter the chain anywhere.

#include <vector>

#include "cards/name_builder/name_builder_rules.h"
#include "categories/tagging/camera_angles.h"
#include "categories/tagging/selected_tag_clips.h"
#include "categories/tagging/top_menu.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/stand_ins/montage_cells.h"

class MediaDirCreatorDialog;
class NameBuilderHandle;
struct VideoEncoderWindowHandle;
namespace gui {
class LoadingHandler;
}
namespace media {
class Directory;
class Media;
}  // namespace media

namespace categories::tagging {

class StreamSelector;
class TaggingEditorPimpl;

inline constexpr std::string_view SelectAtLeastOneTagText =
    "Please select at least one tag. (Hold down Ctrl key for multi-selection).";

struct SelectedTagsJob {
    SelectedTagsOptions options;
    Shared<gui::LoadingHandler> loading;
    std::vector<StreamClips> streamClips;
    // For each event, its clip from every angle in turn.
    std::vector<MediaCell> cells;
};

class SelectedTagsOps {
public:
    explicit SelectedTagsOps(TaggingEditorPimpl& editor);
    ~SelectedTagsOps();
    SelectedTagsOps(const SelectedTagsOps&) = delete;
    SelectedTagsOps& operator=(const SelectedTagsOps&) = delete;

    // Resolves the angles under a loading overlay, then `next` gets the files.
    void collectStreamMediaFiles(StreamSelectorResult result, Func<void(std::vector<StreamMediaFile>)> next);
    void askClipNames(std::vector<StreamMediaFile> streams, SelectedTagsOptions options);
    void askClipNamesForRender(std::vector<StreamMediaFile> streams);
    void askTargetDirectory(SelectedTagsOptions options, std::vector<StreamMediaFile> streams, NameBuilderRules rules);
    // Makes, links and saves the clips of every angle, then continues with the montage step.
    void cutSelectionInStreams(SelectedTagsOptions options, const Shared<media::Directory>& target,
                               const NameBuilderRules& rules, const std::vector<StreamMediaFile>& streams);
    void renderSelectionInStreams(const NameBuilderRules& rules, const std::vector<StreamMediaFile>& streams);
    void continueWithMontage(Shared<SelectedTagsJob> job, const Shared<media::Directory>& target);
    void appendToPickedMontage(Shared<SelectedTagsJob> job, MediaID montage);
    void fillMontage(Shared<SelectedTagsJob> job, const Shared<media::Media>& montage);
    void onMontageFilled(const Shared<media::Media>& montage, SelectedTagsOptions options);
    Optional<MediaCell> makeMediaCell(const TagClip& clip) const;
    // The clips of one angle from the editor's current selection.
    std::vector<TagClip> createClipsFromSelection(const Shared<media::Media>& source, std::string_view streamName,
                                                  const Shared<media::Directory>& target, float timeShift,
                                                  const NameBuilderRules& rules);
    // The error text of a failed step, with the loading overlay closed.
    void showError(const Shared<SelectedTagsJob>& job, std::string_view text);

    NameBuilderHandle* nameBuilder() const { return nameBuilder_.get(); }
    // The editor's one clip name builder.
    uniqptr<NameBuilderHandle>& nameBuilderSlot() { return nameBuilder_; }
    MediaDirCreatorDialog* directoryDialog() const { return directoryDialog_.get(); }
    VideoEncoderWindowHandle* renderWindow() const { return renderWindow_.get(); }
    // The last render request's media, in order (the render window keeps the request itself).
    const std::vector<Shared<media::Media>>& lastRenderMedia() const { return lastRenderMedia_; }
    // The cells the last cut operation prepared, event by event and angle by angle.
    const std::vector<MediaCell>& lastCells() const { return lastCells_; }
    // The stream selector while it is open.
    StreamSelector* streamSelector() const { return streamSelector_.get(); }
    uniqptr<StreamSelector>& streamSelectorSlot() { return streamSelector_; }

private:
    TaggingEditorPimpl& editor_;
    uniqptr<NameBuilderHandle> nameBuilder_;
    uniqptr<MediaDirCreatorDialog> directoryDialog_;
    uniqptr<VideoEncoderWindowHandle> renderWindow_;
    std::vector<Shared<media::Media>> lastRenderMedia_;
    std::vector<MediaCell> lastCells_;
    uniqptr<StreamSelector> streamSelector_;
    // Declared last, destroyed first: pending collections, saves and dialog callbacks stop here.
    WatcherMaster watcherMaster_;
};

}  // namespace categories::tagging
