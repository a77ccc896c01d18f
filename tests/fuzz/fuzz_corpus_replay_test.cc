// The kept inputs of the fuzz targets replayed through the targets' entry
// points: the inputs that once failed (tests/fuzz/corpus/<target>/) and the
// sound inputs the fuzzer starts from (tests/fuzz/seeds/<target>/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_entries.h"

namespace {

struct Target {
  const char* folder;
  std::string (*entry)(std::string_view);
};

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(FuzzCorpus, KeptInputsPassEveryCheck) {
  const Target targets[] = {
      {"header_array_readers", fuzz_header_array_readers},
      {"record_framing", fuzz_record_framing},
      {"command_reader", fuzz_command_reader},
      {"answers", fuzz_answers},
      {"extra_statements", fuzz_extra_statements},
      {"aux_files", fuzz_aux_files},
      {"text_data", fuzz_text_data},
      {"damaged_run", fuzz_damaged_run},
  };
  for (const Target& t : targets) {
    for (const char* kept : {"corpus", "seeds"}) {
      const std::filesystem::path folder = std::filesystem::path(RUD_FUZZ_INPUTS) / kept / t.folder;
      if (!std::filesystem::is_directory(folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(t.entry(bytes_of(entry.path())), "");
      }
    }
  }
}
