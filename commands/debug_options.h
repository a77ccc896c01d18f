// The debug-option table that many routines read, and the reader of the
// "debug options = ... ;" statement that fills it.
#pragma once

#include <array>
#include <span>
#include <string>

#include "modules/statement_store.h"

/// Number of debug options (the size of the table).
inline constexpr int kDebugOptionCount = 100;

/// The debug-option table DBOPT: option k (1-based) is DBOPT[k - 1], 0 off, 1 on.
struct DebugOptions {
  std::array<int, kDebugOptionCount> DBOPT{};
};

/// The run's debug-option table.
DebugOptions& debug_options();

/// Switches on the options that the "debug options = ... ;" statement lists (at most MAX_OPTION).
void CMDBOP(StatementStore& store, int max_option, std::span<int> dbopt, std::string& errmes);
