#pragma once
// The program's version and banner texts, logged at start-up; the banner is the main window's title.

#include <string>

namespace app {

// "1.11.26": the release prefix and the version numbers of this build.
std::string versionText();
// "Orvanta by Tamrova - 1.11.26 (x86_64)".
std::string bannerLine();
// The banner, the product name in ASCII art and the build line, logged at info level.
void logBanner();

}  // namespace app
