#pragma once
// The address of the update service, a setting that is empty unless the installation names one.
//
// "updates.example.org" or "updates.example.org:8443" means https on that host; a full base
// address "https://host[:port]" is taken as it is. Plain "http://" is accepted only for the
// loopback interface (a local stand-in), so that update checks, downloads and crash reports never
// travel unencrypted over a network.

#include <string>
#include <string_view>

#include "util/optional.h"

namespace updater {

// "{base}{path}" for a usable address; nothing for an empty or refused one (a refused address is
// logged once per call at warning level).
Optional<std::string> serviceUrl(std::string_view address, std::string_view path);

// True when the address names a usable update service.
bool hasService(std::string_view address);

// True for an "https://" address with a host: the only kind the launcher opens in a browser.
bool isHttpsUrl(std::string_view url);

}  // namespace updater
