// One TRANSFER statement: its record, the pass gating, the file checks, the
// echo, opening both files, the copy of one header or of every header a
// marker covers, and the finishing of the target.
#include "execution/transfer_statements.h"

#include <unordered_set>
#include <vector>

#include "execution/header_copy.h"
#include "execution/new_file_finish.h"
#include "execution/unfinished_outputs.h"
#include "files/prompted_open.h"
#include "files/record_bytes.h"
#include "logical_files/file_switch.h"
#include "model_tables/statement_records.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

const std::string kName = "MQTRHD";

// The bytes of the transfer statement record.
constexpr std::size_t kRecordBytes = 16;

struct Transfer {
  std::string header = "    ";
  int from = 0;
  int to = 0;
  bool updated = false;  // the target is the updated version of the from-file
};

std::size_t slot_index(int row, int slot, int MMNFL) {
  return static_cast<std::size_t>(row - 1) + static_cast<std::size_t>(slot - 1) * MMNFL;
}

char form_of(const ModelTables& t, int file) {
  return first_char(t.FLFM[static_cast<std::size_t>(file - 1)]);
}

bool type_is(const ModelTables& t, int file, const char* type) {
  return same_text(t.FLTYP[static_cast<std::size_t>(file - 1)], type);
}

const std::string& logical_name(const ModelTables& t, int file) {
  return t.FLLNAM[static_cast<std::size_t>(file - 1)];
}

// A header as the comparisons take it: in capitals, cut or padded to four.
std::string header_key(const std::string& header) { return pad_text(upper_case(header), 4); }

bool same_header(const std::string& a, const std::string& b) {
  return header_key(a) == header_key(b);
}

bool read_transfer(const std::string& caller, int unit, const ModelTables& t, Transfer& tr,
                   std::string& errmes) {
  if (!read_caller_group(caller, unit, "tr", "E-Expected TR", report_set_read_failure, kName,
                         errmes)) {
    return false;
  }
  std::string record;
  if (!read_statement_record(unit, kRecordBytes, report_set_read_failure, kName, record, errmes)) {
    return false;
  }
  RecordReader in(record);
  std::string tag;
  std::int32_t from = 0;
  std::int32_t to = 0;
  in.get_text(4, tag);
  in.get_text(4, tr.header);
  in.get_i32(from);
  in.get_i32(to);
  tr.from = from;
  tr.to = to;
  // Numbers beyond the logical-file table are refused with the same words.
  if (tr.from < 1 || tr.from > t.MMNFL) return fail_internal(kName, "E-FLN1 problem", errmes);
  tr.updated = tr.to == -tr.from;
  if (!tr.updated && (tr.to < 1 || tr.to > t.MMNFL)) {
    return fail_internal(kName, "E-FLN2 problem", errmes);
  }
  return true;
}

bool check_files(const ModelTables& t, const Transfer& tr, std::string& errmes) {
  if (form_of(t, tr.from) != 'h') return fail_internal(kName, "E-FLFM(FLN1) problem", errmes);
  if (!tr.updated) {
    if (form_of(t, tr.to) != 'h') return fail_internal(kName, "E-FLFM(FLN2) problem", errmes);
    if (!type_is(t, tr.to, "new")) return fail_internal(kName, "E-FLTYP(FLN2) problem", errmes);
  }
  if (!type_is(t, tr.from, "old")) return fail_internal(kName, "E-FLTYP(FLN1) problem", errmes);
  // A blank header cannot be searched for: it would match any data record.
  if (is_blank(tr.header)) return fail_internal(kName, "E-TRHEAD is blank", errmes);
  return true;
}

bool echo(const ModelTables& t, const Transfer& tr, std::string& errmes) {
  std::string format;
  if (tr.header == kUnreadMarker) {
    format = tr.updated ? "Transferring unread from file '%t' to updated file"
                        : "Transferring unread from file '%t' to file '%t'";
  } else if (tr.header == kUnwrittenMarker && !tr.updated) {
    format = "Transferring unwritten from file '%t' to file '%t'";
  }
  const std::string to_name = tr.updated ? " " : logical_name(t, tr.to);
  if (format.empty()) {
    format = tr.updated ? "Transferring \"%t\" from file '%t' to updated file"
                        : "Transferring \"%t\" from file '%t' to file '%t'";
    VXTOG('t', 0, format, "\\x", "\\x", tr.header, logical_name(t, tr.from), to_name, 0, 0, 0.0f,
          0.0f, errmes);
  } else {
    VXTOG('t', 0, format, "\\x", "\\x", logical_name(t, tr.from), to_name, " ", 0, 0, 0.0f, 0.0f,
          errmes);
  }
  return !error_passed_on(kName, errmes);
}

// Switches UNIT to version SLOT of logical file FILE (for 'r' reading, 'w' writing).
bool switch_file(int unit, int file, int slot, char type, int& open_file, char open_form,
                 ModelTables& t, std::string& errmes) {
  MQCFN(t.MMNFL, t.AFN, file, slot, errmes);
  if (error_passed_on(kName, errmes)) return false;
  MQCOFL(t.AFN[slot_index(file, slot, t.MMNFL)], unit, open_file, std::string(1, open_form), type, 'h', file, slot,
         t.MMNFL, t.AFS, 0, errmes);
  return !error_passed_on(kName, errmes);
}

bool open_updated(const ModelTables& t, const Transfer& tr, int& unit, std::string& errmes) {
  VXUNIT("new", unit, errmes);
  if (error_passed_on(kName, errmes)) return false;
  int opened = 0;
  OPFLPN(unit, t.AFN[slot_index(tr.from, 2, t.MMNFL)], "WRO", "HEADER", opened, errmes);
  if (error_passed_on(kName, errmes)) return false;
  if (opened == 0) return fail_traced(kName, "E-Updated file not opened", errmes);
  int atend = 0;
  ENDSEQ(unit, "header", atend, errmes);
  if (error_passed_on(kName, errmes)) return false;
  if (atend != 0) return true;
  set_error(errmes, "E-ENDSEQ failed");
  PERET(kName);
  return false;
}

// The headers that the marker's rules keep where they are, besides the
// system headers, as same_header compares them: gathered once for the
// statement, so that each header of a file of many is looked up once.
std::unordered_set<std::string> kept_headers(const Transfer& tr, const ModelTables& t,
                                             const ReadLists& reads) {
  std::unordered_set<std::string> kept;
  auto keep = [&](const std::string& h) { kept.insert(header_key(h)); };
  if (tr.header == kUnreadMarker || tr.updated) {
    for (int k = 0; k < reads.NUMRD; ++k) {
      if (reads.RDFN[static_cast<std::size_t>(k)] == tr.from) {
        keep(reads.RDHD[static_cast<std::size_t>(k)]);
      }
    }
    for (int s = 0; s < t.NUMST; ++s) {
      const std::string& h = t.STELHD[static_cast<std::size_t>(s)];
      if (!is_blank(h) && t.STELFN[static_cast<std::size_t>(s)] == tr.from) keep(h);
    }
    for (int s = 0; s < t.NUMSS; ++s) {
      const std::string& h = t.SSENHD[static_cast<std::size_t>(s)];
      if (!is_blank(h) && t.SSENFN[static_cast<std::size_t>(s)] == tr.from) keep(h);
    }
  }
  if (!tr.updated) {
    for (int w = 0; w < t.NUMWR; ++w) {
      if (t.WRFLN[static_cast<std::size_t>(w)] == tr.to) keep(t.WRHD[static_cast<std::size_t>(w)]);
    }
  }
  for (int k = 0; k < t.NUMTR; ++k) {
    if (t.TRFLN2[static_cast<std::size_t>(k)] == tr.to) keep(t.TRHD[static_cast<std::size_t>(k)]);
  }
  return kept;
}

// True when the marker's rules (their headers KEPT) keep HEADER where it is.
bool skipped(const std::string& header, const std::unordered_set<std::string>& kept) {
  return same_header(header.substr(0, 2), "XX") || kept.contains(header_key(header));
}

// Copies every header of the from-file that the marker covers.
bool copy_marked(const Transfer& tr, int from_unit, int to_unit, const ModelTables& t,
                 const ReadLists& reads, std::string& errmes) {
  std::vector<std::string> list;
  int count = 0;
  if (!list_file_headers(from_unit, kName, list, count, errmes)) return false;
  const std::unordered_set<std::string> kept = kept_headers(tr, t, reads);
  for (int k = 0; k < count; ++k) {
    const std::string& header = list[static_cast<std::size_t>(k)];
    if (skipped(header, kept)) continue;
    VXTRHD(header, from_unit, to_unit, errmes);
    if (error_passed_on(kName, errmes)) return false;
  }
  return true;
}

}  // namespace

void MQTRHD(const std::string& caller, int statement_unit, const TransferPass& pass,
            DataFileWords& files, ModelTables& tables, const ReadLists& reads,
            std::string& ERRMES) {
  const int RDUN = files.RDUN;
  const int WRUN = files.WRUN;
  Transfer tr;
  if (!read_transfer(caller, statement_unit, tables, tr, ERRMES)) return;
  if (pass.FSTPAS == 0 || (tr.updated ? pass.DOUD : pass.DOWR) == 0) return;
  if (!check_files(tables, tr, ERRMES)) return;
  if (pass.ECHO1 != 0 && !echo(tables, tr, ERRMES)) return;

  if (files.LFNORD != tr.from &&
      !switch_file(RDUN, tr.from, files.RDFSNO, 'r', files.LFNORD, 'h', tables, ERRMES)) {
    return;
  }
  int target = WRUN;
  if (tr.updated) {
    if (!open_updated(tables, tr, target, ERRMES)) return;
  } else if (files.LFNOWR != tr.to) {
    if (!switch_file(WRUN, tr.to, files.WRFSNO, 'w', files.LFNOWR, files.LFFOWR, tables, ERRMES)) {
      return;
    }
    files.LFFOWR = form_of(tables, tr.to);
  }

  const bool marker = tr.header == kUnreadMarker || (tr.header == kUnwrittenMarker && !tr.updated);
  if (marker) {
    if (!copy_marked(tr, RDUN, target, tables, reads, ERRMES)) return;
  } else {
    VXTRHD(tr.header, RDUN, target, ERRMES);
    if (error_passed_on(kName, ERRMES)) return;
  }

  // The target is finished (its headers checked for duplicates) and, when it
  // is a new file of the model, opened again at its end for later writes.
  const std::string written = unit_file_name(target);
  CLNWHF(target, "keep", ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  if (!tr.updated) note_write_done(tr.to, written);
  if (tr.updated) {
    VXUNIT("end", target, ERRMES);
    error_passed_on(kName, ERRMES);
    return;
  }
  files.LFNOWR = 0;
  if (!switch_file(WRUN, tr.to, files.WRFSNO, 'w', files.LFNOWR, files.LFFOWR, tables, ERRMES)) {
    return;
  }
  files.LFFOWR = form_of(tables, tr.to);
}
