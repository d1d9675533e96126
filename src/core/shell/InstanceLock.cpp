/*
 * Takes and releases a program folder's lock file through NativeFile.
 */
#include "shell/InstanceLock.h"

namespace qlmw {

InstanceLock::Result InstanceLock::Take(const std::filesystem::path& programFolder) {
  // Releasing first means a repeated Take never holds two lock files.
  Release();
  const std::filesystem::path path = programFolder / kFileName;
  bool busy = false;
  NativeFile file = NativeFile::TakeTemp(path, &busy);
  if (!file.IsOpen()) return busy ? Result::Running : Result::NoLock;
  file_ = std::move(file);
  path_ = path;
  return Result::Taken;
}

void InstanceLock::Release() {
  if (!file_.IsOpen()) return;
  file_.Close();
  // Gone unless another program took it in between.
  NativeFile::RemoveIfUnheld(path_);
  path_.clear();
}

}  // namespace qlmw
