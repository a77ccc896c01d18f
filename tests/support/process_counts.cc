#include "support/process_counts.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

long long proc_self_count(const std::string& name, const std::string& field) {
  std::ifstream in("/proc/self/" + name);
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, field.size(), field) == 0) return std::stoll(line.substr(field.size()));
  }
  return -1;
}

std::string read_to_end(int fd) {
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (errno != EINTR) {
      break;
    }
  }
  close(fd);
  return text;
}

// A forked child starts with its peak at what it holds, whatever its parent
// held before; the body's cost is how far the peak rises from there. The
// child ends without running the parent's exit handlers or destructors, and
// an alarm ends it when the body has not ended within SECONDS.
ChildRun run_in_child(const std::function<int()>& body, int seconds) {
  const Deadline deadline(seconds);
  int answer[2];
  if (pipe(answer) != 0) return {-1, -1};
  const pid_t child = fork();
  if (child == 0) {
    close(answer[0]);
    alarm(static_cast<unsigned>(seconds));
    const long long before = proc_self_count("status", "VmHWM:");
    const int result = body();
    const long long after = proc_self_count("status", "VmHWM:");
    const long long growth = before >= 0 && after >= 0 ? after - before : -1;
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%d %lld", result, growth);
    const bool sent = write(answer[1], text, static_cast<std::size_t>(n)) == n;
    _exit(sent ? 0 : 1);
  }
  close(answer[1]);
  ChildRun run{-1, -1};
  std::string text;
  read_until(answer[0], deadline, text);
  close(answer[0]);
  wait_child(child, deadline);
  if (std::sscanf(text.c_str(), "%d %lld", &run.result, &run.growth_kib) != 2) return {-1, -1};
  return run;
}
