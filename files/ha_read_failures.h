// The two wordings in which the Header Array routines report a failed read
// of an unformatted record: the "**STOP since ..." words of the record-chain
// codec and the searches, and the "** ERROR during read ..." words of the
// descriptor reader and the header routines. Both end in "E--READ ERROR",
// or "E--END OF FILE DURING READ" when the file ended instead. Also the
// check that a count or size an array declares is one the file and the run
// can hold, made before any memory is taken for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// Marks the start of the read of an array: no line has named it yet.
void start_array_read();
/// True when ERRMES holds an error from a callee reading the array at HEADER of the file on
/// UNIT: the file is damaged there, or the read was stopped. After the trace line of NAME, a
/// line names the header and the file the user gave (name_damaged_array).
bool damage_passed_on(int unit, const std::string& header, const std::string& name,
                      const std::string& errmes);
/// As damage_passed_on after a check of the reader NAME itself failed (the trace line with the
/// error text, PERETM).
bool damage_check_traced(int unit, const std::string& header, const std::string& name,
                         const std::string& errmes);
/// After the reader's own lines and trace of its error ERRMES: the line that names the array
/// at HEADER of the file on UNIT as damaged, unless a line has named them since the read began,
/// or ERRMES is the stop of a signal, which cut the read short and says nothing of the file.
void name_damaged_array(int unit, const std::string& header, const std::string& errmes);
/// Refuses the array at HEADER of the file on UNIT as damaged: a line names the header and the
/// file, then TEXT is stored with the trace line of NAME. Returns false.
bool refuse_damaged(int unit, const std::string& header, std::string_view text,
                    const std::string& name, std::string& errmes);
/// The line that names the header and the file (on UNIT) of an array that cannot be read as it
/// is, though not damaged ("  The header is on file 'F'."); false when printing failed.
bool say_header_file(int unit, std::string& errmes);
/// True when REQUIRED, a last position that a file's count asks for, is within CURRENT, the
/// room named CAPACITY_NAME. Else the lines of a parameter problem and "E-Parameter value
/// problem" with the trace line of NAME: the count is the file's, so without the internal-error
/// box.
bool room_for_count(std::int64_t required, int current, const std::string& capacity_name,
                    const std::string& name, std::string& errmes);
/// Reports a failed chain read on UNIT (STATUS kIoEnd: end of file) in the "**STOP since" words.
void report_chain_read_failure(int unit, int status, std::string& errmes);
/// As report_chain_read_failure, then the trace line of the reader NAME (PERETM).
void chain_read_failed(int unit, int status, const std::string& name, std::string& errmes);
/// Reports a failed read on UNIT (STATUS kIoEnd: end of file) in the "** ERROR during read" words.
void report_header_read_failure(int unit, int status, std::string& errmes);
/// True when the rest of the file on UNIT can hold the BYTES that the array at HEADER declares.
/// Else the file is damaged: a line names the file and the header and says that it declares
/// WHAT ("1000000 strings"), more than the file holds; then the end of the file is reported as
/// met while reading them, with the trace line of NAME. Always true where the file's size is
/// not known (a unit that is no plain file).
bool file_holds_declared(int unit, const std::string& header, std::int64_t bytes,
                         const std::string& what, const std::string& name, std::string& errmes);
/// True when the character data records at UNIT hold the COUNT strings that the array at
/// HEADER declares, at LENGTH bytes each (the unit then stands where it stood), and no record
/// of them claims more strings than its bytes hold at that length. Else the file is damaged:
/// too few strings are reported as file_holds_declared reports them ("1000000 strings"); a
/// record that claims too many by a line naming the file and the header and the strings it
/// claims, then the read error of a record too short for them, with the trace line of NAME.
bool file_holds_strings(int unit, const std::string& header, std::int64_t count, int length,
                        const std::string& name, std::string& errmes);
/// When a size in SIZES, the sizes that the descriptor of the array at HEADER declares, is
/// negative, prints the lines that name the file and the header and show the sizes, for the
/// caller's own check to refuse them; false only when printing failed (the trace line of NAME).
bool negative_sizes_named(int unit, const std::string& header, std::span<const int> sizes,
                          const std::string& name, std::string& errmes);
/// True when no size in SIZES, the sizes that the descriptor of the array at HEADER declares,
/// is negative. Else the file is damaged: lines name the file and the header and show the
/// sizes, then "E-Negative size in array descriptor" with the trace line of NAME.
bool sizes_not_negative(int unit, const std::string& header, std::span<const int> sizes,
                        const std::string& name, std::string& errmes);
/// Refuses the array at HEADER of the file on UNIT, whose declared SIZES ("65536x65536") are
/// more than this program can hold: a line naming the file and the header, then
/// "E-Insufficient memory" with the trace line of NAME. Returns false.
bool declared_too_large(int unit, const std::string& header, const std::string& sizes,
                        const std::string& name, std::string& errmes);
