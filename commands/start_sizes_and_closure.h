// Two readers of the statement store that the main program calls directly:
// the start sizes of the "start with" statements, and whether the Command
// file holds closure and shock statements (which stay unconsumed).
#pragma once

#include <string>

#include "modules/statement_store.h"

/// MMNZ and MMNZ1 from the "start with" statements (1 when none); BUILD_FLAG 1 takes them.
void MQSNZ(int build_flag, int& mmnz, int& mmnz1, StatementStore& store, std::string& errmes);
/// Whether closure and shock statements are present; leaves them unconsumed.
void MQCLOS(int& closure, int& shock, StatementStore& store, std::string& errmes);
