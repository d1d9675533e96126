// Writes the qlmwc manual page from the command table, at build time:
//   qlmwc_manpage OUT.1

#include <iostream>
#include <string>

#include "CommandTable.h"
#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Platform.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qlmwc_manpage OUT.1\n";
    return 2;
  }
  std::string error;
  const auto args = qlmw::CommandArguments(argc, argv);
  if (!qlmw::WriteFileAtomic(qlmw::PathFromUtf8(args[0]), qlmw::ManPage(), &error)) {
    std::cerr << "qlmwc_manpage: " << error << '\n';
    return 1;
  }
  return 0;
}
