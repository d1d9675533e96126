#pragma once
// Numbered stopping places in the code that writes files, for the tests that
// kill a program at every step of a save or a compile.
//
// With QLMW_KILL_POINT=N in the environment, the N-th call of KillPoint() in
// the process kills it at once with SIGKILL, as a power cut would; a process
// that leads its process group takes the whole group (the packer it started
// too). With QLMW_KILL_POINT=count the process tells on stderr, as it ends,
// how many it passed ("QLMW kill points: N"). Without the variable it does
// nothing.

namespace qlmw {

void KillPoint();

}  // namespace qlmw
