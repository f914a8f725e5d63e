#pragma once
// The memory of this process in megabytes, as /proc/self/status says: "VmRSS" now, "VmHWM" at
// its peak; -1 when it cannot be read.
namespace ProcessMemory {
long Megabytes(const char* field);
}
