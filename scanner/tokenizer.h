// The tokenizer of the statement language: MRSNT2 cuts the stored statement
// that the scanner is reading into tokens (punctuation and operators, names,
// whole numbers, reals, quoted and information texts, $POS, the end). A token
// that breaks the lexical rules is reported at once against the Command-file
// statement, with a message line of its own, and comes back as an error token.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "modules/statement_store.h"

/// The token types (TOKTYP letters).
enum TokenType : char {
  kTokOperator = 'o',     ///< punctuation, ';' or an operator word
  kTokName = 'n',         ///< a word that is not all digits
  kTokWhole = 'd',        ///< a word of digits only
  kTokReal = 'r',         ///< digits with one decimal point
  kTokQuoted = 'q',       ///< a text between double quotes
  kTokInformation = 'i',  ///< a text between two '#'
  kTokPos = '$',          ///< the word $POS
  kTokEnd = 'f',          ///< the end of the statement
  kTokError = 'e',        ///< a lexical error, already reported
};

/// The name of each token type, in step with TokenType.
struct TokenTypeName {
  TokenType type;
  const char* name;
};
inline constexpr TokenTypeName kTokenTypeNames[] = {
    {kTokOperator, "operator"}, {kTokName, "name"},   {kTokWhole, "whole number"},
    {kTokReal, "real"},         {kTokQuoted, "quoted text"},
    {kTokInformation, "information text"},           {kTokPos, "$POS"},
    {kTokEnd, "end of statement"},                   {kTokError, "error"},
};
static_assert(std::size(kTokenTypeNames) == 9, "one name per token type");

/// The name of the token type TOKTYP ("unknown" for a letter that is none).
const char* token_type_name(char toktyp);

/// Reads the next token of statement ICM (ending at CMEND) into TOKTYP, TOKPOS, TOKTXT, TOKLEN.
void MRSNT2(int mfunit, char& toktyp, int& tokpos, std::string& toktxt, int& toklen, int icm,
            const StatementStore& store, int cmend, bool extras, std::string& errmes);
