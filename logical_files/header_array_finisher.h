// Closing a Header Array file that the run has been writing. The finisher
// that lists its headers and applies the duplicate-header setting belongs to
// the statement executors, a layer above; it installs itself here at
// start-up. Until it is installed the file is closed plainly with its status.
#pragma once

#include <string>

/// Finishes the new Header Array file open on UNIT and closes it with STATUS ("keep"/"delete").
using HeaderArrayFinisher = void (*)(int unit, const std::string& status, std::string& errmes);

/// Installs the finisher (nullptr: close plainly).
void set_header_array_finisher(HeaderArrayFinisher finisher);
/// Finishes and closes the Header Array file being written on UNIT with STATUS.
void finish_header_array(int unit, const std::string& status, std::string& errmes);
