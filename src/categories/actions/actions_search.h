#pragma once
// The actions search: the media chips choose the taggings (any chosen media's tagging; every
// tagging that belongs to a media when there is none), every other filter is applied per event
// (event_matching.h). Results come in tagging order, then event order, each event's own video
// first and then its attached camera angles. Also the pager's arithmetic: 50 results a page.

#include <string>
#include <unordered_set>
#include <vector>

#include "categories/actions/action_result.h"
#include "categories/actions/actions_state.h"

class EntityCache;
class TaggingDocuments;

namespace db {
class TaggingData;
}

inline constexpr i32 ResultsPerPage = 50;

struct ActionsSearchInput {
    const ActionFilterList* filters = nullptr;
    const std::unordered_set<Uuid>* labelFilter = nullptr;
    // Trimmed UTF-8.
    std::string searchText;
};

struct ActionsSearchOutput {
    std::vector<Shared<db::TaggingData>> taggings;
    ActionResultList results;
};

// Without chips, search text or grid labels nothing is searched and there is no result. Raises
// what reading a chosen media's tagging raises.
ActionsSearchOutput searchActions(const ActionsSearchInput& input, TaggingDocuments& documents, EntityCache& cache);

// ceil(n / 50); 0 without results.
i32 resultPageCount(std::size_t results);
// The page to show of `results`: a page past the last shows the last, a negative one the first.
i32 clampResultPage(i32 page, std::size_t results);
// "{page + 1}/{count}".
std::string pagerText(i32 page, std::size_t results);
