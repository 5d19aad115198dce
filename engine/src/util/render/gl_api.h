#pragma once
// The OpenGL entry points, resolved by libepoxy through the current context. For the .cpp files
// that make GL calls only: never include it from a header.

#include <epoxy/gl.h>
