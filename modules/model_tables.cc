/*
 * Creates and frees the columns of the model tables, one table to an allocator. An allocator
 * builds three callbacks that work on the table struct by reference: one frees the columns, one
 * creates them through ColumnMaker and returns its status, and one sets the capacity. The set and
 * subset tables take an action and go through run_allocator; the others take only a size and go
 * through run_sized_allocator. A new column must be added to both the freeing and the creating
 * callback of its table.
 */
#include "modules/model_tables.h"

#include "modules/module_state.h"
#include "modules/storage_allocation.h"

namespace {

std::string blanks(int length) { return std::string(static_cast<std::size_t>(length), ' '); }

// Creates columns in order and stops at the first refusal.
class ColumnMaker {
 public:
  explicit ColumnMaker(long long size) : size_(size) {}
  ColumnMaker& ints(std::vector<int>& column, long long extra = 0) {
    // The sum is formed in long long, so the extra entry cannot make the largest int size wrap. A
    // non-zero status is kept, so status() reports the first refusal and the later columns stay as
    // they were.
    if (status_ == 0) status_ = create_array(column, size_ + extra, 0);
    return *this;
  }
  ColumnMaker& texts(std::vector<std::string>& column, int length, long long rows = -1) {
    // Negative rows mean the maker's own size, while 0 rows is a real request for an empty column.
    if (status_ == 0) status_ = create_array(column, rows < 0 ? size_ : rows, blanks(length));
    return *this;
  }
  int status() const { return status_; }

 private:
  long long size_;
  int status_ = 0;
};

}  // namespace

ModelTables& model_tables() { return module_state().tables; }

void ALLST(const std::string& action, int size, std::string& ERRMES) { ALLST(model_tables(), action, size, ERRMES); }

void ALLST(ModelTables& t, const std::string& action, int size, std::string& ERRMES) {
  auto release = [&] {
    for (auto* c :
         {&t.SSZ, &t.SZUB, &t.STIST, &t.ELAD, &t.STISCN, &t.STIECN, &t.STISIN, &t.STIEIN}) {
      free_array(*c);
    }
    // Text and integer columns need separate loops, because one list of pointers can hold only one
    // vector type.
    for (auto* c : {&t.STTP, &t.STELST, &t.STNM, &t.STLB, &t.STISTM, &t.STELHD}) free_array(*c);
    free_array(t.STELFN);
  };
  auto create = [&] {
    ColumnMaker m(size);
    m.ints(t.SSZ).ints(t.SZUB).ints(t.STIST).ints(t.ELAD).ints(t.STISCN).ints(t.STIECN);
    m.ints(t.STISIN).ints(t.STIEIN);
    m.texts(t.STTP, 1).texts(t.STELST, 1).texts(t.STNM, 12).texts(t.STLB, 80).texts(t.STISTM, 6);
    m.texts(t.STELHD, 4).ints(t.STELFN);
    return m.status();
  };
  // Only the capacity MMNST is set here; the used count NUMST stays as it was.
  auto capacity = [&](bool exists) { t.MMNST = exists ? size : 0; };
  run_allocator("ALLST ", action, false, t.set_table_allocated, 0, size, release, create, capacity,
                ERRMES);
}

void ALLSS(const std::string& action, int size, std::string& ERRMES) { ALLSS(model_tables(), action, size, ERRMES); }

void ALLSS(ModelTables& t, const std::string& action, int size, std::string& ERRMES) {
  auto release = [&] {
    for (auto* c : {&t.SSIOS, &t.SSLTSN, &t.SSBGSN, &t.SSMPST, &t.SSENFN}) free_array(*c);
    free_array(t.SSENHD);
  };
  auto create = [&] {
    ColumnMaker m(size);
    m.ints(t.SSIOS)
        .ints(t.SSLTSN)
        .ints(t.SSBGSN)
        .ints(t.SSMPST, 1)
        .ints(t.SSENFN)
        .texts(t.SSENHD, 4);
    // Leaving here matters: SSIOS may exist while SSMPST was refused, and the loop below takes its
    // bound from SSIOS but writes to both.
    if (m.status() != 0) return m.status();
    // The subset routines take a start that is not positive for a subset
    // without a map; the extra last start stays 0.
    for (std::size_t i = 0; i < t.SSIOS.size(); ++i) {
      t.SSIOS[i] = kSubsetUnset;
      t.SSMPST[i] = kSubsetUnset;
    }
    return 0;
  };
  auto capacity = [&](bool exists) { t.MMNSS = exists ? size : 0; };
  run_allocator("ALLSS ", action, false, t.subset_table_allocated, 0, size, release, create,
                capacity, ERRMES);
}

void ALLFL(int size, std::string& ERRMES) { ALLFL(model_tables(), size, ERRMES); }

void ALLFL(ModelTables& t, int size, std::string& ERRMES) {
  auto release = [&] {
    for (auto* c : {&t.AFN, &t.AFS, &t.FLTYP, &t.FLFM, &t.FLUDST, &t.FLSTAT, &t.FLSPSP, &t.FLLNAM,
                    &t.FLANAM, &t.FLTOO, &t.FLUDH1}) {
      free_array(*c);
    }
    free_array(t.FLRLS);
    free_array(t.FLSM);
  };
  auto create = [&] {
    // With nine slots to a file, a size of 3 gives 27 rows in AFN and AFS and 3 in the other
    // columns. The clamp keeps a negative size from reaching texts as negative rows, which would
    // select the default count, and the widening keeps the product from overflowing an int.
    long long slots = static_cast<long long>(size > 0 ? size : 0) * kFileVersionSlots;
    ColumnMaker m(size);
    m.texts(t.AFN, 128, slots).texts(t.AFS, 1, slots).texts(t.FLTYP, 3).texts(t.FLFM, 1);
    m.texts(t.FLUDST, 1).texts(t.FLSTAT, 1).texts(t.FLSPSP, 1).texts(t.FLLNAM, 20);
    m.texts(t.FLANAM, 40).texts(t.FLTOO, 3).ints(t.FLRLS).ints(t.FLSM).texts(t.FLUDH1, 4);
    return m.status();
  };
  auto capacity = [&](bool exists) { t.MMNFL = exists ? size : 0; };
  run_sized_allocator("ALLFL ", t.file_table_allocated, release, create, capacity, ERRMES);
}

void ALLWR(int size, std::string& ERRMES) { ALLWR(model_tables(), size, ERRMES); }

void ALLWR(ModelTables& t, int size, std::string& ERRMES) {
  auto release = [&] {
    free_array(t.WRFLN);
    free_array(t.WRHD);
  };
  // The temporary maker lives to the end of the full expression, so the chained calls and status()
  // all work on the same object.
  auto create = [&] { return ColumnMaker(size).ints(t.WRFLN).texts(t.WRHD, 4).status(); };
  auto capacity = [&](bool exists) { t.MMNWR = exists ? size : 0; };
  run_sized_allocator("ALLWR ", t.write_list_allocated, release, create, capacity, ERRMES);
}

void ALLTR(int size, std::string& ERRMES) { ALLTR(model_tables(), size, ERRMES); }

void ALLTR(ModelTables& t, int size, std::string& ERRMES) {
  auto release = [&] {
    free_array(t.TRFLN1);
    free_array(t.TRFLN2);
    free_array(t.TRHD);
  };
  auto create = [&] {
    return ColumnMaker(size).ints(t.TRFLN1).ints(t.TRFLN2).texts(t.TRHD, 4).status();
  };
  auto capacity = [&](bool exists) { t.MMNTR = exists ? size : 0; };
  run_sized_allocator("ALLTR ", t.transfer_list_allocated, release, create, capacity, ERRMES);
}

void ALLIG(int size, std::string& ERRMES) { ALLIG(model_tables(), size, ERRMES); }

void ALLIG(ModelTables& t, int size, std::string& ERRMES) {
  auto release = [&] {
    free_array(t.NCSRIG);
    free_array(t.IGTP);
    free_array(t.DOIG);
  };
  auto create = [&] {
    return ColumnMaker(size).ints(t.NCSRIG).texts(t.IGTP, 2).texts(t.DOIG, 1).status();
  };
  auto capacity = [&](bool exists) { t.MMNIG = exists ? size : 0; };
  run_sized_allocator("ALLIG ", t.group_table_allocated, release, create, capacity, ERRMES);
}

void ALLRIG(int size, std::string& ERRMES) { ALLRIG(model_tables(), size, ERRMES); }

void ALLRIG(ModelTables& t, int size, std::string& ERRMES) {
  auto release = [&] { free_array(t.CSRIG); };
  auto create = [&] { return ColumnMaker(size).ints(t.CSRIG).status(); };
  // CSRIG has its own capacity and allocated flag, apart from those of the group table, so its
  // length need not follow MMNIG.
  auto capacity = [&](bool exists) { t.DCSRIG = exists ? size : 0; };
  run_sized_allocator("ALLRIG", t.group_members_allocated, release, create, capacity, ERRMES);
}
