#pragma once
// Where shader sources come from: the program data archive, or a reader that tests install.

#include <string>
#include <string_view>

#include "util/types.h"

// Reads an archive entry into text (resized to the entry's size). False, with the text untouched,
// when the entry is missing.
bool readProgramDataText(std::string_view name, std::string& text);

using ShaderSourceReader = Func<bool(std::string_view name, std::string& text)>;

// Replaces the archive as the source of shader texts; an empty reader restores the archive.
void setShaderSourceReader(ShaderSourceReader reader);
bool readShaderSource(std::string_view name, std::string& text);
