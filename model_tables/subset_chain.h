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

#include "modules/model_tables.h"

/// ISSUB = 1 when A is B or a chain of relations leads from A to B; LEVEL gives the chain's
/// length and PATH, from place START (0 first) on, its relations (PATH grows to hold them).
void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int& issub, int& level, int start, std::vector<int>& path,
           std::string& ERRMES);
/// VXISS with RELATIONS, which the caller keeps with the subset table (ModelTables'
/// subset_relations): the relations are grouped once as the table grows, so that a search
/// costs the relations it follows, not the table.
void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, SubsetRelations& relations, int& issub, int& level,
           int start, std::vector<int>& path, std::string& ERRMES);
/// The relations (numbers from 1, increasing) whose small set is SET in the subset table of T.
std::span<const int> relations_from(int set, const ModelTables& t);
