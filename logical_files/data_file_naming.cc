// Every failure ends with the trace line of MQOADF, whose steps these are.
#include "logical_files/data_file_naming.h"

#include "commands/command_file_stem.h"
#include "run/text/conversions.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "commands/log_statements.h"
#include "run/text/messages.h"
#include "commands/option_files.h"
#include "files/prompted_open.h"
#include "logical_files/prompted_run_file_openers.h"
#include "logical_files/run_file_state.h"
#include "files/sequential_open.h"
#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// Fills slot 1 of the table AFN with the names of the data files, either from statements of the
// Command file or from answers at the terminal. On the first route next_file_statement steps
// through the statement store and name_from_file_statements stores what it yields, opening
// nothing. On the second, ask_data_file_name prompts for one logical file, opens it on the given
// unit and stores its name. The last two functions hand a single name back to the caller and leave
// the opening to it. Errors travel in errmes, which is tested after the calls that can set it, so
// a step does not run on the results of a failed one.
constexpr const char* kRoutine = "MQOADF";

// The underline under a heading: a blank and 74 '-'.
const std::string kUnderline = " " + std::string(74, '-');

// Reads one file name; CUT is set when it does not fit the name field.
void read_file_name(std::string& answer, bool& too_long, std::string& errmes) {
  answer = std::string(kFileAnswerLength, ' ');
  bool cut = false;
  dialogue_answer(answer, cut, errmes);
  // The name counts as too long if the reader cut it or if its text without trailing blanks passes
  // kActualNameLength: 128 characters are accepted, 129 are not.
  too_long = cut || trim_right(answer).size() > kActualNameLength;
}

// A new data file NAME whose name leads to an existing file is made under a name of the run's
// own beside it (of KIND, records RECWID wide, RECLEN as opened): the old version stays until
// every data file is named and none is refused (put_held_outputs_in_place), so that a run
// refused at a later prompt leaves it as it was. False when NAME has no old version.
bool hold_new_data_file(const std::string& name, int unit, const char* kind, int recwid,
                        const char* failure, int& opened, int& reclen, std::string& errmes) {
  // False leaves the opening of NAME to the caller, which goes on with an ordinary open.
  if (!open_beside_old_version(name, kRoutine, failure, unit, recwid, opened, errmes, kind, &reclen)) return false;
  // Only a file that did open is entered, with its final name first and the name now open on the
  // unit second. The function returns true even when OPENED is 0, so callers must still test
  // OPENED.
  if (opened == 1) {
    run_files().outputs_held.push_back({name, unit_file_name(unit)});
    note_name_kept(name, kDataFileNotPutThere);
  }
  return true;
}

}  // namespace

// False means either that no statement is left or that one failed; only errmes tells the two
// apart. Word positions count from the word after the keyword: in "file NAME = x ;" with NAME_WORD
// 1, the logical name is word 1, the "=" word 2 and the file name word 3, hence the name_word + 2
// below.
bool next_file_statement(const std::string& keywrd, int name_word, const ModelTables& t,
                         int numfl, const std::string& stem, int stem_flag, StatementStore& store,
                         FileStatement& out, std::string& errmes) {
  int s = 0;
  CMGNCK(keywrd, s, store, errmes);
  if (error_passed_on(kRoutine, errmes) || s == 0) return false;
  std::string lname(1024, ' ');
  int next = 0;
  CMGNWC(lname, s, 1, next, name_word, store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  const std::string word(trim_right(lname));
  out.statement = s;
  // NEXT is taken to stand just past the word, so taking off the word's length gives its start: 10
  // after a word of 4 letters gives 6.
  out.word_at = statement_store_position(store, s, next - static_cast<int>(word.size()));
  int found = 0;
  GICFD(word, t.MMNFL, t.FLLNAM, 1, numfl, found, out.row, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  if (found == 0) {
    refuse_statement(kRoutine, s, out.word_at, "\\n \\%\\% Unknown logical file name '%t'.", word,
                     0, "E-Unknown logical file name", store, errmes);
    return false;
  }
  // The buffer is far wider than a legal name, so that a long one arrives whole and is measured
  // after "<cmf>" is replaced, which can lengthen it.
  std::string word3(kStatedNameRoom, ' ');
  CMGNWC(word3, s, 1, next, name_word + 2, store, errmes);
  bool too_long = false;
  if (!is_error(errmes)) {
    replace_command_file_stem(word3, stem, stem_flag, kActualNameLength, out.name, too_long,
                              errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  // A name is never cut: a cut name could open, or for a new file delete, another file.
  if (too_long) {
    const int name_at = statement_store_position(store, s, next - 1);
    refuse_statement(kRoutine, s, name_at,
                     "\\n \\%\\% This file name is too long:\\n '%t'"
                     "\\n  (At most %i characters are allowed here.)",
                     out.name, static_cast<int>(kActualNameLength), "E-File name too long", store,
                     errmes);
    return false;
  }
  return true;
}

// Slot 1 must be blank for the rows concerned on entry, because a name already there is taken as
// the mark of an earlier statement. The loop ends alike at the last statement and at an error, so
// the caller has to look at errmes.
void name_from_file_statements(ModelTables& t, int numfl, const std::string& stem, int stem_flag,
                               StatementStore& store, std::string& errmes) {
  FileStatement f;
  while (next_file_statement("file", 1, t, numfl, stem, stem_flag, store, f, errmes)) {
    const int i = f.row;
    std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
    const std::string& fllnam = t.FLLNAM[static_cast<std::size_t>(i - 1)];
    // A second statement for the same logical file finds the name stored by the first and is
    // refused; the first name stays in the table.
    if (!is_blank(afn)) {
      refuse_statement(kRoutine, f.statement, f.word_at,
                       "\\n \\%\\% Name of original version of file '%t'"
                       "\\n  has been specified twice on the Command file.",
                       fllnam, 0, "E-Original file name specified twice", store, errmes);
      return;
    }
    store_text(afn, trim_right(f.name));
    if (same_text(t.FLTYP[static_cast<std::size_t>(i - 1)], "wuv")) {
      VXTO2("\\n \\%\\% For information only. Logical file '%t'", " is only to hold updated",
            fllnam, " ", 0, 0, errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0, " values.  Thus a statement of the form", "\\n  \"file %t = ... ;\"",
              "\\n is not needed %s.", fllnam, "in your Command file", " ", 0, 0, 0.0f, 0.0f,
              errmes);
      }
      if (error_passed_on(kRoutine, errmes)) return;
      // The name just stored is wiped, so the statement has no effect beyond the note. As the slot
      // is blank again, a repeated statement for this file brings the note once more and not the
      // refusal above.
      store_text(afn, "");
    }
  }
}

// The form, the record length and old or new choose one of four ways to open the file. Returning
// with OPENED 0 and no error means a blank answer, that is, the terminal.
void ask_data_file_name(ModelTables& t, int i, int unit, const NewNameCheck& check, int& opened,
                        std::string& errmes) {
  opened = 0;
  const std::size_t k = static_cast<std::size_t>(i - 1);
  const bool is_new = same_text(t.FLTYP[k], "new");
  const std::string lname(trim_right(t.FLLNAM[k]));
  std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
  VXTO1(is_new ? "\\n NEW DATA FILE WITH LOGICAL NAME '%t'"
               : "\\n ORIGINAL DATA FILE WITH LOGICAL NAME '%t'",
        lname, 0, errmes);
  // The constants are the heading's length without the name: 35 for the new wording and 40 for the
  // original one, counting the leading blank and both quotes. A new file with a name of 4 letters
  // gets 39 characters, a blank and 38 dashes; the cap is the 75 of kUnderline.
  const std::size_t n = lname.size() + (is_new ? 35 : 40);
  if (!is_error(errmes))
    VXTO1("%t", kUnderline.substr(0, std::min(n, kUnderline.size())), 0, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  const char form = t.FLFM[k].empty() ? ' ' : t.FLFM[k][0];
  // A header file or one with a positive record length cannot be the terminal, so the prompts for
  // these give no such choice.
  const bool terminal_allowed = form != 'h' && t.FLRLS[k] <= 0;
  if (!is_new && form == 'h') {
    std::string fname(256, ' ');
    OPFILE(unit, "old", "header", fname, opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      fail_traced(kRoutine, "E-Unable to open original data file", errmes);
      return;
    }
    store_text(afn, trim_right(fname));
    return;
  }
  // Header files have returned above, so only a positive record length leads here. It is replaced
  // by the length found at opening, and only once the file is open.
  if (!is_new && !terminal_allowed) {
    std::string fname(kActualNameLength, ' ');
    int reclen = 0;
    int length = 0;
    OPSFL(unit, 0, " ", "old", "formatted", 0, " ", 0, " ", t.FLRLS[k], reclen, fname, length, 0,
          opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      fail_traced(kRoutine, "E-File not opened", errmes);
      return;
    }
    store_text(afn, trim_right(fname));
    t.FLRLS[k] = reclen;
    return;
  }
  if (is_new && !terminal_allowed) {
    // Created at its prompt, once its name has passed the check, so that a
    // name that cannot be opened is asked for again before the next file.
    bool refused = false;
    // The wrapper records whether an error came from CHECK, since such an error is returned below
    // without a further trace line, while other errors get one from PERET.
    const NewNameCheck checked = [&](const std::string& name, std::string& e) {
      check(name, e);
      refused = is_error(e);
    };
    std::string fname(kActualNameLength, ' ');
    int length = 0;
    int reclen = 0;
    const char* failure = form == 'h' ? "E-Unable to open original data file" : "E-File not opened";
    // Both ways of creating the file write to the same RECLEN, so the record length stored below
    // is right whichever was taken.
    const OpenInstead hold = [&](const std::string& name, int& held_open, std::string& e) {
      return hold_new_data_file(name, unit, form == 'h' ? "header" : "formatted", form == 'h' ? 0 : t.FLRLS[k],
                                failure, held_open, reclen, e);
    };
    open_prompted_new_file(unit, PromptedNewFile{" ", form == 'h' ? "header" : "formatted",
                                                 form == 'h' ? 0 : t.FLRLS[k], 0},
                           checked, fname, length, opened, errmes, &reclen, hold);
    if (is_error(errmes)) {
      if (!refused) PERET(kRoutine);
      return;
    }
    if (opened == 0) {
      fail_traced(kRoutine, failure, errmes);
      return;
    }
    store_text(afn, trim_right(fname));
    // Its statements are counted: a failed run names its file until they are all carried out.
    note_statement_output(trim_right(fname));
    if (form != 'h') t.FLRLS[k] = reclen;
    return;
  }
  for (;;) {
    VXTO1(" Please input the full name %s", "(including suffix) of this file, or", 0, errmes);
    if (!is_error(errmes)) VXTO("  enter a carriage-return to make this the terminal.", errmes);
    std::string answer;
    bool too_long = false;
    if (!is_error(errmes)) read_file_name(answer, too_long, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (is_blank(answer)) {
      store_text(afn, "");
      return;
    }
    bool refused = false;
    if (too_long) {
      refuse_long_file_name(answer, static_cast<int>(kActualNameLength), errmes);
      refused = true;
    } else if (answer[0] == ' ') {
      VXTO(" Filenames should not begin with a blank character.", errmes);
      refused = true;
    } else {
      const std::string name(trim_right(answer));
      // A new name is checked before its file is made; a refusal ends the run.
      if (is_new) check(name, errmes);
      if (is_error(errmes)) return;
      int reclen = 0;
      // An old file skips the first call and is opened under its own name. A new one is opened
      // here only when it has no old version to keep; otherwise OPENED already holds the result.
      if (!is_new || !hold_new_data_file(name, unit, "formatted", 0, "E-File not opened", opened, reclen, errmes)) {
        OPFLPN(unit, name, is_new ? "new" : "old", "formatted", opened, errmes);
      }
      if (error_passed_on(kRoutine, errmes)) return;
      if (opened == 1) {
        store_text(afn, name);
        if (is_new) note_statement_output(name);
        return;
      }
      VXTO("\\n Unable to open this.", errmes);
      refused = true;
    }
    if (error_passed_on(kRoutine, errmes)) return;
    // RETRY stays 0 unless the user asks for another try, and 0 ends the run with the error below.
    int retry = 0;
    if (refused) VXDFNM(retry, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (retry == 0) {
      fail_traced(kRoutine, "E-File not opened", errmes);
      return;
    }
  }
}

bool ask_new_file_name(const char* refusal, std::string& name, std::string& errmes) {
  for (;;) {
    VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
    std::string answer;
    bool too_long = false;
    if (!is_error(errmes)) read_file_name(answer, too_long, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (too_long) {
      refuse_long_file_name(answer, static_cast<int>(kActualNameLength), errmes);
    } else if (answer[0] == ' ') {
      // An answer of blanks alone is refused here too, as the terminal is no choice for these
      // files.
      VXTO(" Filenames should not begin with a blank character.", errmes);
    } else {
      name = trim_right(answer);
      return true;
    }
    int retry = 0;
    if (!is_error(errmes)) VXDFNM(retry, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (retry == 0) return fail_traced(kRoutine, refusal, errmes);
  }
}

// True with FOUND 0 is a normal result, so callers test FOUND before they use NAME.
bool single_file_statement(const char* routine, const std::string& keywrd, int value_position,
                           const std::string& stem, int stem_flag, StatementStore& store,
                           int& found, std::string& name, std::string& errmes) {
  std::string value(kStatedNameRoom, ' ');
  int integer = 0;
  float real = 0.0f;
  CMPSC(keywrd, 'c', value_position, found, value, integer, real, store, errmes);
  bool too_long = false;
  if (found != 0 && !is_error(errmes)) {
    replace_command_file_stem(value, stem, stem_flag, kActualNameLength, name, too_long, errmes);
  }
  if (error_passed_on(routine, errmes)) return false;
  // A name is never cut: a cut name could replace another file.
  if (too_long) {
    refuse_long_file_name(name, static_cast<int>(kActualNameLength), errmes);
    // If printing the refusal itself failed, that error stands and is already traced; otherwise
    // the error is set here. Either way errmes is set when false is returned.
    if (!error_passed_on(routine, errmes)) fail_traced(routine, "E-File name too long", errmes);
    return false;
  }
  // Clearing NAME keeps a value from an earlier call from being taken for this statement's.
  if (found == 0) name.clear();
  return true;
}
