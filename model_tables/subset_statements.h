// Subset statements: for each subset relation, where each element of the
// small set sits in the big set. MQNISS maps an ordinary small set by its
// element names (MQSSEL) or by element numbers at a header (MQSSEN); MQISS
// records the offset of an intertemporal small set; MQSSC maps the
// complement subset of an extra statement through a chain of maps. All of
// them read their records in every pass and work only in the preliminary
// pass; their callers give each map its room in SSMP beforehand.
#pragma once

#include <span>
#include <string>

#include "model_tables/read_unit.h"

/// Runs one subset statement of an ordinary small set from UNIT (caller 'mq' or 'fx').
void MQNISS(const std::string& caller, int unit, int SSNO, int DSSMP, std::span<int> SSMP,
            int MMNST, std::span<const std::string> STNM, std::span<const int> SSZ,
            std::span<const int> SZUB, std::span<const int> ELAD, int MMEL,
            std::span<const std::string> STEL, ReadUnit& read, int FSTPAS, int MMNSS,
            std::span<const int> SSMPST, std::string& ERRMES);

/// Maps the small set into the big set by element names (case-blind) into MAP.
void MQSSEL(int small, int big, int DIMMAP, std::span<int> map, int MMEL,
            std::span<const std::string> STEL, int MMNST, std::span<const std::string> STNM,
            std::span<const int> SSZ, std::span<const int> ELAD, std::string& ERRMES);

/// Reads the map as N element numbers (1 .. LARGEST, distinct) at HEADER of logical file LFNO.
void MQSSEN(int lfno, ReadUnit& read, const std::string& header, int n, int largest, int DIMMAP,
            std::span<int> map, std::string& ERRMES);

/// Runs one subset statement of an intertemporal small set: the offset SSIOS(SSNO).
void MQISS(const std::string& caller, int unit, int SSNO, int MMNSS, std::span<int> SSIOS,
           int MMNST, std::span<const int> SSZ, std::span<const int> STIST,
           std::span<const int> ELAD, int MMEL, std::span<const std::string> STEL, int FSTPAS,
           std::string& ERRMES);

/// Runs one complement subset (A less B, small set LITSN) through its chain of maps.
void MQSSC(const std::string& caller, int unit, int FSTPAS, int MMNSS, int SSNO,
           std::span<const int> SSMPST, int LITSN, int chain_capacity, std::span<const int> chain,
           int MMNST, std::span<const int> SSZ, int DSSMP, const std::string& dssmp_name,
           std::span<int> SSMP, std::string& ERRMES);
