#include "tests/component/on_screen.h"

// The X, D-Bus and font libraries of the on-screen cases keep memory for the process's life.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return kOnScreenLeakSuppressions; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
