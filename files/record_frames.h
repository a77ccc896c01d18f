// Moved to run/ with the unit layer, which the message formatter and the
// dialogue write and read through; this name is kept for existing includes.
#pragma once

#include "run/record_frames.h"
