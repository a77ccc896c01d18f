// TRANSFER statements: arrays copied unchanged from a Header Array file the
// program reads to a new Header Array file of the model or to the updated
// version of the file read. A statement names one header, or " % r" (every
// header the program does not read) or " % w" (every header the program does
// not write to the target). A transfer is made once, in the first pass that
// does writes; the target is finished (duplicate headers) after it.
//
// The transfer statement record (unformatted, integers 4 bytes):
//   tag(4) header(4) from-file to-file
// to-file is a logical file, or minus the from-file for its updated version.
// With the caller tag 'mq' a group code record tag(4) "tr" comes first.
#pragma once

#include <string>

#include "logical_files/data_file_words.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"

/// The markers of a TRANSFER statement.
inline constexpr const char* kUnreadMarker = " % r";
inline constexpr const char* kUnwrittenMarker = " % w";

/// The pass words a TRANSFER statement looks at.
struct TransferPass {
  int DOWR = 0;    ///< writes are done in this pass
  int DOUD = 0;    ///< updated files are written in this pass
  int FSTPAS = 0;  ///< first pass after the preliminary pass
  int ECHO1 = 0;   ///< echo activity
};

/// Reads one TRANSFER statement from STATEMENT_UNIT and carries it out; CALLER 'mq' or 'fx'.
void MQTRHD(const std::string& caller, int statement_unit, const TransferPass& pass,
            DataFileWords& files, ModelTables& tables, const ReadLists& reads,
            std::string& ERRMES);
