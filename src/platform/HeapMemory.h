#pragma once
// The heap before a load that makes a great many small blocks (a chart of a hundred thousand
// nodes makes about half a gigabyte of them). Each fresh page of memory costs a fault when it
// is first touched; where the system gives huge pages only on request (transparent huge pages
// in "madvise" mode), those faults come one per 4 KB page, and on a virtual machine each can
// take tens of microseconds. A reservation grows the heap by about the load's size first and
// asks for huge pages over the new part, so that the load's blocks land on 2 MB pages: a few
// hundred faults instead of a hundred thousand.
//
// Only with glibc on Linux, and not under a sanitizer (it brings its own allocator); elsewhere
// a reservation does nothing. Memory is only reserved, never touched: what the load does not
// use is given back to the system with the heap's next trim after the reservation ends.
#include <QtGlobal>

namespace heapmemory {

// The heap's trim threshold outside reservations (the program sets it at start): free memory
// at the heap's top above it goes back to the system.
inline constexpr int kTrimThreshold = 64 * 1024 * 1024;

class BulkReservation
{
public:
    // For a load of about `bytes` bytes in small blocks; under a few megabytes it does nothing.
    explicit BulkReservation(qint64 bytes);
    ~BulkReservation();
    BulkReservation(const BulkReservation&) = delete;
    BulkReservation& operator=(const BulkReservation&) = delete;

private:
    bool m_reserved = false;
};

} // namespace heapmemory
