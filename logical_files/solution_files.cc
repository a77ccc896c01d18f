// The Solution file with its header records, the SLC file that carries the
// same stamps and names, the Extrapolation Accuracy file and the work files
// named after the Solution file.
#include <algorithm>
#include <span>

#include "commands/statement_access.h"
#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "files/creation_info.h"
#include "files/header_search.h"
#include "files/line_store.h"
#include "files/prompted_open.h"
#include "files/time_date_stamp.h"
#include "logical_files/data_file_words.h"
#include "logical_files/prompted_run_file_openers.h"
#include "logical_files/simulation_files.h"
#include "run/constants_clock.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"

namespace {

constexpr const char* kRoutine = kRunFilesRoutine;

// Writes the 256-character string TEXT under HEADER with LONGNAME into the
// files on UNITS (0 skipped), with the echo of Header Array writes off.
bool put_string_quietly(RunFileOpening& o, std::span<const int> units, const std::string& header,
                        std::span<const std::string> strings, const std::string& longname) {
  std::string& errmes = o.errmes;
  // The present echo setting is saved and put back afterwards, so the caller's choice survives
  // whether it was on or off. After an error the remaining writes and the restoring are both
  // skipped.
  std::string echo(8, ' ');
  VXEHA(echo, errmes);
  if (!is_error(errmes)) VXSEHA("off", errmes);
  for (int unit : units) {
    // A unit of 0 stands for an SLC file that is not wanted, which lets callers pass the same pair
    // of units in either case.
    if (unit == 0 || is_error(errmes)) continue;
    PUTCV(unit, header, strings, static_cast<int>(strings.size()), 1,
          static_cast<int>(strings.size()), 256, longname, errmes);
  }
  if (!is_error(errmes)) VXSEHA(std::string(trim_right(echo)), errmes);
  return !error_passed_on(kRoutine, errmes);
}

// Copies the four-byte array HEADER of the Auxiliary Table file into the
// Solution file.
bool copy_table_array(RunFileOpening& o, const char* header) {
  int found = 0;
  int lines = 0;
  // FOUND is not handed on: the result is false only for an error, so a caller cannot tell from it
  // whether the array was present.
  VXDT4B("4bto4b", o.rq.axt_unit, o.rf.units[kSolutionUnit], 0, header, found, lines, o.errmes);
  return !error_passed_on(kRoutine, o.errmes);
}

// The Solution file's name and its opening (F1).
bool open_solution_file(RunFileOpening& o) {
  // The name comes from the prompt when there is no Command file. Otherwise a "solution file ="
  // statement comes first and the Command-file stem second; with neither, the run is refused.
  // Success leaves the file open, its flag set and the stem stored from which the later files take
  // their names.
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  const int unit = rf.units[kSolutionUnit];
  int opened = 0;
  if (o.cmf == 0) {
    VXTO1("\\n Solution file\\n%s", " -------------", 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    open_prompted_new_file(unit, PromptedNewFile{o.suffix.sln}, new_name_check(o, "Solution file"),
                           s.solution_name, s.solution_length, opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  } else {
    const StatementValue v = value_of(o, "solution file =", 'c', 4);
    if (is_error(errmes)) return false;
    std::string stem;
    // A stated name has its suffix removed, because open_named adds the suffix itself; the stem of
    // the Command file has none to remove.
    if (v.found != 0) {
      if (!stated_name(o, v.text, o.suffix.sln, stem)) return false;
    } else if (o.stem_flag == 0) {
      VXTOG('t', 0, "\\n \\%\\% Solution file name has not been specified.",
            "\\n (Put a statement of the form", "\\n  \"solution file = <file_name> ;\"\\n%s",
            " in your Command file.)", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      if (!is_error(errmes)) {
        VXTO2("(Alternatively, change Command file name suffix to \".CMF\".",
              "\\n Then Solution file will be given same name as %s.)", "Command file", " ", 0, 0,
              errmes);
      }
      return refuse_printed(o, "E-Solution file name not specified");
    } else {
      stem = std::string(trim_right(o.stem));
    }
    if (!open_named(o, unit, stem, o.suffix.sln, "new", "unformatted", "Solution file",
                    s.solution_name, opened)) {
      return false;
    }
    if (opened != 0) {
      // The prompted opener supplies the length of the name along with the name, but open_named
      // gives only the name, so the length is worked out here.
      s.solution_length = NLFNAM(s.solution_name, 0, errmes);
      VXIEFN(0, unit, "Solution file is", errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
  }
  // Both ways of naming the file meet here. The later steps write into the Solution file, so the
  // run cannot go on without it, even at a terminal.
  if (opened == 0) return fail_traced(kRoutine, "E-Unable to open Solution file", errmes);
  run_file_flag(kSolutionOpen) = 1;
  // Set only after a successful opening, from the name actually used. With a suffix of ".sl4", the
  // name "run1.sl4" leaves "run1", and the SLC file then becomes "run1.slc".
  o.solution_stem = stem_of(s.solution_name, o.suffix.sln);
  return true;
}

// The heading lines of the Extrapolation Accuracy file, written as given.
bool write_xac_headings(RunFileOpening& o, int unit) {
  const RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  const int solutions = s.multi_step_solutions;
  if (s.extrapolate != 0) {
    // The first number follows two blanks and each later one a comma and two blanks: step numbers
    // 2, 4 and 6 give "  2-step,  4-step,  6-step", and the line then ends with the extrapolated
    // results.
    std::string steps = " ";
    for (int k = 0; k < solutions; ++k) {
      steps += (k == 0 ? " " : ",  ") + int_text(o.t.MSTSL[k]) + "-step";
    }
    VXTOW('f', unit, 'a', " Results shown in the extrapolation part of this file are", errmes);
    if (!is_error(errmes)) VXTOW('f', unit, 'a', steps + "  and extrapolated results.", errmes);
  }
  if (!is_error(errmes) && o.rq.partial_results != 0) {
    VXTOW('f', unit, 'a',
          s.extrapolate != 0 ? std::string(" (Partial results from each step are also shown here.)")
                             : " (Partial results from each of the " + int_text(o.t.MSTSL[0]) +
                                   " steps are shown here.)",
          errmes);
  }
  return !error_passed_on(kRoutine, errmes);
}

// The Extrapolation Accuracy file, when it is wanted (F8).
bool open_xac_file(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  // With neither partial results nor an extrapolation the file would have nothing to show, so it
  // is not even offered. The settings must therefore be complete before this is called.
  if (o.rq.partial_results == 0 && rf.settings.extrapolate == 0) return true;
  char wanted = 'n';
  if (o.cmf == 0) {
    VXTO("\\n Do you want an Extrapolation Accuracy file?  [y/N]  ", errmes);
    if (!is_error(errmes)) ANSCK(wanted, "yn ", errmes);
  } else {
    int found = 0;
    CMPSOC("extrapolation accuracy file =", 5, "yn", found, wanted, o.store, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  if (wanted != 'y') return true;
  const int unit = rf.units[kXacUnit];
  std::string name(kActualNameLength, ' ');
  int opened = 0;
  if (!open_named(o, unit, o.solution_stem, o.suffix.xac, "new", "formatted",
                  "Extrapolation Accuracy file", name, opened)) {
    return false;
  }
  // A Command file that asked for the file makes a failed opening an error. At the terminal the
  // run goes on without the file, and its open flag stays unset.
  if (opened == 0) {
    if (o.cmf != 0) return fail_traced(kRoutine, "E-Could not open XAC file", errmes);
    VXTO(" (Not creating an Extrapolation Accuracy file)", errmes);
    return !error_passed_on(kRoutine, errmes);
  }
  if (!write_xac_headings(o, unit)) return false;
  VXIEFN(unit, unit, "This Extrapolation Accuracy file is", errmes);
  if (!is_error(errmes)) WRCREF(unit, o.rq.progid, "print", errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  // The flag is raised only after the headings, the name and the creation record have been written
  // without error.
  run_file_flag(kXacOpen) = 1;
  VXIEFN(0, unit, "Extrapolation Accuracy file is", errmes);
  return !error_passed_on(kRoutine, errmes);
}

// A work file named after the Solution file.
struct StemWorkFile {
  std::string* name;  // receives the name, when given
  std::string suffix;
  RunFileUnit unit;
  RunFileFlag flag;
  const char* label;
  const char* failure;
};

// Opens the work files WORKS, new and unformatted, setting their open flags.
bool open_stem_work_files(RunFileOpening& o, std::span<const StemWorkFile> works) {
  for (const StemWorkFile& w : works) {
    std::string own_name(kActualNameLength, ' ');
    // A null pointer means that the caller has no use for the name; a local string then receives
    // it and is dropped after the file is opened.
    std::string& name = w.name != nullptr ? *w.name : own_name;
    int opened = 0;
    if (!open_named(o, o.rf.units[w.unit], o.solution_stem, w.suffix, "new", "unformatted",
                    w.label, name, opened)) {
      return false;
    }
    // The first failure ends the loop. Files opened earlier in the list stay open with their flags
    // set.
    if (opened == 0) return fail_traced(kRoutine, w.failure, o.errmes);
    run_file_flag(w.flag) = 1;
  }
  return true;
}

}  // namespace

void open_solution_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  // The Solution file comes first because all that follows depends on it: the header records are
  // written to its unit and the other files are named from its stem. Each later step stops the
  // routine on an error, which the caller finds in ERRMES.
  if (!open_solution_file(o)) return;
  const int sol = rf.units[kSolutionUnit];
  // One stamp is taken and written to both the Solution file and the SLC file, so the two can be
  // matched as a pair. Taking the time again for the SLC file could give a different stamp.
  std::string stamp(40, ' ');
  WRCREF(sol, o.rq.progid, "unformatted", errmes);
  if (!is_error(errmes)) VXTDC(stamp, errmes);
  if (!is_error(errmes))
    WRTMDT(sol, "unformatted", stamp, "XXTD", "when SL4 and SLC files created", errmes);
  if (error_passed_on(kRoutine, errmes) || !copy_table_array(o, "NCVR")) return;

  // The SLC file, unless the Command file says no.
  int slc_wanted = 1;
  CMPYN("slc file", slc_wanted, "Will produce SLC file", "Will not produce SLC file", o.store,
        errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  // Stays 0 when no SLC file is wanted, and the loops over both units skip it.
  int slc = 0;
  if (slc_wanted != 0) {
    VXUNIT("new", rf.slc_unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    std::string name(kActualNameLength, ' ');
    int opened = 0;
    if (!open_named(o, rf.slc_unit, o.solution_stem, ".slc", "new", "header", "SLC file", name,
                    opened)) {
      return;
    }
    if (opened == 0) {
      fail_traced(kRoutine, "E-Unable to open SLC file", errmes);
      return;
    }
    rf.flags.slc_open = 1;
    // The unit is passed on only after a successful opening, so the writes below never reach a
    // unit that failed to open.
    slc = rf.slc_unit;
    WRCREF(slc, o.rq.progid, "header", errmes);
    if (!is_error(errmes)) {
      WRTMDT(slc, "unformatted", stamp, "XXTD", "when SL4 and SLC files created", errmes);
    }
    if (error_passed_on(kRoutine, errmes)) return;
  }
  const int both[] = {sol, slc};

  // These arrays go to the Solution file alone; the SLC file receives the stamps and the names.
  if (!copy_table_array(o, "MRFL") || !copy_table_array(o, "STFL")) return;
  int found = 0;
  std::string table_stamp(40, ' ');
  std::string longname(70, ' ');
  // The stamp of the table files is read under "DTXT" and written on under "XXTT", apart from the
  // "XXTD" stamp of this run's own files. Its absence is an error, unlike that of the file names
  // below.
  RDTMDT(o.rq.axt_unit, "unformatted", "DTXT", found, table_stamp, longname, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  if (found == 0) {
    fail_internal(kRoutine, "E-Time/date stamp not found on AXT/FXT file", errmes);
    return;
  }
  for (int unit : both) {
    if (unit == 0 || is_error(errmes)) continue;
    WRTMDT(unit, "unformatted", table_stamp, "XXTT", "when MERIX created MIN,AXT/FXT files",
           errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return;

  // The names of the table files, when the Auxiliary Table file has them.
  PS4BFS(o.rq.axt_unit, "TSFN", found, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  if (found != 0) {
    int count = 0;
    HAHMD1(o.rq.axt_unit, "TSFN", count, errmes);
    // At least one element is made, so there is an entry to pass even if the count is zero. Each
    // string is filled to 256 characters, the width used for both the reading and the writing.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(count, 1)),
                                   std::string(256, ' '));
    // The echo is switched off here for the reading; put_string_quietly does the same for itself
    // when it writes.
    std::string echo(8, ' ');
    if (!is_error(errmes)) VXEHA(echo, errmes);
    if (!is_error(errmes)) VXSEHA("off", errmes);
    if (!is_error(errmes)) {
      GETCVC(o.rq.axt_unit, "TSFN", names, count, 1, count, 256, longname, errmes);
    }
    if (!is_error(errmes)) VXSEHA(std::string(trim_right(echo)), errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (!put_string_quietly(o, both, "TSFN", names, longname)) return;
  }

  // The Command file, copied whole and named.
  if (o.cmf != 0) {
    // The Command file is opened again by name on a unit taken for this copy alone, and the unit
    // is given back whether or not the file opened. If it did not open, its text is left out of
    // the Solution file, but the name is still recorded below.
    int unit = 0;
    VXUNIT("new", unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    int opened = 0;
    OPFLPN(unit, std::string(trim_right(o.cmf_name)), "old", "formatted", opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened != 0) {
      int lines = 0;
      // The text is copied into the Solution file only, while the name goes to the SLC file as
      // well.
      VXDT4B("tto4b", unit, sol, 0, "CMDF", found, lines, errmes);
      if (!is_error(errmes)) CLSEQ(unit, "keep", errmes);
    }
    if (!is_error(errmes)) VXUNIT("end", unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    // The name is filled with blanks to 256 characters because put_string_quietly writes strings
    // of that length.
    const std::string name[] = {pad_text(std::string(trim_right(o.cmf_name)), 256)};
    if (!put_string_quietly(o, both, "CMFN", name, "Name of the Command file")) return;
  }

  // Only the name is settled here; this routine does not open the file.
  store_text(rf.ewk_name, o.solution_stem + std::string(trim_right(o.suffix.ewk)));
  if (!open_xac_file(o)) return;

  // The SWK and PWK work files, opened without an echo.
  VXSEFO(0, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  // The entries point at the name fields in the shared run-file state, so open_named fills these
  // directly.
  const StemWorkFile works[] = {
      {&rf.swk_name, o.suffix.swk, kSwkUnit, kSwkOpen, "SWK file", "E-Unable to open SWK file"},
      {&rf.pwk_name, o.suffix.pwk, kPwkUnit, kPwkOpen, "PWK file", "E-Unable to open PWK file"},
  };
  if (!open_stem_work_files(o, works)) return;
  VXSEFO(1, errmes);
  error_passed_on(kRoutine, errmes);
}

void open_pn_en_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  if (o.rq.pn_en_count < 1) return;
  // One subinterval without automatic accuracy needs neither file; two or more, or automatic
  // accuracy with any number, does. The simulation settings and the solution stem must both be in
  // place before this is called.
  if (rf.subintervals < 2 && rf.settings.automatic_accuracy == 0) return;
  const StemWorkFile works[] = {
      {nullptr, ".pn0", kPnUnit, kPnOpen, "PN work file", "E-Unable to open PN work file"},
      {nullptr, ".en0", kEnUnit, kEnOpen, "EN work file", "E-Unable to open EN work file"},
  };
  // The result is not used because nothing follows; a failure remains in ERRMES for the caller.
  open_stem_work_files(o, works);
}
