/*
 * Maps a FieldRef onto the matching member of an ItemRecord in both directions, so one binding row
 * can read or write any kind of field. ReadField fills only Text or Number of the returned
 * FieldValue, depending on the part.
 */
#include "editors/FieldAccess.h"

namespace qlmw {

FieldValue ReadField(const FieldRef& field, const ItemRecord& rec) {
  FieldValue v;
  switch (field.Part) {
    case FieldPart::Name: v.Text = rec.Name; break;
    case FieldPart::Parm: v.Number = rec.Parm(field.Index); break;
    case FieldPart::Stri: v.Text = rec.Stri(field.Index); break;
    // Reads 1 when any bit of Mask is set: Mask 0x4 with Flags 0x6 reads 1.
    case FieldPart::Flag: v.Number = (rec.Flags & field.Mask) != 0 ? 1 : 0; break;
    case FieldPart::Excluded: v.Number = rec.Excluded; break;
    case FieldPart::AutoEnable: v.Number = rec.AutoEnable; break;
    case FieldPart::Ref:
      // An index outside Refs leaves the value default-constructed instead of reading past the
      // end.
      if (field.Index >= 0 && static_cast<std::size_t>(field.Index) < rec.Refs.size()) {
        v.Text = rec.Refs[static_cast<std::size_t>(field.Index)];
      }
      break;
  }
  return v;
}

void WriteField(const FieldRef& field, const FieldValue& value, ItemRecord& rec) {
  switch (field.Part) {
    case FieldPart::Name: rec.Name = value.Text; break;
    case FieldPart::Parm: rec.SetParm(field.Index, value.Number); break;
    case FieldPart::Stri: rec.SetStri(field.Index, value.Text); break;
    case FieldPart::Flag:
      // Sets or clears every bit of Mask together; the other flag bits are kept.
      if (value.Number != 0) rec.Flags |= field.Mask;
      else rec.Flags &= ~field.Mask;
      break;
    // Any non-zero number, 2 or -1 alike, stores the same kByteTrue.
    case FieldPart::Excluded: rec.Excluded = value.Number != 0 ? kByteTrue : 0; break;
    case FieldPart::AutoEnable: rec.AutoEnable = value.Number != 0 ? kByteTrue : 0; break;
    case FieldPart::Ref:
      // Refs hold whole triples: only an existing entry is replaced.
      if (field.Index >= 0 && static_cast<std::size_t>(field.Index) < rec.Refs.size()) {
        rec.Refs[static_cast<std::size_t>(field.Index)] = value.Text;
      }
      break;
  }
}

}  // namespace qlmw
