// Model tables for the extra-statement tests: a logical-file table holding
// basedata (old Header Array), summary (new Header Array), zonetext (old
// text) and outtext (new text), with room for more, and empty write and
// transfer lists.
#pragma once

#include <string>

#include "modules/model_tables.h"

/// Logical files in the table before the statements.
inline constexpr int kKnownFiles = 4;

/// The tables above; capacity 6 files, 4 writes, 4 transfers.
ModelTables extra_statement_tables();
/// The transfer record of an extra statement file: tag, HEADER, FROM, TO.
std::string transfer_record(const std::string& header, int from, int to);
