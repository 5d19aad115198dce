#pragma once
// How the media list orders its entries: the kind ranks that group the date orders, the caseless
// name orders and the directory order.

#include <vector>

#include "util/types.h"
#include "workspace/media_description.h"

namespace media {
class Directory;
}

// 1 videos, 10 cuts ... 101 audio files, 255 for anything unknown; larger ranks list first in
// the oldest-to-newest order.
u8 mediaKindRank(const MediaDescription& entry);

// Caseless order of the trimmed names (the program's one caseless comparison).
bool mediaNameLessAZ(const MediaDescription& a, const MediaDescription& b);
bool mediaNameLessZA(const MediaDescription& a, const MediaDescription& b);

// Puts rows read in listing order (creation order, directory by directory) into the order the
// list shows for the sort mode (0 newest first, 1 oldest first, 2 A...Z, 3 Z...A; any other value
// like 1). Returns the grouping flag: true when cells go into kind sections (the date orders),
// false when they go into first-letter sections.
bool orderMediaEntries(std::vector<MediaDescription>& rows, int sortMode);

// Order of sub-directory cells: the trash first, then by id (date orders) or byte-wise name.
bool directoryLess(int sortMode, const media::Directory& a, const media::Directory& b);
