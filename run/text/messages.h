// The message formatter: every line shown to the user or written to a text
// file goes through VXTOG (escapes, placeholders, wrapping at the target's
// width) and VXTOW; VXTOWE is the never-failing writer of the error paths.
// The lines are written by the line writers (run/line_writers.h), which
// the run state's hooks reach.
//
// Rule for every caller: a routine prints its explanation BEFORE it stores
// its error text. VXTOG entered with an ERRMES beginning 'E' ends the run;
// whatever prints after an error is stored goes through VXTOWE.
#pragma once

#include <span>
#include <string>

/// Formats one message (F1, F2, F3 with texts C1-C3, integers I1-I2, reals R1-R2) to target OUTCH.
void VXTOG(char outch, int iunit, const std::string& f1, const std::string& f2,
           const std::string& f3, const std::string& c1, const std::string& c2,
           const std::string& c3, int i1, int i2, float r1, float r2, std::string& errmes);
/// VXTOG to the terminal with the one format F1 and no arguments.
void VXTO(const std::string& f1, std::string& errmes);
/// VXTOG to the terminal with one format, one text and one integer.
void VXTO1(const std::string& f1, const std::string& c1, int i1, std::string& errmes);
/// VXTOG to the terminal with two formats, two texts and two integers.
void VXTO2(const std::string& f1, const std::string& f2, const std::string& c1,
           const std::string& c2, int i1, int i2, std::string& errmes);
/// VXTOG of TEXT alone ("%t", no escapes read in it) to target OUTCH; false when it failed.
bool write_text(char outch, int iunit, const std::string& text, std::string& errmes);
/// Writes elements FIRST..FIRST+N-1 (1-based) of ARRAY (declared size NSIZE), each as "%t".
void VXTOAC(char outch, int iunit, int nsize, std::span<const std::string> array, int first,
            int n, std::string& errmes);
/// Writes one prepared line to target OUTCH with spacing SPACE ('x' one blank first, 'a' none),
/// through the line writers.
void VXTOW(char outch, int iunit, char space, const std::string& text, std::string& errmes);
/// Writes the terminal line MARKER (blanks, tabs and a '?' under the line just shown, see
/// marker_under in run/text/shown_lines.h) with one blank first, whole, however wide the line it marks
/// is shown: the LOG's later copy of it keeps it whole too.
void write_marker_line(const std::string& marker, std::string& errmes);
/// Shows LINE as the message "%t" does ("\n%t" when BLANK_LINE_FIRST), with the marker line of
/// its byte AT (marker_under) under the terminal line that shows that byte: when LINE takes
/// several lines, those after that one follow the marker.
void show_marked_line(bool blank_line_first, const std::string& line, std::size_t at,
                      std::string& errmes);
/// Writes one prepared line; never fails and never changes an error text.
void VXTOWE(char outch, int iunit, char space, const std::string& text);
/// VXTOWE('u', IOUT, 'x', TEXT) for a line that names a file: it is written whole, at whatever
/// length the name needs, past the record width of the file it goes into.
void write_name_line(int iout, const std::string& text);
/// WIDTH = the record width of IUNIT from the unit pool (through the line writers).
void VXWIDE(int iunit, int& width, std::string& errmes);

/// The %r rendering of a real: eight significant digits, stripped of blanks.
std::string real_text(float value);
