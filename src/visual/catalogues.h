#pragma once
// The read-only vocabularies of the visuals: the skymap catalogue ("models/skymaps/list.json"),
// the catalogue of the "various" 3D models ("models/various/list.json") and the twelve marker
// names. The catalogues are read from the archive on every request; callers keep what they need.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace visual {

struct SkymapEntry {
    std::string name;
    // Archive paths: "models/skymaps/<file>".
    std::string filename;
    std::string filenameBrief;
    bool nightMode = false;
};

struct VariousModelEntry {
    std::string name;
    bool preferOriginalSize = false;
    bool rolling = false;
    bool centered = false;
};

struct VariousModelFlags {
    bool preferOriginalSize = false;
    bool rolling = false;
    bool centered = false;
    bool found = false;
};

// A resource by path: an archive entry, or a file outside it.
struct ResourceReference {
    std::string path;
    bool external = false;
};

// Empty when the file is missing, unparsable or not an array; entries that are not objects or
// lack a required key are left out.
std::vector<SkymapEntry> loadSkymapCatalogue();
std::vector<VariousModelEntry> loadVariousModelCatalogue();
std::vector<VariousModelEntry> variousModels();
// The first entry named exactly so (bytes compared).
VariousModelFlags findVariousModel(std::string_view name);
// The "football" entry, else the first; std::out_of_range on an empty catalogue.
VariousModelEntry defaultVariousModel();
// "models/various/<name>/model.glb" in the archive.
ResourceReference variousModelPath(std::string_view name);

std::span<const std::string_view> markerNames();
// The display key of a marker, or the name itself when it has none or is not a marker.
std::string_view markerDisplayKey(std::string_view name);
std::string markerIconPath(std::string_view name);

}  // namespace visual
