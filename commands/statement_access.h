// Access to the stored Command-file statements: find the next statement
// that begins with given words (and mark it consumed), fetch its words,
// check an expected word, and take single values, one-letter choices and
// yes-or-no settings out of it. Positions count from 1 at a statement's
// first character.
#pragma once

#include <string>
#include <vector>

#include "modules/statement_store.h"

/// TEXT (its declared length) = statement STATEMENT from POSITION to its end, blank-filled.
void CMRFPC(int statement, int position, std::string& text, const StatementStore& store,
            std::string& errmes);
/// STATEMENT = first unconsumed statement led by KEYWRD's words (0: none); consumes it.
void CMGNCK(const std::string& keywrd, int& statement, StatementStore& store, std::string& errmes);
/// Every statement led by KEYWRD's words that is not consumed, left unconsumed.
std::vector<int> statements_led_by(const std::string& keywrd, StatementStore& store,
                                   std::string& errmes);
/// WORD = the (N+1)-th word of STATEMENT from POSITION; NEXT = the position just after it.
void CMGNWC(std::string& word, int statement, int position, int& next, int n,
            const StatementStore& store, std::string& errmes);
/// Fetches a word as CMGNWC and fails with a statement report unless it is EXPECTED.
void CMEXWD(const std::string& expected, int position, int& next, int n, int statement,
            const StatementStore& store, std::string& errmes);
/// Single-value statement KEYWRD: value 'c' word, 'i' integer or 'r' real at VALUE_POSITION.
void CMPSC(const std::string& keywrd, char exval, int value_position, int& found,
           std::string& text_value, int& integer_value, float& real_value, StatementStore& store,
           std::string& errmes);
/// CHOICE = the option letter that the value of statement KEYWRD begins with (unchanged when none).
void CMPSOC(const std::string& keywrd, int value_position, const std::string& options, int& found,
            char& choice, StatementStore& store, std::string& errmes);
/// The yes-or-no statement "KEYWRD = yes|no ;": sets FLAG and echoes YES_TEXT or NO_TEXT.
void CMPYN(const std::string& keywrd, int& flag, const std::string& yes_text,
           const std::string& no_text, StatementStore& store, std::string& errmes);
