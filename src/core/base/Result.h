#pragma once
// The result of an operation that can fail: a value, or the message that
// says why there is none.  Marked [[nodiscard]] so that a failure cannot be
// dropped by accident; an operation without a value returns Status.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace qlmw {

// Why an operation failed, in words for the user or the log.
struct Failure {
  std::string Message;
};

// A failure with its message (`return Fail("cannot open " + name);`).
inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // The value; only when Ok().
  const T& Value() const& {
    assert(Ok());
    return std::get<0>(state_);
  }
  T& Value() & {
    assert(Ok());
    return std::get<0>(state_);
  }
  T&& Value() && {
    assert(Ok());
    return std::get<0>(std::move(state_));
  }
  // The value, or `fallback` after a failure.
  T ValueOr(T fallback) const { return Ok() ? std::get<0>(state_) : std::move(fallback); }

  // Why it failed; empty when Ok().
  const std::string& Error() const {
    static const std::string kNone;
    return Ok() ? kNone : std::get<1>(state_).Message;
  }

 private:
  std::variant<T, Failure> state_;
};

// The result of an operation that gives no value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : failed_(true), message_(std::move(failure.Message)) {}

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return message_; }

 private:
  bool failed_ = false;
  std::string message_;
};

// For the functions that still report a failure through an optional
// `std::string* error`: keeps the message when the caller asked for it.
inline void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace qlmw
