// The two guards of the Header Array format: CKHLN checks a header and makes
// the 70-character long name before an array is written, RDR2HA reads and
// validates an array descriptor record before an array is read.
#pragma once

#include <span>
#include <string>
#include <string_view>

/// Checks HEADER (4 characters, not all blank) and stores LONGNAME into NDNAME (70 long), cut
/// between whole letters with a warning.
void CKHLN(const std::string& header, const std::string& longname, std::string& ndname,
           std::string& errmes);
/// Reads the array descriptor record at UNIT into TYPE, STORAGE, NDIM, DIMS (at most MAXDIM sizes), LONGNAME.
void RDR2HA(int unit, std::string& type, std::string& storage, int maxdim, int& ndim,
            std::span<int> dims, std::string& longname, std::string& errmes);
/// As RDR2HA, for the array at HEADER: a negative size of strings or of a matrix is named with
/// the header and the file (negative_sizes_named) before the check that refuses it.
void RDR2HA(int unit, const std::string& header, std::string& type, std::string& storage,
            int maxdim, int& ndim, std::span<int> dims, std::string& longname,
            std::string& errmes);
/// Writes the header record and the array descriptor record (TYPE, "FULL", NDNAME, DIMS) at UNIT;
/// false after reporting a failed write (VXWERR, then the trace line of NAME).
bool write_array_head(int unit, const std::string& header, std::string_view type,
                      const std::string& ndname, std::span<const int> dims,
                      const std::string& name, std::string& errmes);
