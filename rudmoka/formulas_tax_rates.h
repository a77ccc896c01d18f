// The tax-rate formulas, S00065 to S00074: rTO, rTF, rTPD, rTPI, rTGD, rTGI,
// rTFD, rTFI, rTXS and rTMS, each a percentage 100 x (N / D - 1) under the
// zero-divide rules. Index letters: r, s set 1; i set 2; k set 4; j set 6;
// c set 8; map3 is the map of subset relation 3.
#pragma once

#include <string>

#include "rudmoka/formula_frame.h"

/// rTO(c, r) from VOA(c, r) over VOM(c, r).
void S00065(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTF(k, j, r) from VFA(map3(k), j, r) over C00014(k, j, r).
void S00066(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTPD(i, r) from C00007(i, r) over C00018(i, r).
void S00067(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTPI(i, r) from C00006(i, r) over C00017(i, r).
void S00068(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTGD(i, r) from C00009(i, r) over C00020(i, r).
void S00069(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTGI(i, r) from C00008(i, r) over C00019(i, r).
void S00070(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTFD(i, j, r) from C00005(i, j, r) over C00016(i, j, r).
void S00071(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTFI(i, j, r) from C00004(i, j, r) over C00015(i, j, r).
void S00072(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTXS(i, r, s) from C00012(i, r, s) over C00022(i, r, s).
void S00073(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTMS(i, r, s) from C00021(i, r, s) over C00023(i, r, s).
void S00074(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
