// Status codes of the unit layer's file operations, the counterpart of a
// run-time's IOSTAT values: 0 is success, kIoEnd the end of a file, and a
// positive value a failure. Failures reported by the operating system keep
// its error number; the unit layer's own failures have codes of their own,
// far above any error number, each with a text of its own.
#pragma once

#include <string>

inline constexpr int kIoOk = 0;
/// The end of the file was met where a record or line would begin.
inline constexpr int kIoEnd = -1;

// The unit layer's own codes run from kIoFirstOwnCode to kIoLastOwnCode
// without a gap; io_status_text holds their texts in the same order.
inline constexpr int kIoFirstOwnCode = 5001;
/// An operation on a unit to which no file is connected.
inline constexpr int kIoNotConnected = kIoFirstOwnCode;
/// An opening on a unit that already has a file connected.
inline constexpr int kIoUnitInUse = kIoFirstOwnCode + 1;
/// A unit number that cannot hold a file (negative, or the terminal's 5 and 6).
inline constexpr int kIoBadUnit = kIoFirstOwnCode + 2;
/// An operation that the file's form does not allow (a line on an unformatted file...).
inline constexpr int kIoWrongForm = kIoFirstOwnCode + 3;
/// A write on a file opened for reading only.
inline constexpr int kIoReadOnly = kIoFirstOwnCode + 4;
/// A record frame that is damaged or cut short.
inline constexpr int kIoBadFrame = kIoFirstOwnCode + 5;
/// A record shorter than the bytes that the reader asked of it.
inline constexpr int kIoShortRecord = kIoFirstOwnCode + 6;
/// A direct-access record that does not exist.
inline constexpr int kIoNoRecord = kIoFirstOwnCode + 7;
/// A line longer than the record length of its file, or a record longer than its framing holds.
inline constexpr int kIoTooLong = kIoFirstOwnCode + 8;
/// An empty file name or another argument that the operation cannot take.
inline constexpr int kIoBadArgument = kIoFirstOwnCode + 9;
/// A failure for which the operating system gave no error number.
inline constexpr int kIoSystemFailure = kIoFirstOwnCode + 10;
/// A pipe or device where a plain file is needed: to position it, write it or delete it.
inline constexpr int kIoNotPlainFile = kIoFirstOwnCode + 11;
/// A file to write or delete that another run or program holds.
inline constexpr int kIoHeldByAnotherRun = kIoFirstOwnCode + 12;
/// A file to delete whose name has come to lead to another file than the one the run wrote.
inline constexpr int kIoNotTheRunsFile = kIoFirstOwnCode + 13;
/// The run's new file was removed by another program before it was in place: the file it made
/// under a name of its own to take an old version's place, or the one it made under the name.
inline constexpr int kIoOwnFileRemoved = kIoFirstOwnCode + 14;
/// Another program put a file of its own under the name of the run's new file before it was in
/// place (as for kIoOwnFileRemoved).
inline constexpr int kIoOwnFileReplaced = kIoFirstOwnCode + 15;
/// The run's new file took the old version's place, and another program removed it from there at
/// once.
inline constexpr int kIoPlacedFileRemoved = kIoFirstOwnCode + 16;
/// The run's new file took the old version's place, and another program put a file of its own
/// there at once.
inline constexpr int kIoPlacedFileReplaced = kIoFirstOwnCode + 17;
/// The old version that the run held to replace was removed by another program.
inline constexpr int kIoOldVersionRemoved = kIoFirstOwnCode + 18;
/// Another program put a file of its own in place of the old version that the run held.
inline constexpr int kIoOldVersionReplaced = kIoFirstOwnCode + 19;
/// A name found free a moment before holds a file that another program made there since.
inline constexpr int kIoNameTaken = kIoFirstOwnCode + 20;
inline constexpr int kIoLastOwnCode = kIoNameTaken;

/// True when STATUS says that another run or program holds a file of the run's, or took it from
/// the run: removed it, or put a file of its own in its place.
inline bool taken_by_another(int status) {
  return status == kIoHeldByAnotherRun || (status >= kIoOwnFileRemoved && status <= kIoNameTaken);
}

/// The text that explains a status code; empty for 0, kIoEnd and codes nobody knows.
std::string io_status_text(int status);
