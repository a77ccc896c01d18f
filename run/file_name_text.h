// File names as users type them or write them in the Command file:
// enclosing double quotes stripped, a known suffix stripped, and
// placeholders such as <cmf> replaced by a text the caller supplies.
#pragma once

#include <string>

/// TEXT without enclosing double quotes (at most 1024 characters).
void VXOMQ(std::string& text, std::string& errmes);
/// NAME without enclosing double quotes and without SUFFIX at its end (any letter case).
void VXOMSF(std::string& name, const std::string& suffix, std::string& errmes);
/// Replaces every placeholder <INNER> (any letter case) in NAME by the trimmed REPLACEMENT when REPOK is nonzero.
void VXREPS(const std::string& inner, int repok, const std::string& replacement, std::string& name,
            std::string& errmes);
