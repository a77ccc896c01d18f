// Stopping a run from outside: SIGINT, SIGTERM and SIGHUP only raise a flag,
// and the run ends through its own error exit at the next safe point (a
// message line, a console answer, a statement of a pass), so that its new
// files are reported, its temporary files deleted and its LOG closed as
// after any error. A second signal ends the process at once.
#pragma once

#include <string>

/// Catches SIGINT, SIGTERM and SIGHUP for the rest of the process (the program's main only).
void catch_stop_signals();
/// When a stop signal has come: prints why the run stops, stores the error, traces NAME; true.
bool stopped_by_signal(const char* name, std::string& errmes);
/// The name of the signal that stopped this run ("SIGTERM", ...); empty when none did.
std::string stop_signal_name();
