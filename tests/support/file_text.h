#pragma once
// Whole files read into a string by the tests.

#include <fstream>
#include <iterator>
#include <string>

namespace test_files {

// The file's bytes; empty when it cannot be opened.
inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test_files
