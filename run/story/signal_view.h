// What a signal that ends the run at once does with the run's files, read
// from the ledger (run/story/file_ledger.h) with only the steps a signal
// handler may take: lstat, unlink, poll and write, no memory and no locks.
#pragma once

/// Deletes each work file noted whose name still leads to it.
void delete_work_files_now();
/// Writes to standard error the line of each file noted as keeping the LOG's lines whose name
/// still leads to it, each waiting a moment at most for room.
void tell_kept_files_now();
