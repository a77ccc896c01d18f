// File names as users type them or write them in the Command file:
// enclosing double quotes stripped, a known suffix stripped, and
// placeholders such as <cmf> replaced by a text the caller supplies. A
// name holding a control character is refused where it is taken, so that no
// name can break a line of the terminal, the LOG or the Report in two; what
// reaches such a line all the same (a folder, TEMP, a line read) shows each
// control character as "<code N>".
#pragma once

#include <string>
#include <string_view>

/// The error of a file name that holds a control character.
inline constexpr char kControlCharacterError[] = "E-Control character in file name";
/// The error of a folder named by TEMP that holds a control character.
inline constexpr char kTempControlCharacterError[] = "E-Control character in TEMP";
/// When NAME holds a control character (codes 0 to 31 and 127, U+0080 to U+009F, the line and
/// paragraph separators U+2028 and U+2029, and bytes 0x80 to 0x9F that are no part of a UTF-8
/// character), prints its code and what goes before it and fails under ROUTINE with
/// kControlCharacterError; true then.
bool refuse_control_character(std::string_view name, const char* routine, std::string& errmes);
/// As refuse_control_character for FOLDER, the folder that TEMP names, with kTempControlCharacterError.
bool refuse_control_character_in_temp(std::string_view folder, const char* routine, std::string& errmes);
/// Shows each control character of LINE but the tab as "<code N>", N its code (133 for U+0085
/// and for a lone byte 0x85, 8232 for U+2028); true when LINE held one (a line without one keeps
/// its bytes).
bool show_control_characters(std::string& line);
/// TEXT without enclosing double quotes (at most 1024 characters); refuses a name that holds a
/// control character (the command line's and the Command file's names all come through here).
void VXOMQ(std::string& text, std::string& errmes);
/// NAME without enclosing double quotes and without SUFFIX at its end (any letter case).
void VXOMSF(std::string& name, const std::string& suffix, std::string& errmes);
/// Replaces every placeholder <INNER> (any letter case) in NAME by the trimmed REPLACEMENT when REPOK is nonzero.
void VXREPS(const std::string& inner, int repok, const std::string& replacement, std::string& name,
            std::string& errmes);
