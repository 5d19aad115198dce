#include "program/updater/update_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "util/fs/file.h"
#include "util/fs/filesystem.h"

namespace updater {

namespace {

struct ArchiveClose {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveClose>;

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// A relative path of ordinary components; a directory entry ends in one "/".
bool isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    if (name.back() == '/') name.remove_suffix(1);
    if (name.empty()) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") return false;
        for (char c : component) {
            if (static_cast<unsigned char>(c) < 0x20) return false;
        }
        start = end + 1;
    }
    return true;
}

struct EntryPlan {
    zip_uint64_t index = 0;
    std::string name;
    bool directory = false;
    bool executable = false;
    zip_uint64_t size = 0;
};

Expected<EntryPlan> planEntry(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        return makeError(fmt::format("entry {} cannot be read", index));
    }
    EntryPlan plan;
    plan.index = index;
    plan.name = stat.name;
    plan.size = stat.size;
    if (!isSafeEntryName(plan.name)) return makeError(fmt::format("entry \"{}\" leaves the archive's directory", plan.name));
    plan.directory = plan.name.back() == '/';

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        const mode_t mode = static_cast<mode_t>(attributes >> 16);
        const mode_t kind = mode & S_IFMT;
        if (kind != 0 && kind != S_IFREG && kind != S_IFDIR) {
            return makeError(fmt::format("entry \"{}\" is a link or a special file", plan.name));
        }
        if (kind == S_IFDIR) plan.directory = true;
        plan.executable = (mode & 0111) != 0;
    }
    if (plan.directory && plan.size != 0) return makeError(fmt::format("entry \"{}\" is malformed", plan.name));
    return plan;
}

Expected<EmptyType> extractFile(zip_t* archive, const EntryPlan& plan, const std::string& target) {
    std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive, plan.index, 0));
    if (!entry) return makeError(fmt::format("entry \"{}\": {}", plan.name, zip_strerror(archive)));
    File out;
    if (!out.open(target, "wbx")) return makeError(fmt::format("cannot create {}: {}", target, fs::errorText()));
    // The stated size bounded the plan: no more than that is ever read, and an entry that holds
    // more is not trusted.
    std::vector<char> buffer(1 << 16);
    zip_uint64_t written = 0;
    while (written < plan.size) {
        const zip_uint64_t wanted = std::min<zip_uint64_t>(buffer.size(), plan.size - written);
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), wanted);
        if (got < 0) return makeError(fmt::format("entry \"{}\": {}", plan.name, zip_file_strerror(entry.get())));
        if (got == 0) return makeError(fmt::format("entry \"{}\" is shorter than stated", plan.name));
        written += static_cast<zip_uint64_t>(got);
        if (out.write(buffer.data(), static_cast<std::size_t>(got)) != static_cast<std::size_t>(got)) {
            return makeError(fmt::format("cannot write {}: {}", target, fs::errorText()));
        }
    }
    char beyond = 0;
    const zip_int64_t extra = zip_fread(entry.get(), &beyond, 1);
    if (extra < 0) return makeError(fmt::format("entry \"{}\": {}", plan.name, zip_file_strerror(entry.get())));
    if (extra > 0) return makeError(fmt::format("entry \"{}\" is larger than stated", plan.name));
    out.close();
    ::chmod(target.c_str(), plan.executable ? 0755 : 0644);
    return {};
}

}  // namespace

Expected<std::vector<std::string>> unpackArchive(std::string_view archivePath, std::string_view destination,
                                                 const ArchiveLimits& limits) {
    int openError = 0;
    ArchiveHandle archive(zip_open(std::string(archivePath).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &openError));
    if (!archive) return makeError(zipErrorText(openError));

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0) return makeError("the archive's directory cannot be read");
    if (static_cast<u64>(count) > limits.maxEntries) return makeError("the archive holds too many entries");

    // Every entry is checked before the first byte is written.
    std::vector<EntryPlan> plans;
    plans.reserve(static_cast<std::size_t>(count));
    u64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        Expected<EntryPlan> plan = planEntry(archive.get(), static_cast<zip_uint64_t>(i));
        if (!plan) return std::unexpected(plan.error());
        // Checked so that huge stated sizes (ZIP64 allows 2^64 - 1) cannot wrap the sum below the limit.
        if (plan->size > limits.maxTotalBytes || total > limits.maxTotalBytes - plan->size) {
            return makeError("the archive expands beyond the size limit");
        }
        total += plan->size;
        plans.push_back(std::move(*plan));
    }

    std::vector<std::string> topLevelFiles;
    const std::string base(destination);
    for (const EntryPlan& plan : plans) {
        std::string relative = plan.name;
        if (relative.back() == '/') relative.pop_back();
        const std::string target = base + "/" + relative;
        const std::size_t slash = relative.rfind('/');
        if (slash != std::string::npos && !fs::createDirectories(base + "/" + relative.substr(0, slash))) {
            return makeError(fmt::format("cannot create the directory of {}", target));
        }
        if (plan.directory) {
            if (!fs::createDirectories(target)) return makeError(fmt::format("cannot create {}", target));
            continue;
        }
        Expected<EmptyType> extracted = extractFile(archive.get(), plan, target);
        if (!extracted) return std::unexpected(extracted.error());
        if (slash == std::string::npos) topLevelFiles.push_back(relative);
    }
    return topLevelFiles;
}

}  // namespace updater
