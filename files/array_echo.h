// The short echo lines that tell the modeller what was read or written: the
// size text of an array ("3x4"), the echo line of a real or integer array,
// and the echo of the character and matrix put and get routines.
#pragma once

#include <span>
#include <string>

/// Writes the sizes D1..D7 as a text such as 3x4 into TEXT (LENGTH used); NDIM < 0 finds the count.
void VXCXSZ(int& ndim, std::span<const int> sizes, std::string& text, int& length,
            std::string& errmes);
/// Prints "(Read|Written real|integer array, size ..., header '...'.)" when the echo is not off.
void RPRWHS(char action, char type, int ndim, std::span<const int> sizes, int hflag,
            const std::string& header, int maxlen, std::string& errmes);
/// Echo of a 1C, 2I or 2R put or get: FIRST is the first format piece (with two %i),
/// WRITTEN picks " written." or " read."; nothing for system headers or with the echo off.
/// A failure is left in ERRMES for the caller's trace line.
void echo_array(const std::string& first, bool written, const std::string& header, int n1,
                int n2, std::string& errmes);
