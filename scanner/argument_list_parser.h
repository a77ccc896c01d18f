// The argument list after a coefficient (or variable) name: indices,
// element names in quotes, and in formulas also set mappings, index offsets
// and $POS. MRSGA reads the list from the scanner, checks each argument
// against the owner's sets and the active indices and codes the arguments
// into the token stream; MRSCEN finds an element name in its set.
#pragma once

#include <array>
#include <span>
#include <string>

#include "model_tables/coefficient_table.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "scanner/quantifier_parser.h"
#include "scanner/statement_parsing.h"

/// Most arguments an argument list may have.
inline constexpr int kMaxListArguments = 10;
/// Arguments whose index offsets are kept.
inline constexpr int kOffsetArguments = 7;

/// Whose list it is and what to check.
struct ArgumentOwner {
  std::string IGTYPE = "wr";  ///< statement context: cs vr | eq fm ud | rd wr ds
  int CVNO = 0;               ///< owner coefficient or variable; below 1 none (entry modes set it)
  char WHICH = 'c';           ///< 'c' coefficient, 'v' variable, 'p' $POS, 'i', 'I' one index, ' '
  int whole_check = 0;        ///< work out whether the list covers the whole coefficient
  int all_check = 0;          ///< every active index must be an argument
  int lhs = 0;                ///< the occurrence is on the left of a formula or update
};

/// What MRSGA found.
struct ArgumentList {
  int end_of_statement = 0;  ///< the statement ended inside the list
  int abandon = 0;           ///< a syntax error: the caller abandons the statement
  int count = 0;             ///< arguments found (0: no list)
  std::array<int, kMaxListArguments> values{};  ///< index number, element position, or 0
  std::array<char, kMaxListArguments> kinds{};  ///< 'i' index, 'e' element
  char whole = 's';                             ///< 'a' the whole coefficient, 's' a part
  std::array<int, kOffsetArguments> offsets{};  ///< the n of index+n or index-n, by argument
};

/// The model's variables (this program has none).
struct VariableColumns {
  int MMNVAR = 0;
  int NUMVAR = 0;
  std::span<const std::string> names;
  std::span<int> argument_counts;
  std::span<const int> argument_starts;
  int MMVSTN = 0;
  std::span<int> VSTN;
};

/// The tables an argument list is checked against.
struct ArgumentTables {
  const CoefficientTable& coefficients;
  const ModelTables& sets;  ///< the set table and the subset relations
  const ElementTable& elements;
  VariableColumns variables = {};
  /// A coefficient declaration ('cs') stores the sets of its arguments here.
  CoefficientTable* declared = nullptr;
};

/// One argument handed over by the caller instead of a list (formula contexts only).
struct ArgumentEntryMode {
  int mapno_flag = 0;  ///< the argument is the name of coefficient MAPNO
  int MAPNO = 0;
  int indrec_flag = 0;  ///< the argument is index INDNO
  int INDNO = 0;
  int position = 0;    ///< store position the made-up token stands at
  int result_set = 0;  ///< out: the argument's set
  int compare_flag = 0;  ///< the argument is compared with another operand
  int other_set = 0;     ///< that operand's set
  std::string operator_text = " ";
  int element_flag = 0;  ///< this operand is an element
  std::string element_text = " ";
  int iselt2_flag = 0;  ///< the other operand is an element
  std::string element_text2 = " ";
};

/// Reads and checks the argument list (if any) after the owner's name; codes it into STREAM.
void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           ArgumentEntryMode& entry, const ScannedStatement& st, std::string& errmes);
/// MRSGA for a list in a statement (no entry mode).
void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           const ScannedStatement& st, std::string& errmes);
/// POSITION = the place (from 1) of ELEMENT in SET (0 and a report when none; token at TOKPOS).
void MRSCEN(const std::string& element, int set, int& position, int tokpos,
            const ModelTables& sets, int element_store_unit, const ElementTable& elements,
            const ReportedStatement& at, std::string& errmes);
