// Arrays of the Auxiliary Table file: the statement-group, coefficient, set,
// subset, logical-file, read, transfer and write tables under their
// 4-character headers, with the creation stamp "DTXT", the generation-kind
// flag "90CD", the range-check letters "CSRC" and the coefficient count
// "NUCS". Every array has exactly the size the head records of the Auxiliary
// Statement file predict.
#pragma once

#include "tools/axfiles/aux_variants.h"
#include "tools/axfiles/record_builder.h"
#include "tools/axfiles/sample_model.h"

namespace axfiles {

/// Every record of the Auxiliary Table file, array after array (VARIANT: stamp, kind, names).
void put_aux_table_file(RecordSink& sink, const SampleModel& model,
                        const AuxVariant& variant = sound_aux());

}  // namespace axfiles
