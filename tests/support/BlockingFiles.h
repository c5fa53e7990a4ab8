#pragma once
// Files that block whoever opens them for reading, as /proc/kmsg does: a FIFO (its reader waits
// in open() for a writer) and a plain file under a write lease (an open waits until the lease's
// holder lets go, as a file on a hung file system would). A thread of this object watches them:
// when something opens one, its name is recorded and the opener let through (the FIFO is
// removed, the lease given up), so a fault fails the test instead of hanging it. Nothing is timed: an opener waits for the watcher however long
// that takes.
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class BlockingFiles
{
public:
    // Makes the FIFOs and the leased files (holding a line of text) in `folder`; a file that
    // cannot be made or leased fails the test.
    BlockingFiles(const QString& folder, const QStringList& fifos, const QStringList& leased);
    ~BlockingFiles();
    BlockingFiles(const BlockingFiles&) = delete;
    BlockingFiles& operator=(const BlockingFiles&) = delete;

    // The names of the files something has opened so far.
    QStringList opened() const;

private:
    struct Watched
    {
        QString name;
        QByteArray path;
        int leaseFd = -1;  // -1 for a FIFO
        bool seen = false;
    };

    void watch();
    void record(Watched& file);

    std::vector<Watched> m_files;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QStringList m_opened;
    std::thread m_watcher;
};
