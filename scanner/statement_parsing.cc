// Appending to the token stream of a statement in memory.
#include "scanner/statement_parsing.h"

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/scanner_state.h"
#include "scanner/token_stream_layout.h"
#include "scanner/token_stream_writer.h"

void append_token(TokenCells& stream, const std::string& tktp, int tkint,
                  const std::string& text, std::string& errmes) {
  int ncells = 0;
  MRTTK1(extra_statement_words().token_stream_unit, stream.mmrec, std::string(kStreamCapacityName),
         stream.cells, stream.used + 1, tktp, tkint, text, ncells, errmes);
  if (is_error(errmes)) return;
  // The count moves only after a sound write, so a failed token leaves the stream at its old
  // length. With used at 5, a token of two cells goes to cells 6 and 7 and used becomes 7.
  stream.used += ncells;
}
