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

// Whether the raw 32-byte key encodes a point of small order (one of the eight points whose order
// divides 8, in any of its encodings, canonical or not). With such a key a crafted signature
// verifies every file, so it is never used.
bool isWeakPublicKey(std::string_view publicKey);

// Checks a raw 64-byte Ed25519 signature of the file's bytes against a raw 32-byte public key.
// The error says what was wrong (no key, a weak key, unreadable file, malformed or mismatching
// signature).
Expected<EmptyType> verifyArchiveSignature(std::string_view archivePath, std::string_view signature,
                                      std::string_view publicKey);

}  // namespace updater
