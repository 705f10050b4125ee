// Writes the default angle table file "風向.csv" (the true sines and
// tangents of 0..90 degrees) into the current folder, or to the path given
// as the only argument.

#include <cstdio>
#include <string>

#include "base/file_io.h"
#include "recording/angle_table_text.h"
#include "recording/correction_tables.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [output file]\n", argv[0]);
        return 2;
    }
    std::string path = argc == 2 ? argv[1] : tav::kAngleTableFileName;
    if (tav::ReplaceFileContents(path, tav::AngleTableFileBytes()) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
        return 1;
    }
    return 0;
}
