#pragma once
// The X display's root window into a PNG file, read in this process: a walk-through takes many
// pictures, and starting a grabber program for each costs seconds on a busy machine.

#include <string>
#include <vector>

namespace xgrab {

// Reads the screen of the display `displayName` (DISPLAY) as packed RGB rows into `rgb`; an
// empty text when it did, else what went wrong. What a test only looks at needs no PNG.
std::string grabRootToRgb(const std::string& displayName, int& width, int& height, std::vector<unsigned char>& rgb);

// Writes the screen of the display `displayName` (DISPLAY) to the PNG at `path`; an empty
// text when it did, else what went wrong.
std::string grabRootToPng(const std::string& displayName, const std::string& path);

}  // namespace xgrab
