// Stopping a run from outside: SIGINT, SIGTERM and SIGHUP only raise a flag,
// and the run ends through its own error exit at the next safe point (a
// message line, a console answer, a statement of a pass), so that its new
// files are reported, its temporary files deleted and its LOG closed as
// after any error. A second signal ends the process at once. A routine that
// lets an error of its callee go (a warning, a retry) passes the stop on;
// and should one slip through, every later safe point fails again until the
// run has reached its error exit.
#pragma once

#include <string>

/// The error of a run ended by a stop signal.
inline constexpr const char* kStopSignalError = "E-Run stopped by a signal";

/// Catches SIGINT, SIGTERM and SIGHUP for the rest of the process (the program's main only).
void catch_stop_signals();
/// Makes a write past the process's file-size limit fail like a write to a full disk, instead
/// of ending the process (the program's main only).
void ignore_file_size_signal();
/// When a stop signal has come: prints why the run stops, stores the error, traces NAME; true.
bool stopped_by_signal(const char* name, std::string& errmes);
/// True when OWN, an error a routine would let go, is the stop of a signal: stores it in ERRMES.
bool stop_passed_on(const std::string& own, std::string& errmes);
/// The run has reached its error exit: a stop taken before needs no further safe point.
void stop_reaches_error_exit();
/// The name of the signal that stopped this run ("SIGTERM", ...); empty when none did.
std::string stop_signal_name();
