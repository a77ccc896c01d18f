// What the system counts for this process, for tests of what a routine
// costs rather than what it gives: its reads (/proc/self/io) and its peak
// memory (/proc/self/status). Where the system does not say, -1, and the
// test leaves the cost unchecked.
#pragma once

#include <functional>
#include <string>

#include "support/deadline.h"

/// The number after FIELD ("syscr:", "VmHWM:") in the /proc/self file NAME; -1 when absent.
long long proc_self_count(const std::string& name, const std::string& field);

struct ChildRun {
  int result;            // what the body returned; -1 when the child gave no answer
  long long growth_kib;  // how far the child's peak memory rose; -1 when not known
};

/// All that FD gives until its end (a pipe, once every writer has closed it), then closes FD.
std::string read_to_end(int fd);

/// Runs BODY in a child process of its own and tells how far it raised the child's peak memory;
/// a body that has not ended within SECONDS gives no answer.
ChildRun run_in_child(const std::function<int()>& body, int seconds = kWaitSeconds);
