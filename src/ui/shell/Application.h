#pragma once
// The whole program run: start-up, the master window's event loop and the
// orderly shutdown.

namespace qlmw {

// Runs the program with the process arguments; returns the exit code.
int RunApplication(int argc, char** argv);

}  // namespace qlmw
