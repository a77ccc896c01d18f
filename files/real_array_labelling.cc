// The labelling readers. Mode 'T' reads the set/element record and counts
// the element names that the blocks will bring; mode 'B' reads the blocks
// into the element list and ties each labelled dimension to its names. A
// repeated 'k' set has no block of its own: it shares the names (and the
// start position) of its first dimension.
#include "files/real_array_labelling.h"

#include <cstdint>

#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "files/header_array_chain_readers.h"
#include "files/header_array_chain_skip.h"
#include "files/header_array_layout.h"
#include "run/text/io_status.h"
#include "files/record_bytes.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kRdhase = "RDHASE";

const std::string kName = "RDHSE";
constexpr int kNameLength = hafmt::kNameLength;

void internal_error(const std::string& text, std::string& errmes) {
  fail_internal(kName, text, errmes);
}

// A field of the labelling that no writer of the format produces: the file
// is damaged (the reader of the array names it).
void damaged(const std::string& text, std::string& errmes) { fail_traced(kName, text, errmes); }

void read_failed(int unit, int status, std::string& errmes) {
  chain_read_failed(unit, status, kName, errmes);
}

// DDSET and the lists are separate public members, so a caller can make them disagree. The loops
// below index each list up to DDSET with no further check, which makes this test their
// precondition. A negative DDSET counts as zero here.
bool lists_fit(const HaLabelling& lab) {
  const std::size_t d = lab.DDSET < 0 ? 0 : static_cast<std::size_t>(lab.DDSET);
  return lab.single_names.size() >= d && lab.set_names.size() >= d && lab.dim_map.size() >= d &&
         lab.status.size() >= d && lab.elnums.size() >= d && lab.starts.size() >= d &&
         lab.block_sizes.size() >= d;
}

// Mode 't': the leading text and the block count.
void read_block_count(int unit, HaLabelling& lab, std::string& errmes) {
  // Only the first bytes of the record are asked for, as mode 'b' needs nothing from it but the
  // block count. The other fields of LAB keep whatever they held.
  std::string bytes;
  const int status = unit_read_prefix(unit, hafmt::kLeadLength + 4, bytes);
  if (status != kIoOk) return read_failed(unit, status, errmes);
  RecordReader in(bytes);
  std::string lead;
  in.get_text(hafmt::kLeadLength, lead);
  in.get_i32(lab.stored_sets);
}

// Mode 'T', first half: the whole set/element record into LAB.
void read_set_element_record(int unit, HaLabelling& lab, std::string& errmes) {
  std::string bytes;
  int status = unit_read_record(unit, bytes);
  if (status != kIoOk) return read_failed(unit, status, errmes);
  RecordReader in(bytes);
  std::string lead;
  std::string coef;
  int stored = 0, ones = 0, acdim = 0, elnames = 0;
  // The fields must be taken in the order in which PUT7RE puts them, since nothing in the record
  // marks where one ends. With two labelled dimensions and one 'e', what follows ELNAMES is 24
  // characters of set names, 2 letters, two integers, the count 1 and 12 characters of element
  // name.
  if (!in.get_text(hafmt::kLeadLength, lead) || !in.get_i32(stored) || !in.get_i32(ones) ||
      !in.get_i32(acdim) || !in.get_text(kNameLength, coef) || !in.get_i32(elnames)) {
    return read_failed(unit, kIoShortRecord, errmes);
  }
  VXCLOG(ones);
  VXCLOG(elnames);
  // The count sizes the vectors below and later indexes LAB and the seven sizes, so it is bounded
  // first. A negative count would otherwise turn into a huge vector length.
  if (acdim < 0 || acdim > 7 || acdim > lab.DDSET) return damaged("E-ACDIM problem", errmes);
  // The lists are parsed into locals, so a record that ends early is reported with LAB still
  // unchanged.
  std::vector<std::string> sets(acdim);
  std::vector<std::string> letters(acdim);
  std::vector<int> numbers(acdim);
  for (auto& set : sets) {
    if (!in.get_text(kNameLength, set)) return read_failed(unit, kIoShortRecord, errmes);
  }
  for (auto& st : letters) {
    if (!in.get_text(1, st)) return read_failed(unit, kIoShortRecord, errmes);
  }
  for (int& number : numbers) {
    if (!in.get_i32(number)) return read_failed(unit, kIoShortRecord, errmes);
  }
  int singles = 0;
  if (!in.get_i32(singles)) return read_failed(unit, kIoShortRecord, errmes);
  // Bounded by DDSET as well, because the names go into LAB's single_names, which has that many
  // entries.
  if (singles < 0 || singles > 7 || singles > lab.DDSET) {
    return damaged("E-NELTRD problem", errmes);
  }
  std::vector<std::string> names(singles);
  for (auto& name : names) {
    if (!in.get_text(kNameLength, name)) return read_failed(unit, kIoShortRecord, errmes);
  }

  // From here on nothing can fail: the record has been read whole and LAB takes all of it.
  lab.stored_sets = stored;
  lab.trailing_ones = ones;
  lab.ACDIM = acdim;
  lab.coef_name = coef;
  lab.elnames = elnames;
  lab.single_count = singles;
  const std::string blank_name(kNameLength, ' ');
  // The loop runs to DDSET rather than ACDIM, so that set names and letters of an array read
  // earlier into the same LAB do not survive past the new labelled dimensions.
  for (int i = 0; i < lab.DDSET; ++i) {
    const bool labelled = i < acdim;
    lab.set_names[i] = labelled ? sets[i] : blank_name;
    lab.status[i] = labelled ? letters[i] : std::string(" ");
    if (labelled) {
      // Past ACDIM the entry is zeroed only when element names are stored; with ELNAMES zero it
      // keeps its former value.
      lab.elnums[i] = numbers[i];
    } else if (elnames != 0) {
      lab.elnums[i] = 0;
    }
    lab.single_names[i] = i < singles ? names[i] : blank_name;
  }
}

// Modes 'T' and 'B', second half: the element names of each labelled
// dimension. 'T' counts them; 'B' reads the blocks into the element list.
void place_element_names(int unit, const Sizes7& sizes, bool blocks, HaLabelling& lab, int mmel,
                         const std::string& mmel_name, std::span<std::string> element_list,
                         int& singles_seen, std::string& errmes) {
  // The number of list entries used so far, so the next name goes to position p + 1. It is 64 bits
  // wide because several sizes near the int limit can be added before the total is tested.
  std::int64_t p = 0;
  std::string buffer(hafmt::kLeadLength, ' ');
  const std::string lead(hafmt::kLead);
  for (int i = 0; i < lab.ACDIM; ++i) {
    lab.dim_map[i] = i + 1;
    const char st = first_char(lab.status[i]);
    // Sets COM, IND, COM of sizes 5, 3, 5, all 'k', show the whole scheme. Mode 'T' counts 5 + 3 =
    // 8 names. Mode 'B' reads two blocks, giving starts 1, 6, 1 and dim_map 1, 2, 1.
    if (st == 'k') {
      int first = -1;
      // The search stops at the earliest match, so a set that occurs three times maps both later
      // dimensions to the first one, which is the one that owns the block.
      for (int j = 0; j < i && first < 0; ++j) {
        if (first_char(lab.status[j]) != 'k') continue;
        int equal = 0;
        ICCHEQ(lab.set_names[j], lab.set_names[i], equal, errmes);
        if (error_passed_on(kName, errmes)) return;
        if (equal == 1) first = j;
      }
      std::int64_t m = 0;
      if (first >= 0) {
        // A repeated set adds nothing to p. Its size is taken from the first dimension, so the
        // size test below demands that both dimensions agree.
        m = sizes[first];
        if (blocks) {
          lab.starts[i] = lab.starts[first];
          lab.dim_map[i] = first + 1;
        }
      } else if (!blocks) {
        // No block has been read yet, so the descriptor's size stands in for the count, and the
        // size test below can fail only on a negative size.
        m = sizes[i];
        p += m;
      } else {
        lab.starts[i] = static_cast<int>(p + 1);
        int nread = 0;
        XMRCBD(unit, mmel, mmel_name, element_list, static_cast<int>(p + 1), kNameLength, nread,
               lead, buffer, errmes);
        if (error_passed_on(kName, errmes)) return;
        // The count found in the block itself goes into the size test, which catches a block that
        // disagrees with the descriptor.
        m = nread;
        // The index stays inside the list: at most one block is read for each labelled dimension,
        // and RDHSE sets the count to zero before the pass.
        lab.block_sizes[lab.blocks_read] = nread;
        ++lab.blocks_read;
        p += m;
      }
      // A block holds no fewer than no names: a negative size is damage.
      if (m != sizes[i] || m < 0) return damaged("E-Size problem", errmes);
    } else if (st == 'e') {
      // The record holds the single names in the order of the 'e' dimensions, so this running
      // count also picks the name: the second 'e' takes single_names[1], whatever its dimension
      // number.
      ++singles_seen;
      ++p;
      if (blocks) {
        // The position is tested against MMEL before it is used as an index into the list.
        INCPAR(static_cast<int>(p), mmel, mmel_name, errmes);
        if (error_passed_on(kName, errmes)) return;
        store_prefix(element_list[p - 1], pad_text(lab.single_names[singles_seen - 1], kNameLength));
        lab.starts[i] = static_cast<int>(p);
      }
    } else if (st == 'u') {
      // Positions count from 1, so a start of 0 marks a dimension without names.
      if (blocks) lab.starts[i] = 0;
    } else {
      return damaged(std::string("E-Unexpected RDELST ") + st, errmes);
    }
  }
  // A map entry of 0 means that the dimension is not labelled.
  for (int i = lab.ACDIM; i < lab.DDSET; ++i) lab.dim_map[i] = 0;
  if (!blocks) {
    // The total sizes the caller's element list: it must be a count.
    if (p > INT32_MAX) return damaged("E-Size problem", errmes);
    lab.element_total = static_cast<int>(p);
  } else if (p != lab.element_total) {
    // Mode 'B' has to fill exactly as many entries as mode 'T' counted. A difference means that
    // LAB or SIZES changed between the two calls, hence an internal error and not a damaged file.
    internal_error("E-TPSTEL problem", errmes);
  }
}

}  // namespace

// A zero or negative DDSET gives empty lists. Modes 'T' and 'B' refuse a LAB with fewer than 7
// entries, so a smaller one serves only to pass over the labelling.
HaLabelling::HaLabelling(int ddset)
    : DDSET(ddset),
      coef_name(kNameLength, ' '),
      single_names(ddset > 0 ? ddset : 0, std::string(kNameLength, ' ')),
      set_names(ddset > 0 ? ddset : 0, std::string(kNameLength, ' ')),
      dim_map(ddset > 0 ? ddset : 0, 0),
      status(ddset > 0 ? ddset : 0, std::string(" ")),
      elnums(ddset > 0 ? ddset : 0, 0),
      starts(ddset > 0 ? ddset : 0, 0),
      block_sizes(ddset > 0 ? ddset : 0, 0) {}

void RDHSE(int unit, const Sizes7& sizes, char hmtord, HaLabelling& lab, int mmel,
           const std::string& mmel_name, std::span<std::string> element_list,
           std::string& errmes) {
  // The lower-case modes leave before the checks on DDSET and the element list, since they use
  // neither.
  if (hmtord == 't') return read_block_count(unit, lab, errmes);
  if (hmtord == 'b') {
    // Without blocks the file already stands at the data.
    if (lab.stored_sets < 1) return;
    std::string buffer(hafmt::kLeadLength, ' ');
    SKARB(unit, lab.stored_sets, std::string(hafmt::kLead), buffer, errmes);
    if (is_error(errmes)) PERET(kName);
    return;
  }
  if (hmtord != 'T' && hmtord != 'B') return internal_error("E-Unexpected HMTORD", errmes);
  if (lab.DDSET < 7 || !lists_fit(lab)) return internal_error("E-DDSET problem", errmes);
  const bool blocks = hmtord == 'B';
  if (blocks) {
    // The readers below test positions against MMEL alone, so the span must really hold that many
    // entries.
    if (!holds_declared(element_list.size(), mmel, kName, errmes)) return;
    lab.blocks_read = 0;
  } else {
    read_set_element_record(unit, lab, errmes);
    if (is_error(errmes)) return;
    // Cleared here because the counting below is skipped when no element names are stored, and the
    // total must then be 0.
    lab.element_total = 0;
  }
  int singles_seen = 0;
  if (lab.elnames != 0) {
    place_element_names(unit, sizes, blocks, lab, mmel, mmel_name, element_list, singles_seen,
                        errmes);
    if (is_error(errmes)) return;
  }
  // The two counts tested below are complete only after the blocks have been read.
  if (!blocks) return;
  // With ELNAMES zero nothing was placed, so both tests then require the record to announce no
  // blocks and no single names, which is what PUT7RE writes in that case.
  TSTEQI(lab.blocks_read, lab.stored_sets, "E 1 160", errmes);
  if (check_traced(kName, errmes)) return;
  TSTEQI(singles_seen, lab.single_count, "E 1 170", errmes);
  if (is_error(errmes)) PERETM(kName, errmes);
}

void RDHSET(int unit, const Sizes7& sizes, int flag, HaLabelling& lab, std::string& errmes) {
  // The record alone never touches the element list: a scratch of one name.
  std::string scratch[1] = {std::string(kNameLength, ' ')};
  RDHSE(unit, sizes, flag != 0 ? 'T' : 't', lab, 1, "MMEL", scratch, errmes);
  if (is_error(errmes)) PERET("RDHSET");
}

void RDHSEB(int unit, const Sizes7& sizes, int flag, HaLabelling& lab, int mmel,
            const std::string& mmel_name, std::span<std::string> element_list,
            std::string& errmes) {
  RDHSE(unit, sizes, flag != 0 ? 'B' : 'b', lab, mmel, mmel_name, element_list, errmes);
  if (is_error(errmes)) PERET("RDHSEB");
}

// The element list is handed over before the record is read, so MMEL must cover a total that the
// caller does not know yet. To size the list from element_total, call RDHSET and RDHSEB
// separately.
void RDHASE(int unit, const Sizes7& sizes, int flag, HaLabelling& lab, int mmel,
            const std::string& mmel_name, std::span<std::string> element_list,
            std::string& errmes) {
  RDHSET(unit, sizes, flag, lab, errmes);
  if (error_passed_on(kRdhase, errmes)) return;
  RDHSEB(unit, sizes, flag, lab, mmel, mmel_name, element_list, errmes);
  if (is_error(errmes)) PERET(kRdhase);
}
