// A file-size limit for a stretch of a test: it stands for a disk that fills
// up, since writes past the limit fail (with the signal ignored) as they do
// on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

/// Runs BODY with the process's file-size limit at BYTES, then puts the old limit back.
template <typename Body>
bool with_file_size_limit(rlim_t bytes, Body body) {
  rlimit old_limit{};
  if (getrlimit(RLIMIT_FSIZE, &old_limit) != 0) return false;
  rlimit limit = old_limit;
  limit.rlim_cur = bytes;
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  const bool set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  if (set) body();
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  return set;
}
