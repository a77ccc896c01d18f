// The small writers that complete the text data files the program writes:
// a list of strings with its statement (the element names of a set), a set
// mapping as element numbers or names with a comment on every line, and
// the comment lines that stand before a coefficient written to a text file.
#pragma once

#include <span>
#include <string>

#include "files/real_array_blocks.h"
#include "textfiles/heading_texts.h"

/// Writes NSTR strings of STRS (capacity CAPACITY) from FIRSTS, STRLEN characters each, after their statement.
void TXWCAR(int iunit, std::span<const std::string> strs, int capacity, int firsts, int nstr,
            int strlen, int hdgivn, const std::string& header, const std::string& longnm,
            std::string& errmes);
/// Writes the mapping NAME from set FROM_SET to set TO_SET: WRTP 'i' element numbers, 'c' names.
///
/// The value for element i of the from-set is VALUES[OFFSET + i] (capacity
/// CAPACITY); SET_SIZES holds each set's size; a set has element names when
/// its first element index is at least 1.
void WRMPTX(char wrtp, int iunit, const std::string& name, int capacity,
            std::span<const int> values, int offset, int from_set, int to_set,
            std::span<const int> set_sizes, const SetLabels& tables, std::string& errmes);
/// Writes the comment lines before coefficient CNAME of NDIM dimensions (sizes ORSZ) written to a text file.
void MQHWCT(int iunit, const std::string& cname, int ndim, const Sizes7& orst, const Sizes7& orsz,
            const Sizes7& sets, const Sizes7& elcho, const SetLabels& tables,
            std::string& errmes);
