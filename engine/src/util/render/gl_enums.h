#pragma once
// The few GL enumeration values that the renderer's headers use as default arguments, so that
// those headers need no GL header. Checked against the GL header in gl_objects.cpp.

#include "util/types.h"

namespace gl {
inline constexpr u32 Points = 0x0000;
inline constexpr u32 Lines = 0x0001;
inline constexpr u32 Triangles = 0x0004;
inline constexpr u32 TriangleStrip = 0x0005;
inline constexpr u32 TriangleFan = 0x0006;
inline constexpr u32 Float = 0x1406;
inline constexpr u32 Int = 0x1404;
inline constexpr u32 UnsignedInt = 0x1405;
inline constexpr u32 ArrayBuffer = 0x8892;
inline constexpr u32 ElementArrayBuffer = 0x8893;
}  // namespace gl
