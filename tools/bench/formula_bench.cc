// formula_bench: fills the coefficient store with seeded positive sample
// data on the sample model's set layout and times S00001 to S00074 with the
// control code 'y', pass after pass.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "rudmoka/formula_frame.h"
#include "run/text/text_primitives.h"
#include "tools/bench/formula_list.h"
#include "tools/bench/sample_layout.h"

namespace {

// Measures how long one full run of the formula list takes. main reads the sizes and the pass
// count, builds the layout, fills it, takes the formula tables and then times the passes. Building
// comes first because it replaces the global tables and the coefficient store that the fill writes
// into. The exit status is 2 for a bad option or a failed setup, 1 for a formula error and 0
// otherwise.
constexpr const char* kUsage =
    "usage: formula_bench [options]\n"
    "Times the model's 74 formulas (S00001 to S00074) on seeded positive data in the\n"
    "sample model's set layout: each pass computes all 74 once, in model order, and\n"
    "prints its time, then the mean per pass. Filling the data is not timed.\n"
    "  --zones N      number of zones, set 1 (default 140)\n"
    "  --wares N      number of wares, set 2 (default 65)\n"
    "  --primaries N  number of primary factors, set 4 (default 8, at least 2)\n"
    "  --passes N     number of timed passes (default 5)\n";

int usage_error(const std::string& why) {
  std::fprintf(stderr, "formula_bench: %s\n%s", why.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bench::LayoutSizes sizes{140, 65, 8};
  int passes = 5;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s", kUsage);
      return 0;
    }
    // An option only selects the int that the shared parsing below fills, so a repeated option
    // overwrites the earlier value and the last one wins.
    int* target = arg == "--zones"       ? &sizes.zones
                  : arg == "--wares"     ? &sizes.wares
                  : arg == "--primaries" ? &sizes.primaries
                  : arg == "--passes"    ? &passes
                                         : nullptr;
    if (target == nullptr) return usage_error("unknown option " + std::string(arg));
    if (k + 1 >= argc) return usage_error("missing value after " + std::string(arg));
    // Stepping k here consumes the value: in "--zones --wares" the second word is taken as the
    // number and refused, not read as an option.
    const std::string_view value = argv[++k];
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), *target);
    // The end check refuses trailing characters: "12x" parses as 12 but stops at the x. Zero,
    // negative and overflowing numbers are refused too.
    if (error != std::errc() || end != value.data() + value.size() || *target < 1) {
      return usage_error("bad value for " + std::string(arg));
    }
  }
  try {
    bench::build_sample_layout(sizes);
    bench::fill_sample_data(sizes, 1);
  } catch (const std::exception& e) {
    return usage_error(e.what());
  }
  const FormulaTables tables = formula_tables_of_run(0);
  double total = 0.0;
  for (int pass = 1; pass <= passes; ++pass) {
    // The store is filled once, before the loop, so a later pass starts from what the earlier ones
    // left there; only the message is blank again each time.
    std::string errmes(70, ' ');
    const auto start = std::chrono::steady_clock::now();
    bench::run_all_formulas(tables, "y", errmes);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Tested after the clock has stopped and before the time is added, since a run that ended at
    // an error covers only some of the formulas.
    if (is_error(errmes)) {
      std::fprintf(stderr, "formula_bench: %s\n", std::string(trimmed(errmes)).c_str());
      return 1;
    }
    total += took.count();
    std::printf("pass %d: %.6f s\n", pass, took.count());
  }
  // The parsing keeps passes at 1 or more, so this never divides by zero.
  std::printf("mean: %.6f s per pass\n", total / passes);
  return 0;
}
