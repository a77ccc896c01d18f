// A fixed table of names, each slot marked in use only once its name is
// whole: the handler runs on the run's own thread, between any two steps
// of it, and must find every name either whole or not at all.
#include "run/work_file_names.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>

namespace {

// Longest name kept (a temporary name is short; a longer one is not kept).
constexpr std::size_t kNameRoom = 512;
// More work files than a run makes.
constexpr std::size_t kSlots = 64;

struct Slot {
  std::atomic<bool> used{false};
  char name[kNameRoom] = {};
};

// Process-wide, as a signal is: the handler reaches nothing else.
std::array<Slot, kSlots> slots;

}  // namespace

void note_work_file(std::string_view name) {
  if (name.empty() || name.size() >= kNameRoom) return;
  for (Slot& slot : slots) {
    if (slot.used.load()) {
      if (std::string_view(slot.name) == name) return;
      continue;
    }
    std::memcpy(slot.name, name.data(), name.size());
    slot.name[name.size()] = '\0';
    slot.used.store(true);
    return;
  }
}

void forget_work_file(std::string_view name) {
  for (Slot& slot : slots) {
    if (slot.used.load() && std::string_view(slot.name) == name) slot.used.store(false);
  }
}

void forget_all_work_files() {
  for (Slot& slot : slots) slot.used.store(false);
}

void delete_work_files_now() {
  for (Slot& slot : slots) {
    if (slot.used.load()) unlink(slot.name);
  }
}
