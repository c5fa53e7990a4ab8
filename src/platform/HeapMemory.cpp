#include "platform/HeapMemory.h"

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BRENLOW_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BRENLOW_OWN_ALLOCATOR 0
#endif
#endif
#if !defined(BRENLOW_OWN_ALLOCATOR) && defined(__GLIBC__) && defined(__linux__)
#define BRENLOW_OWN_ALLOCATOR 1
#endif
#if !defined(BRENLOW_OWN_ALLOCATOR)
#define BRENLOW_OWN_ALLOCATOR 0
#endif

#if BRENLOW_OWN_ALLOCATOR
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace heapmemory {

#if BRENLOW_OWN_ALLOCATOR
namespace {

constexpr qint64 kMinimum = 8 << 20;
// glibc's own bound on the blocks it maps one by one.
constexpr int kDefaultMappings = 65536;
constexpr qint64 kMaximum = qint64(2) << 30;
constexpr std::uintptr_t kHugePage = 2u << 20;

// Asks for huge pages over the whole 2 MB pages inside a block not yet touched, so that filling
// it faults once per 2 MB.
void preferHugePages(void* data, qint64 size)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (begin + static_cast<std::uintptr_t>(size)) & ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace
#endif

BulkReservation::BulkReservation(qint64 bytes)
{
#if BRENLOW_OWN_ALLOCATOR
    if (bytes < kMinimum)
        return;
    bytes = std::min(bytes, kMaximum);
    // One block from the heap itself (a block this large would otherwise be a mapping of its
    // own): the heap grows by it, and only its header is written, so that every 2 MB page of it
    // can still be given whole. Freed, it joins the heap's free top, which must then stay until
    // the load has used it.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_MAX, 0);
    void* block = std::malloc(static_cast<size_t>(bytes));
    mallopt(M_MMAP_MAX, kDefaultMappings);
    if (!block)
        return;
    preferHugePages(block, bytes);
    std::free(block);
    m_reserved = true;
#else
    Q_UNUSED(bytes);
#endif
}

BulkReservation::~BulkReservation()
{
#if BRENLOW_OWN_ALLOCATOR
    if (m_reserved)
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

} // namespace heapmemory
