// Closing a Header Array file that the run has been writing. The finisher
// that lists its headers and applies the duplicate-header setting belongs to
// the statement executors, a layer above, which install it as a hook of the
// run state. Until it is installed the file is closed plainly.
#pragma once

#include <string>

/// Finishes and closes the Header Array file being written on UNIT with STATUS ("keep"/"delete").
void finish_header_array(int unit, const std::string& status, std::string& errmes);
