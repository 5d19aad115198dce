#pragma once
// Member handling shared by the object operations and the two readers. Internal to util/json.

#include <span>
#include <vector>

#include "util/json/object.h"

namespace ojson::detail {

// What a repeated key means when a document is read.
enum class DuplicateKeys {
    // JSON text: a later value of the same kind is read into the earlier one (objects gain the
    // later members, arrays the later elements, scalars take the later payload); a later value
    // of another kind replaces it.
    Merge,
    // MessagePack: the later value replaces the earlier one.
    Replace,
};

struct ObjectAccess {
    static std::vector<Member>& members(Object& object) { return object.members_; }
};

// Folds `later` into `earlier` by the Merge rule.
void absorb(ValuePtr& earlier, ValuePtr later);

// Moves `added` (members read in this order, possibly unsorted or with repeated keys) into the
// object after its own members and restores the key order, folding repeated keys by `rule`.
// The common case, keys already ascending and new, appends without sorting.
void appendMembers(Object& target, std::span<Member> added, DuplicateKeys rule);

}  // namespace ojson::detail
