#include "encoding/output_naming.h"

#include <algorithm>

#include <fmt/format.h>

#include "encoding/encode_job.h"
#include "util/fs/path.h"
#include "util/str/string_util.h"
#include "workspace/workspace.h"

namespace encoding {

namespace {

// Leading dots would hide the file, and "." or ".." alone would name a directory.
std::string_view withoutLeadingDots(std::string_view name) {
    while (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

}  // namespace

std::string joinOutputPath(std::string_view dir, std::string_view file) {
    std::string name(withoutLeadingDots(file));
    // Control characters (line breaks and the like) make names that shells and file managers
    // show wrongly or not at all.
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = '_';
    }
    name = fs::sanitizeFileName(name);
    // Trimming may uncover dots, and removing dots may uncover blanks (" . .x").
    for (std::string previous; previous != name;) {
        previous = name;
        name = str::trim(withoutLeadingDots(name));
    }
    if (name.empty()) name = "Untitled";
    return fmt::format("{}/{}", fs::normalizePath(dir), name);
}

std::string makeOutputPath(std::string_view container, std::string_view dir, std::string_view base,
                           std::vector<std::string>& used) {
    // A base that is nothing but dots and blanks would leave the extension alone as the name.
    const bool usable = joinOutputPath("", base) != "/Untitled";
    const std::string_view stemBase = usable ? base : std::string_view("Untitled");
    for (int k = 1;; ++k) {
        const std::string suffix = k == 1 ? std::string() : fmt::format(" ({})", k);
        const std::string path = joinOutputPath(dir, fmt::format("{}{}.{}", stemBase, suffix, container));
        if (std::find(used.begin(), used.end(), path) == used.end()) {
            used.push_back(path);
            return path;
        }
    }
}

std::vector<std::string> pendingRenderOutputs(Workspace& workspace) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < workspace.processingTaskCount(); ++i) {
        Shared<workspace::processing::ProcessingTask> task = workspace.processingTaskAt(i).lock();
        auto* job = dynamic_cast<EncodeJob*>(task.get());
        if (!job || job->hasFailed() || job->isDone() || job->outputPath().empty()) continue;
        paths.push_back(job->outputPath());
    }
    return paths;
}

}  // namespace encoding
