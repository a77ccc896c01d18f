// The identification lines and the memory probe (the end of a run is run/story/run_end.cc).
#include "run/start_stop.h"

#include <cstddef>
#include <new>

#if defined(__linux__) && __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define RUD_MAPPED_PROBE 1
#endif

#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/release_info.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"

namespace {

// Whether a block of BYTES can be had now; it is given back at once, never
// used. Blocks this large the C library takes straight from the system, and
// so does the probe where it can: a checking heap (the address sanitizer's)
// marks every byte of a block as it is taken and again as it is given back,
// which made the probe's thousand blocks of up to 200 MB take minutes.
bool can_take(std::size_t bytes) {
#ifdef RUD_MAPPED_PROBE
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  munmap(block, bytes);
#else
  float* block = new (std::nothrow) float[bytes / sizeof(float)];
  if (block == nullptr) return false;
  delete[] block;
#endif
  return true;
}

}  // namespace

void ECHPRV(const std::string& progid, std::string& errmes) {
  const std::string identification = pad_text(progid, 70);
  std::string release(kReleaseTextLength, ' ');
  RELINF(release, errmes);
  if (!is_error(errmes)) VXTO1("\\n%t", identification, 0, errmes);
  if (!is_error(errmes)) {
    VXTO1("  This program accesses some of the routines in the %s", "VANTREX software release", 0,
          errmes);
  }
  if (!is_error(errmes)) VXTO1("%t\\n", release, 0, errmes);
  if (is_error(errmes)) PERET("ECHPRV");
}

void VXHMEM(const std::string& when, float& mb, std::string& errmes) {
  constexpr std::size_t kBlock = 51200;
  int k = 1;
  // Releasing storage cannot fail here, so "E-Error deallocating" never arises.
  while (k <= 1000 && can_take(static_cast<std::size_t>(k) * kBlock * sizeof(float))) ++k;
  mb = static_cast<float>((k - 1) * 204800.0 / 1024000.0);
  std::string own = private_errmes();
  std::string text(8, ' ');
  RTOCH(mb, 2, text, own);
  VXTO2("\\n (Are approx %tMb of allocatable memory available", "\\n %t.)", text.substr(0, 7),
        when, 0, 0, own);
  // The report cannot fail the run, but a stop signal taken at its line ends it.
  if (stop_passed_on(own, errmes)) PERET("VXHMEM");
}
