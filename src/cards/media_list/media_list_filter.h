#pragma once
// Which listed media get a cell: the search text, the kind filter of the filter popup, the host's
// option lists and the tagging condition, tested in that order.

#include <array>
#include <string>
#include <string_view>

#include "cards/media_list/media_list_params.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/media_description.h"

// A caseless search: the needle's lower-case code points are made once, then each name is
// decoded in place, so filtering thousands of names allocates nothing per name.
class MediaNameSearch {
public:
    explicit MediaNameSearch(std::string_view needle);
    bool empty() const { return needle_.empty(); }
    // Whether the name holds the needle as a run of code points, both lower-cased. The name is
    // never read past its end.
    bool matches(std::string_view name) const;

private:
    std::u32string needle_;
};

// What the filter popup and the search box set.
struct MediaListFilterState {
    std::string searchText;
    Optional<int> kindFilterType;
    Optional<u8> kindFilterFileType;
    bool withTaggingOnly = false;
};

struct EntryVerdict {
    bool accepted = false;
    // The tagging test's outcome, for the cell's tagging mark; false when it was not reached.
    bool hasTagging = false;
};

class MediaEntryFilter {
public:
    MediaEntryFilter(const CardMediaListParams& params, const MediaListFilterState& state);
    // `hasTagging` is asked only for entries that pass every other step.
    EntryVerdict accepts(const MediaDescription& entry, Func<bool(MediaID)>& hasTagging) const;

private:
    const CardMediaListParams& params_;
    const MediaListFilterState& state_;
    MediaNameSearch search_;
};

// One entry of the filter popup's kind dropdown.
struct MediaKindFilterChoice {
    std::string_view key;
    std::string_view label;
    Optional<int> type;
    Optional<u8> fileType;
};
const std::array<MediaKindFilterChoice, 11>& mediaKindFilterChoices();
