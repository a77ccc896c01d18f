// Opening the two Auxiliary files of the model (MQOAXF) and proving that
// they and the program come from one translation (MQCAXD): the files'
// creation stamps, the program's own stamp and the generation kind.
#pragma once

#include <string>

#include "modules/statement_store.h"

/// Length of an Auxiliary file name as the run driver keeps it (without suffix).
inline constexpr int kAuxNameLength = 128;
/// Length of a creation stamp.
inline constexpr int kStampLength = 40;

/// Opens the Auxiliary Statement and Table files (names from "Auxiliary files =" when a Command file is in use).
void MQOAXF(const std::string& tag, std::string& axs_name, std::string& axt_name, int& axs_unit,
            int& axt_unit, int& axs_opened, int& axt_opened, int cmf_flag, int unused,
            StatementStore& store, std::string& ERRMES);
/// Compares the creation stamps of both files and the program, and checks the generation kind.
void MQCAXD(const std::string& tag, const std::string& axs_stamp, std::string& axt_stamp,
            int axt_unit, const std::string& program_stamp, std::string& ERRMES);
