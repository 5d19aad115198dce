#pragma once
// Internals shared by the curl_utils sources.

namespace curl_utils::detail {

// Drops the certificate bundle and the record of trusted handles; only when no handle exists.
void forgetTrust();
// Forgets that a handle was given the bundle (before it is cleaned up).
void forgetHandle(void* handle);

}  // namespace curl_utils::detail
