// Readers of Header Array record chains: the data records of a matrix or an
// array of strings at the current position of an unformatted unit, read
// into an array in memory. Every record's fixed fields are read and checked
// before any of its values is stored, so a damaged record never writes
// outside the caller's array. The counts read are returned.
#pragma once

#include <span>
#include <string>

/// Reads a 2R chain into ARR from position START (declared size DIMARR); ROWS, COLS out.
void XR2R1B(int unit, int dimarr, std::span<float> arr, int start, int& rows, int& cols,
            const std::string& lead, std::string& buffer, std::string& errmes);
/// Reads a 2I chain into ARR from position START (declared size DIMARR); ROWS, COLS out.
void XR2I1B(int unit, int dimarr, std::span<int> arr, int start, int& rows, int& cols,
            const std::string& lead, std::string& buffer, std::string& errmes);
/// Reads a 2R chain into the block of the DIMR x DIMC matrix ARR at (STROW, STCOL).
void XR2R2B(int unit, int dimr, int dimc, std::span<float> arr, int strow, int stcol,
            int& rows, int& cols, const std::string& lead, std::string& buffer,
            std::string& errmes);
/// Reads a 2I chain into the block of the DIMR x DIMC matrix ARR at (STROW, STCOL).
void XR2I2B(int unit, int dimr, int dimc, std::span<int> arr, int strow, int stcol, int& rows,
            int& cols, const std::string& lead, std::string& buffer, std::string& errmes);
/// Reads a character chain, LENTOREAD characters of each string, into ARR from START; NSTR out.
void XMRCBD(int unit, int dimarr, const std::string& dimname, std::span<std::string> arr,
            int start, int lentoread, int& nstr, const std::string& lead, std::string& buffer,
            std::string& errmes);
/// Reads a character chain of whole elements into ARR from START; NSTR out.
void R1C1BD(int unit, int dimarr, const std::string& dimname, std::span<std::string> arr,
            int start, int& nstr, const std::string& lead, std::string& buffer,
            std::string& errmes);
