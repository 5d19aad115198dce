#include "program/updater/gradual_release.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/json/object.h"
#include "util/json/parse_object.h"
#include "util/json/value.h"
#include "util/log.h"
#include "util/optional.h"

namespace updater {

int gradualReleaseIndex = 0;

namespace {

constexpr std::string_view kKey = "gradual_release_index";

Optional<int> readIndex(const std::string& path) {
    File file;
    if (!fs::isRegularFile(path) || !file.open(path, "rb")) return {};
    bool error = false;
    uniqdata<unsigned char> bytes = file.readAll(&error);
    if (error || bytes.size() == 0) return {};
    std::unique_ptr<ojson::Object> root =
        ojson::parseObject(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!root) return {};
    const ojson::Number* number = root->tryGetNumber(kKey);
    if (!number) return {};
    return static_cast<int>(number->toInt64());
}

}  // namespace

int loadGradualReleaseIndex(std::string_view dataDir) {
    const std::string path = fmt::format("{}/updater.json", dataDir);
    if (Optional<int> stored = readIndex(path)) {
        gradualReleaseIndex = *stored;
        return gradualReleaseIndex;
    }
    gradualReleaseIndex = std::rand() % 100 + 1;
    ojson::Object object;
    object.setInt32(kKey, gradualReleaseIndex);
    const std::string text = object.write(true);
    if (!writeFile(path, text.data(), text.size())) log::write(log::Warn, "Cannot write {}", path);
    return gradualReleaseIndex;
}

}  // namespace updater
