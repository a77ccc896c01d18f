// Small pieces that the Header Array codec and the put and get routines
// share: a consistency check on values computed in 64 bits, the declared
// element length of a character array, and writing one record of a chain
// with the codec's failure report.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// TSTLEI for 64-bit values: fails with TAG when A > B (values printed clamped to 4 bytes).
void check_not_above(std::int64_t a, std::int64_t b, const std::string& tag, std::string& errmes);
/// TSTEQI for 64-bit values: fails with TAG when A != B (values printed clamped to 4 bytes).
void check_equal(std::int64_t a, std::int64_t b, const std::string& tag, std::string& errmes);
/// The declared length of the elements of ARR (that of its first element); unlimited when empty.
int element_length(std::span<const std::string> arr);
/// Writes RECORD on UNIT; false after reporting a failure (VXWERR, then the trace line of NAME).
bool write_ha_record(int unit, const std::string& record, const std::string& name,
                        std::string& errmes);
/// False (internal-error box, "E-ARRAY SMALLER THAN DECLARED", trace of NAME) when SIZE < DECLARED.
bool holds_declared(std::size_t size, std::int64_t declared, const std::string& name,
                    std::string& errmes);
/// As holds_declared for a reader or writer that moves CELLS cells of the
/// array: a section of no cells moves nothing, and any array serves it.
bool holds_cells_written(std::size_t size, std::int64_t declared, std::int64_t cells,
                         const std::string& name, std::string& errmes);
/// Stores TEXT into the first characters of ELEMENT, lengthening it first if it is shorter.
void store_prefix(std::string& element, std::string_view text);
