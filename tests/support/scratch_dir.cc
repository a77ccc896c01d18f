#include "support/scratch_dir.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The system's own temporary folder, where a test goes that TMPDIR leaves too little room.
const fs::path kSystemTemporaryFolder = "/tmp";

// The folders' own part of the path: the process's number and a random one, each in as many
// digits as it can have, so that every folder's name has the same length.
fs::path folder_under(const fs::path& base, unsigned random) {
  char name[32];
  std::snprintf(name, sizeof name, "t%07ld-%010u", static_cast<long>(::getpid()), random);
  return base / "rudmoka-tests" / name;
}

}  // namespace

ScratchDir::ScratchDir() { make_under(fs::temp_directory_path()); }

ScratchDir::ScratchDir(std::size_t longest) {
  const fs::path base = fs::temp_directory_path();
  make_under(folder_under(base, 0).string().size() <= longest ? base : kSystemTemporaryFolder);
}

void ScratchDir::make_under(const fs::path& base) {
  std::random_device rd;
  fs::create_directories(base / "rudmoka-tests");
  for (;;) {
    const fs::path p = folder_under(base, rd());
    if (fs::create_directory(p)) {
      path_ = p;
      break;
    }
  }
  previous_ = fs::current_path();
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchDir::exists(const std::string& name) const { return fs::exists(path_ / name); }
