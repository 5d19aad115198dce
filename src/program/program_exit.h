#pragma once
// The end of the program after a fatal start-up error. It exits with a status, without abort
// and without a core dump; tests replace it so that they can watch it happen.

#include "util/types.h"

// Calls the installed handler, or std::exit(status) when none is installed. Returns only when
// a handler was installed and returned.
void exitProgram(int status);

// Replaces the exit (tests). An empty function restores std::exit.
void setProgramExitHandler(Func<void(int status)> handler);
