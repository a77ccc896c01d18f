// OPSFPN: a named file opened as a Header Array, text, unformatted or print
// file, with the conversion of an old file in the other record framing, the
// plain-words explanation of a failed opening, the echo of the opening and
// the creation information of an old file.
#include "files/sequential_open.h"

#include <algorithm>
#include <filesystem>

#include "files/creation_info.h"
#include "run/text/error_trace.h"
#include "run/units/file_holds.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "files/framing_conversion.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kOpsfpn = "OPSFPN";

enum class Kind { kHeader, kFormatted, kUnformatted, kPrint, kUnknown };

Kind kind_of(const std::string& kind) {
  const std::string k = lower_case(kind);
  if (k == "header") return Kind::kHeader;
  if (k == "formatted") return Kind::kFormatted;
  if (k == "unformatted") return Kind::kUnformatted;
  if (k == "print") return Kind::kPrint;
  return Kind::kUnknown;
}

// Why an existing file could not be opened.
void explain_existing(const std::string& name, int word, std::string& errmes) {
  if (word == 1) {
    VXTO1("\\n **UNABLE TO OPEN EXISTING FILE \\b'%t'.", name, 0, errmes);
    if (!is_error(errmes)) VXTO1(" It seems that the file may be in use in %s.", "another application", 0, errmes);
    if (!is_error(errmes)) {
      VXTO1(" If so, you will need to close the file in \\n%s.",
            "  that application before proceeding here", 0, errmes);
    }
    return;
  }
  if (word == 21 || word == 22) {
    VXTO1("\\n **UNABLE TO OPEN EXISTING FILE \\b'%t'.", name, 0, errmes);
    if (is_error(errmes)) return;
    if (word == 21) {
      VXTO2("This file is a Kavenor binary file. You need to %t",
            "\\n to a Ostry binary file before this program %t.", "convert it", "read it", 0, 0, errmes);
    } else {
      VXTO2("This file is a Ostry binary file. You need to %t",
            "\\n to a Kavenor binary file before this program %t.", "convert it", "read it", 0, 0, errmes);
    }
    return;
  }
  VXTO1("\\n **UNABLE TO OPEN FILE \\b'%t'.", name, 0, errmes);
  if (!is_error(errmes)) {
    VXTO2("\\n This may be because this file does not exist, or",
          "\\n  because this is not a legal file name,\\n%s\\n%s",
          "  or an existing version of this file may be in use",
          "  in another application. If so, you will need to", 0, 0, errmes);
  }
  if (!is_error(errmes)) VXTO1("  close the file in that application before\\n%s", "  proceeding here.", 0, errmes);
}

// Why a new file could not be opened (a name that is no plain file has said so already).
void explain_new(const std::string& name, int word, std::string& errmes) {
  if (word == kNameNotPlainFile) return;
  VXTO1("\\n **UNABLE TO OPEN NEW FILE \\b'%t'.", name, 0, errmes);
  if (is_error(errmes)) return;
  // A folder that refuses this run is said to, not guessed to be another application's doing.
  if (word != 3 && explain_folder_bar(name, FolderWords::kSentence, errmes)) return;
  if (word == 2) {
    VXTO1(" It seems that the existing version of this file\\n%s",
          "  may be in use in another application.", 0, errmes);
    if (!is_error(errmes)) {
      VXTO1(" If so, you will need to close the file in \\n%s.",
            "  that application before proceeding here", 0, errmes);
    }
  } else if (word == 3) {
    // %s shows its text at full length: a blank-padded name would add blank lines.
    VXTO1(" Unable to write to new file \\n%s", std::string(trim_right(name)), 0, errmes);
    if (!is_error(errmes)) {
      VXTO1(" Is this file open in another application or\\n%s",
            " is writing not permitted in this directory?", 0, errmes);
    }
  } else {
    VXTO2("\\n This may be because this is not a legal file name, or",
          "\\n an existing version of this file may be in use\\n%s\\n%s",
          " in another application. If so, you will need to close the",
          " file in that application before proceeding here.", 0, 0, errmes);
  }
}

// Reads the creation information of an old file. A file whose information
// cannot be read is not opened (OPENED 0), with a warning; it stays
// connected to its unit, and the caller decides as for a file that could
// not be opened. A stop signal taken while it was read is no such problem:
// it ends the run.
void read_creation_information(int iunit, const std::string& kind, Kind k, int echo, int& opened,
                               std::string& errmes) {
  std::string own = private_errmes();
  RCREPW(iunit, kind, echo, 0, own);
  if (!is_error(own) || stop_passed_on(own, errmes)) return;
  opened = 0;
  set_error(errmes, "W-Problem reading Creation Information");
  count_warning();
  VXTO1("\\n  \\%\\% WARNING. Problem in reading the %s.", "Creation Information from this file.", 0, errmes);
  if (!is_error(errmes) && k == Kind::kHeader) VXTO("    (Is this file really a Header Array file?)", errmes);
  if (!is_error(errmes)) VXTO(" Despite that, continue executing the program.", errmes);
}

}  // namespace

bool explain_folder_bar(const std::string& fname, FolderWords words, std::string& errmes) {
  const std::string name(trim_right(fname));
  ReplaceBar bar = ReplaceBar::kNone;
  if (replace_bar(name, bar) == kIoOk) return false;
  const bool sentence = words == FolderWords::kSentence;
  const std::string its = sentence ? " Its" : "   its";
  const std::filesystem::path parent = std::filesystem::path(name).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  switch (bar) {
    case ReplaceBar::kNoFolder:
      VXTO1(its + " folder \\b'%t'\\b does not exist.", folder, 0, errmes);
      return true;
    case ReplaceBar::kNotAFolder:
      VXTO1(its + " folder \\b'%t'\\b is not a folder.", folder, 0, errmes);
      return true;
    case ReplaceBar::kFolderNotWritable:
      if (sentence) {
        VXTO(" Its folder refused: this run may not make, replace or delete files there.", errmes);
      } else {
        VXTO(words == FolderWords::kNewFile ? "   its file cannot be made:\\n   this run may not write its folder."
                                            : "   its old version cannot be replaced:\\n   this run may not write its folder.",
             errmes);
      }
      return true;
    case ReplaceBar::kOwnersOnly:
      if (sentence) return false;
      VXTO("   its old version cannot be replaced:\\n   it is another user's, in a sticky folder.", errmes);
      return true;
    case ReplaceBar::kNone:
      break;
  }
  return false;
}

void OPSFPN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int recwid, int& reclen, int& opened, std::string& errmes) {
  opened = 0;
  open_status().word = 0;
  const std::string st = lower_case(status);
  const bool existing = st == "old" || st == "wro";
  const Kind k = kind_of(kind);
  if ((!existing && st != "new" && st != "nwk") || k == Kind::kUnknown) {
    fail_traced(kOpsfpn, "E-UNEXPECTED STATUS OR TYPE", errmes);
    return;
  }
  if (k == Kind::kPrint && existing) {
    fail_traced(kOpsfpn, "E--PRINT FILES CANNOT BE OLD FILES", errmes);
    return;
  }
  const bool unformatted = k == Kind::kHeader || k == Kind::kUnformatted;
  int converted = 0;
  std::string to_open = fname;
  if (unformatted && st == "old") {
    to_open.assign(std::max<std::size_t>(fname.size(), 511), ' ');
    VXCVBF(fname, converted, to_open, errmes);
    if (error_passed_on(kOpsfpn, errmes)) return;
  }
  OpenStatus& record = open_status();
  record.converted = converted != 0 ? 'y' : 'n';
  store_text(record.opened_name, to_open);
  store_text(record.given_name, fname);

  OPSEQ(iunit, to_open, status, unformatted ? "unformatted" : "formatted", recwid, reclen, opened,
        errmes);
  if (error_passed_on(kOpsfpn, errmes)) return;
  if (opened == 0) {
    if (existing) {
      explain_existing(fname, record.word, errmes);
    } else {
      explain_new(fname, record.word, errmes);
    }
    if (is_error(errmes)) PERET(kOpsfpn);
    return;
  }
  tell_unlocked_files(errmes);
  if (error_passed_on(kOpsfpn, errmes)) return;
  int echo_openings = 0;
  int echo_creation = 0;
  VXEFO(echo_openings, errmes);
  if (!is_error(errmes)) VXECI(echo_creation, errmes);
  if (!is_error(errmes) && echo_openings != 0) {
    const char* label = st == "old" ? "Opened existing file" : st == "wro" ? "Opened, for writing, file"
                                                                           : "Opened new file";
    VXIEFN(0, iunit, label, errmes);
  }
  if (!is_error(errmes) && st == "old") {
    read_creation_information(iunit, kind, k, echo_openings != 0 && echo_creation != 0 ? 1 : 0,
                              opened, errmes);
  }
  if (!is_error(errmes) && existing && k == Kind::kHeader) VXREW(iunit, errmes);
  if (is_error(errmes)) PERET(kOpsfpn);
}
