#pragma once
// Numbered stopping places in the code that writes files, for the tests that
// kill a program at every step of a save or a compile.
//
// With QLMW_KILL_POINT=N in the environment, the N-th call of KillPoint() in
// the process kills the process group at once with SIGKILL, as a power cut
// would (children such as the packer go too). Without the variable it does
// nothing.

namespace qlmw {

void KillPoint();

}  // namespace qlmw
