#include "util/uuid.h"

#include <openssl/evp.h>

#include <random>

#include "util/error.h"
#include "util/log.h"

namespace {

constexpr char kDigits[] = "0123456789abcdef";
constexpr std::size_t kTextLength = 36;

bool isDashPosition(std::size_t length) { return length == 8 || length == 13 || length == 18 || length == 23; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Version digit (text character 14) and variant digit (character 19) of older values.
void applyLegacyMarks(std::string& text) {
    if (text[14] != '4' && text[14] != '7') text[14] = '4';
    char variant = text[19];
    if (variant != '8' && variant != '9' && variant != 'a' && variant != 'b') text[19] = 'a';
}

}  // namespace

Uuid Uuid::fromBytes(const void* sixteenBytes) {
    Uuid uuid;
    std::memcpy(uuid.bytes.data(), sixteenBytes, 16);
    return uuid;
}

std::string Uuid::toString() const {
    // Filled in place: documents write thousands of uuids, and per-character appends dominated.
    std::string text(kTextLength, '-');
    std::size_t at = 0;
    for (u8 byte : bytes) {
        text[at++] = kDigits[byte & 0xF];
        if (isDashPosition(at)) ++at;
        text[at++] = kDigits[byte >> 4];
        if (isDashPosition(at)) ++at;
    }
    return text;
}

bool Uuid::parse(std::string_view text, Uuid& target) {
    if (text.size() < kTextLength) return false;
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return false;

    // Built aside so that a failed parse leaves the target as it was.
    Uuid parsed;
    std::size_t digits = 0;
    for (char c : text) {
        if (c == '-') continue;
        int value = hexValue(c);
        if (value < 0 || digits == 32) return false;
        u8& byte = parsed.bytes[digits / 2];
        byte |= (digits % 2 == 0) ? static_cast<u8>(value) : static_cast<u8>(value << 4);
        ++digits;
    }
    if (digits != 32) return false;
    target = parsed;
    return true;
}

bool Uuid::parseLegacy(std::string_view text, Uuid& target) {
    if (text.size() < kTextLength) return false;
    std::string marked(text);
    applyLegacyMarks(marked);
    return parse(marked, target);
}

Expected<Uuid, ErrorData> Uuid::fromString(std::string_view text) {
    Uuid uuid;
    if (!parse(text, uuid)) return makeError("Invalid UUID: " + std::string(text));
    return uuid;
}

Uuid Uuid::random() {
    std::random_device device("default");
    std::uniform_int_distribution<int> byteValue(0, 255);
    Uuid uuid;
    for (u8& byte : uuid.bytes) byte = static_cast<u8>(byteValue(device));
    int variantBits = byteValue(device);
    uuid.bytes[6] = static_cast<u8>((uuid.bytes[6] & 0xF0) | 0x4);
    uuid.bytes[8] = static_cast<u8>((uuid.bytes[8] & 0xF0) | 0x8 | (variantBits & 0x3));
    return uuid;
}

Uuid Uuid::fromName(std::string_view name) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(name.data(), name.size(), digest, &digestLength, EVP_sha256(), nullptr) != 1 ||
        digestLength < 16) {
        throwRuntimeError("Cannot compute SHA-256 digest");
    }
    Uuid uuid = fromBytes(digest);
    uuid.bytes[6] = static_cast<u8>((uuid.bytes[6] & 0xF0) | 0x4);
    uuid.bytes[8] = static_cast<u8>((uuid.bytes[8] & 0xF0) | 0xA);
    return uuid;
}

void Uuid::convertLegacy(Uuid& uuid) {
    if (uuid.isNull()) {
        log::write(log::Debug, "legacy convert UUID is zero, skipping");
        return;
    }
    std::string original = uuid.toString();
    std::string marked = original;
    applyLegacyMarks(marked);
    if (marked != original) log::write(log::Trace, "Converting legacy UUID {} to {}", original, marked);
    parse(marked, uuid);
}

bool Uuid::isNull() const {
    u64 low = 0;
    u64 high = 0;
    std::memcpy(&low, bytes.data(), 8);
    std::memcpy(&high, bytes.data() + 8, 8);
    return (low | high) == 0;
}
