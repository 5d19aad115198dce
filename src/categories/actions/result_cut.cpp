#include "categories/actions/result_cut.h"

#include <algorithm>

#include <fmt/format.h>

#include "util/str/value_text.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

std::string resultCutName(std::string_view actionWord, const ActionResult& result, std::string_view mediaName) {
    return fmt::format("{} [{}] {}", actionWord, str::formatTimeRange(result.begin, result.end, false), mediaName);
}

Optional<CutSource> cutSourceOf(const Shared<media::Media>& media) {
    if (!media) return {};
    if (auto file = std::dynamic_pointer_cast<media::File>(media)) return CutSource{file, 0.0f};
    if (auto cut = std::dynamic_pointer_cast<media::Cut>(media))
        if (Shared<media::File> source = cut->submedia()) return CutSource{source, cut->cutBegin()};
    return {};
}

CutRange resultCutRange(const ActionResult& result, float videoDuration, float sourceOffset) {
    const float duration = std::max(videoDuration, 0.0f);
    auto place = [&](float t) { return std::clamp(t + result.shift, 0.0f, duration) + sourceOffset; };
    return {place(result.begin), place(result.end)};
}

Shared<media::Cut> createResultCut(Workspace& workspace, const Shared<media::Media>& media, float videoDuration,
                                   const ActionResult& result, const Shared<media::Directory>& directory,
                                   std::string_view name) {
    Optional<CutSource> source = cutSourceOf(media);
    if (!source) return nullptr;
    Shared<media::Cut> cut = workspace::createCutMedia(workspace, {});
    cut->setSource(source->file);
    cut->setDirectory(directory ? directory : workspace.rootDirectory());
    cut->setName(workspace::mediaMakeUniqueName(workspace, name));
    const CutRange range = resultCutRange(result, videoDuration, source->offset);
    cut->setCutBegin(range.begin);
    cut->setCutEnd(range.end);
    return cut;
}
