// Sanitizer settings of every test program, as the program itself has them: the system's D-Bus
// library (opened by SDL's audio and video under a desktop session or Xvfb) keeps a message buffer
// to the end of the process, which the leak check would report as the tests' own.

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
