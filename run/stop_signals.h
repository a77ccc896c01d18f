// Stopping a run from outside: SIGINT, SIGTERM, SIGHUP, SIGQUIT, the
// signals of batch schedulers (SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM,
// SIGVTALRM) and every other signal that would end the program by default
// but reports no fault of its own (SIGPROF, SIGIO, SIGPWR, SIGSTKFLT,
// SIGRTMIN+1 to SIGRTMAX) only raise a flag, and the run ends through its
// own error exit at the next safe point (a message line, a console answer,
// a statement of a pass), so that its new files are reported, its temporary
// files deleted and its LOG closed as after any error. Signals that come
// within a second of the first are the same stop; one that comes later ends
// the process at once, with that signal's status, after deleting the run's
// work files (run/story/signal_view.h). A routine that lets an error of its
// callee go (a warning, a retry) passes the stop on; and should one slip
// through, every later safe point fails again until the run has reached its
// error exit. A stop signal that is ignored when the program starts (`nohup`,
// a background job of a shell script) stays ignored.
#pragma once

/// Catches the stop signals for the rest of the process (the program's main only), but for those
/// ignored so far, which stay ignored: a wait for input or output that one interrupts ends with
/// EINTR (see stop_is_waiting).
/// The wake signal of WaitLimit is caught from here on too, and does nothing else; it is
/// unblocked on the calling thread, whatever mask the process inherited.
void catch_stop_signals();
/// Makes a write past the process's file-size limit, or into a pipe whose reader has gone,
/// fail like a write to a full disk, instead of ending the process (the program's main only).
void ignore_write_signals();
/// Opens /dev/null on any of the standard descriptors 0, 1 and 2 that is closed, so that no
/// file of the run takes their numbers (the program's main only, before any file is opened).
void open_closed_standard_streams();
