// Writing whole character arrays ("1C") and integer and real matrices ("2I",
// "2R") at the current position of a Header Array file: header record,
// array descriptor record, data records, and the echo line.
#pragma once

#include <span>
#include <string>

/// Writes NSTR strings (first LENGTH characters each) of ARR from START as a 1C array.
void PUTCV(int unit, const std::string& header, std::span<const std::string> arr, int dimarr,
           int start, int nstr, int length, const std::string& longname, std::string& errmes);
/// Writes the ROWS x COLS matrix held in ARR from START as a 2I array.
void PUTIV(int unit, const std::string& header, std::span<const int> arr, int dimarr, int start,
           int rows, int cols, const std::string& longname, std::string& errmes);
/// Writes the ROWS x COLS matrix held in ARR from START as a 2R array.
void PUTRV(int unit, const std::string& header, std::span<const float> arr, int dimarr, int start,
           int rows, int cols, const std::string& longname, std::string& errmes);
/// Writes the ROWS x COLS block at (STROW, STCOL) of the DIMR x DIMC matrix ARR as a 2I array.
void PUTIS(int unit, const std::string& header, std::span<const int> arr, int dimr, int dimc,
           int strow, int stcol, int rows, int cols, const std::string& longname,
           std::string& errmes);
/// PUTIS from row 1 and column 1.
void PUTIM(int unit, const std::string& header, std::span<const int> arr, int dimr, int dimc,
           int rows, int cols, const std::string& longname, std::string& errmes);
