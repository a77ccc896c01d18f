// The sample's Auxiliary files with one deliberate change each, for the
// checks that refuse Auxiliary files that do not belong to the program:
// another stamp, another version, no version, another generation kind, or
// one coefficient name too many; and for a model translated to keep its
// coefficients in a work file (low memory), which a run opens and deletes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace axfiles {

/// What the writers of the two Auxiliary files put where a variant differs.
struct AuxVariant {
  std::string statement_stamp;  ///< creation stamp of the Statement file
  std::string table_stamp;      ///< "DTXT" of the Table file
  bool version_marker = true;   ///< "XSVN" present
  int version = 0;              ///< the version after "XSVN"
  std::string generation_kind = "y";  ///< "90CD"
  int extra_names = 0;          ///< names in "CSNM" beyond the number of coefficients
  bool coefficient_work_file = false;  ///< the low-memory switch of the coefficient work file
};

/// The sample as it is.
AuxVariant sound_aux();
/// The variant NAME (axt-stamp, program-stamp, version-29, no-version, kind-n, kind-x,
/// csnm-extra, low-memory); nothing for an unknown name.
std::optional<AuxVariant> aux_variant(std::string_view name);

}  // namespace axfiles
