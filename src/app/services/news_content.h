#pragma once
// What a news page may ask of the window. Pages come from the network and are built with the
// program's own layout vocabulary, so they are held to its safe part: no "include" (which reads
// other layout files) and no picture or file attribute that reaches outside the resource archive.

#include <string>
#include <string_view>

#include "util/optional.h"

namespace news {

// Nothing when the page may be built; otherwise the reason it is refused, shown in its place.
Optional<std::string> refusedContent(std::string_view layoutText);

}  // namespace news
