#pragma once
// Live tagging's records: the request behind one press of a tag key, button or list entry, and the
// running record the editor keeps for the event it made until that activation ends (a hold record
// at the release, a continuous one at the next press, a deactivation or a cancel).

#include <string>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/tagging_document/entity_store.h"

namespace categories::tagging {

struct TagActivation {
    i64 tag = 0;
    // The key whose press started it; empty for buttons and list entries.
    Optional<u8> sourceKey;
    // The tag group whose activation started it.
    Optional<i64> tagGroup;
    std::vector<i64> players;
    std::vector<i64> labels;
    Optional<i64> team;
    // 0 for a direct activation, one more per chain level.
    u32 depth = 0;
};

struct RunningTag {
    tagging_data::EntityHandle handle;
    Optional<u8> sourceKey;
    // The tag's uuid, present only for a tag in continuous mode.
    Optional<Uuid> continuousTag;
    Optional<i64> tagGroup;
    std::vector<i64> players;
    std::vector<i64> labels;
    Optional<i64> team;
    // True: runs until stopped; false: a hold record that ends on release.
    bool continuous = false;
    // The tag's name at activation, for the running-tags panel.
    std::string name;
};

// What tagAssignEntity puts on the events just made; values above team count as team.
enum class AssignKind : u8 { comment = 0, label = 1, player = 2, team = 3 };

// Chains deeper than this are refused with a notification.
inline constexpr u32 MaxActivationDepth = 3;

}  // namespace categories::tagging
