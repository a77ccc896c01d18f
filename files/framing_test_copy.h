// The framing test and copy: reads an unformatted file byte by byte as
// framed by either supported run-time, and either answers whether it is so
// framed or copies it record by record into the other framing.
#pragma once

#include <string>

/// RDFLTP "f1q"/"f2q" asks whether OLDFIL is framed so (ANSWER 1); "f1t"/"f2t" with WRFLTP "f1t"/"f2t" copies it to NEWFIL (ANSWER 1 when every record was copied).
void VXTCLF(const std::string& rdfltp, const std::string& oldfil, const std::string& wrfltp,
            const std::string& newfil, int quiet, int& finished, int& answer, std::string& errmes);
