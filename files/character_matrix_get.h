// Reading whole character arrays ("1C") and integer matrices ("2I") from a
// Header Array file: find the header, check the descriptor's type and sizes
// against what the caller expects and has room for, read the data records,
// and echo the read.
#pragma once

#include <span>
#include <string>

/// Reads the 1C array at HEADER, which must hold NSTR strings of LENGTH, into ARR from START.
void GETCVC(int unit, const std::string& header, std::span<std::string> arr, int dimarr,
            int start, int nstr, int length, std::string& longname, std::string& errmes);
/// Reads the 1C array at HEADER whatever its sizes, which are returned in NSTR and LENGTH.
void GETCVN(int unit, const std::string& header, std::span<std::string> arr, int dimarr,
            int start, int& nstr, int& length, std::string& longname, std::string& errmes);
/// Reads the 2I array at HEADER, which must be ROWS x COLS, into the block at (STROW, STCOL).
void GETISC(int unit, const std::string& header, std::span<int> arr, int dimr, int dimc,
            int strow, int stcol, int rows, int cols, std::string& longname,
            std::string& errmes);
/// GETISC from row 1 and column 1.
void GETIMC(int unit, const std::string& header, std::span<int> arr, int dimr, int dimc,
            int rows, int cols, std::string& longname, std::string& errmes);
/// Reads the 2I array at HEADER whatever its sizes into ARR from START; ROWS, COLS out.
void GETIVN(int unit, const std::string& header, std::span<int> arr, int dimarr, int start,
            int& rows, int& cols, std::string& longname, std::string& errmes);
