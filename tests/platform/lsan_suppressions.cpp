// Qt keeps the fontconfig pattern of each fallback font in a font cache that it does not free
// at exit, so the first character measured or drawn with a fallback font looks leaked. The
// stacks end inside fontconfig (built without frame pointers), so the library is named.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
