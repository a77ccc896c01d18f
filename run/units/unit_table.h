// The table of open units, shared by the parts of the unit layer
// (unit_io.cc, unit_lines.cc, unit_records.cc) and by nothing else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "run/units/byte_file.h"
#include "run/units/file_holds.h"
#include "run/units/unit_io.h"

// One record of an unformatted file as read before: where the next one
// begins, its length, and its first bytes.
struct RecordStep {
  std::int64_t next = 0;
  std::int64_t length = 0;
  std::uint8_t lead_size = 0;
  char lead[8] = {};
};

/// What tells one state of a file from another: its size and time of last
/// writing, and where the system gives them, what no user can put back: the
/// time its inode last changed, its inode number and its device.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  std::int64_t inode_changed_ns = 0;
  std::uintmax_t inode = 0;
  std::uintmax_t device = 0;
  bool operator==(const FileStamp&) const = default;
};

struct OpenUnit {
  std::unique_ptr<ByteFile> file;
  std::string name;
  UnitOpenSpec spec;  // framing always set
  // Where the first record begins: 1 after the Ostry file mark, else 0.
  std::int64_t data_start = 0;
  // An end of file has been read or written: a backspace undoes only that.
  bool after_end = false;
  // Just after the last line this unit wrote: a line written there needs no
  // look back at the byte before it.
  std::int64_t line_written_to = -1;
  // The records read so far, by where they begin, while the file is unchanged
  // since (its change count steps_of): a search or a walk to the end that
  // passes them again needs no read of the file.
  std::unordered_map<std::int64_t, RecordStep> steps;
  std::uint64_t steps_of = 0;
  // The steps came from the note of the file as the run left it (the note
  // lends them, and has them back when the unit leaves the file unchanged).
  bool steps_lent = false;
  // The stamp the file had when the unit took it up as the run left it
  // (unit_to_end_as_left), and its size then.
  std::optional<FileStamp> taken_as_left;
  std::int64_t size_as_left = 0;
  // The run's hold on the file, while the unit writes it.
  std::optional<FileIdentity> hold;
};

/// The stamp of the file at PATH; false when it cannot be had.
bool stamp_of_file(const std::string& path, FileStamp& stamp);

/// A file this run wrote and closed, as it left it, with the records its
/// unit knew then (where they begin).
struct FileAsLeft {
  FileStamp stamp;
  std::unordered_map<std::int64_t, RecordStep> steps;
};

/// The run's open units by number (a field of the run state).
struct OpenUnitTable {
  std::map<int, OpenUnit> units;
  /// Sequential files this run wrote and closed, by the name they were opened under.
  std::map<std::string, FileAsLeft> left_by_run;
  /// Test seam: files that hold no more than so many bytes, by name (limit_file_for_test).
  std::map<std::string, std::int64_t> room_for_test;
  /// The files this run holds against other runs.
  HeldFiles held;
  /// The run has said that a file system gives its files no locks.
  bool unlocked_told = false;
  /// The run has said that another program moved, removed or replaced its LOG.
  bool log_lost_told = false;
};

/// The unit's entry, or nullptr when no file is open on it.
OpenUnit* find_open_unit(int unit);

/// Checks that a file of the given form is open on the unit; returns a status code.
int open_unit_of_form(int unit, UnitForm form, OpenUnit*& out);

/// Before a sequential write: cuts off whatever lies after the current position.
int prepare_sequential_write(OpenUnit& u);

/// Formatted sequential backspace (unit_lines.cc).
int backspace_line(OpenUnit& u);
/// Unformatted sequential backspace (unit_records.cc).
int backspace_record(OpenUnit& u);
