#pragma once
// Removing media for the media list: one media with the media that depend on it, or a selection
// of media and directories, either into the trash directory or deleted for good. Only rows of the
// workspace database go; files on disk are never touched. The questions, the error box and the
// notice reach the user through MediaRemovalUi, so that the steps run without widgets in tests.

#include <string>
#include <string_view>
#include <vector>

#include "util/co/task.h"
#include "util/expected.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

enum class RemoveMethod : u32 { deletePermanently = 0, moveToTrash = 1 };

// What a removal needs of the screen it runs for.
class MediaRemovalUi {
public:
    virtual ~MediaRemovalUi() = default;
    virtual std::string translate(std::string_view key) = 0;
    virtual std::string translatePlural(std::string_view key, u32 count) = 0;
    // A yes/no box with the warning title; true for YES.
    virtual co::Task<bool> askYesNo(std::string question) = 0;
    // The error message box.
    virtual void showError(std::string text) = 0;
    // A warning notification.
    virtual void notifyWarning(std::string text) = 0;
};

namespace media_list {

// A removal or a move to the trash, by method.
co::Task<AsyncResult<>> removeMediaByMethod(RemoveMethod method, Workspace& workspace, MediaID id);
// Adds the number of tag entries stored in the media's tagging to `counter`.
void addMediaTagCount(u32& counter, Workspace& workspace, MediaID id);
// The coloured lines telling how many tags go with the media; empty for 0.
std::string describeDataToDelete(MediaRemovalUi& ui, u32 tagCount);

// Asks (once, and once more when other media depend on it), then removes the dependants in up to
// eight passes and the media itself. True when the media went; false when the user said no or
// the workspace refused (the reason is then shown in the error box).
co::Task<bool> removeSingleMedia(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method, MediaID id);
// The dependants (when asked) in up to eight passes, then the media; the refusal is shown.
co::Task<bool> removeMediaWithDeps(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method, MediaID id,
                                   bool removeDependants);

struct RemoveResult {
    u32 total = 0;
    u32 removed = 0;
    // One line per item that stayed: its name and why ("Cut: Cannot remove media, ...").
    std::vector<std::string> stayed;
};

struct SelectedItems {
    std::vector<MediaID> media;
    std::vector<i64> directories;
    // Every selected cell, also one that holds neither.
    u32 total = 0;
};

// The question for removing a selection (with the tag lines of its media).
std::string selectionQuestion(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method,
                              const std::vector<MediaID>& media);
// Removes the media in up to eight passes (a media whose dependants are selected too goes once
// they are gone), then the directories that are empty by then through `removeDirectory`.
co::Task<RemoveResult> removeSelectedItemsProcess(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method,
                                                  SelectedItems items, Func<bool(i64 directoryId)> removeDirectory);
// The warning shown when not everything went: the counts, then one line per item that stayed.
std::string partialRemovalNotice(MediaRemovalUi& ui, const RemoveResult& result);

}  // namespace media_list
