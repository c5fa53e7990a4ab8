#include "support/BlockingFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BlockingFiles::BlockingFiles(const QString& folder, const QStringList& fifos, const QStringList& leased)
{
    for (const QString& name : fifos) {
        Watched file{name, QFile::encodeName(folder + QLatin1Char('/') + name)};
        EXPECT_EQ(::mkfifo(file.path.constData(), 0600), 0) << std::strerror(errno);
        m_files.push_back(file);
    }
    for (const QString& name : leased) {
        Watched file{name, QFile::encodeName(folder + QLatin1Char('/') + name)};
        // A write lease needs the only open descriptor of a file of one's own.
        file.leaseFd = ::open(file.path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_GE(file.leaseFd, 0) << std::strerror(errno);
        EXPECT_EQ(::write(file.leaseFd, "a line\n", 7), 7);
        EXPECT_EQ(::fcntl(file.leaseFd, F_SETLEASE, F_WRLCK), 0)
            << "no lease on " << file.path.constData() << ": " << std::strerror(errno);
        // The kernel tells a lease's owner of an opener with SIGIO, which would end this
        // process: no owner, no signal. The watcher asks instead.
        EXPECT_EQ(::fcntl(file.leaseFd, F_SETOWN, 0), 0);
        m_files.push_back(file);
    }
    m_watcher = std::thread([this] { watch(); });
}

BlockingFiles::~BlockingFiles()
{
    m_stop = true;
    m_watcher.join();
    for (const Watched& file : m_files)
        if (file.leaseFd >= 0)
            ::close(file.leaseFd);
}

QStringList BlockingFiles::opened() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

void BlockingFiles::record(Watched& file)
{
    if (file.seen)
        return;
    file.seen = true;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_opened << file.name;
}

void BlockingFiles::watch()
{
    while (!m_stop) {
        for (Watched& file : m_files) {
            if (file.leaseFd < 0) {
                // A writer's open succeeds only while a reader has the FIFO open (or waits in
                // open()); closing it again gives that reader the end of the file. The FIFO goes
                // then, so that a reader that tries again and again (a lock taken with retries)
                // is not held for ever.
                const int writer = ::open(file.path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    record(file);
                    ::unlink(file.path.constData());
                    ::close(writer);
                }
            } else if (!file.seen && ::fcntl(file.leaseFd, F_GETLEASE) != F_WRLCK) {
                // An opener is waiting for the lease to be given up (or the kernel gave up on
                // the holder): let it through.
                record(file);
                ::fcntl(file.leaseFd, F_SETLEASE, F_UNLCK);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
