// MakeWDG / ShellWDG: packs the staged mod files named by the WRF lists.

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "base/Platform.h"
#include "compile/WdgPacker.h"

#ifndef QLMW_PACKER_REGISTERS
#define QLMW_PACKER_REGISTERS 0
#endif

int main(int argc, char** argv) {
  qlmw::UseUtf8Console();  // archive entry names are printed in UTF-8
  std::vector<std::string> args = qlmw::CommandArguments(argc, argv);
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) {
    std::cerr << QLMW_PACKER_NAME << ": cannot find the current folder: " << ec.message() << '\n';
    return qlmw::kPackerFailed;
  }
  qlmw::WdgPacker packer(QLMW_PACKER_NAME, QLMW_PACKER_REGISTERS != 0);
  return packer.Run(args, cwd, std::cout, std::cerr);
}
