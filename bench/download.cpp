// Downloads against a local server (127.0.0.1) that never stops sending: the peak resident
// memory a download adds, which the 64 KB read pieces bound whatever the server sends. Endless
// sends a body without a length until the downloader gives up at its bound (256 MB);
// Announced10GB announces 10 GB, which is refused when the headers arrive. Counters: the time
// to the failure, what the server sent, and the growth of the peak resident memory (the
// growth is only meaningful for the first benchmark a process runs: run each with a filter).
#include "platform/Downloader.h"
#include "platform/HttpGet.h"
#include "support/ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// One connection on a thread of its own: reads the request, sends `headers`, then body bytes
// until the client goes away.
class EndlessServer
{
public:
    explicit EndlessServer(std::string headers) : m_headers(std::move(headers))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~EndlessServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/CaseStudy1.pdf").arg(m_port)); }
    std::atomic<long long> sent{0};

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        (void)::recv(client, request, sizeof request, 0);
        ::send(client, m_headers.data(), m_headers.size(), MSG_NOSIGNAL);
        std::string piece = "%PDF-" + std::string(64 * 1024 - 5, 'x');
        while (true) {
            const ssize_t n = ::send(client, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        ::close(client);
    }

    std::string m_headers;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

void run(benchmark::State& state, const std::string& headers)
{
    httpget::addModuleFolder(QStringLiteral(BRENLOW_NET_MODULE_DIR));
    QTemporaryDir dir;
    const double before = processmemory::peakResidentMiB();
    double ms = 0;
    long long sent = 0;
    QString error;
    for (auto _ : state) {
        EndlessServer server(headers);
        Downloader downloader;
        QSignalSpy spy(&downloader, &Downloader::finished);
        QElapsedTimer t;
        t.start();
        downloader.start(server.url(), dir.filePath(QStringLiteral("CaseStudy1.pdf")));
        spy.wait(600000);
        ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        error = downloader.errorString();
        sent = server.sent;
    }
    state.counters["ms"] = ms;
    state.counters["server_sent_MiB"] = static_cast<double>(sent) / (1 << 20);
    state.counters["peak_growth_MiB"] = processmemory::peakResidentMiB() - before;
    state.SetLabel(error.toStdString());
}

void BM_Endless(benchmark::State& state)
{
    run(state, "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n");
}
BENCHMARK(BM_Endless)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Announced10GB(benchmark::State& state)
{
    run(state, "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: 10737418240\r\n"
               "Connection: close\r\n\r\n");
}
BENCHMARK(BM_Announced10GB)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
