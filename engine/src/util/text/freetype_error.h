#pragma once
// The one error text every FreeType failure raises. util/text's sources only.

#include "util/error.h"

[[noreturn]] inline void throwFreeTypeError(int code) {
    throwErrorText("FreeType error code {}", code);
}
