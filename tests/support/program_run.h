// Whole runs of the built program in a scratch folder, for the end-to-end
// tests: its console output, the files it leaves and its exit code, and the
// sample run of the Auxiliary-file writer to run it on.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/deadline.h"
#include "support/scratch_dir.h"

struct Outcome {
  int code;
  std::string out;
};

// True in a build with AddressSanitizer (CMake option RUD_SANITIZE): its
// shadow memory takes terabytes of address space, so the program cannot start
// under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

/// Skips the calling test in a build with AddressSanitizer: for tests that run the program
/// under an address-space limit.
#define SKIP_UNDER_ASAN()                                                                   \
  if (kAddressSanitizer)                                                                  \
  GTEST_SKIP() << "runs the program under an address-space limit, which AddressSanitizer's " \
                  "shadow memory cannot start within"

/// Runs the program in DIR with ARGS, feeding INPUT as its console input;
/// ADDRESS_SPACE_KIB > 0 limits its address space (a machine without the room), and
/// FILE_SIZE_BYTES > 0 the size of any file it writes (ulimit -f of a batch system).
/// A run that has not ended within SECONDS is killed: code -1.
Outcome run_program(const ScratchDir& dir, const std::string& args, const std::string& input,
                    long long address_space_kib = 0, long long file_size_bytes = 0,
                    int seconds = kWaitSeconds);
/// As run_program, with IN_CHILD run in the child just before the program starts (after its
/// console input and output are connected and its limits set): a test's own conditions, such
/// as a stream closed or a umask.
Outcome run_program_with(const ScratchDir& dir, const std::string& args, const std::string& input,
                         const std::function<void()>& in_child, long long address_space_kib = 0,
                         long long file_size_bytes = 0, int seconds = kWaitSeconds);
/// In a run's child, before the program starts (run_program_with): loads LIBRARIES (preloads,
/// ':' between them) into the program, after the address sanitizer's own in a build with it.
void preload_into_program(const std::string& libraries);
/// The program started in DIR with ARGS, its standard streams set up by SETUP in the child (the
/// test's own pipes, a stream closed), then waited for; what wait4 tells of it.
struct Started {
  pid_t pid = -1;
  Started(const ScratchDir& dir, const std::vector<std::string>& args,
          const std::function<void()>& setup);
  /// Waits up to SECONDS for the end; the exit code (-signal when a signal ended it, -1000 when
  /// it did not end: then it is killed) and its peak memory in KiB.
  int wait(int seconds, long& peak_kib);
};
/// The settings, for a run's child, that have the program note its own peak memory as it ends
/// (in peak.note in its folder). What wait4 tells of an ended child counts what the test
/// process held when it forked, which a test process under the address sanitizer keeps
/// growing as its tests go by; the program's own peak is what its run added.
struct OwnPeakNoted {
  std::string asan_options;
  OwnPeakNoted();
  /// In the child, before the program starts.
  void set() const;
};
/// The peak memory of the program's run in DIR, its own, as OwnPeakNoted had it noted (KiB);
/// -1 when it was not noted.
long own_peak_kib(const ScratchDir& dir);
/// The peak memory that a run holding little data (no line of its input, no array of any
/// size) may reach: that of a run that ends at once, 32 MiB more.
long little_memory_kib();
/// True once the process PID waits in the kernel for a read, an open or room to write, within
/// SECONDS.
bool waits(pid_t pid, int seconds);
/// True once the process PID has read BYTES bytes in all (of files, pipes and devices), within
/// SECONDS.
bool has_read(pid_t pid, long long bytes, int seconds);
/// True once the process PID has its own handler for SIGNAL (so a signal sent then is the
/// program's to act on, however slowly it starts), within SECONDS.
bool catches(pid_t pid, int signal, int seconds);
/// The lines of TEXT.
std::vector<std::string> lines_of(const std::string& text);
/// True when TEXT is well-formed UTF-8: no byte of a letter split from the others, no overlong
/// form, surrogate or code past U+10FFFF.
bool valid_utf8(const std::string& text);
/// LINE without its trailing blanks.
std::string trimmed(std::string line);
/// The files that a run left in DIR besides the console files, sorted.
std::vector<std::string> files_left(const ScratchDir& dir);
/// True when TEXT holds PART.
bool has(const std::string& text, const std::string& part);
/// How often TEXT holds PART.
std::size_t count_of(const std::string& text, const std::string& part);
/// The record groups of the Header Array file NAME in DIR, in file order: a 4-byte record
/// (the header) starts a group, the records up to the next one belong to it.
std::vector<std::pair<std::string, std::vector<std::string>>> arrays_of(const ScratchDir& dir,
                                                                        const std::string& name);
/// RECORDS framed as the common Fortran run-times frame them (Kavenor): each between two copies
/// of its length, 4 bytes little-endian.
std::string kavenor(const std::vector<std::string>& records);
/// The Header Array file NAME in DIR framed as the common Fortran run-times frame it (Kavenor),
/// which a run converts into a copy of its own framing to read.
std::string kavenor_framed(const ScratchDir& dir, const std::string& name);
/// What the new file NAME in DIR holds apart from the time it was made: the record groups of a
/// Header Array file (.har) without its date (XXCD), the lines of a text file without the
/// creation line.
std::string content_without_stamps(const ScratchDir& dir, const std::string& name);
/// What the sample run's outputs in DIR (summary.har, zonetext.txt, sample.dis) hold apart from
/// the times they were made, one after the other.
std::string sample_outputs_without_stamps(const ScratchDir& dir);
/// The sample run (sample.cmf) in DIR on base data made of RECORDS (in the Ostry framing): its
/// outcome and what its outputs hold apart from the times they were made.
std::pair<Outcome, std::string> sample_run_on(const ScratchDir& dir,
                                              const std::vector<std::string>& records);
/// Writes the model's Auxiliary files (rudmoka.axs, rudmoka.axt) into DIR.
void write_aux(const ScratchDir& dir);
/// Writes the model's Auxiliary files and the base data into DIR (for runs without a Command file).
void write_model_and_data(const ScratchDir& dir);
/// The answers of a run without a Command file once its options are chosen: the Display file,
/// the base data, the summary file, and the terminal for the text file.
inline constexpr char kFileAnswers[] = "out.dis\nbasedata.har\nout.har\n\n";
/// Writes the sample run (Auxiliary files, base data, sample.cmf) into DIR.
void write_sample(const ScratchDir& dir);
/// The names that lines of OUT give as "(LABEL 'NAME'", in order.
std::vector<std::string> names_after(const std::string& out, const std::string& label);
/// The LOG files that the closing lines in OUT name ("Output has also been written to log
/// file '...'"), in order.
std::vector<std::string> logs_named(const std::string& out);
/// The reports against Command-file statements in OUT, in order, each as "N.C message" (the
/// statement and character numbers, then its message lines joined by '\n', indent dropped).
std::vector<std::string> statement_reports(const std::string& out);
/// Expects each of PARTS in TEXT, one after the other.
void expect_in_order(const std::string& text, const std::vector<std::string>& parts);
/// True when the terminal lines of TEXT show MESSAGE whole on one line (of any length, as a
/// line that names a file stands), or as the message formatter lays it out, wherever its lines
/// break: read on from one line to the next (past the blank each line begins with), no line
/// longer than the terminal's 80 bytes, where a break stands for the blanks of MESSAGE there
/// (dropped at the end of a line, or kept at the start of the next). For a message whose line
/// breaks hang on the length of a name (a path in TMPDIR).
bool shows_laid_out(const std::string& text, const std::string& message);
/// The first bytes of LINE, at most BYTES of them, ending between whole UTF-8 letters: the cut
/// of a line that the LOG copies from before it opened.
std::string first_bytes_of_letters(const std::string& line, std::size_t bytes);

/// The closing line of a run without an error, and of one with an error.
inline constexpr char kGood[] = " (The program has completed without error.)";
inline constexpr char kFailed[] = " (The program terminated with an error.)";
/// Whether the last of these two lines in TEXT says the run went well; nullopt when it has neither.
std::optional<bool> last_result_good(const std::string& text);
