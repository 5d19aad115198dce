// The program's one tinygltf implementation, built with the Draco decoder. The configuration
// (no stb: images stay encoded and nothing is written; no file system: every URI goes through the
// archive callbacks of model_gltf.cpp) is set for the whole library in CMakeLists.txt, so that
// every unit sees the same declarations.

// The header writes files with std::ofstream even when the file system is off, without including it.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_ENABLE_DRACO

#include <tiny_gltf.h>
