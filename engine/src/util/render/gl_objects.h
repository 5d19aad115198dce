#pragma once
// Deleting GL objects of every kind by name, and the plain draw call.

#include "util/types.h"

// An empty hook that every deletion calls first; a place to break on while debugging.
void checkGlError();

void deleteBuffer(u32 name);
void deleteVertexArray(u32 name);
// These skip the name 0.
void deleteTexture(u32 name);
void deleteProgram(u32 name);
void deleteFramebuffer(u32 name);
void deleteRenderbuffer(u32 name);
void deleteBufferIfSet(u32 name);

// glDrawArrays(mode, 0, count).
void drawArrays(u32 mode, i32 count);
