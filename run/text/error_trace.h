// The error trace and the error reporters: the trace lines printed on the
// way up from a failed routine, the internal-error box, the consistency
// checks with their tags, and the reporters of input, output and storage
// failures. Everything they print goes through the message layer.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// Prints the trace line "  (ERROR RETURN FROM ROUTINE: NAME)"; a NAME under six characters is blank-padded to six.
void PERET(const std::string& name);
/// Prints a blank line, the trace line of NAME and the error text in parentheses.
void PERETM(const std::string& name, const std::string& errmes);
/// Prints the internal-error box on the terminal (unit 0) or on the file of IUNIT.
void VXPGER(int iunit, const std::string& errmes);
/// True, after the trace line of NAME (PERET), when ERRMES holds an error from a callee.
bool error_passed_on(const std::string& name, const std::string& errmes);
/// After a check: true, with the trace line of NAME (PERETM), when ERRMES holds an error.
bool check_traced(const std::string& name, std::string& errmes);
/// Stores the error TEXT and prints the trace line of NAME (PERETM); returns false.
bool fail_traced(const std::string& name, std::string_view text, std::string& errmes);
/// As fail_traced, after the internal-error box on the terminal (an error of the program itself).
bool fail_internal(const std::string& name, std::string_view text, std::string& errmes);
/// After an explanation was printed: passes on a failure of the printing, else fail_traced; returns false.
bool fail_after_print(const std::string& name, std::string_view text, std::string& errmes);
/// Prints the explanation LINES (formats without arguments) through VXTO, then fail_after_print.
bool print_then_fail(const std::string& name, std::initializer_list<std::string_view> lines,
                     std::string_view text, std::string& errmes);
/// Checks that texts A and B are equal; ERRVAL is the check's tag.
void TSTEQC(const std::string& a, const std::string& b, const std::string& errval,
            std::string& errmes);
/// Checks that I equals J.
void TSTEQI(int i, int j, const std::string& errval, std::string& errmes);
/// Checks that I is not greater than J.
void TSTLEI(int i, int j, const std::string& errval, std::string& errmes);
/// Builds the error text of a failed check from its tag.
void DCDEV(const std::string& errval, std::string& errmes);
/// Reports a failed read from IUNIT.
void VXRERR(int iunit, int status, std::string& errmes);
/// Reports an end of file met during a read from IUNIT.
void VXEOFE(int iunit, std::string& errmes);
/// As VXWERR (run/units/write_failures.h) for a copy of lines that stay whole where they were (the copy is deleted): the end
/// of the run names no file incomplete for it.
void report_failed_copy(int iunit, int status, std::string& errmes);
/// Reports a failed write into a text held in memory.
void VXIWER(int status, std::string& errmes);
/// Reports a failure to write an end-of-file mark on IUNIT.
void VXEFER(int iunit, int status, std::string& errmes);
/// Reports a failed storage allocation.
void VXAERR(int status, std::string& errmes);
/// Reports a failed release of storage.
void VXDERR(int status, std::string& errmes);
/// Prints the platform's message text for a status code, when it has one.
void VXTIOS(int status);
/// Fails with "E-Parameter value problem" when CURRENT < REQUIRED for the capacity NAME.
void INCPAR(int required, int current, const std::string& name, std::string& errmes);
