// MQRXT1 reads the headers in a fixed order. A header whose count is 0 is
// skipped when it is read only for a positive count, and read with zero
// entries otherwise. The counts that later size loops (entries per
// statement group, arguments per coefficient, the size of a listed set)
// are checked before anything is derived from them.
#include "model_tables/aux_table_reader.h"

#include <cstdint>
#include <span>
#include <vector>

#include "files/character_matrix_get.h"
#include "model_tables/aux_statement_heads.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQRXT1";

// Most arguments a coefficient can have.
constexpr int kMaxArguments = 7;

// Reads the headers one after the other; after the first failure it reads no more.
class HeaderReader {
 public:
  HeaderReader(int unit, std::string& ERRMES) : unit_(unit), errmes_(ERRMES) {}

  // A 1C header of COUNT strings of LENGTH into TO (room CAPACITY), when WHEN.
  HeaderReader& strings(const char* header, std::vector<std::string>& to, int capacity, int count,
                        int length, bool when = true) {
    if (ok_ && when) {
      GETCVC(unit_, header, to, capacity, 1, count, length, longname_, errmes_);
      ok_ = !error_passed_on(kName, errmes_);
    }
    return *this;
  }
  // A 2I header of ROWS x COLS into TO (room ROW_CAPACITY x COLS), when WHEN.
  HeaderReader& integers(const char* header, std::vector<int>& to, int row_capacity, int rows,
                         bool when = true, int cols = 1) {
    if (ok_ && when) {
      GETIMC(unit_, header, to, row_capacity, cols, rows, cols, longname_, errmes_);
      ok_ = !error_passed_on(kName, errmes_);
    }
    return *this;
  }
  // Stops the reading when CHECK found damage.
  HeaderReader& check(bool sound) {
    ok_ = ok_ && sound;
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  int unit_;
  std::string& errmes_;
  std::string longname_ = std::string(70, ' ');
  bool ok_ = true;
};

// COUNT entries each within [LOW, HIGH] that add up to TOTAL; else the damage report of HEADER.
bool entries_add_up(std::span<const int> entries, int count, int low, int high, int total,
                    const char* header, std::string& ERRMES) {
  std::int64_t sum = 0;
  for (int k = 0; k < count; ++k) {
    const int entry = entries[static_cast<std::size_t>(k)];
    if (entry < low || entry > high) break;
    sum += entry;
    if (k == count - 1 && sum == total) return true;
  }
  if (count == 0 && total == 0) return true;
  return fail_damaged_aux(std::string("header ") + header, kName, ERRMES);
}

// A set whose names are listed must have a size bound of 0 or more.
bool listed_sizes_sound(const ModelTables& t, std::string& ERRMES) {
  for (int i = 0; i < t.NUMST; ++i) {
    if (t.STELST[static_cast<std::size_t>(i)] == "f" && t.SZUB[static_cast<std::size_t>(i)] < 0) {
      return fail_damaged_aux("header SZUB", kName, ERRMES);
    }
  }
  return true;
}

// 'y' and 'n' as the flags 1 and 0; any other letter stops the run.
bool own_flags(const std::vector<std::string>& letters, int count, std::vector<int>& flags,
               std::string& ERRMES) {
  for (int k = 0; k < count; ++k) {
    const std::string& letter = letters[static_cast<std::size_t>(k)];
    if (letter != "y" && letter != "n") return fail_internal(kName, "E-Unexpected CSOW", ERRMES);
    flags[static_cast<std::size_t>(k)] = letter == "y" ? 1 : 0;
  }
  return true;
}

// The k-th 'rd' group gives the k-th READ the first of its CSRIG entries.
bool derive_read_coefficients(const ModelTables& t, int csrig_length, ReadLists& reads,
                              std::string& ERRMES) {
  int offset = 0;
  int read = 0;
  for (int g = 0; g < t.NUMIG; ++g) {
    if (t.IGTP[static_cast<std::size_t>(g)] == "rd") {
      if (read >= reads.NUMRD || offset >= csrig_length) {
        return fail_damaged_aux("header IGTP", kName, ERRMES);
      }
      reads.coefficients[static_cast<std::size_t>(read++)] =
          t.CSRIG[static_cast<std::size_t>(offset)];
    }
    offset += t.NCSRIG[static_cast<std::size_t>(g)];
  }
  return true;
}

}  // namespace

void MQRXT1(int unit, const std::string& tag, std::string& stamp, int csrig_length, int NUMFL,
            CoefficientTable& c, ReadLists& r, ModelTables& t, std::string& ERRMES) {
  if (!is_word(tag, "mq")) {
    fail_internal(kName, "E-Unexpected CALLER", ERRMES);
    return;
  }
  std::string saved;
  if (!header_echo_off(saved, kName, ERRMES)) return;

  const int ncs = c.NUMCS;
  const bool coefficients = ncs > 0;
  const bool sets = t.NUMST > 0;
  const bool files = NUMFL > 0;
  const bool read_list = r.NUMRD > 0;
  std::vector<std::string> stamps(1, std::string(40, ' '));
  std::vector<std::string> letters(static_cast<std::size_t>(c.MMNCS), " ");
  std::vector<std::string> file_letters(static_cast<std::size_t>(t.MMNFL), " ");
  HeaderReader in(unit, ERRMES);
  in.strings("DTXT", stamps, 1, 1, 40)
      .strings("IGTP", t.IGTP, t.MMNIG, t.NUMIG, 2)
      .integers("NCSR", t.NCSRIG, t.MMNIG, t.NUMIG);
  in.check(in.ok() && entries_add_up(t.NCSRIG, t.NUMIG, 0, csrig_length, csrig_length, "NCSR",
                                     ERRMES));
  in.integers("CSRI", t.CSRIG, t.DCSRIG, csrig_length)
      .strings("CSNM", c.names, c.MMNCS, ncs, 12, coefficients)
      .integers("CNIN", c.argument_counts, c.MMNCS, ncs, coefficients);
  in.check(!in.ok() || !coefficients ||
           entries_add_up(c.argument_counts, ncs, 0, kMaxArguments, c.argument_length, "CNIN",
                          ERRMES));
  in.integers("CSTN", c.argument_sets, c.argument_capacity, c.argument_length, coefficients);
  if (in.ok() && coefficients) {
    c.argument_starts[0] = 1;
    for (int i = 1; i < ncs; ++i) {
      c.argument_starts[static_cast<std::size_t>(i)] =
          c.argument_starts[static_cast<std::size_t>(i - 1)] +
          c.argument_counts[static_cast<std::size_t>(i - 1)];
    }
  }
  in.strings("CSOW", letters, c.MMNCS, ncs, 1, coefficients);
  in.check(!in.ok() || !coefficients || own_flags(letters, ncs, c.CSOW, ERRMES));
  in.strings("CSTP", c.CSTP, c.MMNCS, ncs, 1, coefficients)
      .integers("CSPS", c.CSPOS, c.MMNCS, ncs, coefficients)
      .strings("CSAS", c.CSAS, c.MMNCS, ncs, 1, coefficients)
      .strings("CSNU", c.CSNU, c.MMNCS, ncs, 1, coefficients)
      .integers("CSMD", c.CSMD, c.MMNCS, ncs, coefficients)
      .integers("CSMC", c.CSMC, c.MMNCS, ncs, coefficients)
      .integers("CSDI", c.CSDI, c.MMNCS, ncs, coefficients)
      .strings("CSLB", c.labels, c.MMNCS, ncs, 80, coefficients)
      .strings("STNM", t.STNM, t.MMNST, t.NUMST, 12, sets)
      .integers("SZUB", t.SZUB, t.MMNST, t.NUMST, sets)
      .integers("ELAD", t.ELAD, t.MMNST, t.NUMST, sets)
      .strings("STLB", t.STLB, t.MMNST, t.NUMST, 80, sets)
      .strings("STEH", t.STELHD, t.MMNST, t.NUMST, 4, sets)
      .integers("STEF", t.STELFN, t.MMNST, t.NUMST, sets)
      .strings("ELST", t.STELST, t.MMNST, t.NUMST, 1, sets);
  in.check(!in.ok() || listed_sizes_sound(t, ERRMES));
  in.strings("STTP", t.STTP, t.MMNST, t.NUMST, 1, sets)
      .integers("STIS", t.STISCN, t.MMNST, t.NUMST, sets)
      .integers("STIE", t.STIECN, t.MMNST, t.NUMST, sets)
      .integers("STSI", t.STISIN, t.MMNST, t.NUMST, sets)
      .integers("STEI", t.STIEIN, t.MMNST, t.NUMST, sets)
      .strings("STTM", t.STISTM, t.MMNST, t.NUMST, 6, sets)
      .integers("SSLS", t.SSLTSN, t.MMNSS, t.NUMSS)
      .integers("SSBS", t.SSBGSN, t.MMNSS, t.NUMSS)
      .integers("SSEF", t.SSENFN, t.MMNSS, t.NUMSS)
      .strings("SSEH", t.SSENHD, t.MMNSS, t.NUMSS, 4)
      .integers("SSMS", t.SSMPST, t.MMNSS + 1, t.NUMSS + 1)
      .strings("FLSM", file_letters, t.MMNFL, NUMFL, 1, files);
  if (in.ok() && files) {
    for (int k = 0; k < NUMFL; ++k) {
      t.FLSM[static_cast<std::size_t>(k)] = file_letters[static_cast<std::size_t>(k)] == "y";
    }
  }
  in.strings("FLTP", t.FLTYP, t.MMNFL, NUMFL, 3, files)
      .strings("FLST", t.FLSTAT, t.MMNFL, NUMFL, 1, files)
      .strings("FLFM", t.FLFM, t.MMNFL, NUMFL, 1, files)
      .strings("FLLN", t.FLLNAM, t.MMNFL, NUMFL, 20, files)
      .strings("FLAN", t.FLANAM, t.MMNFL, NUMFL, 40, files)
      .strings("FLTO", t.FLTOO, t.MMNFL, NUMFL, 3, files)
      .strings("FLSP", t.FLSPSP, t.MMNFL, NUMFL, 1, files)
      .integers("FLDR", t.FLRLS, t.MMNFL, NUMFL, files)
      .strings("FLUS", t.FLUDST, t.MMNFL, NUMFL + 1, 1)
      .integers("DWKP", c.DWKP, c.MMNCS, ncs)
      .integers("RDDR", r.RDDR, r.MMNRD, r.NUMRD, read_list)
      .integers("RDFN", r.RDFN, r.MMNRD, r.NUMRD, read_list)
      .integers("RDAG", r.RDAG, r.MMNRD, r.NUMRD, read_list, kReadArguments)
      .strings("RDIN", r.RDIN, r.MMNRD, r.NUMRD, 1, read_list)
      .strings("RDHD", r.RDHD, r.MMNRD, r.NUMRD, 4, read_list);
  in.check(!in.ok() || !read_list || derive_read_coefficients(t, csrig_length, r, ERRMES));
  in.integers("TRF1", t.TRFLN1, t.MMNTR, t.NUMTR)
      .integers("TRF2", t.TRFLN2, t.MMNTR, t.NUMTR)
      .strings("TRHD", t.TRHD, t.MMNTR, t.NUMTR, 4)
      .integers("WRFN", t.WRFLN, t.MMNWR, t.NUMWR, t.NUMWR > 0)
      .strings("WRHD", t.WRHD, t.MMNWR, t.NUMWR, 4, t.NUMWR > 0);
  if (!in.ok()) return;
  store_text(stamp, stamps[0]);
  header_echo_back(saved, kName, ERRMES);
}
