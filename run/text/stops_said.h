// What a run says of a stop signal that has come (run/state/stop_flags.h):
// at a safe point (a message line, a console answer, a statement of a
// pass) the stop becomes the run's error, its line printed and traced.
#pragma once

#include <string>

/// As stopped_by_signal, for the failure STATUS of a read, write or open: true when the stop
/// of a signal interrupted it.
bool stopped_while_waiting(int status, const char* name, std::string& errmes);

/// When a stop signal has come: prints why the run stops, stores the error, traces NAME; true.
bool stopped_by_signal(const char* name, std::string& errmes);
/// For the end of a run, which no stop interrupts: a stop signal that has come meanwhile is taken
/// as stopped_by_signal takes one, unless ERRMES holds an error already; true when one was.
bool stopped_while_ending(const char* name, std::string& errmes);
/// True when OWN, an error a routine would let go, is the stop of a signal: stores it in ERRMES.
bool stop_passed_on(const std::string& own, std::string& errmes);
