// Sanitizer settings of the rendering tests. Mesa's drivers, LLVM (which llvmpipe uses to compile
// shaders) and SDL's EGL set-up keep allocations until the process ends, from libraries built
// without frame pointers, so their stacks cannot be told apart from ours at an affordable cost.
// Leak checking is therefore off here; address and undefined-behaviour checks stay on, and the
// headless tests of the same code keep leak checking.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
