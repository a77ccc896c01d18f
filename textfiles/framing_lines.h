// The framing lines of a display (page headings, footers, opening lines) are
// templates: plain text, parameter references such as %1 (the page number,
// row and column labels) and nested directives %L(...%L), %C(...%C) and
// %R(...%R) that place their text left, centred on the page or right. WRPARL
// lays out a range of them, one output line each.
#pragma once

#include <span>
#include <string>

/// Writes templates FIRST..LAST (1-based, capacity NLINES) to IUNIT (0: the terminal).
///
/// Parameter n is PARAMS[n-1] cut to LENGTHS[n-1] characters, for n in 1..NPARAMS;
/// each line is cut at WIDTH - 1 characters, between whole letters, and written without
/// trailing blanks.
void WRPARL(int iunit, int nlines, std::span<const std::string> templates, int first, int last,
            std::span<const std::string> params, int nparams, std::span<const int> lengths,
            int width, std::string& errmes);
