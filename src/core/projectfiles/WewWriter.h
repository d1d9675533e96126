#pragma once
// Little-endian writer of project file bytes.  A value that does not fit
// its field makes the writer fail: the first failure is kept with the
// current operation text, and later writes are ignored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

class WewWriter {
 public:
  // Names the step being written ("SaveInfo"); quoted by errors.
  void SetOperation(std::string op) {
    operation_ = std::move(op);
    hasItem_ = false;
  }
  // The same for one item: "routine (id)", put together only when an error
  // quotes it. The id must outlive the writes made under it.
  void SetItemOperation(std::string_view routine, std::string_view id) {
    operation_.assign(routine);
    item_ = id;
    hasItem_ = true;
  }
  std::string Operation() const;

  // Makes room for n bytes in all.
  void Reserve(std::size_t n) { data_.reserve(n); }

  void U8(std::int64_t v);
  void I16(std::int64_t v);
  void I32(std::int64_t v);
  // The bytes of `s` as they are, no length.
  void Fixed(std::string_view s);
  // Length byte and bytes; fails above 255 characters.
  void Plain(std::string_view s);
  // Coded string: cut at 63 characters (noted), ".pie"/".wav" folded into
  // the header bits, characters scrambled.
  void Coded(std::string_view s);

  // Starts a section: tag, version and a placeholder length.  Returns the
  // position to hand to EndSection.
  std::size_t BeginSection(std::string_view tag, std::int16_t version);
  // Patches the length of the section begun at `mark`.
  void EndSection(std::size_t mark);

  bool ok() const { return errorNumber_ == 0; }
  int ErrorNumber() const { return errorNumber_; }
  const std::string& ErrorDescription() const { return errorDescription_; }
  const std::string& ErrorOperation() const { return errorOperation_; }
  // Adds what caused the failure (the field and value) to the operation
  // text the error quotes; nothing while the writer is sound.
  void AddErrorCause(std::string_view cause) {
    if (ok() || cause.empty()) return;
    errorOperation_ += ": ";
    errorOperation_ += cause;
  }
  // Texts cut to 63 characters, for the log.
  const std::vector<std::string>& CutTexts() const { return cutTexts_; }

  const std::string& Data() const { return data_; }
  std::size_t Size() const { return data_.size(); }

 private:
  void Fail(int number, std::string description);
  void Put(std::uint32_t v, int bytes);

  std::string data_;
  std::string operation_;
  std::string_view item_;
  bool hasItem_ = false;
  int errorNumber_ = 0;
  std::string errorDescription_;
  std::string errorOperation_;
  std::vector<std::string> cutTexts_;
};

}  // namespace qlmw
