// The subset chain test: is set A a subset of set B, directly or through a
// chain of declared subset relations? The search follows the relations
// upwards from A, depth first, in increasing relation number, and skips a
// relation whose big set is already on the path, so it ends on any table of
// relations, cyclic ones included. Only the subset table is read.
#pragma once

#include <span>
#include <string>

/// ISSUB = 1 when A is B or a chain of relations leads from A to B; LEVEL and PATH give the chain.
void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int& issub, int& level, int MMLEV,
           const std::string& capname, int start, std::span<int> path, std::string& ERRMES);

/// One step of the search from A: deeper, sideways or back; NEWPATH = 0 when it is exhausted.
void VXNSS(int a, int& curlev, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int MMLEV, const std::string& capname, int start,
           std::span<int> path, int& newpath, std::string& ERRMES);
