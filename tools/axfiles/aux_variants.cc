/*
 * Makes the settings that let the Auxiliary files differ from the plain sample: sound_aux gives
 * both files the same stamp, and aux_variant starts from it and changes what the name asks for.
 */
#include "tools/axfiles/aux_variants.h"

#include "tools/axfiles/record_builder.h"
#include "tools/axfiles/sample_model.h"

namespace axfiles {

AuxVariant sound_aux() {
  AuxVariant v;
  v.statement_stamp = creation_stamp();
  v.table_stamp = creation_stamp();
  v.version = kAuxVersion;
  return v;
}

std::optional<AuxVariant> aux_variant(std::string_view name) {
  AuxVariant v = sound_aux();
  if (name == "axt-stamp") {
    v.table_stamp = padded("at 14:19:08 on 30-JUL-2001", 40);
  } else if (name == "program-stamp") {
    // Both stamps change together, so the two files still agree with each other; "axt-stamp" makes
    // them disagree.
    v.statement_stamp = v.table_stamp = padded("at 09:30:00 on 02-AUG-2001", 40);
  } else if (name == "version-29") {
    v.version = 29;
  } else if (name == "no-version") {
    v.version_marker = false;
  } else if (name == "kind-n") {
    v.generation_kind = "n";
  } else if (name == "kind-x") {
    v.generation_kind = "x";
  } else if (name == "csnm-extra") {
    v.extra_names = 1;
  } else if (name == "low-memory") {
    v.coefficient_work_file = true;
  } else {
    return std::nullopt;
  }
  return v;
}

}  // namespace axfiles
