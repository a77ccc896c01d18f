// The finisher hook and its plain default.
#include "logical_files/header_array_finisher.h"

#include "files/file_name_echo.h"

namespace {
HeaderArrayFinisher& installed() {
  static HeaderArrayFinisher finisher = nullptr;
  return finisher;
}
}  // namespace

void set_header_array_finisher(HeaderArrayFinisher finisher) { installed() = finisher; }

void finish_header_array(int unit, const std::string& status, std::string& errmes) {
  if (installed() != nullptr) {
    installed()(unit, status, errmes);
  } else {
    CLSEQ(unit, status, errmes);
  }
}
