// The tax-rate formulas, S00065 to S00074: rTO, rTF, rTPD, rTPI, rTGD, rTGI,
// rTFD, rTFI, rTXS and rTMS, each a percentage 100 x (N / D - 1) under the
// zero-divide rules: 0 where N and D are both 0, and a nonzero N over a zero
// D stops the run. Index letters: r, s set 1; i set 2; k set 4; j set 6;
// c set 8; map3 is the map of subset relation 3.
#pragma once

#include <string>

#include "rudmoka/formula_frame.h"

/// rTO(c, r) = 100 x (VOA(c, r) / VOM(c, r) - 1); 0 where both are 0.
void S00065(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTF(k, j, r) = 100 x (VFA(map3(k), j, r) / C00014(k, j, r) - 1); 0 where both are 0.
void S00066(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTPD(i, r) = 100 x (C00007(i, r) / C00018(i, r) - 1); 0 where both are 0.
void S00067(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTPI(i, r) = 100 x (C00006(i, r) / C00017(i, r) - 1); 0 where both are 0.
void S00068(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTGD(i, r) = 100 x (C00009(i, r) / C00020(i, r) - 1); 0 where both are 0.
void S00069(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTGI(i, r) = 100 x (C00008(i, r) / C00019(i, r) - 1); 0 where both are 0.
void S00070(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTFD(i, j, r) = 100 x (C00005(i, j, r) / C00016(i, j, r) - 1); 0 where both are 0.
void S00071(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTFI(i, j, r) = 100 x (C00004(i, j, r) / C00015(i, j, r) - 1); 0 where both are 0.
void S00072(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTXS(i, r, s) = 100 x (C00012(i, r, s) / C00022(i, r, s) - 1); 0 where both are 0.
void S00073(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// rTMS(i, r, s) = 100 x (C00021(i, r, s) / C00023(i, r, s) - 1); 0 where both are 0.
void S00074(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
