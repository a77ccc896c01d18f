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

inline constexpr int kIoFirstOwnCode = 5001;
/// An operation on a unit to which no file is connected.
inline constexpr int kIoNotConnected = 5001;
/// An opening on a unit that already has a file connected.
inline constexpr int kIoUnitInUse = 5002;
/// A unit number that cannot hold a file (negative, or the terminal's 5 and 6).
inline constexpr int kIoBadUnit = 5003;
/// An operation that the file's form does not allow (a line on an unformatted file...).
inline constexpr int kIoWrongForm = 5004;
/// A write on a file opened for reading only.
inline constexpr int kIoReadOnly = 5005;
/// A record frame that is damaged or cut short.
inline constexpr int kIoBadFrame = 5006;
/// A record shorter than the bytes that the reader asked of it.
inline constexpr int kIoShortRecord = 5007;
/// A direct-access record that does not exist.
inline constexpr int kIoNoRecord = 5008;
/// A line longer than the record length of its file, or a record longer than its framing holds.
inline constexpr int kIoTooLong = 5009;
/// An empty file name or another argument that the operation cannot take.
inline constexpr int kIoBadArgument = 5010;
/// A failure for which the operating system gave no error number.
inline constexpr int kIoSystemFailure = 5011;
inline constexpr int kIoLastOwnCode = 5011;

/// The text that explains a status code; empty for 0, kIoEnd and codes nobody knows.
std::string io_status_text(int status);
