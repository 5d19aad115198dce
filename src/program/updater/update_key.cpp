// The update signing key of the build (ORVANTA_UPDATE_PUBLIC_KEY, Base64 of the raw 32 bytes),
// in a unit of its own so that changing it rebuilds nothing else.
#include "program/updater/archive_signature.h"
#include "util/base64.h"
#include "util/log.h"

#ifndef ORVANTA_UPDATE_PUBLIC_KEY
#define ORVANTA_UPDATE_PUBLIC_KEY ""
#endif

namespace updater {

std::string buildPublicKey() {
    try {
        std::string key = base64::decode(ORVANTA_UPDATE_PUBLIC_KEY);
        if (key.size() == 32 && isWeakPublicKey(key)) {
            log::write(log::Error, "The configured update signing key is a small-order point and is not used");
            return {};
        }
        if (key.size() == 32) return key;
        if (!key.empty()) log::write(log::Error, "The configured update signing key is not 32 bytes long");
    } catch (const std::exception&) {
        log::write(log::Error, "The configured update signing key is not valid Base64");
    }
    return {};
}

}  // namespace updater
