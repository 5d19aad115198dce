#include "program/file_reference_core.h"

#include "util/base64.h"
#include "util/fs/filesystem.h"
#include "util/json/json.h"
#include "util/str/utf.h"

namespace {

bool isStandardBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const char c = text[i];
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                              c == '/';
        if (!alphabet) return false;
    }
    return true;
}

bool isPathText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return text.empty() || !str::utf8ToUtf32(text).empty();
}

}  // namespace

std::string decodeStoredPath(std::string_view stored) {
    if (!isStandardBase64(stored)) return std::string(stored);
    try {
        std::string decoded = base64::decodeView(stored);
        // A plain path made only of Base64 characters decodes to bytes that are no path text.
        if (isPathText(decoded)) return decoded;
    } catch (const std::exception&) {
    }
    return std::string(stored);
}

void FileReferenceCore::readJson(std::string_view absoluteKey, std::string_view relativeKey,
                                 const ojson::Object& object) {
    if (const ojson::String* stored = object.tryGetString(absoluteKey)) absolutePath = decodeStoredPath(stored->payload());
    if (const ojson::String* stored = object.tryGetString(relativeKey)) relativePath = decodeStoredPath(stored->payload());
}

void FileReferenceCore::writeJson(std::string_view absoluteKey, std::string_view relativeKey,
                                  ojson::Object& object) const {
    if (!absolutePath.empty()) object.setString(absoluteKey, base64::encodeView(absolutePath));
    if (!relativePath.empty()) object.setString(relativeKey, base64::encodeView(relativePath));
}

bool FileReferenceCore::isSet() const { return !absolutePath.empty() || !relativePath.empty(); }

void FileReferenceCore::assignPath(std::string_view text, WorkspaceDirectory workspace) {
    absolutePath.assign(text);
    if (!workspace) return;
    if (text.empty()) {
        relativePath.clear();
        return;
    }
    bool error = false;
    relativePath = fs::relative(text, *workspace, &error);
    if (error) relativePath.clear();
}
