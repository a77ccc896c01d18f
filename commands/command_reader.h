// The Command-file reader: reads the Command file line by line, checks
// every statement against the statement forms and keeps it, in canonical
// form, in the statement store. It runs twice: a counting pass that only
// counts statements and characters, and a storing pass that prints, checks
// and stores. Also the two word primitives the reader uses.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands/command_source.h"
#include "modules/statement_store.h"

/// Length of the text that CMMAT gives for a matched word.
inline constexpr int kMatchedTextLength = 130;

/// Reads the Command file open on UNIT in one pass over FORMS (count-only or storing).
void CMRDF(int unit, int nforms, std::span<const std::string_view> forms, int count_only,
           const std::string& mmcmch_name, const std::string& mmcm_name, StatementStore& store,
           int& statement_ok, std::string& errmes);
/// CMRDF over any line source (a file or a text held in memory).
void CMRDF(CommandSource& source, int nforms, std::span<const std::string_view> forms,
           int count_only, const std::string& mmcmch_name, const std::string& mmcm_name,
           StatementStore& store, int& statement_ok, std::string& errmes);
/// FOUND/FIRST/LAST: the N-th blank-separated word of TEXT.
void CMSUBW(const std::string& text, int n, int& found, int& first, int& last, std::string& errmes);
/// MATCH = 1 when WORD fits form word FORM_WORD; MATCHED gets the text to store.
void CMMAT(const std::string& word, const std::string& form_word, int& match, std::string& matched,
           int& length, std::string& errmes);
