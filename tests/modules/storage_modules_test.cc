#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "modules/coefficient_pools.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"
#include "modules/storage_allocation.h"
#include "modules/subset_map.h"
#include "modules/work_arrays.h"
#include "modules/zeroed_array.h"
#include "run/text/text_primitives.h"
#include "support/aux_model_load.h"
#include "support/process_counts.h"
#include "support/program_run.h"
#include "support/test_terminal.h"

namespace {

const std::string kBlankError = errmes70();

// Every module as at process start, so the cases also hold in one process.
struct FreshStorage {
  FreshStorage() { fresh_model_storage(); }
};

bool shows(const TestTerminal& t, const std::string& text) {
  return t.text().find(text) != std::string::npos;
}

}  // namespace

TEST(CoefficientPools, EnsureKeepsALargeEnoughPool) {
  RunEnvForTest env;
  FreshStorage fresh;
  CoefficientPools& p = coefficient_pools();
  std::string errmes = errmes70();
  ALLRCM("?", 5, errmes);  // never allocated: created
  ASSERT_EQ(p.RCMEM.size(), 5u);
  EXPECT_EQ(p.DRCMEM, 5);
  p.RCMEM[4] = 2.5f;
  ALLRCM("?", 3, errmes);  // smaller: kept with its contents
  ALLRCM("?", 5, errmes);
  EXPECT_EQ(p.RCMEM.size(), 5u);
  EXPECT_EQ(p.DRCMEM, 5);
  EXPECT_EQ(p.RCMEM[4], 2.5f);
  ALLRCM("?", 8, errmes);  // larger: created anew, old contents gone
  ASSERT_EQ(p.RCMEM.size(), 8u);
  EXPECT_EQ(p.DRCMEM, 8);
  EXPECT_EQ(p.RCMEM[4], 0.0f);
  ALLICM("?", 3, errmes);
  ALLUCM("?", 1, errmes);
  EXPECT_EQ(p.DICMEM, 3);
  EXPECT_EQ(update_pool().DUCMEM, 1);
  EXPECT_EQ(errmes, kBlankError);
}

TEST(StorageModules, ActionsCreateAndReplace) {
  RunEnvForTest env;
  FreshStorage fresh;
  std::string errmes = errmes70();
  VXALCM("p", 1, 1, errmes);
  StatementStore& s = statement_store();
  EXPECT_EQ(s.MMCM, 1);
  EXPECT_EQ(s.MMCMCH, 1);
  const int characters = 40;
  VXALCM("d", 3, characters, errmes);
  EXPECT_EQ(s.CMST.size(), 3u);
  EXPECT_EQ(s.CMEN.size(), 3u);
  EXPECT_EQ(s.CMCH, std::string(40, ' '));
  EXPECT_EQ(s.MMCM, 3);
  EXPECT_EQ(s.MMCMCH, 40);
  // The sizes are taken before the old storage goes, so the store's own
  // capacities may be handed in.
  VXALCM("d", s.MMCM, s.MMCMCH, errmes);
  EXPECT_EQ(s.MMCM, 3);
  EXPECT_EQ(s.MMCMCH, 40);
  EXPECT_EQ(s.CMCH, std::string(40, ' '));
  ALLEL("p", 0, errmes);  // a model without fixed elements
  EXPECT_TRUE(element_table().STEL.empty());
  EXPECT_EQ(element_table().MMEL, 0);
  ALLEL("d", 4, errmes);
  EXPECT_EQ(element_table().STEL, std::vector<std::string>(4, std::string(12, ' ')));
  ALLSSM("p", 1, errmes);
  ALLCOW("p", 1, errmes);
  EXPECT_EQ(subset_map().DSSMP, 1);
  EXPECT_EQ(coefficient_work_store().DRCOW, 1);
  EXPECT_EQ(errmes, kBlankError);
}

TEST(StorageModules, ModelTablesAreSizedAndFilled) {
  RunEnvForTest env;
  FreshStorage fresh;
  std::string errmes = errmes70();
  ALLIG(4, errmes);
  ALLRIG(6, errmes);
  ALLST("p", 3, errmes);
  ALLSS("p", 2, errmes);
  ALLWR(2, errmes);
  ALLTR(1, errmes);
  ALLFL(5, errmes);
  ASSERT_EQ(errmes, kBlankError);
  ModelTables& t = model_tables();
  EXPECT_EQ(t.MMNIG, 4);
  EXPECT_EQ(t.DCSRIG, 6);
  EXPECT_EQ(t.MMNST, 3);
  EXPECT_EQ(t.STNM, std::vector<std::string>(3, std::string(12, ' ')));
  EXPECT_EQ(t.STLB[2].size(), 80u);
  EXPECT_EQ(t.SSZ, std::vector<int>(3, 0));
  // Subset starts and offsets are unset until the subset routines set them;
  // the start after the last subset is not.
  EXPECT_EQ(t.SSIOS, std::vector<int>(2, kSubsetUnset));
  EXPECT_EQ(t.SSMPST, (std::vector<int>{kSubsetUnset, kSubsetUnset, 0}));
  EXPECT_EQ(t.AFN.size(), 45u);
  EXPECT_EQ(t.AFN[44], std::string(128, ' '));
  EXPECT_EQ(t.FLLNAM[4].size(), 20u);
  EXPECT_EQ(t.MMNFL, 5);
  EXPECT_EQ(t.MMNWR, 2);
  EXPECT_EQ(t.MMNTR, 1);
  ALLSS("d", 4, errmes);
  EXPECT_EQ(t.SSMPST.size(), 5u);
  EXPECT_EQ(t.SSMPST[3], kSubsetUnset);
}

TEST(StorageModules, UnexpectedActionChangesNothing) {
  for (const char* action : {"D", "P", " ", "?"}) {
    SCOPED_TRACE(action);
    RunEnvForTest env;
    FreshStorage fresh;
    model_tables() = ModelTables{};
    std::string errmes = errmes70();
    ALLST("p", 2, errmes);
    ALLST(action, 7, errmes);  // '?' belongs to the coefficient pools only
    EXPECT_EQ(trim_right(errmes), "E-Unexpected ACTION");
    EXPECT_EQ(model_tables().MMNST, 2);
    EXPECT_EQ(model_tables().SSZ.size(), 2u);
    EXPECT_TRUE(shows(env.terminal, "A fatal error has occurred while running this program."));
    EXPECT_TRUE(shows(env.terminal, "(ERROR RETURN FROM ROUTINE: ALLST )"));
  }
}

TEST(StorageModules, RefusedStorageLeavesNoCapacityBehind) {
  RunEnvForTest env;
  FreshStorage fresh;
  std::string errmes = errmes70();
  VXALCM("p", 1, 1, errmes);
  // The second array of the new store cannot be had.
  fail_allocation_after(1);
  VXALCM("d", 5, 100, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Insufficient memory");
  EXPECT_TRUE(shows(env.terminal, "%% Unable to allocate sufficient memory."));
  EXPECT_TRUE(shows(env.terminal, "(ERROR RETURN FROM ROUTINE: VXALCM)"));
  const StatementStore& s = statement_store();
  EXPECT_FALSE(s.allocated);
  EXPECT_EQ(s.MMCM, 0);
  EXPECT_EQ(s.MMCMCH, 0);
  EXPECT_TRUE(s.CMST.empty() && s.CMEN.empty() && s.CMCH.empty());
  // A work array keeps its last capacity but gains no storage.
  errmes = kBlankError;
  VXARW(3, errmes);
  VXDRW(errmes);
  fail_allocation_after(0);
  VXARW(9, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Insufficient memory");
  EXPECT_EQ(work_arrays().DRWORK, 3);
  EXPECT_FALSE(work_arrays().real_allocated);
}

TEST(StorageModules, MisusedStorageIsReported) {
  RunEnvForTest env;
  FreshStorage fresh;
  std::string errmes = errmes70();
  ALLSSM("d", 3, errmes);  // nothing to free yet
  EXPECT_EQ(trim_right(errmes), "E-Deallocation error");
  errmes = kBlankError;
  VXDIW(errmes);
  EXPECT_EQ(trim_right(errmes), "E-Deallocation error");
  errmes = kBlankError;
  ALLWR(2, errmes);
  ALLWR(2, errmes);  // created twice
  EXPECT_EQ(trim_right(errmes), "E-Insufficient memory");
}

TEST(WorkArrays, CreatedForOneOperationAndFreed) {
  RunEnvForTest env;
  FreshStorage fresh;
  std::string errmes = errmes70();
  WorkArrays& w = work_arrays();
  VXACW(2, 3, errmes);
  VXAIW(5, errmes);
  VXARW(1, errmes);
  ASSERT_EQ(errmes, kBlankError);
  EXPECT_EQ(w.CWORK, std::vector<std::string>(2, std::string(3, ' ')));
  EXPECT_EQ(w.IWORK.size(), 5u);
  VXDCW(errmes);
  VXDIW(errmes);
  VXDRW(errmes);
  EXPECT_EQ(errmes, kBlankError);
  EXPECT_TRUE(w.CWORK.empty() && w.IWORK.empty() && w.RWORK.empty());
  EXPECT_EQ(w.DCWORK, 2);
  EXPECT_EQ(w.DIWORK, 5);
  EXPECT_EQ(w.DRWORK, 1);
  VXAIW(7, errmes);  // again after the free
  EXPECT_EQ(w.DIWORK, 7);
  EXPECT_EQ(errmes, kBlankError);
}

TEST(ModelTables, AllocatorsFillTheTablesTheyAreGiven) {
  ModelTables mine;
  std::string errmes = errmes70();
  ALLST(mine, "p", 4, errmes);
  ALLFL(mine, 2, errmes);
  EXPECT_EQ(errmes, kBlankError);
  EXPECT_EQ(mine.SSZ.size(), 4u);
  EXPECT_EQ(mine.MMNFL, 2);
  EXPECT_TRUE(model_tables().SSZ.empty());
  EXPECT_EQ(model_tables().MMNFL, 0);
}

// Zeroed arrays of every size read as zeros, made alone or placed in an
// area; a large array written, freed and made again is zero again, and an
// array placed in an area gives its place back with the area, never to the
// C library.
TEST(ZeroedArrays, StayZeroAloneAndInAnAreaAndWhenMadeAgain) {
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1025},
                              std::size_t{(2 << 20) / 4 + 7}, std::size_t{(5 << 20) / 4 + 1029}}) {
    SCOPED_TRACE(n);
    ZeroedReals values(n);
    EXPECT_EQ(std::count(values.begin(), values.end(), 0.0f), static_cast<std::ptrdiff_t>(n));
    std::fill(values.begin(), values.end(), 3.0f);
    values = ZeroedReals();
    ZeroedReals again(n);
    EXPECT_EQ(std::count(again.begin(), again.end(), 0.0f), static_cast<std::ptrdiff_t>(n));

    ZeroedArea area;
    ASSERT_TRUE(area.take((n + 16) * sizeof(float)));
    EXPECT_EQ(area.size(), (n + 16) * sizeof(float));
    if (area.size() >= ZeroedArea::kLargePageBytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(area.data()) % ZeroedArea::kLargePageBytes, 0u);
    }
    float* place = static_cast<float*>(area.data()) + 16;
    ZeroedReals placed(n, ZeroedAllocator<float>(n != 0 ? place : nullptr));
    if (n != 0) {
      EXPECT_EQ(placed.data(), place);
    }
    EXPECT_EQ(std::count(placed.begin(), placed.end(), 0.0f), static_cast<std::ptrdiff_t>(n));
    std::fill(placed.begin(), placed.end(), 5.0f);
    // A copy has storage of its own; swapping and freeing move the place with its array.
    ZeroedReals copy = placed;
    if (n != 0) {
      EXPECT_NE(copy.data(), placed.data());
    }
    EXPECT_EQ(copy, placed);
    copy.swap(placed);
    if (n != 0) {
      EXPECT_EQ(copy.data(), place);
    }
    placed = ZeroedReals();
    copy = ZeroedReals();
    EXPECT_EQ(std::count(place, place + n, 5.0f), static_cast<std::ptrdiff_t>(n));
  }
}

// A process out of memory and of room for threads' stacks (an address-space
// limit): taking the pages of a large area falls back to the calling thread,
// which takes every run of pages itself, instead of ending the process.
TEST(ZeroedArrays, TakingPagesWithoutRoomForThreadsFallsBackToTheCaller) {
  SKIP_UNDER_ASAN();
  // A sanitizer's shadow memory takes terabytes of address space: no limit near it fills up.
  if (proc_self_count("status", "VmSize:") > (std::int64_t{64} << 20)) {
    GTEST_SKIP() << "the address space is a sanitizer's";
  }
  const ChildRun child = run_in_child([] {
    ZeroedArea area;
    const std::size_t n = (8u << 20) / sizeof(float);
    if (!area.take(n * sizeof(float))) return 1;
    const std::span<float> values(static_cast<float*>(area.data()), n);
    // The limit leaves a little room, and the heap is then filled up to it.
    rlimit before{};
    getrlimit(RLIMIT_AS, &before);
    const long long size_kib = proc_self_count("status", "VmSize:");
    if (size_kib < 0) return 2;
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(size_kib + 1024) * 1024;
    if (setrlimit(RLIMIT_AS, &tight) != 0) return 3;
    void* filled = nullptr;
    for (const std::size_t bytes : {std::size_t{256}, sizeof(void*)}) {
      while (void* block = std::malloc(bytes)) {
        *static_cast<void**>(block) = filled;
        filled = block;
      }
    }
    take_pages(values);
    while (filled != nullptr) {
      void* next = *static_cast<void**>(filled);
      std::free(filled);
      filled = next;
    }
    setrlimit(RLIMIT_AS, &before);
    return std::count(values.begin(), values.end(), 0.0f) == static_cast<std::ptrdiff_t>(n) ? 0 : 4;
  });
  EXPECT_EQ(child.result, 0);
}
