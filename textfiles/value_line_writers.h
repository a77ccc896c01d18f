// The writers of the value lines of one row or one column of an array in
// row_order or col_order form, real (VXOARE) or integer (VXOAIE), with
// element labels in comment lines when labels are on; and the integer
// spreadsheet records (TXWISS). Labels live only in comments, so a reader
// sees nothing but the values.
#pragma once

#include <span>
#include <string>

#include "textfiles/heading_texts.h"

/// Writes COUNT reals of VALUES (declared CAPACITY) from START, STRIDE apart, as one group.
///
/// LABON puts label lines (value set VALUE_SET) above the values and, on
/// the first line, the trailer " !%<letter>=" naming element
/// TRAILER_POSITION of TRAILER_SET; LABELS lets labels use element names.
void VXOARE(char outch, int iunit, int capacity, std::span<const float> values, int start,
            int count, int stride, int labon, int labels, int first, char trailer_letter,
            char placeholder_letter, int trailer_set, int trailer_position, int value_set,
            const SetLabels& tables, std::string& errmes);
/// VXOARE for integers.
void VXOAIE(char outch, int iunit, int capacity, std::span<const int> values, int start,
            int count, int stride, int labon, int labels, int first, char trailer_letter,
            char placeholder_letter, int trailer_set, int trailer_position, int value_set,
            const SetLabels& tables, std::string& errmes);
/// Writes COUNT integers from START, STRIDE apart, as spreadsheet records of RECLEN, each value followed by SEPCH.
void TXWISS(int iunit, int capacity, std::span<const int> values, int start, int count,
            int stride, int reclen, char sepch, int& ok, std::string& errmes);

/// Writes one record of a text file as it stands (the terminal for unit 0); the unit layer's status.
int write_text_record(int iunit, const std::string& record, std::string& errmes);
