// What another program did to a file of the run's, as its name shows now:
// removed it (the name leads nowhere), put a file of its own in its place
// (the name leads to another file), or holds that file with a lock. The
// run blames a lock only where one is held, and asks without taking one.
// Used by the run's held files (file_holds.cc) and the openers.
#pragma once

#include <string>

/// What another program did to a file of the run's (one it made or found) under NAME, as the
/// name shows now: REMOVED when it leads nowhere, kIoHeldByAnotherRun when it leads to a file
/// that another run or program locks (asked, never taken), REPLACED otherwise.
int taken_status(const std::string& name, int removed, int replaced);
/// True when the file open on DESCRIPTOR last had another name than OWN (it may have none now), as
/// the system tells of an open file: the run's file, made under OWN, went into an old version's
/// place and another program took it from there, rather than from OWN before it went in. False
/// where the system cannot tell.
bool last_name_other_than(int descriptor, const std::string& own);
