#include "cards/media_list/media_removal.h"

#include <fmt/format.h>

#include "util/co/coro.h"
#include "workspace/media_description.h"
#include "workspace/media_remove.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace media_list {

namespace {

// Bounds the retries of media whose dependants go in the same run.
constexpr int RemovalPasses = 8;

// A reason of the workspace on one line: its own line breaks become spaces.
std::string oneLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.ends_with(':')) out.pop_back();
    return out;
}

std::string replaceStars(std::string text, const std::vector<std::string>& values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        std::size_t mark = text.find('*', from);
        if (mark == std::string::npos) break;
        text.replace(mark, 1, value);
        from = mark + value.size();
    }
    return text;
}

}  // namespace

co::Task<AsyncResult<>> removeMediaByMethod(RemoveMethod method, Workspace& workspace, MediaID id) {
    if (method == RemoveMethod::moveToTrash) co_return co_await workspace::mediaMoveToTrash(workspace, id);
    co_return co_await workspace::mediaRemove(workspace, id);
}

void addMediaTagCount(u32& counter, Workspace& workspace, MediaID id) {
    if (!workspace::taggingCountForMedia(workspace, id)) return;
    workspace::TaggingRead tagging = workspace::taggingReadByMedia(workspace, id);
    if (tagging) counter += tagging->entities.liveCount();
}

std::string describeDataToDelete(MediaRemovalUi& ui, u32 tagCount) {
    if (tagCount == 0) return {};
    const std::string count = fmt::format("{} {}", tagCount, ui.translatePlural("STATISTICS.TAGS", tagCount));
    return fmt::format("§#FF4444;{}\n§#FF9999;{}§#FFFFFF;", ui.translate("MEDIA_LIST.THIS_ACTION_WILL_DELETE"), count);
}

co::Task<bool> removeMediaWithDeps(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method, MediaID id,
                                   bool removeDependants) {
    if (removeDependants) {
        std::vector<MediaID> left = workspace::mediaListDependantsDeep(workspace, id);
        for (int pass = 0; pass < RemovalPasses && !left.empty(); ++pass) {
            std::vector<MediaID> stayed;
            for (MediaID dependant : left) {
                AsyncResult<> removed = co_await removeMediaByMethod(method, workspace, dependant);
                if (!removed.ok()) stayed.push_back(dependant);
            }
            left = std::move(stayed);
        }
    }
    AsyncResult<> removed = co_await removeMediaByMethod(method, workspace, id);
    if (!removed.ok()) {
        ui.showError(fmt::format("{}: {}", ui.translate("ERROR"), removed.errorText()));
        co_return false;
    }
    co_return true;
}

co::Task<bool> removeSingleMedia(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method, MediaID id) {
    u32 tags = 0;
    addMediaTagCount(tags, workspace, id);
    std::string question = ui.translate("MEDIA_LIST.DIALOG_BOX_MEDIA_REMOVE");
    if (std::string lines = describeDataToDelete(ui, tags); !lines.empty()) question += fmt::format("\n{}", lines);
    if (!co_await ui.askYesNo(std::move(question))) co_return false;
    std::vector<MediaDescription> dependants = workspace::mediaListDependantDescriptions(workspace, id);
    if (dependants.empty()) co_return co_await removeMediaWithDeps(workspace, ui, method, id, false);
    std::string warning = ui.translate("MEDIA_LIST.MEDIA_REMOVE_DEPEND_WARN") + "\n\n";
    for (const MediaDescription& dependant : dependants) warning += dependant.name + "\n";
    if (!co_await ui.askYesNo(std::move(warning))) co_return false;
    co_return co_await removeMediaWithDeps(workspace, ui, method, id, true);
}

std::string selectionQuestion(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method,
                              const std::vector<MediaID>& media) {
    u32 tags = 0;
    for (MediaID id : media) addMediaTagCount(tags, workspace, id);
    std::string question = ui.translate(
        method == RemoveMethod::deletePermanently ? "MEDIA_LIST.SELECTION.REMOVE_ARE_YOU_SURE" : "ARE_YOU_SURE");
    if (std::string lines = describeDataToDelete(ui, tags); !lines.empty()) question += fmt::format("\n{}", lines);
    return question;
}

co::Task<RemoveResult> removeSelectedItemsProcess(Workspace& workspace, MediaRemovalUi& ui, RemoveMethod method,
                                                  SelectedItems items, Func<bool(i64 directoryId)> removeDirectory) {
    RemoveResult result;
    result.total = items.total;
    std::vector<MediaID> left = std::move(items.media);
    std::vector<std::string> reasons(left.size());
    std::vector<std::string> names;
    for (MediaID id : left) {
        MediaDescription description;
        names.push_back(workspace::mediaGetDescription(workspace, id, description) ? description.name
                                                                                   : fmt::format("#{}", id.value));
    }
    std::vector<std::size_t> positions(left.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    for (int pass = 0; pass < RemovalPasses && !positions.empty(); ++pass) {
        std::vector<std::size_t> stayed;
        for (std::size_t position : positions) {
            AsyncResult<> removed = co_await removeMediaByMethod(method, workspace, left[position]);
            if (removed.ok()) {
                ++result.removed;
            } else {
                reasons[position] = removed.errorText();
                stayed.push_back(position);
            }
        }
        positions = std::move(stayed);
    }
    for (std::size_t position : positions)
        result.stayed.push_back(fmt::format("{}: {}", names[position], oneLine(reasons[position])));
    for (i64 directoryId : items.directories) {
        if (removeDirectory && removeDirectory(directoryId))
            ++result.removed;
        else
            result.stayed.push_back(ui.translate("MEDIA_LIST.CANNOT_REMOVE_DIRECTORY_NOT_EMPTY"));
    }
    co_return result;
}

std::string partialRemovalNotice(MediaRemovalUi& ui, const RemoveResult& result) {
    std::string text = replaceStars(ui.translate("MEDIA_LIST.SELECTION.REMOVED_PARTIALLY"),
                                    {fmt::format("{}", result.removed), fmt::format("{}", result.total)});
    for (const std::string& line : result.stayed) text += "\n" + line;
    return text;
}

}  // namespace media_list
