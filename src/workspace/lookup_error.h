#pragma once
// The error side of the id and uuid lookups of the workspace tables:
// Expected<PlayerID, db::LookupError>, Expected<Uuid, db::LookupError>, ...

#include "util/types.h"

namespace db {

// Tells a missing row from a row whose column holds a value of the wrong kind.
enum class LookupError : u8 { NotFound = 1, WrongType = 2 };

}  // namespace db
