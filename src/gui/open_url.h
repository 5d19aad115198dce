#pragma once
// Hands a web address to the system's browser. The toolkit only decides what may be opened; the
// program installs the hand-off (tests install a recorder). Layouts and downloaded content carry
// links, so only http and https addresses leave the program: another scheme (file:, a desktop
// entry, a custom handler) could start a program of the sender's choosing.

#include <string>
#include <string_view>

#include "util/types.h"

namespace gui {

// Logs "Opening URL {}" and passes the address to the installed opener. False for a refused
// scheme or when no opener is installed or it fails.
bool openUrl(std::string_view url);

// Shows a local directory in the desktop's file manager: the opener gets the file URL of the
// absolute path. For directories the program names itself (the workspaces, the folders of media
// files), never for addresses from layouts or downloads. False for a relative path or when the
// opener fails.
bool openLocalDirectory(std::string_view path);

// "file://" and the path with every byte but letters, digits, "-._~" and "/" percent-encoded,
// so that "#", "%", "?" and spaces in a name reach the file manager as part of the path.
std::string fileUrl(std::string_view absolutePath);

// Replaces the opener; an empty one leaves links doing nothing but the log line.
void setUrlOpener(Func<bool(const std::string& url)> opener);

// True for "http://" and "https://" addresses with something after the scheme (case-insensitive).
bool isWebAddress(std::string_view url);

}  // namespace gui
