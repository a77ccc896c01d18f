// The quantifiers that open a statement, (ALL, index, set), each making its
// index active for the rest of the statement. MRSGQ reads one quantifier,
// checks it and codes it; MRSMIX makes an index active and gives it its
// number in the index-name table, which keeps every index name met so far.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "modules/model_tables.h"
#include "scanner/statement_parsing.h"

/// Characters of an index name.
inline constexpr int kIndexNameLength = 12;
/// Width of the names in the index tables: the longest word a quantifier reads, so that
/// a name too long for an index is kept whole and meets only itself.
inline constexpr std::size_t kIndexNameRoom = 80;
/// Most quantifiers of one READ, WRITE or DISPLAY statement.
inline constexpr int kStatementQuantifiers = 7;
/// Most different index names of all the extra statements together.
inline constexpr int kExtraIndexNames = 100;

/// Every index name met so far; the index number is the place of the name (from 1).
struct IndexNameTable {
  int MMNIN = kExtraIndexNames;
  int count = 0;
  std::vector<std::string> names;  ///< kIndexNameRoom characters each; names[k - 1] is number k
};

/// The indices active in the current statement, in order of activation.
struct ActiveIndices {
  int MMINSK = kStatementQuantifiers;
  int count = 0;
  std::vector<int> numbers;        ///< index number of each active index
  std::vector<int> sets;           ///< the set it ranges over (-1: the name is no set)
  std::vector<std::string> names;  ///< kIndexNameRoom characters each
};

/// What MRSGQ read of one quantifier.
struct Quantifier {
  int end_of_statement = 0;  ///< the statement ended inside the quantifier
  int abandon = 0;           ///< a syntax error: the caller abandons the statement
  std::string index_name = std::string(80, ' ');
  int index_length = 0;
  int index_number = 0;  ///< 0 when the index was not made active
  std::string set_name = std::string(80, ' ');
  int set_length = 0;
  int set_number = 0;
  int condition = 0;  ///< ':' ended the quantifier
};

/// Reads one quantifier of a statement of context IGTYPE into Q; QUIET: no reports, only ABANDON.
void MRSGQ(const std::string& IGTYPE, int quiet, Quantifier& q, const ModelTables& sets,
           TokenCells& stream, IndexNameTable& names, ActiveIndices& active,
           const ScannedStatement& st, std::string& errmes);
/// Makes NAME (LENGTH characters, token at TOKPOS) active; INDEX_NUMBER 0 when it could not be.
void MRSMIX(const std::string& name, int length, int tokpos, int& index_number,
            IndexNameTable& names, ActiveIndices& active, const ReportedStatement& at,
            std::string& errmes);
