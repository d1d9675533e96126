// qlmwc: compile and edit Quarsel Modwright projects from the command line.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "QlmwcApp.h"
#include "projectfiles/ProjectFormat.h"

static_assert(qlmw::kCreatorVersion == QLMW_PROJECT_VERSION,
              "the CMake project version must be the version written into project files");

int main(int argc, char** argv) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv[0], ec);
  qlmw::QlmwcApp app(self, std::cout, std::cerr);
  return app.Run(std::vector<std::string>(argv + 1, argv + argc));
}
