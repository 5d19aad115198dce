#pragma once
// Clips of the selected tagged events: one cut per event and camera angle, named and placed by
// the name builder rules, the linking of one event's clips across angles as alternative streams,
// and the montage cells. Every clip carries its event, so that clips of different angles pair by
// event even when an angle's time shift leaves one event outside its video.

#include <string>
#include <string_view>
#include <vector>

#include "cards/name_builder/name_builder_rules.h"
#include "categories/tagging/camera_angles.h"
#include "categories/tagging/tag_list_model.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/tagging_document/entity_store.h"
#include "workspace/tags.h"

class EntityCache;
class Workspace;
namespace db {
class TaggingData;
}
namespace media {
class Cut;
class Directory;
class Media;
}  // namespace media

namespace categories::tagging {

struct TagClip {
    Shared<media::Cut> cut;
    db::TagData tag;
    tagging_data::EntityHandle event;
};

struct StreamClips {
    StreamMediaFile stream;
    std::vector<TagClip> clips;
};

// What the clip maker reads of the editor.
struct ClipSelection {
    Workspace& workspace;
    EntityCache& cache;
    db::TaggingData& tagging;
    // The selected events in selection order.
    std::vector<tagging_data::EntityHandle> events;
    TagListSortMode sortMode = TagListSortMode::byTagType;
    // The duration of the main video; an event starting after it (shifted) gives no clip.
    float clipDuration = 0.0f;
    // The translation of "UNSPECIFIED" and the like; may be empty.
    Func<std::string(std::string_view)> translate;
};

// By tag (in the tagging's tag order, unknown tags last) then start when sorted by tag type, else
// by start; equal keys keep the selection order.
std::vector<tagging_data::EntityHandle> orderSelectedEvents(const db::TaggingData& tagging,
                                                            std::vector<tagging_data::EntityHandle> events,
                                                            TagListSortMode sortMode);

// The cuts of one angle. With a target directory each cut is a new media row placed by the rules
// (not yet saved); without one, cuts live in memory only. Empty when no event gives a clip.
std::vector<TagClip> createClipsFromSelection(ClipSelection& selection, const Shared<media::Media>& source,
                                              std::string_view streamName, const Shared<media::Directory>& target,
                                              float timeShift, const NameBuilderRules& rules);

// The stream's own name, else its media's.
std::string streamDisplayName(const StreamMediaFile& stream);

// Groups of one event's clips, in the first angle's clip order; an event the first angle has no
// clip of forms no group (the montage follows the first angle).
std::vector<std::vector<const TagClip*>> clipGroupsByEvent(const std::vector<StreamClips>& streams);

// Each clip of a group of two or more gets an alt_streams document listing every clip of its group
// in angle order, belonging to the clip itself.
void linkAltStreams(Workspace& workspace, const std::vector<std::vector<const TagClip*>>& groups);

}  // namespace categories::tagging
