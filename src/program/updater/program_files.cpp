#include "program/updater/program_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

#include "util/fs/filesystem.h"
#include "util/fs/list_directory.h"
#include "util/fs/path.h"
#include "util/log.h"

namespace updater {

namespace {

constexpr std::array<std::string_view, 5> kProgramExtensions = {".dll", ".exe", ".so", ".dylib", ".zemres"};
constexpr std::string_view kResourceArchive = "programdata";
constexpr std::string_view kProgramName = "Orvanta";

std::vector<std::string> regularFileNames(std::string_view directory, bool* error) {
    std::vector<std::string> names;
    for (const fs::DirectoryEntry& entry : fs::listDirectory(directory, error)) {
        if (entry.kind == fs::EntryKind::RegularFile) names.emplace_back(fs::fileName(entry.path, true));
    }
    return names;
}

}  // namespace

bool isProgramFile(std::string_view name, std::string_view executableName) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return name == kResourceArchive || name == kProgramName || (!executableName.empty() && name == executableName);
    }
    const std::string_view extension = name.substr(dot);
    if (std::ranges::find(kProgramExtensions, extension) != kProgramExtensions.end()) return true;
    if (name.back() >= '0' && name.back() <= '9') return true;
    return !executableName.empty() && name == executableName;
}

bool ReplacementJournal::undo() {
    bool complete = true;
    for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
        if (!fs::rename(move->to, move->from)) {
            log::write(log::Error, "Cannot move {} back to {}", move->to, move->from);
            complete = false;
        }
    }
    moves_.clear();
    return complete;
}

Expected<ReplacementJournal> replaceFiles(std::string_view installDir, std::string_view unpackDir,
                                          std::string_view executableName) {
    bool listError = false;
    const std::vector<std::string> newFiles = regularFileNames(unpackDir, &listError);
    if (listError) return makeError(fmt::format("Cannot read {}", unpackDir));
    const std::set<std::string, std::less<>> incoming(newFiles.begin(), newFiles.end());
    for (std::string_view required : {executableName, kResourceArchive}) {
        if (!required.empty() && !incoming.contains(required)) {
            return makeError(fmt::format("The update does not contain {}; nothing was replaced", required));
        }
    }

    const std::vector<std::string> present = regularFileNames(installDir, &listError);
    if (listError) return makeError(fmt::format("Cannot read {}", installDir));

    ReplacementJournal journal;
    auto fail = [&journal](std::string message) -> Expected<ReplacementJournal> {
        if (!journal.undo()) message += "\nSome files could not be restored.";
        return makeError(std::move(message));
    };

    for (const std::string& name : present) {
        if (!isProgramFile(name, executableName) && !incoming.contains(name)) continue;
        const std::string path = fmt::format("{}/{}", installDir, name);
        const std::string aside = fmt::format("{}/{}{}", installDir, name, kMovedAsideSuffix);
        // A file moved aside by an earlier update is no longer needed.
        if (fs::exists(aside) && !fs::removeFile(aside)) return fail(fmt::format("Failed to remove file {}", aside));
        if (!fs::rename(path, aside)) return fail(fmt::format("Failed to move file {} to {}", path, aside));
        journal.record(path, aside);
    }
    for (const std::string& name : newFiles) {
        const std::string from = fmt::format("{}/{}", unpackDir, name);
        const std::string to = fmt::format("{}/{}", installDir, name);
        if (!fs::rename(from, to)) return fail(fmt::format("Failed to move file {} to {}", from, to));
        journal.record(from, to);
    }
    return journal;
}

void cleanUpAfterUpdate(std::string_view installDir) {
    for (const std::string& name : regularFileNames(installDir, nullptr)) {
        if (name.ends_with(kMovedAsideSuffix)) fs::removeFile(fmt::format("{}/{}", installDir, name));
    }
    const std::string unpackDir = fmt::format("{}/{}", installDir, kUnpackDirName);
    if (fs::isDirectory(unpackDir)) fs::removeDirectory(unpackDir);
}

}  // namespace updater
