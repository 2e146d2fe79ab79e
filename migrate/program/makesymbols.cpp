#include "migrate/umigrate_pictograms.h"

#include <QString>
#include <cstdio>
#include <exception>

// Writes the symbol library of the legacy pictograms to the file named by
// its argument; the build runs it beside the migration program.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesymbols <library file>\n");
        return 2;
    }
    try {
        MigrateSaveSymbols(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makesymbols: %s\n", e.what());
        return 1;
    }
    return 0;
}
