#include "categories/actions/actions_search.h"

#include <algorithm>

#include <fmt/format.h>

#include "categories/actions/event_matching.h"
#include "categories/actions/tagging_documents.h"
#include "workspace/media/media.h"
#include "workspace/tagging_document/tagging_data.h"

namespace {

void searchTagging(const Shared<db::TaggingData>& tagging, EventFilterSet& filters, EntityCache& cache,
                   ActionResultList& results) {
    if (!tagging->mediaUuid.isValid()) return;
    filters.tagging = tagging;
    filters.mediaUuid = tagging->mediaUuid;
    tagging->entities.forEach([&](tagging_data::EntityHandle handle, const tagging_data::TagEntity& event) {
        matchEvent(filters, cache, static_cast<i32>(handle.index), static_cast<i64>(handle.generation), event, results);
    });
}

}  // namespace

ActionsSearchOutput searchActions(const ActionsSearchInput& input, TaggingDocuments& documents, EntityCache& cache) {
    ActionsSearchOutput output;
    EventFilterSet filters;
    filters.labelFilter = input.labelFilter;
    filters.searchText = input.searchText;
    std::vector<const ActionFilter*> mediaFilters;
    const bool noChips = !input.filters || input.filters->empty();
    if (!noChips) {
        for (const Shared<ActionFilter>& filter : *input.filters) {
            if (!filter) continue;
            if (filter->kind == ActionFilterKind::media) {
                mediaFilters.push_back(filter.get());
                continue;
            }
            if (!filter->entity) continue;
            switch (filter->kind) {
                case ActionFilterKind::tag: filters.tagFilters.push_back(filter->entity->uuid()); break;
                case ActionFilterKind::label: filters.labelFilters.push_back(filter->entity->uuid()); break;
                case ActionFilterKind::player: filters.playerFilters.push_back(filter->entity->uuid()); break;
                case ActionFilterKind::team: filters.teamFilters.push_back(filter->entity->uuid()); break;
                default: break;
            }
        }
    }
    const bool noLabels = !input.labelFilter || input.labelFilter->empty();
    if (noChips && input.searchText.empty() && noLabels) return output;

    if (!mediaFilters.empty()) {
        for (const ActionFilter* filter : mediaFilters) {
            // A media chip always holds its media; one without ends the search with nothing.
            if (!filter->media) return ActionsSearchOutput{};
            if (Shared<db::TaggingData> tagging = documents.ofMedia(filter->media->id()))
                output.taggings.push_back(std::move(tagging));
        }
    } else {
        output.taggings = documents.allWithMedia();
    }
    for (const Shared<db::TaggingData>& tagging : output.taggings)
        searchTagging(tagging, filters, cache, output.results);
    return output;
}

i32 resultPageCount(std::size_t results) { return static_cast<i32>((results + ResultsPerPage - 1) / ResultsPerPage); }

i32 clampResultPage(i32 page, std::size_t results) {
    return std::clamp(page, 0, std::max(resultPageCount(results) - 1, 0));
}

std::string pagerText(i32 page, std::size_t results) {
    return fmt::format("{}/{}", page + 1, resultPageCount(results));
}
