#pragma once
// The pictures of the icons a user puts on media (the media icon picker stores their names as
// the media's "icon" metadata rows); the media cells show them as marks.

#include <string_view>

// The archive path of a media icon name; empty for a name the picker does not offer.
std::string_view mediaIconPath(std::string_view name);
