#pragma once
// The transfer of an update archive into a file.
//
// The archive is written to disk as it arrives. The service sends the archive's Ed25519
// signature, Base64-encoded, in the response header "X-Update-Signature". Only a reply with the
// HTTP status 200 counts; an error page is never taken for an archive.

#include <string>

#include "util/expected.h"
#include "util/types.h"

namespace updater {

inline constexpr const char* kSignatureHeader = "X-Update-Signature";

// Called from the transfer with the announced total (0 while unknown) and the bytes received so
// far; returning false stops the transfer.
using DownloadProgressFn = Func<bool(i64 total, i64 received)>;

struct DownloadedArchive {
    // The raw signature from the reply header; empty when the header was missing or not Base64.
    std::string signature;
    i64 size = 0;
};

// GETs `url` into the file at `path` (created or truncated). Errors: "Failed to open file for
// writing", libcurl's description of a transfer failure ("Callback aborted" when the progress
// function stopped it), or "Download failed (status code {})".
Expected<DownloadedArchive> downloadArchive(const std::string& url, const std::string& path,
                                            DownloadProgressFn progress);

}  // namespace updater
