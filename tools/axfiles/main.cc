// axfiles: stands in for the model translator of the rudmoka model. Writes
// the Auxiliary Statement and Auxiliary Table files, a generated base data
// file and the sample Command file into one folder, and names each file it
// wrote on standard output. A file of the sample already in the folder is
// replaced only when asked: it may be one the user made by hand.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/axfiles/sample_files.h"

namespace {

// The options, then the sizes the data generator takes.
std::string usage() {
  return "usage: axfiles [options]\n"
    "  --out DIR          folder to write into (default: the current folder)\n"
    "  --zones N          number of zones, set 1 (default 3)\n"
    "  --wares N          number of wares, set 2 (default 4; 0 makes it empty)\n"
    "  --primaries N      number of primary factors, set 4 (default 3)\n"
    "  --seed N           seed of the value generator (default 1)\n"
    "  --zero-pairs       0/0 at the first element of every tax rate's data pair\n"
    "  --nonzero-by-zero  a positive divided by 0 in one household tax rate\n"
    "  --only PART        write only aux (the Auxiliary files), data or cmf\n"
    "  --replace          replace files already in the folder (else they are refused)\n"
    "  --aux-variant NAME write the Auxiliary files with one change: axt-stamp,\n"
    "                     program-stamp, version-29, no-version, kind-n, kind-x,\n"
    "                     csnm-extra or low-memory\n" +
         axfiles::size_limits(axfiles::sample_model());
}

bool to_number(std::string_view text, auto& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int usage_error(const std::string& why) {
  std::cerr << "axfiles: " << why << "\n" << usage();
  return 2;
}

// The files of the PART (every part when blank) already in FOLDER; a
// symbolic link or a folder of that name counts as well.
std::vector<std::filesystem::path> already_there(const std::filesystem::path& folder,
                                                 const std::string& part) {
  std::vector<std::filesystem::path> there;
  for (const std::string& name : axfiles::sample_file_names(part)) {
    std::error_code error;
    const auto path = folder / name;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
      there.push_back(path);
    }
  }
  return there;
}

void say_written(const axfiles::WrittenFiles& files) {
  for (const auto& path : files) std::cout << "Wrote " << path.lexically_normal().string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  axfiles::DataOptions options;
  std::filesystem::path folder = ".";
  std::string only;
  bool replace = false;
  axfiles::AuxVariant aux = axfiles::sound_aux();
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--help") {
      std::cout << usage();
      return 0;
    }
    if (arg == "--zero-pairs" || arg == "--nonzero-by-zero") {
      if (options.variant != axfiles::ZeroVariant::none) {
        return usage_error("choose one zero-divide variant");
      }
      options.variant = arg == "--zero-pairs" ? axfiles::ZeroVariant::zero_pairs
                                              : axfiles::ZeroVariant::nonzero_by_zero;
      continue;
    }
    if (arg == "--replace") {
      replace = true;
      continue;
    }
    constexpr std::string_view kWithValue[] = {"--out",  "--zones", "--wares",      "--primaries",
                                               "--seed", "--only",  "--aux-variant"};
    if (std::find(std::begin(kWithValue), std::end(kWithValue), arg) == std::end(kWithValue)) {
      return usage_error("unknown option " + std::string(arg));
    }
    if (k + 1 >= argc) return usage_error("missing value after " + std::string(arg));
    const std::string_view value = argv[++k];
    bool good = true;
    if (arg == "--out") {
      folder = value;
    } else if (arg == "--zones") {
      good = to_number(value, options.zones);
    } else if (arg == "--wares") {
      good = to_number(value, options.wares);
    } else if (arg == "--primaries") {
      good = to_number(value, options.primaries);
    } else if (arg == "--seed") {
      good = to_number(value, options.seed);
    } else if (arg == "--aux-variant") {
      const auto variant = axfiles::aux_variant(value);
      good = variant.has_value();
      if (good) aux = *variant;
    } else {
      only = value;
      good = only == "aux" || only == "data" || only == "cmf";
    }
    if (!good) return usage_error("bad value '" + std::string(value) + "' for " + std::string(arg));
  }
  // The data are made, and their sizes checked, before anything is written:
  // sizes it cannot take are refused as any other bad option.
  axfiles::SampleData data;
  try {
    data = axfiles::make_sample_data(axfiles::sample_model(), options);
  } catch (const std::invalid_argument& e) {
    return usage_error(e.what());
  }
  if (!replace) {
    const auto there = already_there(folder, only);
    for (const auto& path : there) {
      std::cerr << "axfiles: " << path.lexically_normal().string() << " is already there\n";
    }
    if (!there.empty()) {
      std::cerr << "axfiles: nothing was written; --replace replaces files already there\n";
      return 1;
    }
  }
  try {
    std::filesystem::create_directories(folder);
    if (only.empty() || only == "aux") say_written(axfiles::write_aux_files(folder, aux));
    if (only.empty() || only == "data") say_written(axfiles::write_base_data(folder, data));
    if (only.empty() || only == "cmf") {
      say_written(axfiles::write_command_file(folder));
      say_written(axfiles::write_extras_command_file(folder));
    }
  } catch (const std::exception& e) {
    std::cerr << "axfiles: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
