// The set and subset headers are those a BCV file carries, so the readers of
// BCV files read them back. The echo of Header Array reads and writes is off
// while MQWACV works and given back on every successful return; after an
// error it stays off.
#include "model_tables/coefficient_values_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "files/real_array_get.h"
#include "files/real_array_put.h"
#include "logical_files/run_file_state.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQWACV";

// "0" and K, S, B right-aligned in six columns each after a blank, then the names.
std::string subset_long_name(int k, int small, int big, const ModelTables& t) {
  char numbers[40];
  std::snprintf(numbers, sizeof numbers, "0%6d %6d %6d", k, small, big);
  const std::string text = std::string(numbers) + " " + std::string(trim_right(t.STNM[at(small)])) +
                           " subset of " + std::string(trim_right(t.STNM[at(big)]));
  return text.size() >= 70 ? text.substr(0, 70) : text + std::string(70 - text.size(), ' ');
}

// Writes one 2I vector; false after an error.
bool put_integers(int unit, const std::string& header, std::span<const int> values, int rows,
                  const std::string& longname, std::string& ERRMES) {
  PUTIV(unit, header, values, static_cast<int>(values.size()), 1, rows, 1, longname, ERRMES);
  return !error_passed_on(kName, ERRMES);
}

// Writes one 1C array of ROWS strings of LENGTH; false after an error.
bool put_strings(int unit, const std::string& header, std::span<const std::string> values,
                 int rows, int length, const std::string& longname, std::string& ERRMES) {
  PUTCV(unit, header, values, static_cast<int>(values.size()), 1, rows, length, longname, ERRMES);
  return !error_passed_on(kName, ERRMES);
}

// The subset map headers S001, S002, ...: the positions of each small set's elements in its big set.
bool write_subset_maps(int unit, const ModelTables& t, const SubsetMap& map, std::string& ERRMES) {
  for (int k = 1; k <= t.NUMSS; ++k) {
    if (k > 999) return fail_internal(kName, "E - too many subset maps", ERRMES);
    const int small = t.SSLTSN[at(k)], big = t.SSBGSN[at(k)];
    const int size = t.SSZ[at(small)];
    std::vector<int> positions(static_cast<std::size_t>(std::max(size, 1)), 0);
    const char type = t.STTP[at(small)].front();
    // Tables whose map start leaves the map (which a BCV reader refuses)
    // give 0 for the positions outside it: nothing is read past the map.
    const std::int64_t first = t.SSMPST[at(k)];
    const auto held = static_cast<std::int64_t>(map.SSMP.size());
    for (int e = 1; e <= size; ++e) {
      if (type == 'n') {
        const std::int64_t from = first + e - 1;
        if (from >= 1 && from <= held) {
          positions[at(e)] = map.SSMP[static_cast<std::size_t>(from - 1)];
        }
      } else if (type == 'i') {
        positions[at(e)] = t.SSIOS[at(k)] + e;
      } else {
        return fail_internal(kName, "E-Unexpected STTP", ERRMES);
      }
    }
    char header[16];
    std::snprintf(header, sizeof header, "S%03d", k);
    if (!put_integers(unit, header, positions, size, subset_long_name(k, small, big, t), ERRMES)) {
      return false;
    }
  }
  return true;
}

// The set, subset and READ headers of the All Coefficient Values file, "VRNO" to "RDLN".
bool write_tables(int unit, const CoefficientValuesParts& p, std::string& ERRMES) {
  const ModelTables& t = p.tables;
  const int one[1] = {1};
  const int nrd = p.reads.NUMRD;
  return put_integers(unit, "VRNO", one, 1, "BCV version number", ERRMES) &&
         put_integers(unit, "SZUB", t.SZUB, t.NUMST, "SZUB", ERRMES) &&
         put_integers(unit, "SSZ ", t.SSZ, t.NUMST, "SSZ", ERRMES) &&
         put_integers(unit, "SIST", t.STIST, t.NUMST, "STIST", ERRMES) &&
         put_strings(unit, "STNM", t.STNM, t.NUMST, 12, "STNM", ERRMES) &&
         put_strings(unit, "STTP", t.STTP, t.NUMST, 1, "STTP", ERRMES) &&
         put_integers(unit, "SSMP", p.map.SSMP, p.NSSMP, "SSMAP", ERRMES) &&
         put_integers(unit, "SSIO", t.SSIOS, t.NUMSS, "SSIOS", ERRMES) &&
         put_integers(unit, "SSMS", t.SSMPST, t.NUMSS + 1, "SSMPST", ERRMES) &&
         write_subset_maps(unit, t, p.map, ERRMES) &&
         put_integers(unit, "SSLS", t.SSLTSN, t.NUMSS, "SSLTSN", ERRMES) &&
         put_integers(unit, "SSBS", t.SSBGSN, t.NUMSS, "SSBGSN", ERRMES) &&
         put_strings(unit, "RDTX", p.reads.letters, nrd, 1, "RDTXOR", ERRMES) &&
         put_strings(unit, "RDLN", p.reads.long_names, nrd, 70, "RDLNM", ERRMES);
}

// Reads the READ records back from the start of the file.
bool read_records(int unit, CoefficientValuesParts& p, std::string& ERRMES) {
  std::string longname(70, ' ');
  VXREW(unit, ERRMES);
  if (!is_error(ERRMES)) {
    GETCVC(unit, "RDTX", p.reads.letters, p.reads.MMNRD, 1, p.reads.NUMRD, 1, longname, ERRMES);
  }
  if (!is_error(ERRMES)) {
    GETCVC(unit, "RDLN", p.reads.long_names, p.reads.MMNRD, 1, p.reads.NUMRD, 70, longname,
           ERRMES);
  }
  return !error_passed_on(kName, ERRMES);
}

// Writes or reads coefficient C under HEADER from or into the pools.
bool move_coefficient(int unit, char action, int c, int offset, const std::string& header,
                      CoefficientValuesParts& p, std::string& ERRMES) {
  const CoefficientTable& cs = p.coefficients;
  const ModelTables& t = p.tables;
  Sizes7 bounds{1, 1, 1, 1, 1, 1, 1}, sizes{1, 1, 1, 1, 1, 1, 1};
  const Sizes7 starts{1, 1, 1, 1, 1, 1, 1};
  for (int d = 0; d < cs.argument_counts[at(c)] && d < 7; ++d) {
    const int set = cs.argument_sets[static_cast<std::size_t>(offset + d)];
    bounds[static_cast<std::size_t>(d)] = t.SZUB[at(set)];
    sizes[static_cast<std::size_t>(d)] = t.SSZ[at(set)];
  }
  std::string longname = cs.names[at(c)];
  longname.resize(70, ' ');
  const std::size_t position = at(cs.CSPOS[at(c)]);
  const char type = cs.CSTP[at(c)].front();
  if (type == 'r') {
    std::span<float> values = std::span<float>(p.pools.RCMEM).subspan(position);
    if (action == 'w') {
      PUT7R(unit, header, values, bounds, starts, sizes, longname, p.mmrlr, p.ECHO1, ERRMES);
    } else {
      std::vector<float> work(1);
      FGTR7C(unit, header, values, bounds, starts, sizes, p.ECHO1, longname, 1, work, 1, ERRMES);
    }
  } else if (type == 'i') {
    std::span<int> values = std::span<int>(p.pools.ICMEM).subspan(position);
    if (action == 'w') {
      PUTIM(unit, header, values, bounds[0], bounds[1], sizes[0], sizes[1], longname, ERRMES);
    } else {
      GETIMC(unit, header, values, bounds[0], bounds[1], sizes[0], sizes[1], longname, ERRMES);
    }
  }
  return !error_passed_on(kName, ERRMES);
}

// The retained coefficients 1 .. NCOEF, each under its number in four digits.
bool move_coefficients(int unit, char action, int ncoef, CoefficientValuesParts& p,
                       std::string& ERRMES) {
  int offset = 0;
  for (int c = 1; c <= ncoef; offset += p.coefficients.argument_counts[at(c)], ++c) {
    if (p.CSRTN[at(c)].front() == 'n') continue;
    if (p.coefficients.CSOW[at(c)] != 0) {
      return fail_internal(kName, "E-CSCALC,CSOW mismatch", ERRMES);
    }
    char header[16];
    std::snprintf(header, sizeof header, "%04d", c);
    if (!move_coefficient(unit, action, c, offset, header, p, ERRMES)) return false;
  }
  return true;
}

}  // namespace

void MQWACV(const std::string& /*caller*/, char action, int subinterval, int axt_unit,
            int& ncoef, CoefficientValuesParts& parts, std::string& ERRMES) {
  if (action != 'w' && action != 'r') {
    fail_internal(kName, "E-Unexpected ACT", ERRMES);
    return;
  }
  const bool all_values = subinterval == 1;
  if (parts.ECHO1 != 0) {
    const char* what = action == 'w' ? (all_values ? "\\n (Writing the All Coefficient Values file.)"
                                                   : "\\n (Writing the Interval Work file.)")
                                     : (all_values ? "\\n (Reading the All Coefficient Values file.)"
                                                   : "\\n (Reading the Interval Work file.)");
    VXTO(what, ERRMES);
    if (error_passed_on(kName, ERRMES)) return;
  }
  std::string echo(3, ' ');
  VXEHA(echo, ERRMES);
  VXSEHA("off", ERRMES);
  RunFiles& files = run_files();
  const int unit = files.slc_unit;
  auto give_back_echo = [&] { VXSEHA(std::string(trim_right(echo)), ERRMES); };
  if (action == 'w' && files.flags.slc_open == 0) return give_back_echo();
  if (all_values && action == 'w' && !write_tables(unit, parts, ERRMES)) return;
  if (all_values && action == 'r' && !read_records(unit, parts, ERRMES)) return;
  std::vector<int> nucs(1, 0);
  std::string longname(70, ' ');
  GETIMC(axt_unit, "NUCS", nucs, 1, 1, 1, 1, longname, ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  ncoef = nucs[0];
  if (!parts.pools_hold_all) return give_back_echo();
  if (!move_coefficients(unit, action, ncoef, parts, ERRMES)) return;
  give_back_echo();
  if (action == 'w') {
    CLSEQ(unit, "keep", ERRMES);
    if (error_passed_on(kName, ERRMES)) return;
    files.flags.slc_complete = 1;
    files.flags.slc_open = 0;
  }
}
