// Some editors begin a UTF-8 text file with a byte-order mark, three bytes
// the modeller never sees. At the very start of a Command file or a
// Stored-input file it is read as nothing, as a carriage return before a
// line end is.
#pragma once

#include <string>

/// Drops a UTF-8 byte-order mark from the start of LINE, the first line of a text.
void drop_byte_order_mark(std::string& line);
/// Reads the next line of UNIT as unit_read_line does (its first KEEP characters); the first
/// line of the file loses its byte-order mark.
int unit_read_text_line(int unit, std::size_t keep, std::string& line);
