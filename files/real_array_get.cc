// The real-array readers that find their array by its header. FGR7CE reads
// straight into the caller's array when the file's sizes are the expected
// ones and otherwise passes the values through a work vector, so that data
// whose shape differs only by sizes of 1 lands in the expected shape.
#include "files/real_array_get.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "files/header_array_chain_readers.h"
#include "files/header_array_format.h"
#include "files/header_array_layout.h"
#include "files/array_echo.h"
#include "files/header_search.h"
#include "files/real_array_shape.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kGrvade = "GRVADE";
constexpr const char* kRdhase = "RDHASE";

using std::int64_t;

void fail(const std::string& name, const std::string& text, bool box, std::string& errmes) {
  if (box) {
    fail_internal(name, text, errmes);
  } else {
    fail_traced(name, text, errmes);
  }
}

// The size text of SIZES (at most 20 characters): NDIM of them, or all up
// to the last that is not 1 when NDIM is negative.
std::string size_text(int ndim, const Sizes7& sizes) {
  std::string text(20, ' ');
  int length = 0;
  std::string own = private_errmes();
  VXCXSZ(ndim, sizes, text, length, own);
  return text.substr(0, static_cast<std::size_t>(std::clamp(length, 0, 20)));
}

// The real types a reader of real data takes, and the lines for any other.
bool real_type(const std::string& type) {
  return type == hafmt::kTypePlainReal || type == hafmt::kTypeRealMatrix ||
         type == hafmt::kTypeLabelledReal;
}

void explain_type(const std::string& type, const char* other, std::string& errmes) {
  if (type == hafmt::kTypeIntegerMatrix) {
    VXTO("\\n Expected real data, found integer data", errmes);
  } else if (type == hafmt::kTypeStrings) {
    VXTO("\\n Expected real data, found character data", errmes);
  } else {
    VXTO(other, errmes);
  }
}

// Steps shared by both readers: the header is found and the descriptor
// read; DIMS are its seven sizes (a 2R matrix gets rows, columns and ones).
bool find_descriptor(int unit, const std::string& header, const std::string& name,
                     std::string& type, std::string& storage, int& ndim, Sizes7& dims,
                     std::string& longname, std::string& errmes) {
  if (!find_header_traced(unit, header, name, errmes)) return false;
  dims.fill(1);
  RDR2HA(unit, header, type, storage, 7, ndim, dims, longname, errmes);
  if (damage_passed_on(unit, header, name, errmes)) return false;
  if (type == hafmt::kTypeRealMatrix) {
    for (int k = 2; k < 7; ++k) dims[k] = 1;
    ndim = 7;
  }
  return true;
}

void clear_labelling(HaLabelling& lab) {
  lab.trailing_ones = 0;
  lab.ACDIM = 0;
  lab.elnames = 0;
  lab.coef_name.assign(hafmt::kNameLength, ' ');
}

// The element list for the names of the labels in LAB: LIST, or when they
// are more than its capacity and LIST has room of its own, that room grown
// to them (GROWN) once the file is known to hold them. Null after an error.
const ElementNames* room_for_names(int unit, const std::string& header, const HaLabelling& lab,
                                   int flag, const ElementNames& list, ElementNames& grown,
                                   const std::string& name, std::string& errmes) {
  const int total = lab.element_total;
  if (flag == 0 || list.room == nullptr || total <= list.capacity) return &list;
  if (!file_holds_declared(unit, header, std::int64_t{total} * hafmt::kNameLength,
                           std::to_string(total) + " element names", name, errmes)) {
    return nullptr;
  }
  list.room->assign(static_cast<std::size_t>(total), std::string(hafmt::kNameLength, ' '));
  grown = ElementNames{*list.room, total, list.capacity_name};
  return &grown;
}

bool reserved_header(const std::string& header) {
  return header.size() >= 2 && same_text(header.substr(0, 2), hafmt::kReservedPrefix);
}

}  // namespace

void VXCHMD(const Sizes7& e, int n, std::span<const int> f, int& agree, int& exact) {
  n = std::clamp(n, 0, static_cast<int>(f.size()));
  const int top = std::max(7, n);
  auto expected = [&](int k) { return k < 7 ? e[k] : 1; };
  auto on_file = [&](int k) { return k < n ? f[k] : 1; };
  exact = 1;
  for (int k = 0; k < top; ++k) {
    if (expected(k) != on_file(k)) exact = 0;
  }
  agree = exact;
  if (exact == 1) return;
  // Apart from sizes of 1 the two shapes must list the same sizes, and hold
  // the same number of values: a size 0 is no size 1.
  std::vector<int> big_e;
  std::vector<int> big_f;
  int64_t product_e = 1;
  int64_t product_f = 1;
  for (int k = 0; k < top; ++k) {
    if (expected(k) > 1) big_e.push_back(expected(k));
    if (on_file(k) > 1) big_f.push_back(on_file(k));
    product_e = real_shape::times(product_e, expected(k));
    product_f = real_shape::times(product_f, on_file(k));
  }
  agree = big_e == big_f && product_e == product_f ? 1 : 0;
  if (agree == 1) return;
  Sizes7 shown_e{1, 1, 1, 1, 1, 1, 1};
  int used = 0;
  for (int k = 0; k < 7 && used < 7; ++k) {
    if (e[k] != 1) shown_e[used++] = e[k];
  }
  Sizes7 shown_f{1, 1, 1, 1, 1, 1, 1};
  for (int k = 0; k < std::min(n, 7); ++k) shown_f[k] = f[k];
  std::string own = private_errmes();
  VXTO2("\\n Expecting data of size %s but found data of size %s", " on the file.",
        size_text(-1, shown_e), size_text(std::min(n, 7), shown_f), 0, 0, own);
}

void FGR7CE(int unit, const std::string& header, std::span<float> target, const Sizes7& md,
            const Sizes7& s, const Sizes7& e, int echo, std::string& longname, int flag,
            HaLabelling& lab, int mmel, const std::string& mmel_name,
            std::span<std::string> element_list, int dwork, std::span<float> work, int wstart,
            std::string& errmes) {
  FGR7CE(unit, header, target, ArraySection{md, s, e}, echo, longname, flag, lab,
         ElementNames{element_list, mmel, mmel_name}, RealVector{work, dwork, "DWORK", wstart},
         errmes);
}

void FGR7CE(int unit, const std::string& header, std::span<float> target,
            const ArraySection& section, int echo, std::string& longname, int flag,
            HaLabelling& lab, const ElementNames& element_list, const RealVector& work_vector,
            std::string& errmes) {
  const Sizes7& md = section.declared;
  const Sizes7& s = section.start;
  const Sizes7& e = section.sizes;
  const std::span<float> work = work_vector.values;
  const int dwork = work_vector.capacity;
  const int wstart = work_vector.start;
  const std::string name = "FGR7CE";
  std::string type(hafmt::kTypeLength, ' ');
  std::string storage(hafmt::kStorageLength, ' ');
  int ndim = 0;
  Sizes7 f{};
  if (!find_descriptor(unit, header, name, type, storage, ndim, f, longname, errmes)) return;
  if (!real_type(type)) {
    explain_type(type, "\\n Unexpected data type and storage method", errmes);
    if (!is_error(errmes)) VXTO1("  at header '%s'.", header, 0, errmes);
    if (error_passed_on(name, errmes)) return;
    return fail(name, "E-Unexpected data type and storage method", false, errmes);
  }
  if (ndim != 7) return refuse_damaged(unit, header, "E-Not implemented", name, errmes), void();
  // A negative size is damage of the file, refused before any size is compared.
  if (!sizes_not_negative(unit, header, f, name, errmes)) return;
  int agree = 0;
  int exact = 0;
  VXCHMD(e, 7, f, agree, exact);
  if (agree == 0) {
    VXTO1(" Amount of data at header '%s' is not as expected.", header, 0, errmes);
    if (!is_error(errmes)) say_header_file(unit, errmes);
    if (error_passed_on(name, errmes)) return;
    return fail(name, "E-Unexpected amount of data", false, errmes);
  }
  const bool matrix = type == hafmt::kTypeRealMatrix;
  // A section of no values stores nothing in the caller's array, which then
  // need not hold its declared block. The matrix reader takes the whole
  // declared matrix, so an empty matrix goes through the work vector, which
  // holds all its values (none).
  const int64_t values = real_shape::product(e);
  bool direct = exact == 1 && !(matrix && values == 0);
  if (matrix) {
    for (int k = 2; k < 7; ++k) direct = direct && s[k] == 1;
  }
  bool room = true;
  for (int k = 0; k < 7; ++k) {
    if (s[k] < 1 || int64_t{e[k]} + s[k] - 1 > md[k]) room = false;
  }
  if (!room) {
    VXTO1("\\n  ** Unable to read array with header '%s'.", header, 0, errmes);
    if (!is_error(errmes)) {
      VXTO1(" because insufficient memory has been allocated %s", "to read this array.", 0,
            errmes);
    }
    if (error_passed_on(name, errmes)) return;
    return fail(name, "E-INSUFFICIENT MEMORY TO READ DATA", false, errmes);
  }
  if (!holds_cells_written(target.size(), real_shape::product(md), values, name, errmes)) return;
  clear_labelling(lab);
  if (type == hafmt::kTypeLabelledReal) {
    // RDHASE, with the element list grown between the record and the blocks.
    ElementNames grown;
    RDHSET(unit, f, flag, lab, errmes);
    const ElementNames* list =
        is_error(errmes)
            ? nullptr
            : room_for_names(unit, header, lab, flag, element_list, grown, kRdhase, errmes);
    if (list != nullptr) {
      RDHSEB(unit, f, flag, lab, list->capacity, list->capacity_name, list->names, errmes);
    }
    if (is_error(errmes)) PERET(kRdhase);
    if (damage_passed_on(unit, header, name, errmes)) return;
  }
  if (!direct) {
    if (wstart < 1 || values + wstart - 1 > dwork) {
      VXTO("\\n Must increase dimension of WORK array.", errmes);
      if (error_passed_on(name, errmes)) return;
      return fail(name, "E-DWORK too small", false, errmes);
    }
    if (!holds_declared(work.size(), dwork, name, errmes)) return;
  }

  const std::string lead(hafmt::kLead);
  std::string buffer(hafmt::kLeadLength, ' ');
  Sizes7 got{1, 1, 1, 1, 1, 1, 1};
  if (matrix && direct) {
    const auto cells = static_cast<std::size_t>(std::max(md[0], 0)) *
                       static_cast<std::size_t>(std::max(md[1], 0));
    XR2R2B(unit, md[0], md[1], target.first(cells), s[0], s[1], got[0], got[1], lead, buffer,
           errmes);
  } else if (matrix) {
    XR2R1B(unit, dwork, work, wstart, got[0], got[1], lead, buffer, errmes);
  } else if (direct) {
    RD7RM(unit, header, "seq", lead, 0, md, target, s, got, errmes);
  } else {
    RD7RB1(unit, header, lead, dwork, work, wstart, got, errmes);
  }
  if (damage_passed_on(unit, header, name, errmes)) return;
  // The dimension record's sizes are not the descriptor's.
  if (got != f) return refuse_damaged(unit, header, "E-Size mismatch", name, errmes), void();

  if (!direct) {
    // The file's values in their order fill the expected shape: both shapes
    // agree apart from sizes of 1, so the order is the same.
    Sizes7 last{};
    for (int k = 0; k < 7; ++k) last[k] = s[k] + e[k] - 1;
    std::size_t from = static_cast<std::size_t>(wstart - 1);
    real_shape::walk_block(s, last, real_shape::strides(md), [&](int64_t offset) {
      target[static_cast<std::size_t>(offset)] = work[from++];
    });
  }
  if (echo != 0) {
    RPRWHS('r', 'r', 7, f, 1, header, 78, errmes);
    error_passed_on(name, errmes);
  }
}

void FGTR7C(int unit, const std::string& header, std::span<float> target, const Sizes7& md,
            const Sizes7& s, const Sizes7& e, int echo, std::string& longname, int dwork,
            std::span<float> work, int wstart, std::string& errmes) {
  HaLabelling scratch(1);
  std::string scratch_names[1] = {std::string(hafmt::kNameLength, ' ')};
  FGR7CE(unit, header, target, md, s, e, echo, longname, 0, scratch, 1, "MMEL", scratch_names,
         dwork, work, wstart, errmes);
  if (is_error(errmes)) PERET("FGTR7C");
}

void GRVDET(int unit, const std::string& header, Sizes7& sizes, int /*nsizes*/,
            std::string& longname, int flag, HaLabelling& lab, std::string& type,
            std::string& storage, std::string& errmes) {
  const std::string name = "GRVDET";
  int ndim = 0;
  if (!find_descriptor(unit, header, name, type, storage, ndim, sizes, longname, errmes)) return;
  if (type == hafmt::kTypePlainReal || type == hafmt::kTypeLabelledReal) {
    for (int v : sizes) {
      TSTLEI(0, v, "E 3 360", errmes);
      if (damage_check_traced(unit, header, name, errmes)) return;
    }
  } else if (type != hafmt::kTypeRealMatrix) {
    explain_type(type, "\\n Unexpected data type", errmes);
    if (!is_error(errmes)) VXTO1("  at header '%s'.", header, 0, errmes);
    if (error_passed_on(name, errmes)) return;
    return fail(name, "E--UNEXPECTED DATA TYPE", false, errmes);
  }
  clear_labelling(lab);
  if (type == hafmt::kTypeLabelledReal) {
    RDHSET(unit, sizes, flag, lab, errmes);
    damage_passed_on(unit, header, name, errmes);
  }
}

void GRVDEB(int unit, const std::string& header, std::span<float> vector, int capacity,
            const std::string& capname, int start, const Sizes7& sizes, int nsizes, int flag,
            HaLabelling& lab, int mmel, const std::string& mmel_name,
            std::span<std::string> element_list, int echo, const std::string& type,
            const std::string& storage, std::string& errmes) {
  GRVDEB(unit, header, RealVector{vector, capacity, capname, start}, sizes, nsizes, flag, lab,
         ElementNames{element_list, mmel, mmel_name}, echo, type, storage, errmes);
}

void GRVDEB(int unit, const std::string& header, const RealVector& target, const Sizes7& sizes,
            int nsizes, int flag, HaLabelling& lab, const ElementNames& element_list, int echo,
            const std::string& type, const std::string& /*storage*/, std::string& errmes) {
  const std::span<float> vector = target.values;
  const int capacity = target.capacity;
  const int start = target.start;
  const std::string name = "GRVDEB";
  const int shown = std::clamp(nsizes, 0, 7);
  int64_t values = 1;
  for (int k = 0; k < shown; ++k) values = real_shape::times(values, sizes[k]);
  // The sizes are the file's: values beyond the capacity are its to name.
  if (!room_for_count(start + values - 1, capacity, target.capacity_name, name, errmes)) {
    name_damaged_array(unit, header, errmes);
    return;
  }
  if (!holds_declared(vector.size(), capacity, name, errmes)) return;
  if (type == hafmt::kTypeLabelledReal) {
    ElementNames grown;
    const ElementNames* list =
        room_for_names(unit, header, lab, flag, element_list, grown, name, errmes);
    if (list != nullptr) {
      RDHSEB(unit, sizes, flag, lab, list->capacity, list->capacity_name, list->names, errmes);
    }
    if (damage_passed_on(unit, header, name, errmes)) return;
  }
  const std::string lead(hafmt::kLead);
  std::string buffer(hafmt::kLeadLength, ' ');
  const bool matrix = type == hafmt::kTypeRealMatrix;
  if (matrix) {
    int rows = 0;
    int cols = 0;
    XR2R1B(unit, capacity, vector, start, rows, cols, lead, buffer, errmes);
    if (damage_passed_on(unit, header, name, errmes)) return;
    TSTEQI(rows, sizes[0], "E 3 510", errmes);
    if (!is_error(errmes)) TSTEQI(cols, sizes[1], "E 3 520", errmes);
    if (damage_check_traced(unit, header, name, errmes)) return;
  } else {
    Sizes7 got{};
    RD7RB1(unit, header, lead, capacity, vector, start, got, errmes);
    if (damage_passed_on(unit, header, name, errmes)) return;
    for (int k = 0; k < shown; ++k) {
      TSTEQI(got[k], sizes[k], "E 3 510", errmes);
      if (damage_check_traced(unit, header, name, errmes)) return;
    }
  }
  if (echo != 0 && !reserved_header(header)) {
    RPRWHS('r', 'r', matrix ? 2 : shown, sizes, 1, header, 78, errmes);
    error_passed_on(name, errmes);
  }
}

void GRVADE(int unit, const std::string& header, std::span<float> vector, int capacity,
            const std::string& capname, int start, Sizes7& sizes, int nsizes,
            std::string& longname, int flag, HaLabelling& lab, int mmel,
            const std::string& mmel_name, std::span<std::string> element_list, int echo,
            std::string& errmes) {
  GRVADE(unit, header, RealVector{vector, capacity, capname, start}, sizes, nsizes, longname,
         flag, lab, ElementNames{element_list, mmel, mmel_name}, echo, errmes);
}

void GRVADE(int unit, const std::string& header, const RealVector& vector, Sizes7& sizes,
            int nsizes, std::string& longname, int flag, HaLabelling& lab,
            const ElementNames& element_list, int echo, std::string& errmes) {
  std::string type(hafmt::kTypeLength, ' ');
  std::string storage(hafmt::kStorageLength, ' ');
  GRVDET(unit, header, sizes, nsizes, longname, flag, lab, type, storage, errmes);
  if (error_passed_on(kGrvade, errmes)) return;
  GRVDEB(unit, header, vector, sizes, nsizes, flag, lab, element_list, echo, type, storage,
         errmes);
  if (is_error(errmes)) PERET(kGrvade);
}
