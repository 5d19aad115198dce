#pragma once
// zlib and gzip data in memory: expansion with libdeflate, compression with zlib.

#include "util/types.h"
#include "util/uniqdata.h"

// Expands one zlib stream (RFC 1950, with header and Adler-32 trailer) or, with gzip set, one
// gzip member (RFC 1952) into `output`, which afterwards holds exactly the expanded bytes.
// `expected` is the expanded length when known (0: unknown); the buffer grows when the data
// expands to more. False on corrupt data, with `output` empty.
bool inflateBuffer(const void* input, u32 length, uniqdata<unsigned char>& output, bool gzip, u32 expected);

// One complete zlib stream (RFC 1950) of the input at the given level (0 to 9; outside values
// are clamped). Empty only when memory runs out.
uniqdata<unsigned char> deflateBuffer(const void* input, u32 length, int level);
