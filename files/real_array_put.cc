// PUT7RE and PUT7R: one real array as a Header Array. Every argument, the
// labelling included, is checked before the header record is written, so a
// refused call leaves nothing on the file; then come the header and
// descriptor records, for RE the set/element record and one element-name
// block per distinct 'k' set, and the data blocks.
#include "files/real_array_put.h"

#include <string>
#include <vector>

#include "files/ha_codec_support.h"
#include "files/header_array_chain_writers.h"
#include "files/header_array_format.h"
#include "files/header_array_layout.h"
#include "files/array_echo.h"
#include "files/record_bytes.h"
#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "PUT7RE";

void internal_error(const std::string& text, std::string& errmes) {
  fail_internal(kName, text, errmes);
}

// What the labelling puts on the file besides the caller's lists: which
// dimensions store their set's element names, and the names of the 'e'
// dimensions.
struct LabelPlan {
  std::vector<int> stored_dims;  // 0-based dimensions with a block, in order
  // Padded to 12 characters and kept in dimension order, the order in which RDHSE hands them out
  // again.
  std::vector<std::string> single_names;
};

// Checks the labelling and works out the plan; false after reporting.
bool plan_labelling(const Sizes7& n, int trailing_ones, int acdim, int elnames, int listlen,
                    std::span<const std::string> set_names, std::span<const std::string> status,
                    std::span<const int> elnums, std::span<const int> elad, int stelsz,
                    std::span<const std::string> stel, LabelPlan& plan, std::string& errmes) {
  // ACDIM bounds every loop over the labelled dimensions, here and in the writing of the record,
  // so it is tested before its first use.
  if (acdim < 0 || acdim > 7 || acdim > listlen) {
    internal_error("E-Unexpected ACDIM", errmes);
    return false;
  }
  for (std::size_t size : {set_names.size(), status.size(), elnums.size(), elad.size()}) {
    if (!holds_declared(size, acdim, kName, errmes)) return false;
  }
  // The ELAD tests below compare with STELSZ only, so STEL must really hold that many names.
  if (!holds_declared(stel.size(), stelsz, kName, errmes)) return false;
  if (trailing_ones != 0) {
    // The flag promises that nothing but sizes of 1 follows the labelled dimensions. With ACDIM 2,
    // sizes 5, 3, 1, 1, 1, 1, 1 pass, while a third size of 4 is refused.
    for (int j = acdim; j < 7; ++j) {
      if (n[j] > 1) {
        internal_error("E-ACDIM,ARDIM problem", errmes);
        return false;
      }
    }
  }
  // The plan stays empty, so the record will announce no blocks and no single names. Status
  // letters and ELAD are not examined in this case.
  if (elnames == 0) return true;
  for (int i = 0; i < acdim; ++i) {
    const char st = first_char(status[i]);
    if (st == 'k') {
      bool repeated = false;
      // Only dimensions that already own a block are compared, which keeps one entry for each
      // distinct set. Both names are padded, so that a short name and its blank-filled form count
      // as the same set.
      for (int j : plan.stored_dims) {
        int equal = 0;
        ICCHEQ(pad_text(set_names[j], hafmt::kNameLength),
               pad_text(set_names[i], hafmt::kNameLength), equal, errmes);
        if (error_passed_on(kName, errmes)) return false;
        if (equal == 1) repeated = true;
      }
      // Leaves before the ELAD test, as no names are taken from STEL for a repeated set.
      if (repeated) continue;
      // The block takes N(i) names from ELAD(i) on; all of them must exist.
      if (elad[i] < 1 || std::int64_t{elad[i]} + n[i] - 1 > stelsz) {
        // ELAD 4 with size 5 takes names 4 to 8, so STELSZ must be at least 8. The sum is formed
        // in 64 bits so that a large ELAD cannot overflow it.
        internal_error("E-Unexpected ELAD", errmes);
        return false;
      }
      plan.stored_dims.push_back(i);
    } else if (st == 'e') {
      if (elad[i] < 1 || elad[i] > stelsz) {
        internal_error("E-Unexpected ELAD", errmes);
        return false;
      }
      // ELAD counts from 1, hence the index one lower.
      plan.single_names.push_back(pad_text(stel[elad[i] - 1], hafmt::kNameLength));
    } else if (st != 'u') {
      // A 'u' dimension adds nothing to the plan; any other letter would be refused by the reader,
      // so it is stopped here.
      internal_error(std::string("E-Unexpected STELST ") + st, errmes);
      return false;
    }
  }
  return true;
}

bool write_record(int unit, const std::string& record, std::string& errmes) {
  return write_ha_record(unit, record, kName, errmes);
}

}  // namespace

void PUT7RE(int unit, const std::string& header, std::span<const float> array, const Sizes7& d,
            const Sizes7& s, const Sizes7& n, int labelled, int trailing_ones, int acdim,
            const std::string& coef_name, int elnames, int listlen,
            std::span<const std::string> set_names, std::span<const std::string> status,
            std::span<const int> elnums, std::span<const int> elad, int stelsz,
            std::span<const std::string> stel, const std::string& longname, int mmrecl, int echo,
            std::string& errmes) {
  PUT7RE(unit, header, array, ArraySection{d, s, n}, labelled,
         PutLabelling{trailing_ones, acdim, coef_name, elnames, listlen, set_names, status, elnums,
                      elad, stelsz, stel},
         longname, mmrecl, echo, errmes);
}

void PUT7RE(int unit, const std::string& header, std::span<const float> array,
            const ArraySection& section, int labelled, const PutLabelling& labelling,
            const std::string& longname, int mmrecl, int echo, std::string& errmes) {
  const Sizes7& d = section.declared;
  const Sizes7& s = section.start;
  const Sizes7& n = section.sizes;
  const int trailing_ones = labelling.trailing_ones;
  const int acdim = labelling.acdim;
  const std::string& coef_name = labelling.coef_name;
  const int elnames = labelling.elnames;
  const int listlen = labelling.listlen;
  const std::span<const std::string> set_names = labelling.set_names;
  const std::span<const std::string> status = labelling.status;
  const std::span<const int> elnums = labelling.elnums;
  const std::span<const int> elad = labelling.elad;
  const int stelsz = labelling.stelsz;
  const std::span<const std::string> stel = labelling.stel;
  std::string ndname(hafmt::kLongNameLength, ' ');
  // The descriptor record takes NDNAME and not LONGNAME, so this call has to come before that
  // record is built.
  CKHLN(header, longname, ndname, errmes);
  if (error_passed_on(kName, errmes)) return;
  LabelPlan plan;
  // Without labelling the plan stays empty, and the labelling arguments are neither checked nor
  // used.
  if (labelled != 0 &&
      !plan_labelling(n, trailing_ones, acdim, elnames, listlen, set_names, status, elnums, elad,
                      stelsz, stel, plan, errmes)) {
    return;
  }
  check_real_section("seq", d, array, s, n, mmrecl, kName, errmes);
  if (is_error(errmes)) return;
  // Fetched only when there are element names to write, and before the header record, so that a
  // failure here still leaves the file untouched.
  int chlimit = 0;
  if (!plan.stored_dims.empty()) {
    VXBNF1("mmrlch", chlimit, errmes);
    if (error_passed_on(kName, errmes)) return;
  }

  const std::string lead(hafmt::kLead);
  if (!write_record(unit, header, errmes)) return;
  // The descriptor holds the lead, type, storage, long name, number of dimensions and sizes, in
  // that order.
  std::string record = lead;
  record += labelled != 0 ? hafmt::kTypeLabelledReal : hafmt::kTypePlainReal;
  record += hafmt::kStorageFull;
  record += ndname;
  // Seven sizes are written whatever the array's real rank; unused dimensions appear with the size
  // the caller gave them.
  put_i32(record, 7);
  for (int v : n) put_i32(record, v);
  if (!write_record(unit, record, errmes)) return;

  if (labelled != 0) {
    // The order of the fields from here on must match read_set_element_record, so a change on one
    // side needs the same change on the other.
    const int stored = static_cast<int>(plan.stored_dims.size());
    const int singles = static_cast<int>(plan.single_names.size());
    record = lead;
    put_i32(record, stored);
    // Both flags are reduced to 0 or 1, whatever nonzero value the caller passed.
    put_i32(record, trailing_ones != 0 ? 1 : 0);
    put_i32(record, acdim);
    put_text(record, coef_name, hafmt::kNameLength);
    put_i32(record, elnames != 0 ? 1 : 0);
    // Set names, letters and element numbers are written for each labelled dimension, including
    // 'u' ones and repeated sets. Only the blocks leave out repeats.
    for (int i = 0; i < acdim; ++i) put_text(record, set_names[i], hafmt::kNameLength);
    for (int i = 0; i < acdim; ++i) record += first_char(status[i]);
    for (int i = 0; i < acdim; ++i) put_i32(record, elnums[i]);
    put_i32(record, singles);
    for (const std::string& name : plan.single_names) put_text(record, name, hafmt::kNameLength);
    if (!write_record(unit, record, errmes)) return;
    int blocks = 0;
    // Blocks follow in dimension order without a set name on them in this loop; the reader matches
    // them to dimensions by taking one at each first occurrence of a 'k' set.
    for (int i : plan.stored_dims) {
      XMPWCB(unit, stelsz, stel, elad[i], n[i], element_length(stel), chlimit, lead, errmes);
      if (error_passed_on(kName, errmes)) return;
      ++blocks;
    }
    // The block count went out in the record before the blocks themselves, so the number written
    // must agree with it or a reader would lose its place.
    TSTEQI(blocks, stored, "E 1 160", errmes);
    if (check_traced(kName, errmes)) return;
  }

  // The values come last, where a reader stands once it has read or passed over the labelling.
  WR7RM(unit, "seq", lead, 0, d, array, s, n, mmrecl, errmes);
  if (error_passed_on(kName, errmes)) return;
  // The echo line comes only after the whole array has been written without an error.
  if (echo != 0) {
    RPRWHS('w', 'r', 7, n, 1, header, 78, errmes);
    if (error_passed_on(kName, errmes)) return;
  }
}

void PUT7R(int unit, const std::string& header, std::span<const float> array, const Sizes7& d,
           const Sizes7& s, const Sizes7& n, const std::string& longname, int mmrecl, int echo,
           std::string& errmes) {
  // With the labelled argument 0, PUT7RE writes the plain type and ignores these values; the
  // object only fills the parameter.
  PutLabelling none;
  none.coef_name = std::string(hafmt::kNameLength, ' ');
  none.listlen = 1;
  PUT7RE(unit, header, array, ArraySection{d, s, n}, 0, none, longname, mmrecl, echo, errmes);
  if (is_error(errmes)) PERET("PUT7R");
}
