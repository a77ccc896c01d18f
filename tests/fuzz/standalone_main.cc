// The main of a fuzz target built without the fuzzer, by the ordinary
// compiler: each file named, and each file of a folder named, goes once
// through the target's entry point (libfuzzer_main.cc), as the fuzzer runs
// a kept input; words that begin with '-' (the fuzzer's options) are passed
// over. The suite runs each target so on its seeds, which keeps every
// target building, linking and running between runs of the fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The input files that ARG names: itself, or the files of the folder, in name order.
std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& arg) {
  std::error_code error;
  if (!std::filesystem::is_directory(arg, error)) return {arg};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(arg, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  int ran = 0;
  for (int k = 1; k < argc; ++k) {
    if (argv[k][0] == '-') continue;
    for (const std::filesystem::path& file : inputs_of(argv[k])) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], file.c_str());
        return 1;
      }
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++ran;
    }
  }
  // A target run on nothing has tried nothing: a folder of inputs gone or misnamed.
  if (ran == 0) {
    std::fprintf(stderr, "%s: no input to run\n", argv[0]);
    return 1;
  }
  std::printf("%s: %d inputs ran\n", argv[0], ran);
  return 0;
}
