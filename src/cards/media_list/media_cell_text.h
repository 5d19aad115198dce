#pragma once
// The texts and icon names of a media cell: the name cut to the zoom, the tooltip with the file
// size, the duration and kind text of the information box, the section a media goes into and
// the icons of kinds and sections.

#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/media_description.h"

namespace media_cell {

// How many code points of a name a cell shows at this zoom: 61 at 0.7, 31 at 1.4, 91 at 0.
u32 nameLimitForZoom(float zoom);
// The first `limit` code points followed by "..." when the name has more; never cuts a character.
std::string cutName(std::string_view name, u32 limit);
// The name, and with a known size "\n\n{label}: {whole MiB} MiB".
std::string tooltip(std::string_view name, Optional<i64> fileSize, std::string_view fileSizeLabel);
// "H:MM:SS" for 1 to 359,999 seconds; empty for 0 and for longer durations.
std::string durationText(u64 seconds);
// Whether the thumbnail's duration is shown for this media (cuts, and files of a known type
// other than images).
bool showsDuration(const MediaDescription& entry);
// The localisation key of the kind text, or empty for videos, untyped files and unknown kinds.
std::string_view kindTextKey(const MediaDescription& entry);
// "{duration} [{kind}]", or whichever of the two exists.
std::string infoText(std::string_view duration, std::string_view kind);

// The section key in the date orders: "MEDIA_FILE_TYPE.VIDEO", "MEDIA_FILE_TYPE." for an untyped
// file, "MEDIA_TYPE.CUT" ...
std::string kindSectionKey(const MediaDescription& entry);
// The localisation key of a section's title: the section key itself, but "MEDIA_FILE_TYPE.UNTYPED"
// for the untyped files' "MEDIA_FILE_TYPE.", which names the whole group of file types. The
// section key stays as it is: folded sections are remembered under it.
std::string_view sectionTitleKey(std::string_view sectionKey);
// The section title in the name orders: the first code point without accents, or empty for an
// empty name (the caller shows "GROUP_BOX.VARIOUS").
std::string firstLetterSection(std::string_view name);
// The base letter of an accented Latin letter; other code points are returned as they are.
char32_t removeDiacritic(char32_t codePoint);

// The picture of a media that has no thumbnail; empty when none applies.
std::string_view kindIconPath(int mediaType, Optional<u8> fileType);
// The header icon and colour name of a media section; empty when the section has none.
struct SectionLook {
    std::string_view icon;
    std::string_view color;
};
SectionLook sectionLook(Optional<int> mediaType, Optional<u8> fileType);

}  // namespace media_cell
