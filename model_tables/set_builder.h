// The set builder: one call per SET statement (of the model, or declared by
// an extra statement) reads the set's statement records and, in the pass
// that builds sets, decides the set's size, gives it its place in the
// element-name table and fills in its element names: made from a stem and
// numbers, read from a Header Array file (and checked), or derived from
// other sets by union, intersection, complement or a condition. In other
// passes it only reads past the records.
#pragma once

#include <span>
#include <string>

#include "model_tables/read_unit.h"
#include "modules/element_table.h"
#include "modules/set_places.h"

/// Runs one set statement from UNIT: caller 'mq' (SETNO in) or 'fx' (SETNO out); ELEMENTS is the run's element table.
void MQST(const std::string& caller, int unit, int& SETNO, int MMNST, int NUMST,
          std::span<int> SSZ, std::span<const int> SZUB, std::span<int> STIST,
          std::span<int> ELAD, ElementTable& elements, int DICMEM, std::span<const int> ICMEM,
          ReadUnit& read, int FSTPAS, int MMNCS, std::span<const int> CSPOS, int DSSMP,
          std::span<int> SSMP, int MMNSS, std::span<const int> SSMPST, int SERSTY,
          std::string& ERRMES);
/// MQST with PLACES, which the caller keeps with the set table (ModelTables' set_places):
/// sets built in increasing number then cost what they place, not the sets after them.
void MQST(const std::string& caller, int unit, int& SETNO, int MMNST, int NUMST,
          std::span<int> SSZ, std::span<const int> SZUB, std::span<int> STIST,
          std::span<int> ELAD, ElementTable& elements, int DICMEM, std::span<const int> ICMEM,
          ReadUnit& read, int FSTPAS, int MMNCS, std::span<const int> CSPOS, int DSSMP,
          std::span<int> SSMP, int MMNSS, std::span<const int> SSMPST, int SERSTY,
          SetPlaces& places, std::string& ERRMES);
