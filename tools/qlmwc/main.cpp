// qlmwc: compile and edit Quarsel Modwright projects from the command line.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "QlmwcApp.h"
#include "base/Platform.h"
#include "projectfiles/ProjectFormat.h"

static_assert(qlmw::kCreatorVersion == QLMW_PROJECT_VERSION,
              "the CMake project version must be the version written into project files");

int main(int argc, char** argv) {
  qlmw::UseUtf8Console();  // names are printed in UTF-8
  qlmw::QlmwcApp app(qlmw::RunningProgram(argv[0]), std::cout, std::cerr);
  return app.Run(qlmw::CommandArguments(argc, argv));
}
