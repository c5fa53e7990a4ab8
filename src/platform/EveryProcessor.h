#pragma once
// A batch of independent jobs on every processor, through Qt's shared thread pool. Start-up
// keeps the pool to one thread for painting (startup::limitPaintThreads); a batch is given
// every processor until it is done, and the limit is back before anything is painted again
// (the calling thread works too, then waits for the batch). The pool keeps its threads (and
// their font caches) alive between batches.
#include <cstddef>
#include <functional>

namespace everyprocessor {

// Runs job(i) for every i below `count` and returns once all are done. Each thread takes the
// next index left, so jobs of unlike cost spread evenly. A job must not throw.
void forEachIndex(std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace everyprocessor
