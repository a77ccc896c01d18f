// The dialogue: every answer the program asks for comes from the terminal
// or, while the run takes its inputs from a Stored-input file, from the
// next line of that file. An answer is echoed, copied to the store-inputs
// file when answers are being stored, and stripped of its comment. Unit 0
// means the dialogue; any other unit is a text file opened for reading,
// whose lines the same reader serves to the text data readers.
#pragma once

#include <string>

/// The columns of a dialogue line that an answer can use.
inline constexpr int kDialogueColumns = 80;
/// The characters of an answer that names a file.
inline constexpr int kFileAnswerLength = 200;

/// Writes the prompt line before a dialogue read.
void VXCPMT(std::string& errmes);
/// Obtains one answer line from IUNIT (0: the dialogue); DONEOK 0 when a text file gave no more in recovery mode.
void VXINC2(int iunit, std::string& line, int& doneok, std::string& errmes);
/// VXINC2 that also gives FILLED: the columns of LINE after the first FILLED are all blank.
void VXINC2(int iunit, std::string& line, int& doneok, int& filled, std::string& errmes);
/// One dialogue answer as text.
void VXINCS(std::string& answer, std::string& errmes);
/// One letter among ALLOWED (one letter per position), returned in the case of the list.
void ANSCK(char& answer, const std::string& allowed, std::string& errmes);
/// After a failed open: RETRY = 1 when the user wants to give another file name.
void VXDFNM(int& retry, std::string& errmes);

/// A file name as a dialogue answer: VXINCS that also tells whether the typed line ran on past
/// the columns the dialogue reads (a name must not be cut), and that refuses a name holding a
/// control character before it is echoed.
void dialogue_answer(std::string& answer, bool& cut, std::string& errmes);
