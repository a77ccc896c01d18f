/*
 * Builds the shared fixtures of the extra statement tests: file tables holding a few known logical
 * files, with room left for more files, writes and transfers, and the expected bytes of a transfer
 * record.
 */
#include "extras/extra_statement_tables.h"

#include <string>

#include "files/record_bytes.h"
#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

ModelTables extra_statement_tables() {
  ModelTables t;
  std::string errmes = errmes70();
  ALLFL(t, 6, errmes);
  ALLWR(t, 4, errmes);
  ALLTR(t, 4, errmes);
  struct File {
    const char* name;
    const char* type;
    const char* form;
  };
  const File files[kKnownFiles] = {{"basedata", "old", "h"},
                                   {"summary", "new", "h"},
                                   {"zonetext", "old", "t"},
                                   {"outtext", "new", "t"}};
  for (std::size_t k = 0; k < kKnownFiles; ++k) {
    store_text(t.FLLNAM[k], files[k].name);
    store_text(t.FLTYP[k], files[k].type);
    store_text(t.FLFM[k], files[k].form);
    store_text(t.FLUDST[k], "n");
  }
  return t;
}

// The header is copied as given, without padding or cutting, so callers pass it at its full width,
// as in " % w". The two file numbers follow it, source first.
std::string transfer_record(const std::string& header, int from, int to) {
  std::string record = "    " + header;
  put_i32(record, from);
  put_i32(record, to);
  return record;
}
