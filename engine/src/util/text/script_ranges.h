#pragma once
// Code point classes that pick fallback fonts and trigger right-to-left layout.

#include "util/types.h"

bool isArabicCodepoint(u32 codePoint);
bool isHebrewCodepoint(u32 codePoint);
// Arabic or Hebrew.
bool isRtlCodepoint(u32 codePoint);
