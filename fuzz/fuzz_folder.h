#pragma once

#include <memory>

#include "testkit/temp_folder.h"

/// A fresh folder for one fuzzing process or input, in memory where the system offers a RAM file
/// system (/dev/shm), so that the many small writes of a run never touch a disk. Ends the process
/// when the folder cannot be made; a process that crashes leaves it behind for a look at what it
/// held.
std::unique_ptr<CTempFolder> MakeFuzzFolder();
