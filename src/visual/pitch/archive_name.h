#pragma once
// Names of files inside the resource archive that arrive in outside documents (pitches from
// workspaces and exchange files): only a plain relative name may reach an archive lookup.

#include <string_view>

namespace visual {

// No leading "/", no "..", no NUL byte.
bool isPlainArchiveName(std::string_view name);

}  // namespace visual
