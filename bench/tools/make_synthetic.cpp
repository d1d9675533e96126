// Makes a program folder for whole-program measurements:
//   bench_make_synthetic FOLDER ITEMS_PER_FAMILY
// FOLDER gets the shipped data without splash scripts, a synthetic standard
// (the default standard) and Synthetic.wew, which lists every item of it.
// Prints the sizes of the standard and of the project file in bytes.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SyntheticFolder.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) < 2) {
    std::fprintf(stderr, "usage: %s FOLDER ITEMS_PER_FAMILY\n", argv[0]);
    return 2;
  }
  const auto made = qlmw::bench::MakeSyntheticFolder(argv[1], QLMW_DATA_DIR, std::atoi(argv[2]));
  if (made.ProjectFile.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], made.Error.c_str());
    return 1;
  }
  std::printf("standard_bytes=%ju\nproject_bytes=%ju\n", made.StandardBytes, made.ProjectBytes);
  return 0;
}
