// The two doors through which a READ or WRITE of a coefficient moves its
// values between memory and a text data file or the terminal: RWR7TX for
// real arrays of up to 7 dimensions (through a vector), RWI2TX for integer
// arrays of at most 2 dimensions. Each call settles the file form, writes
// or reads the "how much data" statement, then writes the value lines
// (with matrix headings and labels) or reads the values, and echoes a
// completed file read or write.
#pragma once

#include <array>
#include <span>
#include <string>

#include "files/real_array_blocks.h"
#include "textfiles/heading_texts.h"

/// Reads (ACTTP 'r') or writes ('w') the block ORST/ORSZ of a real array on IUNIT (0: the terminal).
///
/// AVCH 'a' copies between the block of RVALS (extents DIMS) and RVEC from
/// VPOS; 'v' works on RVEC alone. A vector (capacity MXRWK, named NMRWK) or
/// array too small is reported and gives OK 0 without an error; so does a
/// read that fails, which leaves RVALS untouched.
void RWR7TX(char acttp, int iunit, char avch, int knowsz, int alldim, int ndim, const Sizes7& dims,
            std::span<float> rvals, const Sizes7& orst, int mxrwk, const std::string& nmrwk,
            std::span<float> rvec, int vpos, Sizes7& orsz, std::string& dftopt, char sepch,
            int solns, int reclen, int nel, int labels, const std::string& cname,
            const Sizes7& argset, const Sizes7& elcho, const SetLabels& tables, int echofl,
            int& ok, int hdgivn, const std::string& header, const std::string& longnm,
            std::string& errmes);

/// Reads or writes the block ORST/ORSZ of the integer array IVALS (extents DIMS) on IUNIT.
void RWI2TX(char acttp, int iunit, std::string& dftopt, int ndim, std::span<int> ivals,
            char sepch, int reclen, const std::array<int, 2>& dims, const std::array<int, 2>& orst,
            const std::array<int, 2>& orsz, int nel, int labels, const std::string& cname,
            const std::array<int, 2>& argset, const std::array<int, 2>& elcho,
            const SetLabels& tables, int echofl, int& ok, int hdgivn, const std::string& header,
            const std::string& longnm, std::string& errmes);
