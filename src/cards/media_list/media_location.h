#pragma once
// Where the file behind a media lies on disk, and the folder the desktop's file manager is asked
// to show for it.

#include <string>
#include <string_view>

namespace media {
class Media;
}

// The file's own path; for a cut or a dynamic drawing the path of its source (by the same rules);
// empty for no media, a cut without source and every other kind.
std::string mediaFilePath(const media::Media* media);
// The text of the path before its last "/"; a path without "/" is taken whole.
std::string mediaFolderOf(std::string_view path);
