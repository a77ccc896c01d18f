// The number of files a run may hold open at once. Each file a run makes
// stays open until the run ends, so a Command file of many outputs needs as
// many descriptors as it has outputs, and the common soft limit (1,024) is
// far below what the system would grant.
#pragma once

/// Raises the soft limit of open files to the hard limit, where the system allows; else leaves it.
void raise_open_files_limit();
