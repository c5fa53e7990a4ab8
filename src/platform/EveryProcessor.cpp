#include "platform/EveryProcessor.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <new>

namespace everyprocessor {

void forEachIndex(std::size_t count, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&job, &next, count] {
        for (std::size_t i = next++; i < count; i = next++)
            job(i);
    };
    const int threads = static_cast<int>(std::min<std::size_t>(count, std::max(1, QThread::idealThreadCount())));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int limit = pool->maxThreadCount();
    pool->setMaxThreadCount(std::max(limit, threads - 1));
    QSemaphore done;
    int started = 0;
    try {
        for (int t = 1; t < threads; ++t) {
            if (!pool->tryStart([&work, &done] {
                    work();
                    done.release();
                }))
                break;
            ++started;
        }
    } catch (const std::bad_alloc&) {
        // No memory for another worker: those started and this thread do the work.
    }
    // Every worker started is waited for, whatever happens here: they work on this frame.
    work();
    done.acquire(started);
    pool->setMaxThreadCount(limit);
}

} // namespace everyprocessor
