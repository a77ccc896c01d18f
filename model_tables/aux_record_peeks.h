// Looking at the next statement group of the Auxiliary Statement file (or
// of the extra statement file) and going back, so that the group's owner
// reads it for real: a read, write or display group (MQR3TI), a set group
// (MQRSTI) and the lead record of an extra subset group (MQRSSI).
//
// Group code record: tag(4), code(2), and for read, write and display
// groups the statement number (4-byte integer). A 'wm' group has a mapping
// record next. The item record of a read, write or display group, as far
// as the peek reads it (integers 4 bytes, texts of the widths shown):
//   tag(4) ACTP(1) coefficient NDIM NDIM*set file new-file kind(1)
//   header(4) alt-header(4) long-name-length CSTP(1) position-given CSPOS
//   name(12) update-mode choice(1) orientation(3) separator(1) READNO last(1)
// The set record: tag(4) then fields 1..13 at byte offsets 4, 8, 20, 24, 25,
// 26, 27, 31, 35, 39, 43, 47, 51 (set number first, the size, start and
// end coefficients last). The subset lead record: tag(4) subset type(1)
// small-set kind(1).
#pragma once

#include <string>

/// Peeks at a read, write or display group on UNIT and leaves the file where it was.
void MQR3TI(int unit, std::string& igtype, int& coefficient, char& actp, int& update_mode,
            char& cstp, char& last_letter, std::string& ERRMES);
/// Peeks at a set group ('mq': group code and set record; 'fx': set record alone) and goes back.
void MQRSTI(const std::string& tag, int unit, int& set_number, int& size_coefficient,
            int& start_coefficient, int& end_coefficient, std::string& ERRMES);
/// Reads the lead record of an extra subset group; goes back over it when GO_BACK is nonzero.
void MQRSSI(int unit, int go_back, int& subset, char& set_type, int& small_set, char& kind,
            std::string& ERRMES);
