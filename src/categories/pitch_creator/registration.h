#pragma once
// The pitch creator's and the pitch-from-template window's openers, registered with the shell's
// Tools menu, and the pitch templates: not categories, but like them they live above the shell
// and reach it through a registration.

namespace categories::pitch_creator {

void registerCategories();

}  // namespace categories::pitch_creator
