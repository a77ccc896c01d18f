// The subset and transfer groups of the extra statement file, executed on
// every pass after the main program has read their group head: a subset
// through the builder of its kind (a complement, an ordinary small set or
// an intertemporal one), a transfer through the transfer executor.
#pragma once

#include <string>

#include "execution/transfer_statements.h"
#include "model_tables/read_unit.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"

/// What a subset or transfer group of the extra statement file works on.
struct ExtraGroupContext {
  int unit = 0;        ///< the extra statement file's unit
  int low_memory = 0;  ///< low-memory mode, in which extra groups cannot run
  int FSTPAS = 0;
  ModelTables& tables;
  ElementTable& elements;
  ReadUnit& read;
  DataFileWords& files;    ///< the data-file units (transfers switch them)
  const ReadLists& reads;  ///< the read lists (a transfer of unread headers reads them)
  TransferPass transfer;   ///< the pass words of a transfer
};

/// Executes the group with code ACTP ('ss' or 'tr'); LAST_CODE and ITEM tell what it was.
void MQDEAC(ExtraGroupContext& run, const std::string& ACTP, std::string& last_code, int& item,
            std::string& ERRMES);
