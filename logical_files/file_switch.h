// Switching the read or write unit to another data file while statements run
// (MQCOFL), and the check that a file version slot holds a name before it is
// used (MQCFN). A Header Array file that was being written is finished
// (headers listed, duplicates reported) before its unit is switched; that
// finisher belongs to statement execution, a higher layer, so this layer
// calls it through the run-state hook finish_new_header_file, which the
// run's start-up installs (install_new_file_finisher, execution/).
#pragma once

#include <span>
#include <string>

/// Checks that 1 <= ROW <= MMNFL, 1 <= SLOT <= 9 and AFN(ROW, SLOT) is not blank.
void MQCFN(int MMNFL, std::span<const std::string> AFN, int row, int slot, std::string& ERRMES);

/// Switches UNIT to FNAME for TYPE 'r' or 'w' in FORM 'h' or 't', closing the file open there.
void MQCOFL(const std::string& fname, int unit, int& open_file, const std::string& open_form,
            char type, char form, int lfno, int slot, int MMNFL, std::span<std::string> AFS,
            int reclen, std::string& ERRMES);
