// OPSFL and its wrappers: a file name asked for (or supplied), built with
// its suffix, opened, and asked for again after a failure in recovery mode.
// A name that does not fit its field is refused, never cut: a cut name could
// open, or for a new file delete, some other file.
#include "files/prompted_open.h"

#include <algorithm>

#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "files/sequential_open.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kOpsfl = "OPSFL";

// An error that only a faulty call can cause.
void fail_with_box(std::string& errmes, const char* text) { fail_internal(kOpsfl, text, errmes); }

// OPSFPN leaves a file whose creation information could not be read
// connected to IUNIT, though not opened: it is closed here, so that the
// unit takes the next name asked for, or goes back to the pool, free.
void close_unopened(int iunit, int opened, std::string& errmes) {
  // A unit that OPSFPN never connected needs no closing, and a file that did open stays connected
  // for the caller.
  if (opened == 0 && unit_connected(iunit)) CLSEQ(iunit, "keep", errmes);
}

}  // namespace

// Only prints. The refusal itself is the caller's to record, as OPSFL does by marking the answer
// refused.
void refuse_long_file_name(const std::string& name, int limit, std::string& errmes) {
  VXTO1("\\n \\%\\% This file name is too long:\\n '%t'", name, 0, errmes);
  if (!is_error(errmes)) VXTO1("  (At most %i characters are allowed here.)", " ", limit, errmes);
}

void OPSFL(int iunit, int namegv, const std::string& namexs, const std::string& status,
           const std::string& kind, int sufon, const std::string& suffix, int defon,
           const std::string& defnm, int recwid, int& reclen, std::string& fname, int& lfname,
           int essential, int& opened, std::string& errmes) {
  // FileRequest is filled by position, so this list must follow the order of its fields; two
  // swapped neighbours of the same type would still compile.
  OPSFL(iunit,
        FileRequest{namegv, namexs, status, kind, sufon, suffix, defon, defnm, recwid, essential},
        reclen, fname, lfname, opened, errmes);
}

// Each pass of the loop gets one name (supplied, typed or default), builds the full name in FNAME
// and tries it through OPSFPN. The loop ends only by a return, so a caller must test OPENED as
// well as ERRMES: giving up leaves OPENED 0 without an error being set here.
void OPSFL(int iunit, const FileRequest& request, int& reclen, std::string& fname, int& lfname,
           int& opened, std::string& errmes) {
  const int namegv = request.namegv;
  const std::string& namexs = request.namexs;
  const std::string& status = request.status;
  const std::string& kind = request.kind;
  const int sufon = request.sufon;
  const std::string& suffix = request.suffix;
  const int defon = request.defon;
  const std::string& defnm = request.defnm;
  const int recwid = request.recwid;
  const int essential = request.essential;
  store_text(fname, "");
  lfname = 1;
  opened = 0;
  // The length FNAME has on entry is the limit for name and suffix together, so the caller must
  // size it before the call.
  const int max = static_cast<int>(fname.size());
  int ls = 0;
  if (sufon != 0) {
    ls = NLFNAM(suffix, 0, errmes);
    if (error_passed_on(kOpsfl, errmes)) return;
    if (ls < 1) {
      fail_with_box(errmes, "E-Invalid SUFFIX");
      return;
    }
  }
  // Without SUFON the length is still 0 and this text is empty.
  const std::string suffix_text = suffix.substr(0, static_cast<std::size_t>(ls));
  bool offer_default = defon != 0;
  for (;;) {
    std::string answer(kFileAnswerLength, ' ');
    bool used_default = false;
    bool refused = false;
    if (namegv != 0) {
      // A blank supplied name counts as one character, so at least one blank is copied.
      const int lg = std::max(NLFNAM(namexs, 0, errmes), 1);
      // Tested before the copy because ANSWER has a fixed length and a longer name would not fit
      // in it.
      if (lg > kFileAnswerLength) {
        fail_with_box(errmes, "E-NAMEXS too short");
        return;
      }
      store_text(answer, namexs.substr(0, static_cast<std::size_t>(lg)));
    } else {
      if (sufon == 0) {
        VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
      } else {
        VXTO("\\n Input the full name (excluding suffix) of this file.", errmes);
        if (!is_error(errmes)) {
          VXTO2("  (The suffix '%s' will be ", "appended automatically to your input.)",
                suffix_text, " ", 0, 0, errmes);
        }
      }
      if (error_passed_on(kOpsfl, errmes)) return;
      if (offer_default) {
        const int ld = NLFNAM(defnm, 0, errmes);
        if (ld < 1) {
          fail_with_box(errmes, "E-Unexpected DEFNM");
          return;
        }
        // Caught before the question is finished: with room for 20 characters, a suffix of 4 and a
        // default of 17 make 21 and fail. Without a suffix the default's length is tested only
        // once it is used.
        if (sufon != 0 && ls + ld > max) {
          fail_with_box(errmes, "E-DEFNM plus SUFFIX too long");
          return;
        }
        VXTO1("   Enter a CARRIAGE-RETURN to use the name \\b   '%t'.", defnm, 0, errmes);
      }
      bool cut = false;
      if (!is_error(errmes)) dialogue_answer(answer, cut, errmes);
      if (error_passed_on(kOpsfl, errmes)) return;
      // What the user may type, leaving space for the suffix. It can be negative: FNAME of 3
      // characters and a suffix of 4 give -1, which even a length of 0 exceeds, and the message
      // then shows 0.
      const int room = std::min(kDialogueColumns, sufon != 0 ? max - ls : max);
      if (offer_default && is_blank(answer)) {
        // The default is taken whole: the answer's 200 columns would cut a longer one.
        answer = defnm;
        used_default = true;
      } else if (!offer_default && answer[0] == ' ') {
        VXTO(" Filenames should not begin with a blank character.", errmes);
        refused = true;
      } else if (cut || NLFNAM(answer, 0, errmes) > room) {
        refuse_long_file_name(answer, std::max(room, 0), errmes);
        refused = true;
      }
      if (error_passed_on(kOpsfl, errmes)) return;
    }

    // A refused answer skips the opening and is then treated like a failed one, so it too is an
    // error when the file is essential.
    if (!refused) {
      const int lr = NLFNAM(answer, 0, errmes);
      std::string built;
      if (sufon == 0) {
        // A name from the program (supplied, or the default) that does not fit is a faulty call.
        if ((namegv != 0 || used_default) && lr > max) {
          fail_with_box(errmes, "E-NAME too long");
          return;
        }
        built = answer.substr(0, static_cast<std::size_t>(std::max(lr, 1)));
      } else {
        // Only a supplied name needs this test: a typed one was held to the room left, and the
        // default was measured with the suffix before it was offered.
        if (namegv != 0 && lr + ls > max) {
          fail_with_box(errmes, "E-NAME plus SUFFIX too long");
          return;
        }
        // Nothing is put between the two parts, so SUFFIX must bring its own dot: "result" and
        // ".har" give "result.har", length 10.
        built = answer.substr(0, static_cast<std::size_t>(lr)) + suffix_text;
      }
      const int length = static_cast<int>(built.size());
      if (length < 1) {
        fail_with_box(errmes, "E-Invalid LUSNAM");
        return;
      }
      store_text(fname, built);
      // Measured again as stored, so that LFNAME is sure to describe what FNAME holds. A single
      // blank, which measures 0, is let through.
      const int measured = NLFNAM(fname, 0, errmes);
      if (measured != length && !(length == 1 && measured == 0)) {
        fail_with_box(errmes, "E-Unexpected NLFNAM value");
        return;
      }
      lfname = length;
      OPSFPN(iunit, fname, status, kind, recwid, reclen, opened, errmes);
      // Must come before another pass, which opens on the same unit.
      if (!is_error(errmes)) close_unopened(iunit, opened, errmes);
      if (error_passed_on(kOpsfl, errmes)) return;
      if (opened != 0) return;
    }

    // Not opened.
    if (essential != 0) {
      // Tested ahead of recovery, so an essential file gets one attempt and no second question.
      fail_traced(kOpsfl, "E-Unable to open an essential file", errmes);
      return;
    }
    if (!recovery_or_refusal(kOpsfl, errmes)) return;
    // Another pass would only try the same supplied name again.
    if (namegv != 0) return;
    int retry = 0;
    VXDFNM(retry, errmes);
    if (error_passed_on(kOpsfl, errmes)) return;
    if (retry == 0) return;
    // A default that failed is not offered twice; after a typed name fails, it stays on offer.
    if (used_default) offer_default = false;
  }
}

// The blank texts fill options that are switched off. The record length and name length that OPSFL
// returns are dropped.
void OPFILE(int iunit, const std::string& status, const std::string& kind, std::string& fname,
            int& opened, std::string& errmes) {
  int reclen = 0;
  int length = 0;
  OPSFL(iunit, 0, " ", status, kind, 0, " ", 0, " ", 0, reclen, fname, length, 0, opened, errmes);
  if (is_error(errmes)) PERET("OPFILE");
}

// SUFON is fixed at 1, so a blank SUFFIX is an error here.
void OPAPPS(int iunit, const std::string& status, const std::string& kind,
            const std::string& suffix, std::string& fname, int& opened, std::string& errmes) {
  int reclen = 0;
  int length = 0;
  OPSFL(iunit, 0, " ", status, kind, 1, suffix, 0, " ", 0, reclen, fname, length, 0, opened, errmes);
  if (is_error(errmes)) PERET("OPAPPS");
}

// With SUFON set, DEFNM must be given without the suffix, which is appended to it as to a typed
// name.
void OPSFOD(int iunit, const std::string& defnm, const std::string& status,
            const std::string& kind, int sufon, const std::string& suffix, std::string& fname,
            int& opened, std::string& errmes) {
  int reclen = 0;
  int length = 0;
  OPSFL(iunit, 0, " ", status, kind, sufon, suffix, 1, defnm, 0, reclen, fname, length, 0, opened,
        errmes);
  if (is_error(errmes)) PERET("OPSFOD");
}

// Asks nothing and tries once, since NAMEGV is 1.
void OPFLPS(int iunit, const std::string& status, const std::string& kind,
            const std::string& namexs, const std::string& suffix, std::string& fname, int& opened,
            std::string& errmes) {
  int reclen = 0;
  int length = 0;
  OPSFL(iunit, 1, namexs, status, kind, 1, suffix, 0, " ", 0, reclen, fname, length, 0, opened,
        errmes);
  if (is_error(errmes)) PERET("OPFLPS");
}

// Bypasses OPSFL, so it has to release the unit itself after a failure; FNAME is passed on without
// a length check.
void OPFLPN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int& opened, std::string& errmes) {
  int reclen = 0;
  OPSFPN(iunit, fname, status, kind, 0, reclen, opened, errmes);
  if (!is_error(errmes)) close_unopened(iunit, opened, errmes);
  if (is_error(errmes)) PERET("OPFLPN");
}
