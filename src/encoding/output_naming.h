#pragma once
// The names of rendered files: a base name, " (2)", " (3)" ... for repeats, the container as
// extension, made a valid file name inside the chosen directory.

#include <string>
#include <string_view>
#include <vector>

class Workspace;

namespace encoding {

// The directory (normalised), "/" and the file name made safe: leading dots, path separators,
// control characters and the characters shells and other systems refuse are replaced, so the
// result always names an entry directly inside `dir` ("Untitled" when nothing usable is left).
std::string joinOutputPath(std::string_view dir, std::string_view file);

// The first of "<base>.<container>", "<base> (2).<container>", ... inside `dir` that is not in
// `used`; it is added to `used`. An empty base is "Untitled".
std::string makeOutputPath(std::string_view container, std::string_view dir, std::string_view base,
                           std::vector<std::string>& used);

// The output files of the workspace's render jobs that are still queued or running, so that a
// new start does not write over a file being rendered.
std::vector<std::string> pendingRenderOutputs(Workspace& workspace);

}  // namespace encoding
