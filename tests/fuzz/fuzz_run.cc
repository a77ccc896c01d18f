/*
 * Prepares the run state that each fuzz entry works in and holds the helpers the entries share.
 * FuzzRun's members are built before its constructor body runs, so the settings made there land in
 * the new run state; the destructor body runs while that state is still in place. files_as_bytes
 * and lay_files carry a folder's files from one scratch folder to another.
 */
#include "fuzz/fuzz_run.h"

#include <fstream>
#include <iterator>

#include "files/framing_conversion.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "run/story/files_deleted_at_end.h"

FuzzRun::FuzzRun() {
  set_default_run_settings();
  std::string errmes = fresh_errmes();
  VXSEHA("on", errmes);
  char policy = 'd';
  char seen = 'n';
  VXDPHS('s', policy, seen, 0, errmes);
}

FuzzRun::~FuzzRun() { delete_files_made_for_the_end(); }

std::vector<SampleFile> files_as_bytes(const std::filesystem::path& dir) {
  std::vector<SampleFile> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    kept.push_back({entry.path().filename().string(),
                    {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
  }
  return kept;
}

void lay_files(const std::vector<SampleFile>& files, const ScratchDir& dir) {
  for (const SampleFile& file : files) {
    // A file already there wins, so an entry's own bytes must be written first.
    if (!dir.exists(file.name)) dir.write(file.name, file.bytes);
  }
}

std::string fresh_errmes() { return std::string(70, ' '); }

std::string error_text_fault(const std::string& who, const std::string& errmes) {
  if (is_blank(errmes) || errmes[0] == 'E' || errmes[0] == 'W') return "";
  return who + " left the error text '" + errmes + "'";
}
