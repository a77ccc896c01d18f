// The formulas of values, dispositions and national accounts, S00037 to
// S00064: the second slice of VALOUTPUT and the slices of VALEXPORTS,
// VALIMPORTS, CIFDECOMP, OUTDISP, DOMSALESDISP, IMPSALESDISP, GDPEXP, GDPSRC,
// CAPITALACCT and CURRENTACCT. Index letters: r, s set 1; i set 2; j set 6;
// mapN is the map of subset relation N.
#pragma once

#include <string>

#include "rudmoka/formula_frame.h"

/// VALOUTPUT(i, r, 2) = VOM(map7(map1(i)), r) - VOA(map7(map1(i)), r).
void S00037(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VALEXPORTS(i, r, s, 1) = C00012(i, r, s).
void S00038(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VALEXPORTS(i, r, s, 2) = C00022(i, r, s) - C00012(i, r, s).
void S00039(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VALIMPORTS(i, r, s, 1) = C00023(i, r, s).
void S00040(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// VALIMPORTS(i, r, s, 2) = C00021(i, r, s) - C00023(i, r, s).
void S00041(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// CIFDECOMP(i, r, s, 1) = C00022(i, r, s).
void S00042(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// CIFDECOMP(i, r, s, 2) = C00023(i, r, s) - C00022(i, r, s).
void S00043(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// OUTDISP(i, 1, r) = VDM(i, r).
void S00044(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// OUTDISP(i, 2, r) = C00013(i, r).
void S00045(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// OUTDISP(i, 3, r) = sum over s of C00012(i, r, s).
void S00046(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// DOMSALESDISP(i, 1, r) = sum over j of C00016(i, j, r).
void S00047(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// DOMSALESDISP(i, 2, r) = C00018(i, r).
void S00048(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// DOMSALESDISP(i, 3, r) = C00020(i, r).
void S00049(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// IMPSALESDISP(i, 1, r) = sum over j of C00015(i, j, r).
void S00050(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// IMPSALESDISP(i, 2, r) = C00017(i, r).
void S00051(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// IMPSALESDISP(i, 3, r) = C00019(i, r).
void S00052(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPEXP(r, 1) = PRIVEXP(r).
void S00053(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPEXP(r, 2) = REGINV(r).
void S00054(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPEXP(r, 3) = GOVEXP(r).
void S00055(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPEXP(r, 4) = VEXPORTS(r).
void S00056(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPEXP(r, 5) = -VIMPORTS(r).
void S00057(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPSRC(r, 1) = FACTINC(r).
void S00058(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPSRC(r, 2) = NETAXES(r).
void S00059(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// GDPSRC(r, 3) = C00011(r).
void S00060(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// CAPITALACCT(r, 1) = C00003(r).
void S00061(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// CAPITALACCT(r, 2) = -NETINV(r).
void S00062(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// CURRENTACCT(r, 1, i) = C00013(i, r) + sum over s of C00022(i, r, s); r outermost.
void S00063(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
/// CURRENTACCT(r, 2, i) = -(sum over s of C00023(i, s, r)); r outermost.
void S00064(const FormulaTables& tables, const std::string& control, std::string& ERRMES);
