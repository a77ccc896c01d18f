// The run-control settings that start-up gives a run, for tests of
// routines that read them (recovery mode, no Stored-input file, echoes on).
#pragma once

/// Sets the start-up defaults of the run-control store (LOG mode left as it is).
void set_default_run_settings();
