// Writers of Header Array record chains: a matrix (integer or real) or an
// array of strings held in memory becomes a chain of data records at the
// current position of an unformatted unit, cut by the record limit. The
// caller writes the header and descriptor records first.
#pragma once

#include <cstddef>
#include <span>
#include <string>

/// Writes a 2R chain of the ROWS x COLS matrix held in ARR from position START (declared size DIMARR).
void XW1R2B(int unit, int dimarr, std::span<const float> arr, int start, int rows, int cols,
            int limit, const std::string& lead, std::string& errmes);
/// Writes a 2I chain of the ROWS x COLS matrix held in ARR from position START (declared size DIMARR).
void XW1I2B(int unit, int dimarr, std::span<const int> arr, int start, int rows, int cols,
            int limit, const std::string& lead, std::string& errmes);
/// Writes a 2I chain of the ROWS x COLS block of the DIMR x DIMC matrix ARR at (STROW, STCOL).
void XW2I2B(int unit, int dimr, int dimc, std::span<const int> arr, int strow, int stcol,
            int rows, int cols, int limit, const std::string& lead, std::string& errmes);
/// Writes a character chain of the first LENGTH characters of NSTR strings of ARR from START.
void XMPWCB(int unit, int dimarr, std::span<const std::string> arr, int start, int nstr,
            int length, int limit, const std::string& lead, std::string& errmes);
/// Writes a character chain of NSTR whole elements of ARR from START.
void WR1C1B(int unit, int dimarr, std::span<const std::string> arr, int start, int nstr,
            int limit, const std::string& lead, std::string& errmes);

// The argument checks of the writers on their own, with the writers' tags and
// the trace line of NAME, writing nothing: callers that write a header before
// the chain run them first, so that a refused call leaves nothing on the file.

/// The checks of XW1R2B and XW1I2B (ARRSIZE: the elements the caller's vector really has).
bool vector_chain_checks(int dimarr, std::size_t arrsize, int start, int rows, int cols,
                         int limit, const std::string& name, std::string& errmes);
/// The checks of XW2I2B (trace line "XW2I2B").
bool block_chain_checks(int dimr, int dimc, std::size_t arrsize, int strow, int stcol, int rows,
                        int cols, int limit, std::string& errmes);
/// The checks of XMPWCB, or of WR1C1B when WHOLE (LENGTH then the elements' own length).
bool string_chain_checks(int dimarr, std::span<const std::string> arr, int start, int nstr,
                         int length, bool whole, int limit, const std::string& name,
                         std::string& errmes);
