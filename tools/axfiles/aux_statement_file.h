// Records of the Auxiliary Statement file: the head records behind their
// markers "XSVN", "BENF", "FXEN" and "BPNF", the listed set elements behind
// "BFE ", and behind "BCBC" one record group per set, subset and I/O
// statement in the order the statement sequence reads them. Markers are
// records of their 4-character tag alone; every other record starts with
// four blanks.
#pragma once

#include <vector>

#include "tools/axfiles/aux_variants.h"
#include "tools/axfiles/record_builder.h"
#include "tools/axfiles/sample_model.h"

namespace axfiles {

/// The 74-byte set record of set `number`.
Bytes set_record(const SampleModel& model, int number);
/// The 49-byte record of subset `number`.
Bytes subset_record(const SampleModel& model, int number);
/// The records of I/O statement `number`: type record, main record and,
/// for a write, the long-name record.
std::vector<Bytes> io_group(const SampleModel& model, int number);
/// Every record of the Auxiliary Statement file, in file order (VARIANT: stamp and version).
void put_aux_statement_file(RecordSink& sink, const SampleModel& model,
                            const AuxVariant& variant = sound_aux());

}  // namespace axfiles
