// The token stream decoder: cells to tokens, tokens to items.
#include "scanner/token_stream_reader.h"

#include <algorithm>
#include <string_view>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The cells POS..MAXPOS must lie within the stream the caller holds.
bool within_stream(const std::string& name, int mmrec, std::span<const std::string> tk, int pos,
                   int maxpos, std::string& errmes) {
  // MMREC may be smaller than the span but not larger, so a position that passes here can index
  // TK. That MAXPOS is not below POS is left to MRNXTI and MRNXTC, which test it themselves.
  if (mmrec <= static_cast<int>(tk.size()) && pos >= 1 && pos <= mmrec && maxpos <= mmrec) {
    return true;
  }
  return fail_internal(name, "E-Position outside the token stream", errmes);
}

// A cell shorter than four characters reads as if it were blank-padded, so the tests on its first
// and fourth characters need no length check.
char cell_char(std::string_view cell, std::size_t k) { return k < cell.size() ? cell[k] : ' '; }

// Prints one explanation line, then fails with the internal error TEXT.
void fail_with_line(const std::string& name, const std::string& format, const std::string& c1,
                    int i1, int i2, std::string_view text, std::string& errmes) {
  VXTO2(format, "\\x", c1, " ", i1, i2, errmes);
  if (error_passed_on(name, errmes)) return;
  fail_internal(name, text, errmes);
}

// One decoded token, for the tokens MRNXT2 reads after an item's first.
struct Token {
  std::string tktp = "  ";
  int tkint = 0;
  int offset = 0;
  std::string optext = std::string(6, ' ');
  std::string tkcha = std::string(kMaxTokenText, ' ');
  int nch = 0;
};

}  // namespace

void MRNXTI(int /*tkunit*/, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            const std::string& cell, int& tkint, int& ncells, std::string& errmes) {
  if (!within_stream("MRNXTI", mmrec, tk, pos, maxpos, errmes)) return;
  if (maxpos < pos) {
    fail_internal("MRNXTI", "E-MAXPOS too small", errmes);
    return;
  }
  std::string digits;
  // A '*' in the fourth character says that the value goes on in the next cell. "S5  " gives the
  // digits "5" from one cell; "C12*" "345 " gives "12" and "345 " from two, which makes 12345.
  if (cell_char(cell, 3) != '*') {
    digits = std::string(cell.substr(1, 3));
    ncells = 1;
  } else {
    if (maxpos < pos + 1) {
      fail_internal("MRNXTI", "E-MAXPOS too small", errmes);
      return;
    }
    digits = cell.substr(1, 2) + tk[static_cast<std::size_t>(pos)];
    ncells = 2;
    // A value of more than six characters goes on in cells that begin with '*'.
    while (pos + ncells <= maxpos) {
      // No type letter is a '*', so the first cell of the next token ends the value. For "S10*"
      // "0000" "*0  " the pieces are "10", "0000" and "0  ", which give 1000000 and NCELLS 3.
      const std::string& following = tk[static_cast<std::size_t>(pos + ncells - 1)];
      if (cell_char(following, 0) != '*') break;
      digits += following.substr(1);
      ++ncells;
    }
  }
  std::string packed;
  for (char c : digits) {
    if (c != ' ') packed += c;
  }
  int flag = 0;
  int value = 0;
  // Blanks are taken out first, so the padding of the last cell does not reach the conversion. A
  // cell with nothing after its letter is not converted at all: FLAG stays 0 and the test below
  // reports it.
  if (!packed.empty()) VXCTAI(packed, flag, value, errmes);
  if (error_passed_on("MRNXTI", errmes)) return;
  if (flag != 1) {
    fail_internal("MRNXTI", "E-Cell holds no integer", errmes);
    return;
  }
  tkint = value;
}

void MRNXTC(int /*tkunit*/, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            const std::string& cell, std::string& tkcha, int& nch, int& ncells,
            std::string& errmes) {
  if (!within_stream("MRNXTC", mmrec, tk, pos, maxpos, errmes)) return;
  if (maxpos < pos) {
    fail_internal("MRNXTC", "E-MAXPOS too small", errmes);
    return;
  }
  // The buffer is blanked first because only the characters found in the cells are written over
  // it. NCH grows by three for each cell, padding included: "Habc" "*d  " gives the text "abcd"
  // and NCH 6.
  store_text(tkcha, "");
  nch = 0;
  ncells = 1;
  std::string_view current = cell;
  for (;;) {
    // Characters beyond TKCHA's length are dropped.
    for (std::size_t k = 1; k < kCellLength; ++k) {
      const std::size_t at = static_cast<std::size_t>(nch) + k - 1;
      if (at < tkcha.size()) tkcha[at] = cell_char(current, k);
    }
    nch += 3;
    if (pos + ncells > maxpos) return;
    const std::string& following = tk[static_cast<std::size_t>(pos + ncells - 1)];
    if (cell_char(following, 0) != '*') return;
    // A further cell is an error only when the buffer is already full. With a buffer of 128
    // characters, a text of that length takes 43 cells and ends with NCH 129; the 129th character
    // is padding and is dropped, while a 44th cell would fail here.
    if (nch >= static_cast<int>(tkcha.size())) {
      fail_internal("MRNXTC", "E-No room for continuation", errmes);
      return;
    }
    current = following;
    ++ncells;
  }
}

void MRNXPT(int tkunit, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            int& next, std::string& tktp, int& tkint, std::string& optext, int& offset,
            std::string& tkcha, int& nch, std::string& errmes) {
  if (!within_stream("MRNXPT", mmrec, tk, pos, maxpos, errmes)) return;
  const std::string& cell = tk[static_cast<std::size_t>(pos - 1)];
  const char letter = cell_char(cell, 0);
  // An offset cell is read only with the index before it.
  const StreamTokenType* type = letter == 'o' ? nullptr : stream_type_of_letter(letter);
  if (type == nullptr) {
    fail_internal("MRNXPT", "E-Unexpected next token", errmes);
    return;
  }
  int ncells = 0;
  offset = 0;
  if (type->value == CellValue::kInteger) {
    MRNXTI(tkunit, mmrec, tk, pos, maxpos, cell, tkint, ncells, errmes);
    if (error_passed_on("MRNXPT", errmes)) return;
    // An integer token leaves TKCHA as it was, so its text is meaningful only after a text or
    // operator token.
    nch = 1;
    store_text(optext, "");
    if (type->offset_follows) {
      // The offset must begin in the cell right after the index value and still lie within MAXPOS.
      // "J3  " "o-1 " at POS 4 gives TKINT 3, OFFSET -1 and NEXT 6, and the token is returned as
      // "in", just like an index without an offset.
      const int at = pos + ncells;
      if (at > maxpos || cell_char(tk[static_cast<std::size_t>(at - 1)], 0) != 'o') {
        fail_internal("MRNXPT", "E-Expected offset", errmes);
        return;
      }
      // MRNXTI sets its cell count afresh, so the cells of the offset are counted apart and then
      // added to those of the index.
      int more = 0;
      MRNXTI(tkunit, mmrec, tk, at, maxpos, tk[static_cast<std::size_t>(at - 1)], offset, more,
             errmes);
      if (error_passed_on("MRNXPT", errmes)) return;
      ncells += more;
    }
  } else {
    MRNXTC(tkunit, mmrec, tk, pos, maxpos, cell, tkcha, nch, ncells, errmes);
    if (error_passed_on("MRNXPT", errmes)) return;
    tkint = 0;
    store_text(optext, "");
  }
  store_text(tktp, type->decoded);
  next = pos + ncells;
  if (type->value != CellValue::kOperator) return;
  if (letter == 'O') {
    store_text(optext, std::string_view(tkcha).substr(0, static_cast<std::size_t>(nch)));
    return;
  }
  // A cell has room for three characters of the operator, so the whole word comes from the code
  // list: "XBWR" gives the code "BWR" and the text BWRIT. The codes in that list must therefore
  // stay different from one another.
  const std::string_view code = std::string_view(tkcha).substr(0, 3);
  for (const OperatorCode& c : kOperatorCodes) {
    if (c.code == code) {
      store_text(optext, c.word);
      return;
    }
  }
  fail_internal("MRNXPT", "E-Unexpected operator", errmes);
}

namespace {

// Reads the tokens after an item's first, from NEXT on.
struct ItemReader {
  ItemReader(int tkunit, int mmrec, std::span<const std::string> tk, int maxpos, int& next,
             std::string& errmes)
      : tkunit_(tkunit), mmrec_(mmrec), tk_(tk), maxpos_(maxpos), next_(next), errmes_(errmes) {}

  // Decodes the token at NEXT into T and moves past it.
  bool take(Token& t) {
    // The position after the token is kept apart until the decoding has succeeded. NEXT_ refers to
    // the NEXT of MRNXT2's caller, so each successful take moves that position too.
    int after = 0;
    MRNXPT(tkunit_, mmrec_, tk_, next_, maxpos_, after, t.tktp, t.tkint, t.optext, t.offset,
           t.tkcha, t.nch, errmes_);
    if (error_passed_on("MRNXT2", errmes_)) return false;
    next_ = after;
    return true;
  }
  bool fail(std::string_view text) { return fail_internal("MRNXT2", text, errmes_); }

  int tkunit_;
  int mmrec_;
  std::span<const std::string> tk_;
  int maxpos_;
  int& next_;
  std::string& errmes_;
};

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (text == w) return true;
  }
  return false;
}

}  // namespace

void MRNXT2(int tkunit, int mmrec, std::span<const std::string> tk, int pos, int maxpos,
            int& next, StreamItem& item, int mmmap, const std::string& mapnam,
            std::span<int> mapnum, std::span<int> mapoff, int mmcoe, std::span<const int> coenar,
            int mmvar, std::span<const int> varnar, const StreamSetTables& sets,
            std::string& errmes) {
  int offset = 0;
  MRNXPT(tkunit, mmrec, tk, pos, maxpos, next, item.TKTP, item.TKINT, item.OPTEXT, offset,
         item.TKCHA, item.NCH, errmes);
  if (error_passed_on("MRNXT2", errmes)) return;
  ItemReader read(tkunit, mmrec, tk, maxpos, next, errmes);
  if (is_one_of(item.TKTP, {"in", "el", "mp"})) {
    // A lone argument: the argument reading below reads this token again.
    item.TKTP = "ie";
    // NEXT goes back to the first token so that a lone argument passes through the same loop as
    // the arguments of an occurrence. "J3  " "o-1 " becomes an "ie" item with NARG 1, kind 'i',
    // ARGNUM 3 and ARGOFF -1.
    next = pos;
  }
  if (item.TKTP == "op") {
    // OPTEXT is a field of six characters and the comparison below is exact, so trailing blanks
    // must go before "ALL" can match.
    const std::string_view op = trim_right(item.OPTEXT);
    Token t;
    if (is_one_of(op, {"ALL", "VSUM", "RSUM"})) {
      if (!read.take(t)) return;
      if (t.tktp != "in" && t.tktp != "i*") {
        read.fail("E-Index expected");
        return;
      }
      item.QINDEX = t.tktp == "i*" ? -t.tkint : t.tkint;
      if (!read.take(t)) return;
      if (t.tktp != "st") {
        read.fail("E-Set expected");
        return;
      }
      item.QSET = t.tkint;
    }
    if (is_one_of(op, {"ALL", "VSUM", "RSUM", "BCE"})) {
      item.HASCND = 0;
      // A quantifier may be the last thing in the stream, and reading beyond MAXPOS would be an
      // internal error; HASCND then stays 0. Otherwise NEXT is put back after the look, so that
      // BCOND is still returned as the next item.
      if (next <= maxpos) {
        const int here = next;
        if (!read.take(t)) return;
        next = here;  // only looked at
        item.HASCND = t.tktp == "op" && trim_right(t.optext) == "BCOND" ? 1 : 0;
      }
    }
    return;
  }
  // Both star forms decode to "i*", so neither can begin an item. They are accepted after ALL,
  // VSUM or RSUM and as an argument of an occurrence.
  if (item.TKTP == "i*") {
    read.fail("E-Index pointers not expected here");
    return;
  }
  // Other types are complete after one token. The argument fields of ITEM are not cleared for them
  // and may still hold those of an earlier item.
  if (!is_one_of(item.TKTP, {"rv", "vv", "$p", "ie"})) return;

  // The number of arguments, from the coefficient or variable table.
  int narg = 1;
  if (item.TKTP == "rv" || item.TKTP == "vv") {
    const bool coefficient = item.TKTP == "rv";
    const std::span<const int> table = coefficient ? coenar : varnar;
    const int declared = coefficient ? mmcoe : mmvar;
    const int k = item.TKINT;
    // A coefficient number of zero or less carries its own argument count: -2 means two arguments
    // and 0 means none, without a table lookup. A variable number has no such form and must be
    // found in its table.
    if (coefficient && k <= 0) {
      narg = -k;
    } else if (k >= 1 && k <= declared && k <= static_cast<int>(table.size())) {
      narg = table[static_cast<std::size_t>(k - 1)];
    } else {
      narg = -1;
    }
  }
  // The argument arrays of ITEM hold seven entries, so the count is tested before the loop fills
  // them. A count of 0 passes, and the item ends with NARG and NMAP both 0.
  if (narg < 0 || narg > kMaxArguments) {
    read.fail("E-Unexpected number of arguments");
    return;
  }
  item.NARG = narg;
  item.NMAP = 0;
  Token t;
  for (int i = 1; i <= narg; ++i) {
    const std::size_t a = static_cast<std::size_t>(i - 1);
    item.ARGNMP[a] = 0;
    if (!read.take(t)) return;
    while (t.tktp == "mp") {
      ++item.ARGNMP[a];
      ++item.NMAP;
      // Mappings stand before their argument, and those of all arguments share one list. If the
      // first argument has one mapping and the second has two, entry 1 belongs to the first,
      // entries 2 and 3 to the second, and ARGNMP holds 1 and 2. The declared capacity and the
      // real spans are both tested before the entry is stored.
      INCPAR(item.NMAP, mmmap, mapnam, errmes);
      if (error_passed_on("MRNXT2", errmes)) return;
      if (item.NMAP > static_cast<int>(mapnum.size()) ||
          item.NMAP > static_cast<int>(mapoff.size())) {
        read.fail("E-Unexpected MMMAP");
        return;
      }
      mapnum[static_cast<std::size_t>(item.NMAP - 1)] = t.tkint;
      mapoff[static_cast<std::size_t>(item.NMAP - 1)] = t.offset;
      if (!read.take(t)) return;
    }
    if (t.tktp != "in" && t.tktp != "el" && t.tktp != "i*") {
      read.fail("E-Unexpected TKTP1");
      return;
    }
    item.ARGNUM[a] = t.tkint;
    item.ARGOFF[a] = t.offset;
    item.ARGKND[a] = t.tktp == "in" ? 'i' : t.tktp == "el" ? 'e' : '*';
    item.ARGSET[a] = 0;
    // Only an element is followed by a set token; an index is complete here and keeps ARGSET 0.
    if (t.tktp != "el") continue;
    if (!read.take(t)) return;
    if (t.tktp != "st") {
      read.fail("E-Expect set following element");
      return;
    }
    const int set = t.tkint;
    item.ARGSET[a] = set;
    // The set number indexes all three columns below, so it must lie within the shortest of them
    // as well as within the declared size and the count.
    const int held = static_cast<int>(
        std::min({sets.STELST.size(), sets.SETSIZ.size(), sets.STNM.size()}));
    if (set < 1 || set > sets.NUMST || set > sets.MMNST || set > held) {
      fail_with_line("MRNXT2", "\\n ELSTN(%i)=%i is out of range.", " ", i, set,
                     "ELSTN out of range", errmes);
      return;
    }
    const std::size_t s = static_cast<std::size_t>(set - 1);
    if (first_char(sets.STELST[s]) != 'f') {
      fail_with_line("MRNXT2", "\\n Set '%t' does not have fixed elements.", sets.STNM[s], 0, 0,
                     "E-Set does not have fixed elements", errmes);
      return;
    }
    // Element numbers run from 1 to the size of the set. This test comes after the one for 'f', so
    // a set without fixed elements is reported as such, whatever the element number.
    if (item.ARGNUM[a] < 1 || item.ARGNUM[a] > sets.SETSIZ[s]) {
      fail_with_line("MRNXT2", "\\n Element number %i is out of range for set '%t'.",
                     sets.STNM[s], item.ARGNUM[a], 0, "ELSTN out of range", errmes);
      return;
    }
  }
  if (item.TKTP == "$p") {
    // The argument of $POS has been read by the loop, with NARG 1, and its set comes last. "p   "
    // "I2  " "S4  " gives ARGNUM 2 and QSET 4. An element argument brings a set token of its own,
    // which goes to ARGSET, before this one.
    if (!read.take(t)) return;
    if (t.tktp != "st") {
      read.fail("E-Expect set for $POS");
      return;
    }
    item.QSET = t.tkint;
  }
}
