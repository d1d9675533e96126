#pragma once
// Filling an item record from the values of a database record in layout
// order: "Parms({2, 3, 6})" reads three numbers into Parms 2, 3 and 6.

#include <cstdint>
#include <initializer_list>

#include "databases/DtbFieldReader.h"
#include "model/ItemRecord.h"

namespace qlmw {

class RecordFields {
 public:
  RecordFields(DtbFieldReader& fields, ItemRecord& record) : f_(fields), r_(record) {}

  void Parms(std::initializer_list<int> indexes) {
    for (int i : indexes) r_.SetParm(i, f_.Int());
  }
  void Stris(std::initializer_list<int> indexes) {
    for (int i : indexes) r_.SetStri(i, f_.Text());
  }
  // Model file names, completed with their extension.
  void Models(std::initializer_list<int> indexes) {
    for (int i : indexes) r_.SetStri(i, f_.Model());
  }
  // A boolean that sets or clears one bit of Flags.
  void Flag(std::uint32_t bit) {
    if (f_.Bool()) {
      r_.Flags |= bit;
    } else {
      r_.Flags &= ~bit;
    }
  }
  void Flags(std::initializer_list<std::uint32_t> bits) {
    for (std::uint32_t b : bits) Flag(b);
  }

 private:
  DtbFieldReader& f_;
  ItemRecord& r_;
};

}  // namespace qlmw
