#include "app/services/news_feed.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "program/system_names.h"
#include "program/updater/build_info.h"
#include "program/updater/service_address.h"
#include "util/json/json.h"
#include "util/str/string_util.h"

namespace news {

namespace {

constexpr i64 kDocumentVersion = 2;

// Digits at the start of `text` as an unsigned 32-bit number; advances past them.
Optional<u32> takeNumber(std::string_view& text) {
    std::size_t digits = 0;
    u64 value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + static_cast<u64>(text[digits] - '0');
        if (value > std::numeric_limits<u32>::max()) return {};
        ++digits;
    }
    if (digits == 0) return {};
    text.remove_prefix(digits);
    return static_cast<u32>(value);
}

bool takeDot(std::string_view& text) {
    if (text.empty() || text.front() != '.') return false;
    text.remove_prefix(1);
    return true;
}

bool hasVersion(const ojson::Object& document) {
    const ojson::Number* version = document.tryGetNumber("version");
    return version && version->toInt64() == kDocumentVersion;
}

bool listsPlatform(const ojson::Array& platforms, std::string_view platform) {
    for (const ojson::ValuePtr& element : platforms.payload()) {
        const ojson::String* name = element ? element->asString() : nullptr;
        if (name && name->payload() == platform) return true;
    }
    return false;
}

Optional<Version> versionBound(const ojson::Object& item, std::string_view key) {
    const ojson::String* text = item.tryGetString(key);
    return text ? parseVersion(text->payload()) : Optional<Version>();
}

}  // namespace

Version programVersion() {
    return {static_cast<u32>(updater::kVersionMajor), static_cast<u32>(updater::kVersionMinor),
            static_cast<u32>(updater::kVersionPatch)};
}

Optional<Version> parseVersion(std::string_view text) {
    Optional<u32> major = takeNumber(text);
    if (!major || !takeDot(text)) return {};
    Optional<u32> minor = takeNumber(text);
    if (!minor || !takeDot(text)) return {};
    Optional<u32> patch = takeNumber(text);
    if (!patch) return {};
    return Version{*major, *minor, *patch};
}

Optional<Entry> filterEntry(const ojson::Value& value, std::string_view platform, Version version) {
    const ojson::Object* item = value.asObject();
    if (!item) return {};
    const ojson::String* date = item->tryGetString("date");
    const ojson::String* title = item->tryGetString("title");
    const ojson::String* content = item->tryGetString("content");
    if (!date || !title || !content) return {};
    if (const ojson::Boolean* hidden = item->tryGetBoolean("hidden"); hidden && hidden->value()) return {};
    if (const ojson::Array* platforms = item->tryGetArray("platforms"); platforms && !listsPlatform(*platforms, platform)) {
        return {};
    }
    if (Optional<Version> least = versionBound(*item, "min_version"); least && *least > version) return {};
    if (Optional<Version> most = versionBound(*item, "max_version"); most && *most < version) return {};
    return Entry{date->payload(), title->payload(), content->payload()};
}

void parseEntry(std::vector<Entry>& entries, const ojson::Value& item) {
    if (Optional<Entry> entry = filterEntry(item, platformName(), programVersion())) entries.push_back(std::move(*entry));
}

Optional<i64> parseBrief(std::string_view body) {
    const ojson::ValuePtr root = ojson::parse(body);
    const ojson::Object* brief = root ? root->asObject() : nullptr;
    if (!brief || !hasVersion(*brief)) return {};
    const ojson::Number* updateId = brief->tryGetNumber("update_id");
    if (!updateId) return {};
    return updateId->toInt64();
}

Optional<i32> unseenUpdateId(const std::string* stored, i64 briefUpdateId) {
    if (stored) {
        Optional<int> seen = str::parseInt(*stored);
        if (!seen || briefUpdateId <= *seen) return {};
    }
    // Stored as a 32-bit number: the low bits, as the preference has always held it.
    return static_cast<i32>(static_cast<u32>(static_cast<u64>(briefUpdateId)));
}

std::vector<Entry> parseIndex(std::string_view body) {
    const ojson::ValuePtr root = ojson::parse(body);
    const ojson::Object* index = root ? root->asObject() : nullptr;
    if (!index || !index->tryGetNumber("version")) throw std::runtime_error("Invalid JSON");
    if (!hasVersion(*index)) throw std::runtime_error("Unsupported news version. Please update your software.");
    const ojson::Array* items = index->tryGetArray("entries");
    if (!items) throw std::runtime_error("Invalid JSON");
    std::vector<Entry> entries;
    for (const ojson::ValuePtr& item : items->payload()) {
        if (item) parseEntry(entries, *item);
    }
    return entries;
}

Optional<std::string> newsBase(std::string_view serviceAddress) { return updater::serviceUrl(serviceAddress, "/news"); }

std::string briefUrl(std::string_view base) { return fmt::format("{}/{}", base, "brief_v2.json"); }

std::string indexUrl(std::string_view base) { return fmt::format("{}/{}", base, "index_v2.json"); }

std::string contentUrl(std::string_view base, std::string_view contentId) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string segment;
    for (char ch : contentId) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            segment += ch;
        } else {
            segment += '%';
            segment += kHex[c >> 4];
            segment += kHex[c & 0x0F];
        }
    }
    // "." and ".." are path steps, not names.
    if (segment == "." || segment == "..") segment = segment == "." ? "%2E" : "%2E%2E";
    const Version version = programVersion();
    const std::string query = fmt::format("branch={}&major={}&minor={}&patch={}", updater::kBuildChannel,
                                          version.major, version.minor, version.patch);
    return fmt::format("{}/content/{}?{}", base, segment, query);
}

}  // namespace news
