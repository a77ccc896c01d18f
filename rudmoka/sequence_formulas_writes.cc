// The statement sequence from the 23rd I/O statement to the end of the
// model: formulas 1 to 74 with their echo lines, I/O statements 23 to 50
// through the statement adapter, and the zero-by-zero value that the
// formulas with zero-divide handling use (0.0 from the first formula, 1.0
// for the tax rates). Each step is one row of a table in model order; the
// first error ends the routine with its trace line.
#include "rudmoka/sequence_formulas_writes.h"

#include <span>

#include "run/text/error_trace.h"
#include "rudmoka/formulas_production.h"
#include "rudmoka/formulas_tax_rates.h"
#include "rudmoka/formulas_values.h"
#include "run/text/messages.h"
#include "rudmoka/statement_adapters.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"

namespace {

using PlainFormula = void (*)(const FormulaTables&, const std::string&, std::string&);
using ZeroDivideFormula = void (*)(const FormulaTables&, const std::string&, float&, float&,
                                   std::string&);

// One statement call of the sequence, or a setting of the zero-by-zero value.
struct Step {
  // The kind decides which other fields run_steps looks at: kIo uses none of them, kZeroByZero
  // only value, kFormula the group, the echo name and one of the two function pointers.
  enum class Kind { kIo, kZeroByZero, kFormula } kind;
  // Counted from 1, so group 82 is found at DOIG[81]. The default 0 is for rows that are not
  // formulas.
  int group = 0;               // the formula's statement group (its DOIG position)
  const char* echo = nullptr;  // the name of the coefficient the formula computes
  // A formula row needs one of the two pointers. If plain is set it is called and zero_divide is
  // ignored; if plain is null, zero_divide is called without a further test, so a row with both
  // null would crash.
  PlainFormula plain = nullptr;
  ZeroDivideFormula zero_divide = nullptr;
  float value = 0.0f;  // the zero-by-zero value set
};

// The row carries no statement number. SSSCRS learns what to do from the record it peeks at on the
// statement unit, so the number and place of these rows must agree with the records there.
constexpr Step io() { return {Step::Kind::kIo}; }
// The initializers are positional: the 0 and the three nulls only fill the fields before value, so
// reordering the fields of Step means changing these helpers too.
constexpr Step zero_by_zero(float value) {
  return {Step::Kind::kZeroByZero, 0, nullptr, nullptr, nullptr, value};
}
constexpr Step formula(int group, const char* echo, PlainFormula plain,
                       ZeroDivideFormula zero_divide) {
  return {Step::Kind::kFormula, group, echo, plain, zero_divide};
}

// Rows may share an echo name, as groups 82 and 83 do for VFA; each still gets its own echo line.
// SUFFICIENCY is the one zero-divide formula here and relies on the 0.0 set by the second row.
const Step kM00002[] = {
    io(),
    zero_by_zero(0.0f),
    formula(82, "VFA", S00001, nullptr),
    formula(83, "VFA", S00002, nullptr),
    formula(85, "NVFA", S00003, nullptr),
    formula(86, "NVFA", S00004, nullptr),
    formula(87, "NVFA", S00005, nullptr),
    formula(88, "NVFA", S00006, nullptr),
    formula(89, "NVFA", S00007, nullptr),
    formula(90, "NVFA", S00008, nullptr),
    formula(91, "NVFA", S00009, nullptr),
    formula(92, "NVFA", S00010, nullptr),
    formula(94, "VOA", S00011, nullptr),
    formula(95, "VOA", S00012, nullptr),
    formula(97, "VDM", S00013, nullptr),
    formula(99, "VOM", S00014, nullptr),
    formula(100, "VOM", S00015, nullptr),
    formula(101, "VOM", S00016, nullptr),
    formula(103, "VPA", S00017, nullptr),
    formula(105, "NVPA", S00018, nullptr),
    formula(106, "NVPA", S00019, nullptr),
    formula(107, "NVPA", S00020, nullptr),
    formula(108, "NVPA", S00021, nullptr),
    formula(110, "PRIVEXP", S00022, nullptr),
    formula(112, "VGA", S00023, nullptr),
    formula(114, "NVGA", S00024, nullptr),
    formula(115, "NVGA", S00025, nullptr),
    formula(116, "NVGA", S00026, nullptr),
    formula(117, "NVGA", S00027, nullptr),
    formula(119, "GOVEXP", S00028, nullptr),
    formula(121, "REGINV", S00029, nullptr),
    formula(123, "NETINV", S00030, nullptr),
    formula(125, "VEXPORTS", S00031, nullptr),
    formula(127, "VIMPORTS", S00032, nullptr),
    formula(129, "NETAXES", S00033, nullptr),
    formula(131, "FACTINC", S00034, nullptr),
    formula(133, "SUFFICIENCY", nullptr, S00035),
    formula(135, "VALOUTPUT", S00036, nullptr),
    formula(136, "VALOUTPUT", S00037, nullptr),
    formula(138, "VALEXPORTS", S00038, nullptr),
    formula(139, "VALEXPORTS", S00039, nullptr),
    formula(141, "VALIMPORTS", S00040, nullptr),
    formula(142, "VALIMPORTS", S00041, nullptr),
    formula(144, "CIFDECOMP", S00042, nullptr),
    formula(145, "CIFDECOMP", S00043, nullptr),
    formula(147, "OUTDISP", S00044, nullptr),
    formula(148, "OUTDISP", S00045, nullptr),
    formula(149, "OUTDISP", S00046, nullptr),
    formula(151, "DOMSALESDISP", S00047, nullptr),
    formula(152, "DOMSALESDISP", S00048, nullptr),
    formula(153, "DOMSALESDISP", S00049, nullptr),
};

// Formulas 50 to 64 are all plain, so no row reads the zero-by-zero value before it becomes 1.0.
// That row must stay ahead of formula 65, the first to use it.
const Step kM00003[] = {
    formula(155, "IMPSALESDISP", S00050, nullptr),
    formula(156, "IMPSALESDISP", S00051, nullptr),
    formula(157, "IMPSALESDISP", S00052, nullptr),
    formula(159, "GDPEXP", S00053, nullptr),
    formula(160, "GDPEXP", S00054, nullptr),
    formula(161, "GDPEXP", S00055, nullptr),
    formula(162, "GDPEXP", S00056, nullptr),
    formula(163, "GDPEXP", S00057, nullptr),
    formula(165, "GDPSRC", S00058, nullptr),
    formula(166, "GDPSRC", S00059, nullptr),
    formula(167, "GDPSRC", S00060, nullptr),
    formula(169, "CAPITALACCT", S00061, nullptr),
    formula(170, "CAPITALACCT", S00062, nullptr),
    formula(172, "CURRENTACCT", S00063, nullptr),
    formula(173, "CURRENTACCT", S00064, nullptr),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    zero_by_zero(1.0f),
    formula(202, "rTO", nullptr, S00065),
    formula(203, "rTF", nullptr, S00066),
    formula(204, "rTPD", nullptr, S00067),
    formula(205, "rTPI", nullptr, S00068),
    formula(206, "rTGD", nullptr, S00069),
    formula(207, "rTGI", nullptr, S00070),
    formula(208, "rTFD", nullptr, S00071),
    formula(209, "rTFI", nullptr, S00072),
    formula(210, "rTXS", nullptr, S00073),
    formula(211, "rTMS", nullptr, S00074),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
    io(),
};

const Step kM00004[] = {
    io(),
    io(),
};

// Runs STEPS; on an error the trace line of NAME follows and the rest is not done.
void run_steps(const std::string& name, std::span<const Step> steps, SequenceArguments& a,
               std::string& ERRMES) {
  // Built once per call and shared by all formula rows of the table.
  const FormulaTables tables = formula_tables_of_run(a.pass.ECHO1);
  const std::vector<std::string>& DOIG = a.tables.tables.DOIG;
  for (const Step& step : steps) {
    // Formulas print nothing: each step is a safe point for a stop signal.
    if (stopped_by_signal(name.c_str(), ERRMES)) return;
    switch (step.kind) {
      case Step::Kind::kIo:
        // The count of 1 keeps one statement to a row, so the stop signal is tested between
        // statements. SSSCRS returns nothing; a failure shows only in ERRMES, tested after the
        // switch.
        SSSCRS("mq", 1, a.pass, a.units, a.files, a.tables, a.results, ERRMES);
        break;
      case Step::Kind::kZeroByZero:
        // Stored in the caller's arguments, not in a local, so it holds for the later rows and
        // outlasts this call.
        a.zero_by_zero = step.value;
        // An assignment cannot fail, so this goes straight to the next row, past the error test
        // below the switch.
        continue;
      case Step::Kind::kFormula: {
        // A group of 0 gives -1, which the cast turns into the largest size_t, so the single test
        // below catches groups that are too low as well as too high.
        const std::size_t k = static_cast<std::size_t>(step.group - 1);
        if (k >= DOIG.size()) {
          fail_internal(name, "E-Statement group out of range", ERRMES);
          return;
        }
        const std::string& control = DOIG[k];
        // The control word and ECHO1 decide only about the echo line here. The formula is called
        // either way and receives the control word itself.
        if (is_word(control, "y") && a.pass.ECHO1 != 0) {
          VXTO1(" Formula for '%t'", step.echo, 0, ERRMES);
          // Tested here as well as after the switch, so that a failed echo stops the run before
          // the formula is calculated.
          if (error_passed_on(name, ERRMES)) return;
        }
        if (step.plain != nullptr) {
          step.plain(tables, control, ERRMES);
        } else {
          // Both values go by reference, so a change the formula makes to them would carry over to
          // later rows.
          step.zero_divide(tables, control, a.zero_by_zero, a.nonzero_by_zero, ERRMES);
        }
        break;
      }
    }
    // Reached by the breaks of the I/O and formula cases. ERRMES stays set on return, which is how
    // the caller learns that the rest of the table was not done.
    if (error_passed_on(name, ERRMES)) return;
  }
}

}  // namespace

// The name passed here is the one the trace line shows, so it should stay equal to the function's
// own.
void M00002(SequenceArguments& args, std::string& ERRMES) { run_steps("M00002", kM00002, args, ERRMES); }

void M00003(SequenceArguments& args, std::string& ERRMES) { run_steps("M00003", kM00003, args, ERRMES); }

void M00004(SequenceArguments& args, std::string& ERRMES) { run_steps("M00004", kM00004, args, ERRMES); }
