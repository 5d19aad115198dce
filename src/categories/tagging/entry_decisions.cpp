#include "categories/tagging/entry_decisions.h"

#include <fmt/format.h>

#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

Optional<TaggingMode> taggingModeFromSetting(std::string_view value) {
    if (value == "standard") return TaggingMode::standard;
    if (value == "manual") return TaggingMode::manual;
    return {};
}

TaggingEntry chooseTaggingEntry(bool showList, bool mediaGiven, bool hasLastMedia) {
    if (showList) return TaggingEntry::showMediaList;
    if (mediaGiven) return TaggingEntry::openGivenMedia;
    if (hasLastMedia) return TaggingEntry::askResume;
    return TaggingEntry::showMediaList;
}

MediaCheck checkTaggableMedia(media::Type type, const Optional<media::FileType>& fileType, bool available) {
    switch (type) {
    case media::Type::file:
        if ((fileType && *fileType == media::FileType::not_found) || !available) return MediaCheck::fileNotFound;
        if (!fileType || *fileType != media::FileType::video) return MediaCheck::notVideo;
        return MediaCheck::ok;
    case media::Type::cut:
        return MediaCheck::ok;
    default:
        return MediaCheck::notVideo;
    }
}

std::string_view mediaCheckTextKey(MediaCheck check) {
    switch (check) {
    case MediaCheck::fileNotFound:
        return "FILE_NOT_FOUND";
    case MediaCheck::notVideo:
        return "ERROR_RAW_VIDEO_FOOTAGE";
    case MediaCheck::ok:
        break;
    }
    return {};
}

std::string cannotLoadMessage(std::string_view errorText) { return fmt::format("Cannot load: {}", errorText); }

bool shouldAskForMatch(const db::TaggingData& tagging) {
    return tagging.entities.liveCount() == 0 && !tagging.matchId;
}

void rememberLastMedia(WorkspaceTaggingState& state, const Optional<MediaID>& media) {
    state.lastMedia.reset();
    if (media) state.lastMedia = *media;
}

void applyMatchChoice(db::TaggingData& tagging, const Optional<MatchID>& chosen) {
    if (!chosen) return;
    tagging.matchId = *chosen;
    tagging.markChanged();
}

}  // namespace categories::tagging
