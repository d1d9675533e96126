#pragma once
// The editors' loading flag: set only while controls are filled from a
// record, so that change events recolour without writing.  It is set through
// a guard object, so leaving a block by any path clears it again; the busy
// panel can also clear it by hand.

namespace qlmw {

class LoadingFlag {
 public:
  bool IsSet() const { return depth_ > 0; }
  // Clears the flag whatever the nesting (the busy panel's click).
  void Clear() { depth_ = 0; }

 private:
  friend class LoadingGuard;
  int depth_ = 0;
};

class LoadingGuard {
 public:
  explicit LoadingGuard(LoadingFlag& flag) : flag_(flag) { ++flag_.depth_; }
  ~LoadingGuard() {
    if (flag_.depth_ > 0) --flag_.depth_;
  }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  LoadingFlag& flag_;
};

}  // namespace qlmw
