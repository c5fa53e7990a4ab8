#pragma once
// The memory of this process as the kernel counts it (/proc/self/status), for the benchmarks'
// memory counters.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>

namespace processmemory {

// The value of one "Name:   1234 kB" line of /proc/self/status in KiB (`field` with its colon,
// "VmRSS:" or "VmHWM:"), or -1 when it cannot be read.
inline long statusKiB(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    const std::size_t length = std::strlen(field);
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, length) == 0) {
            kib = std::strtol(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kib;
}

// Resident memory now, and its peak so far, in MiB (negative when unknown).
inline double residentMiB() { return statusKiB("VmRSS:") / 1024.0; }
inline double peakResidentMiB() { return statusKiB("VmHWM:") / 1024.0; }

// Starts the peak (VmHWM) afresh at the resident memory of now, so that the peak read later is
// that of what ran in between; false where the kernel does not allow it.
inline bool resetPeakResident()
{
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool written = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && written;
}

// Returns the heap's free pages to the system, as a process that has just started has none.
inline void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Page faults served without reading a disk so far: each is a page of memory touched for the
// first time (or given back and touched again). A count that does not drift with the
// machine's load, beside the times that do.
inline long minorFaults()
{
    rusage usage {};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : -1;
}

} // namespace processmemory
