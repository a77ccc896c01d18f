// The setters and getters of the run-control store (run/state/run_control_store.h)
// that check what they set or get and report a fault, and the routines for
// duplicate headers and delete-at-end files. Start-up sets the defaults.
#pragma once

#include <string>

#include "run/state/run_control_store.h"

// Plain setters; none fails.
/// Recovery mode (1) or batch mode (0).
void VXSREC(int flag, std::string& errmes);
/// Program kind: the first character of KIND.
void VXSAPN(const std::string& kind);
/// Flag of position 3: 'c' or 'n'.
void VXSSCC(int flag, std::string& errmes);
/// Full (1) or brief (0) prompts.
void VXSFPR(int flag, std::string& errmes);
/// A Command file is in use (1) or not.
void VXSCMF(int flag, std::string& errmes);
/// The terminal is silent (1) or not.
void VXSSIL(int flag, std::string& errmes);
/// Test every unformatted file for the other record framing (1) or not.
void VXSTLF(int flag, std::string& errmes);
/// Store this run's answers on the file open on UNIT (1) or not.
void VXSSIF(int flag, int unit, std::string& errmes);
/// Convert files of the other framing (FLAG), reporting each conversion (REPORT).
void VXSCLF(int flag, int report, std::string& errmes);
/// Echo file openings (1) or not.
void VXSEFO(int flag, std::string& errmes);
/// Echo creation information (1) or not.
void VXSECI(int flag, std::string& errmes);
/// A Report file is open on UNIT (1) or none.
void VXSRPT(int flag, int unit, std::string& errmes);
/// Stores the program version (integer 15).
void VXSPVI(int version);

// Checking setters.
/// Header Array echo: "on", "off" or "local".
void VXSEHA(const std::string& eha, std::string& errmes);
/// LOG mode: FLAG 0 no LOG; else LOG unit UNIT and mode OUTCH 'l' or 'b'.
void VXSLOG(int flag, int unit, char outch, std::string& errmes);
/// Stored input: 'u', 'a' (with UNIT) or 'n'.
void VXSSTI(char issti, int unit, std::string& errmes);
/// Program name: first eight characters of NAME in capitals.
void VXSPRN(const std::string& name, std::string& errmes);
/// Stores the build's record-framing dialect code.
void VXSCMP(std::string& errmes);

// Getters (plain ones leave the store alone on a bad letter, repairing ones set it to 'n').
/// FLAG = 1 in recovery mode (repairing).
void VXREC(int& flag, std::string& errmes);
/// The error of a routine that meets an answer it must not take in non-recovery (batch) mode.
inline constexpr const char* kNonRecoveryRefusal = "E-Unexpected input in non-recovery mode";
/// True in recovery mode; else false, after kNonRecoveryRefusal (or VXREC's own error) with the trace of ROUTINE.
bool recovery_or_refusal(const std::string& routine, std::string& errmes);
/// KIND = the program kind, blank-padded.
void VXAPN(std::string& kind);
/// FLAG = 1 when a Command file is in use (plain).
void VXCMDF(int& flag, std::string& errmes);
/// FLAG = 1 when the terminal is silent (repairing).
void VXSIL(int& flag, std::string& errmes);
/// ISSTI = stored-input letter; UNIT its unit for 'u' and 'a' (repairing).
void VXSTI(char& issti, int& unit, std::string& errmes);
/// FLAG = 1 when the framing test is on (repairing).
void VXTLF(int& flag, std::string& errmes);
/// FLAG = 1 and UNIT when answers are being stored (repairing).
void VXSIF(int& flag, int& unit, std::string& errmes);
/// FLAG = framing conversion on, REPORT = conversions reported (repairing).
void VXCLF(int& flag, int& report, std::string& errmes);
/// EHA = "on", "off" or "local" (plain).
void VXEHA(std::string& eha, std::string& errmes);
/// FLAG = 1 when file openings are echoed (plain).
void VXEFO(int& flag, std::string& errmes);
/// FLAG = 1 when creation information is echoed (plain).
void VXECI(int& flag, std::string& errmes);
/// OUTCH = LOG mode; UNIT the LOG unit for 'l' and 'b' (repairing).
void VXLOG(char& outch, int& unit, std::string& errmes);
/// FLAG = 1 and UNIT when a Report file is open (repairing).
void VXRPT(int& flag, int& unit, std::string& errmes);
/// VERSION = the program version, 1 when negative; never fails.
void VXPVI(int& version, std::string& errmes);
/// NAME = the build dialect name ("QUNA", "QUNE", "QUNOR" or "??"); never fails.
void VXCCMP(std::string& name, std::string& errmes);
/// NAME = the program name of positions 31-38, blank-padded; never fails.
void VXPRN(std::string& name);

/// Duplicate headers: ACTION 's' set, 'o' occurrence on UNIT, '?' query, 'm' end-of-run note.
void VXDPHS(char action, char& dupfat, char& dupocc, int unit, std::string& errmes);
/// Delete-at-end files: ACTION "so"/"se" set, "?o"/"?e" query FLAG, UNIT and FNAME.
void VXDFRO(const std::string& action, int& flag, int& unit, std::string& fname,
            std::string& errmes);
/// UNIT = the temporary LOG file's unit; the LOG must be in mode 'b' (else an internal error of ROUTINE).
bool temporary_log_unit(const std::string& routine, int& unit, std::string& errmes);
