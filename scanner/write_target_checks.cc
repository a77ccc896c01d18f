// Write and transfer target checks. Each search stops at its first clash;
// a clash is a semantic error of the statement, and the check goes on.
#include "scanner/write_target_checks.h"

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"

namespace {

// Table numbers start at 1 while the vectors start at 0. A number of 0 would wrap to a huge index,
// so callers must rule it out first.
std::size_t at0(int i) { return static_cast<std::size_t>(i - 1); }

// Both headers are cut or blank-padded to exactly four characters before ICCHEQ compares them, so
// "AB" and "AB  " reach it alike. The last argument of ICCHEQ is dropped here.
bool same_header(const std::string& a, const std::string& b) {
  std::string x = a.substr(0, 4);
  std::string y = b.substr(0, 4);
  x.resize(4, ' ');
  y.resize(4, ' ');
  int equal = 0;
  std::string ignored;
  ICCHEQ(x, y, equal, ignored);
  return equal == 1;
}

// CONFLICT and ERRMES are references to the caller's variables, so a clash reported here is seen
// by MRSWTR without being handed back.
struct Reporter {
  int tokpos;
  const ReportedStatement& at;
  int& conflict;
  std::string& errmes;

  // One clash: the statement window and the message formats.
  void clash(const std::string& f1, const std::string& f2, const std::string& f3,
             const std::string& c1, const std::string& c2, const std::string& c3) {
    // Set before any reporting, so the clash stays recorded even when MRSME2 or the message line
    // fails.
    conflict = 1;
    MRSME2(at.lineno, tokpos, at.icm, *at.store, at.extras, errmes);
    if (is_error(errmes)) return;
    scanner_message3(at.iunit, f1, f2, f3, c1, c2, c3, 0, errmes);
  }
};

}  // namespace

// The type and the header code choose the searches: a marker header is compared with earlier
// transfers only, an ordinary one first with the READs ('u') or WRITEs ('w') and then with the
// transfers. One call can therefore report two clashes for an ordinary header.
void MRSWTR(const WriteTarget& target, const ModelTables& tables, const ReadLists& reads,
            std::span<const std::string> names, int tokpos, const ReportedStatement& at,
            int& conflict, std::string& errmes) {
  conflict = 0;
  if (target.file < 1 || is_blank(target.header)) {
    fail_internal_inf("MRSWTR", "E-Unexpected WRFLNO/WRHEAD", errmes);
    return;
  }
  if (target.type != 'w' && target.type != 'u') {
    fail_internal_inf("MRSWTR", "E-Unexpected WRFLTP", errmes);
    return;
  }
  Reporter report{tokpos, at, conflict, errmes};
  const std::string& name = names[at0(target.file)];
  const std::string head = target.header.substr(0, 4);
  const bool unread = head == kUnreadMarker;
  const bool unwritten = head == kUnwrittenMarker;
  if (target.type == 'u' && unread) {
    // A transfer to the updated version of its own file is stored with the negated number as
    // target: for file 3, TRFLN1 is 3 and TRFLN2 is -3.
    for (int t = 1; t <= tables.NUMTR; ++t) {
      if (tables.TRHD[at0(t)].substr(0, 4) == kUnreadMarker && tables.TRFLN1[at0(t)] == target.file &&
          tables.TRFLN2[at0(t)] == -target.file) {
        report.clash(" A previous TRANSFER statement already does this.", "\\x", "\\x", " ", " ",
                     " ");
        break;
      }
    }
  } else if (target.type == 'w' && (unread || unwritten)) {
    // The source file comes from the slot after the last counted transfer, so the caller must fill
    // that slot first. The loop ends at NUMTR and so never compares the new transfer with itself.
    const int from = tables.TRFLN1[at0(tables.NUMTR + 1)];
    for (int t = 1; t <= tables.NUMTR; ++t) {
      const std::string earlier = tables.TRHD[at0(t)].substr(0, 4);
      if ((earlier != kUnreadMarker && earlier != kUnwrittenMarker) || tables.TRFLN1[at0(t)] != from ||
          tables.TRFLN2[at0(t)] != target.file) {
        continue;
      }
      // With an earlier "unread" transfer from file 2 to file 5, another "unread" one is a plain
      // repeat, while an "unwritten" one gets the message about duplicate headers.
      if (earlier == head) {
        report.clash(" A previous TRANSFER statement already does this.", "\\x", "\\x", " ", " ",
                     " ");
      } else {
        report.clash(unread ? " This transfers all unread from file \"%t\" to file \"%t\"."
                            : " This transfers all unwritten from file \"%t\" to file \"%t\".",
                     unread ? "\\n A previous TRANSFER statement transfers all unwritten"
                            : "\\n A previous TRANSFER statement transfers all unread",
                     "\\n  between the same files. \\n Together these will %s.", names[at0(from)],
                     name, "produce duplicate headers on the new file");
      }
      break;
    }
  } else if (!unread && !unwritten) {
    const bool updated = target.type == 'u';
    if (updated) {
      for (int r = 1; r <= reads.NUMRD; ++r) {
        if (reads.RDFN[at0(r)] > 0 && reads.RDFN[at0(r)] == target.file &&
            same_header(reads.RDHD[at0(r)], head)) {
          report.clash(" A previous READ statement means is a write to the",
                       "\\n  same header \"%s\" on updated file '%t'.", "\\x", head, name, " ");
          break;
        }
      }
    } else {
      // The positions are only candidates: file and header are compared again below before a clash
      // is reported.
      for (const int w : tables.write_targets.positions(target.file, head, tables.WRFLN,
                                                        tables.WRHD, tables.NUMWR)) {
        if (tables.WRFLN[at0(w)] > 0 && tables.WRFLN[at0(w)] == target.file &&
            same_header(tables.WRHD[at0(w)], head)) {
          report.clash(" A previous WRITE statement writes to the",
                       "\\n  same header \"%s\" on this file '%t'.", "\\x", head, name, " ");
          break;
        }
      }
    }
    // A failed report ends the check here; otherwise the transfer search could start a second
    // report with the first error still in ERRMES.
    if (is_error(errmes)) {
      PERET("MRSWTR");
      return;
    }
    // The sign keeps the two versions of a file apart: for file 4, 'u' looks for -4 and 'w' for 4,
    // so a transfer to one never clashes with the other.
    const int wanted = updated ? -target.file : target.file;
    for (const int t : tables.transfer_targets.positions(wanted, head, tables.TRFLN2, tables.TRHD,
                                                          tables.NUMTR)) {
      if ((updated ? tables.TRFLN2[at0(t)] < 0 : tables.TRFLN2[at0(t)] > 0) &&
          tables.TRFLN2[at0(t)] == wanted && same_header(tables.TRHD[at0(t)], head)) {
        report.clash(" A previous TRANSFER statement writes to the",
                     updated ? "\\n  same header \"%s\" on updated file '%t'."
                             : "\\n  same header \"%s\" on this file '%t'.",
                     "\\x", head, name, " ");
        break;
      }
    }
  }
  error_passed_on("MRSWTR", errmes);
}
