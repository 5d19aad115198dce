#pragma once
// Downloaded update archives are installed only when they carry a valid Ed25519 signature of the
// whole archive file made with the maker's key. The public key is a build setting.

#include <string>
#include <string_view>

#include "util/expected.h"
#include "util/types.h"

namespace updater {

// The raw 32-byte public key the build was configured with; empty when none was given, in which
// case no update can be installed.
std::string buildPublicKey();

// Checks a raw 64-byte Ed25519 signature of the file's bytes against a raw 32-byte public key.
// The error says what was wrong (no key, unreadable file, malformed or mismatching signature).
Expected<EmptyType> verifyArchiveSignature(std::string_view archivePath, std::string_view signature,
                                      std::string_view publicKey);

}  // namespace updater
