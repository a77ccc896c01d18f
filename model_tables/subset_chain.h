// The subset chain test: is set A a subset of set B, directly or through a
// chain of declared subset relations? The search follows the relations
// upwards from A, depth first, in increasing relation number, and skips a
// relation whose big set is already on the path, so it ends on any table of
// relations, cyclic ones included. Only the subset table is read. A chain
// may be as long as the table allows: the path grows with it.
#pragma once

#include <span>
#include <string>
#include <vector>

/// ISSUB = 1 when A is B or a chain of relations leads from A to B; LEVEL gives the chain's
/// length and PATH, from place START (0 first) on, its relations (PATH grows to hold them).
void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int& issub, int& level, int start, std::vector<int>& path,
           std::string& ERRMES);
