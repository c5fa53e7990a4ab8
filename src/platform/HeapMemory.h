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
// these do nothing. Memory is only reserved, never touched: what the load does not
// use is given back to the system with the heap's next trim after the reservation ends.
#include <QtGlobal>

namespace heapmemory {

// The heap's trim threshold outside reservations (the program sets it at start): free memory
// at the heap's top above it goes back to the system.
inline constexpr int kTrimThreshold = 64 * 1024 * 1024;

// Asks for huge pages over the whole 2 MB pages inside a block not yet touched (a big read
// buffer), so that filling it faults once per 2 MB. Blocks under a few megabytes are left as
// they are.
void preferHugePages(void* data, qint64 size);

class BulkReservation
{
public:
    // For a load of about `bytes` bytes in small blocks; under a few megabytes it does nothing.
    explicit BulkReservation(qint64 bytes);
    ~BulkReservation();
    BulkReservation(const BulkReservation&) = delete;
    BulkReservation& operator=(const BulkReservation&) = delete;

    // The bytes the heap grew by for the load (0 when nothing was reserved).
    qint64 reserved() const { return m_reserved; }

private:
    qint64 m_reserved = 0;
};

} // namespace heapmemory
