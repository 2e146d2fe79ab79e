// Qt caches the fontconfig patterns of fallback fonts for the life of the
// process; damaged legacy texts reach them through the text measuring.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
