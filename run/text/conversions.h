// Conversions between texts and reals, integer sums and searches, the
// case-blind search for a name in a list, the copy of a text into a
// character array, and block copies of seven-dimensional real arrays.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

/// FLAG = 1 and VALUE set when TEXT is a real number.
void VXCHTR(const std::string& text, int& flag, float& value, std::string& errmes);
/// VALUE from TEXT (up to its last non-blank) when VXCHTR takes it as a number that a 4-byte real holds; false, and no error, otherwise.
bool real_from_text(std::string_view text, float& value);
/// TEXT = VALUE with NDEC decimals, right-justified in the text's length less one.
void RTOCH(float value, int ndec, std::string& text, std::string& errmes);
/// TOTAL = the sum of the first N elements of ARRAY (declared size SIZE).
void INTTOT(int size, int n, std::span<const int> array, int& total, std::string& errmes);
/// FOUND/POSITION: the first position from FIRST (COUNT elements) holding VALUE.
void IARFD(int value, int size, std::span<const int> array, int first, int count, int& found,
           int& position, std::string& errmes);
/// FOUND/POSITION: the first name from FIRST (COUNT names) equal to WORD without regard to case.
void GICFD(const std::string& word, int size, std::span<const std::string> list, int first,
           int count, int& found, int& position, std::string& errmes);
/// Stores the characters of TEXT in ARRAY after POSITION, within CAPACITY (named NAME).
void VXCSCA(const std::string& text, int capacity, const std::string& name,
            std::span<char> array, int position, std::string& errmes);
/// Copies the block from positions S, sizes N, of SOURCE into TARGET (extents D).
void VXEQAR(const std::array<int, 7>& d, std::span<const float> source, std::span<float> target,
            const std::array<int, 7>& s, const std::array<int, 7>& n, std::string& errmes);
/// Copies the whole array SOURCE (extents D) into TARGET.
void VXEQR7(const std::array<int, 7>& d, std::span<const float> source, std::span<float> target,
            std::string& errmes);
