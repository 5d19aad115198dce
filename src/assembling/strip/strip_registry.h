#pragma once
// The strip kinds the montage can make by type, filled by the library's registration (colour, text
// and timer strips here; media strips register as they arrive).

#include "assembling/strip/strip_type.h"
#include "util/types.h"

namespace assembling {

class Manager;
class Strip;
class Track;

using StripMaker = Func<Shared<Strip>(Manager& manager, Shared<Track> track)>;

// Replaces an earlier maker of the type.
void registerStripType(StripType type, StripMaker maker);
// A new strip of the type, or null when no maker is registered for it.
Shared<Strip> makeStrip(StripType type, Manager& manager, Shared<Track> track);

}  // namespace assembling
