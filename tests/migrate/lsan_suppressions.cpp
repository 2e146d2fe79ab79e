#include "tests/component/on_screen.h"

// Qt caches the fontconfig patterns of fallback fonts for the life of the
// process; damaged legacy texts reach them through the text measuring. The
// X, D-Bus and font libraries of the on-screen cases keep theirs too.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return kOnScreenLeakSuppressions; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
