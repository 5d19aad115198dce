#pragma once
// The tagging category's choices before an editor exists: what entering the category shows,
// whether a media can be tagged, and whether the user is asked to assign the tagging to a match.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/media/media_type.h"
#include "workspace/workspace_tagging_state.h"

namespace db {
class TaggingData;
}

namespace categories::tagging {

enum class TaggingMode : i32 {
    standard = 0,
    manual = 1,
};

// The setting tagging_default_mode: "standard" or "manual"; anything else ("ask_every_time")
// asks with the mode menu, and the answer holds for this visit of the category only.
Optional<TaggingMode> taggingModeFromSetting(std::string_view value);

enum class TaggingEntry : u8 {
    showMediaList,
    openGivenMedia,
    // "Resume the video last tagged?" (TAGGING.QUESTION_LAST_VIDEO_RESUME).
    askResume,
};

// A media handed over by the category switch is opened as it is: the resume question is only
// for an entry without one.
TaggingEntry chooseTaggingEntry(bool showList, bool mediaGiven, bool hasLastMedia);

enum class MediaCheck : u8 {
    ok,
    // FILE_NOT_FOUND
    fileNotFound,
    // ERROR_RAW_VIDEO_FOOTAGE
    notVideo,
};

// Files must be present (or reachable through the cloud) videos; cuts are always footage.
MediaCheck checkTaggableMedia(media::Type type, const Optional<media::FileType>& fileType, bool available);
// The localisation key of a failed check; empty for ok.
std::string_view mediaCheckTextKey(MediaCheck check);
// "Cannot load: {}"
std::string cannotLoadMessage(std::string_view errorText);

// When an editor closes: the media of its tagging (none for a tagging without footage) becomes
// the one the next visit offers to resume.
void rememberLastMedia(WorkspaceTaggingState& state, const Optional<MediaID>& media);

// An untouched tagging (no instances, no match) is offered to be assigned to a match.
bool shouldAskForMatch(const db::TaggingData& tagging);

// The end of the match picker: a chosen match is set on the tagging (a change to save). A picker
// closed without a choice counts as declining: the editor still opens, without a match, rather
// than leaving the user on a screen whose media list is already gone.
void applyMatchChoice(db::TaggingData& tagging, const Optional<MatchID>& chosen);

// The editor is built in the frame after the answer that led to it, so that the popup or message
// box that asked has gone before the editor takes the panels over. Counting frames keeps that
// testable without a window.
class DeferredOpen {
public:
    // During this frame's event handling.
    void request() { pending_ = true; }
    // At the start of every frame; true once, in the first frame after the request.
    bool frame() {
        const bool due = pending_;
        pending_ = false;
        return due;
    }
    bool pending() const { return pending_; }

private:
    bool pending_ = false;
};

}  // namespace categories::tagging
