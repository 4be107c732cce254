// Compiled into every program of a sanitizer build (the game, the tests, the fuzz targets), so that
// whatever starts it, a leak inside a system library we cannot fix does not fail the run. Only leaks
// inside these libraries are ignored; ours are still reported.

// With a display but no session bus, libdbus leaks its failed autolaunch (SDL connects to the bus
// when it starts a window run).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
