#pragma once
// Opening a web page in the user's browser.

#include <string>

namespace updater {

// Hands an https address to the desktop's opener (xdg-open) as one argument, never through a
// shell. Any other address is refused. False when refused or when the opener could not start.
bool openUrl(const std::string& url);

}  // namespace updater
