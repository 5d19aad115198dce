#pragma once
// MediaDescription: one row of the media table, passed around by value to describe a media
// without loading it; and the text form of a media's dependency list.

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/lookup_error.h"
#include "workspace/media/media_type.h"

struct MediaDescription {
    MediaID id{0};
    MediaUuid uuid;
    std::string name;
    media::Type type = media::Type::unknown;
    bool cloud_connected = false;
    Optional<media::FileType> m_file_type;
    Optional<i64> m_file_size;
    std::vector<MediaID> depends;
    Optional<i64> dir_id;
};

namespace workspace {

// The decimal ids joined by single spaces ("12 7 40"); the empty text for an empty list.
std::string joinDependsText(const std::vector<MediaID>& ids);

// Appends the ids of a depends text to `out`. Every piece between two spaces must start with a
// signed 32-bit decimal number (leading blanks and a sign allowed; reading stops at the first
// other character); a space at the very end opens no piece. An empty text appends nothing; an
// empty piece or a piece without a number raises std::invalid_argument, a number outside 32 bits
// std::out_of_range. The ids read before the faulty piece stay appended.
void appendDependsFromText(std::string_view text, std::vector<MediaID>& out);

}  // namespace workspace
