// The formulas of production, sales and demand, S00001 to S00036: VFA, NVFA,
// VOA, VDM, VOM, VPA, NVPA, PRIVEXP, VGA, NVGA, GOVEXP, REGINV, NETINV,
// VEXPORTS, VIMPORTS, NETAXES, FACTINC, SUFFICIENCY and the first slice of
// VALOUTPUT. Index letters: r, s set 1; i set 2; g set 3; k set 4; j set 6;
// a set 7; c set 8; mapN is the map of subset relation N.
#pragma once

#include <string>

#include "rudmoka/formula_frame.h"

/// VFA(map3(k), j, r) = C00002(k, j, r).
void S00001(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VFA(map4(i), j, r) = C00004(i, j, r) + C00005(i, j, r).
void S00002(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map3(k), j, r, 1, 1) = C00014(k, j, r).
void S00003(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map3(k), j, r, 2, 1) = 0.
void S00004(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map4(i), j, r, 1, 1) = C00016(i, j, r).
void S00005(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map4(i), j, r, 2, 1) = C00015(i, j, r).
void S00006(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map3(k), j, r, 1, 2) = C00002(k, j, r) - C00014(k, j, r).
void S00007(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map3(k), j, r, 2, 2) = 0.
void S00008(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map4(i), j, r, 1, 2) = C00005(i, j, r) - C00016(i, j, r).
void S00009(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVFA(map4(i), j, r, 2, 2) = C00004(i, j, r) - C00015(i, j, r).
void S00010(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VOA(map5(map3(k)), r) = C00001(k, r).
void S00011(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VOA(map7(j), r) = sum over a of VFA(a, j, r).
void S00012(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VDM(i, r) = C00020(i, r) + C00018(i, r) + sum over j of C00016(i, j, r).
void S00013(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VOM(map5(map3(k)), r) = sum over j of C00014(k, j, r).
void S00014(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VOM(map7(map1(i)), r) = VDM(i, r) + sum over s of C00012(i, r, s) + C00013(i, r).
void S00015(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VOM(map7(map2(g)), r) = VOA(map7(map2(g)), r).
void S00016(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VPA(i, r) = C00006(i, r) + C00007(i, r).
void S00017(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVPA(i, r, 1, 1) = C00018(i, r).
void S00018(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVPA(i, r, 2, 1) = C00017(i, r).
void S00019(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVPA(i, r, 1, 2) = C00007(i, r) - C00018(i, r).
void S00020(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVPA(i, r, 2, 2) = C00006(i, r) - C00017(i, r).
void S00021(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// PRIVEXP(r) = sum over i of VPA(i, r).
void S00022(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VGA(i, r) = C00008(i, r) + C00009(i, r).
void S00023(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVGA(i, r, 1, 1) = C00020(i, r).
void S00024(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVGA(i, r, 2, 1) = C00019(i, r).
void S00025(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVGA(i, r, 1, 2) = C00009(i, r) - C00020(i, r).
void S00026(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NVGA(i, r, 2, 2) = C00008(i, r) - C00019(i, r).
void S00027(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GOVEXP(r) = sum over i of VGA(i, r).
void S00028(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// REGINV(r) = sum over g of VOA(map7(map2(g)), r).
void S00029(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NETINV(r) = REGINV(r) - C00011(r).
void S00030(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VEXPORTS(r) = sum over i of (sum over s of C00022(i, r, s), plus C00013(i, r)).
void S00031(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VIMPORTS(r) = sum over s of (sum over i of C00023(i, s, r)).
void S00032(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// NETAXES(r) = T1 + T2 + ... + T10, added from left to right, where
/// T1 = sum over c of (VOM(c, r) - VOA(c, r)),
/// T2 = sum over j of (sum over k of (VFA(map3(k), j, r) - C00014(k, j, r))),
/// T3 = sum over i of (C00006(i, r) - C00017(i, r)),
/// T4 = sum over i of (C00007(i, r) - C00018(i, r)),
/// T5 = sum over i of (C00008(i, r) - C00019(i, r)),
/// T6 = sum over i of (C00009(i, r) - C00020(i, r)),
/// T7 = sum over j of (sum over i of (C00004(i, j, r) - C00015(i, j, r))),
/// T8 = sum over j of (sum over i of (C00005(i, j, r) - C00016(i, j, r))),
/// T9 = sum over i of (sum over s of (C00022(i, r, s) - C00012(i, r, s))),
/// T10 = sum over i of (sum over s of (C00021(i, s, r) - C00023(i, s, r))).
void S00033(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// FACTINC(r) = sum over k of VOA(map5(map3(k)), r), minus C00011(r).
void S00034(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// SUFFICIENCY(i, r) = VOM(map7(map1(i)), r) / (VDM(i, r) + sum over s of C00021(i, s, r));
/// 0 where both are 0 (a nonzero over 0 stops the run).
void S00035(const FormulaTables& tables, const std::string& control, float& zero_by_zero,
            float& nonzero_by_zero, std::string& ERRMES);
/// VALOUTPUT(i, r, 1) = VOA(map7(map1(i)), r).
void S00036(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
