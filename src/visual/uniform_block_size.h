#pragma once
// std140 blocks whose members end short of a multiple of 16 bytes: the buffer is allocated at the
// size the linked programs report, and the CPU copy is uploaded at its start, so that no draw
// reads past the buffer's storage.

#include <span>

#include "util/types.h"

class ShaderProgram;
class UniformBuffer;

// The byte size rounded up to a multiple of 16.
constexpr u32 std140BlockSize(u32 bytes) { return (bytes + 15u) / 16u * 16u; }

// Grows every buffer of the list that the linked program's block of the same name outgrows.
void fitUniformBlocks(const ShaderProgram& program, std::span<UniformBuffer* const> buffers);
