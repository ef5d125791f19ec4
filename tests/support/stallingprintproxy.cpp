#include "support/stallingprintproxy.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

/** Writes all of bytes to fd (blocking); false when the other end is gone. */
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

/**
 * The requests a client sends on one connection, read as they come: where
 * each one's head ends and its body begins, and its IPP operation (the
 * body's third and fourth bytes).
 */
struct RequestReader
{
    enum class Part { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailer };
    Part part = Part::Head;
    qsizetype left = 0;   // bytes left of the body or of the chunk
    QByteArray body;      // the body's first bytes, up to the operation
    qsizetype bodyAt = 0; // where the current request's body begins in the bytes read
    bool decided = false; // the operation is known, or the request has no body
    int begun = 0;        // requests whose head was read
    int ended = 0;        // requests read to their end

    /**
     * Reads on from `from` in `in`; returns how far the bytes may be passed
     * on (up to the body of a request whose operation is not known yet) and
     * sets `operation` when one became known (0 when none did). Returns
     * too where a request ends.
     */
    qsizetype read(const QByteArray& in, qsizetype& from, int& operation)
    {
        operation = 0;
        for (;;) {
            switch (part) {
            case Part::Head: {
                const qsizetype end = in.indexOf("\r\n\r\n", from);
                if (end < 0)
                    return from;
                const QByteArray head = in.mid(from, end - from).toLower();
                from = end + 4;
                ++begun;
                body.clear();
                bodyAt = from;
                decided = false;
                if (head.contains("transfer-encoding: chunked")) {
                    part = Part::ChunkSize;
                } else {
                    const qsizetype at = head.indexOf("content-length:");
                    left = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                    part = left > 0 ? Part::Length : Part::Head;
                    decided = left == 0;
                    if (decided) {
                        ++ended;
                        return from;
                    }
                }
                break;
            }
            case Part::Length:
            case Part::ChunkData: {
                const qsizetype n = std::min<qsizetype>(left, in.size() - from);
                if (n <= 0)
                    return decided ? from : bodyAt;
                if (!decided) {
                    body += in.mid(from, std::min<qsizetype>(n, 4 - body.size()));
                    if (body.size() >= 4) {
                        decided = true;
                        operation = (uchar(body[2]) << 8) | uchar(body[3]);
                    }
                }
                from += n;
                left -= n;
                if (left == 0)
                    part = part == Part::Length ? Part::Head : Part::ChunkEnd;
                if (part == Part::Head)
                    ++ended;
                if (operation)
                    return bodyAt;
                if (part == Part::Head)
                    return from;
                break;
            }
            case Part::ChunkSize: {
                const qsizetype end = in.indexOf("\r\n", from);
                if (end < 0)
                    return decided ? from : bodyAt;
                left = in.mid(from, end - from).trimmed().toLongLong(nullptr, 16);
                from = end + 2;
                part = left > 0 ? Part::ChunkData : Part::Trailer;
                break;
            }
            case Part::ChunkEnd:
            case Part::Trailer: {
                if (in.size() - from < 2)
                    return decided ? from : bodyAt;
                from += 2; // the chunk's CR LF; trailers are not sent by the print clients
                part = part == Part::ChunkEnd ? Part::ChunkSize : Part::Head;
                if (part == Part::Head) {
                    ++ended;
                    return from;
                }
                break;
            }
            }
        }
    }
};

struct Link
{
    int client = -1;
    int server = -1;
    QByteArray fromClient; // read from the client, not passed on yet
    qsizetype readTo = 0;  // how far the reader has read fromClient
    QByteArray toClient;   // held from the client while stalled
    RequestReader reader;
    bool stalled = false;
    int stallAtEnd = 0;   // the chosen request (From::Answer): stalls once it has ended
    bool passing = false; // past the stall: nothing is read any more, all passes
    bool clientGone = false;
};

} // namespace

struct StallingPrintProxy::State
{
    QByteArray server;
    int operation;
    int occurrence;
    StallingPrintProxy::From from;
    int listener = -1;
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::map<int, int> seen; // operation -> requests seen
    std::atomic<bool> fired = false;
    std::atomic<bool> released = false;
    std::atomic<bool> stopping = false;
    std::mutex mutex;
    std::condition_variable changed;
    int open = 0; // links open
};

StallingPrintProxy::StallingPrintProxy(QString server, int operation, int occurrence, From from)
    : m_state(std::make_shared<State>())
{
    State& s = *m_state;
    s.server = server.toUtf8();
    s.operation = operation;
    s.occurrence = occurrence;
    s.from = from;
    s.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (s.listener < 0 || ::bind(s.listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0
        || ::listen(s.listener, 16) != 0 || ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&at), &size) != 0
        || ::pipe2(s.wake, O_CLOEXEC) != 0)
        throw std::runtime_error("the stalling proxy cannot listen");
    s.port = ntohs(at.sin_port);
    m_thread = std::thread([this] { run(); });
}

StallingPrintProxy::~StallingPrintProxy()
{
    release();
    drained(10000);
    m_state->stopping = true;
    (void)!::write(m_state->wake[1], "s", 1);
    m_thread.join();
    ::close(m_state->listener);
    ::close(m_state->wake[0]);
    ::close(m_state->wake[1]);
}

QString StallingPrintProxy::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_state->port);
}

bool StallingPrintProxy::holding() const
{
    return m_state->fired && !m_state->released;
}

void StallingPrintProxy::release()
{
    m_state->released = true;
    (void)!::write(m_state->wake[1], "r", 1);
}

bool StallingPrintProxy::drained(int milliseconds)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [this] { return m_state->open == 0; });
}

void StallingPrintProxy::run()
{
    State& s = *m_state;
    std::list<Link> links;
    const auto countOpen = [&s, &links] {
        std::lock_guard lock(s.mutex);
        s.open = int(links.size());
        s.changed.notify_all();
    };
    const auto end = [&](std::list<Link>::iterator l) {
        if (l->client >= 0)
            ::close(l->client);
        ::close(l->server);
        return links.erase(l);
    };
    // Passes on what the reader allows; a request of the chosen operation stalls its link.
    const auto pass = [&s](Link& l) {
        if (l.passing) {
            const bool ok = writeAll(l.server, l.fromClient);
            l.fromClient.clear();
            return ok;
        }
        while (!l.stalled) {
            int operation = 0;
            const int endedBefore = l.reader.ended;
            const qsizetype upTo = l.reader.read(l.fromClient, l.readTo, operation);
            if (operation) {
                const int seen = ++s.seen[operation];
                if (!s.fired && operation == s.operation && seen == s.occurrence) {
                    if (s.from == From::Body)
                        l.stalled = true;
                    else
                        l.stallAtEnd = l.reader.begun;
                }
            }
            // Stalled first, so that the server's answer to the request is held.
            if (l.stallAtEnd && l.reader.ended >= l.stallAtEnd)
                l.stalled = true;
            if (l.stalled)
                s.fired = true;
            if (!writeAll(l.server, l.fromClient.left(upTo)))
                return false;
            l.fromClient.remove(0, upTo);
            l.readTo -= upTo;
            l.reader.bodyAt -= upTo;
            if (!operation && l.reader.ended == endedBefore)
                break;
        }
        return true;
    };

    for (;;) {
        std::vector<pollfd> fds{{s.listener, POLLIN, 0}, {s.wake[0], POLLIN, 0}};
        for (const Link& l : links) {
            fds.push_back({l.clientGone ? -1 : l.client, POLLIN, 0});
            fds.push_back({l.server, POLLIN, 0});
        }
        ::poll(fds.data(), nfds_t(fds.size()), -1);
        if (fds[1].revents & POLLIN) {
            char c[16];
            (void)!::read(s.wake[0], c, sizeof c);
            if (s.released) {
                for (Link& l : links) {
                    if (!l.stalled)
                        continue;
                    l.stalled = false;
                    l.passing = true;
                    pass(l);
                    if (l.clientGone)
                        ::shutdown(l.server, SHUT_WR);
                    else
                        writeAll(l.client, std::exchange(l.toClient, QByteArray()));
                }
            }
            if (s.stopping) {
                while (!links.empty())
                    end(links.begin());
                countOpen();
                return;
            }
        }
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(s.listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un at{};
            at.sun_family = AF_UNIX;
            qstrncpy(at.sun_path, s.server.constData(), sizeof at.sun_path);
            if (client >= 0 && server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
                Link link;
                link.client = client;
                link.server = server;
                links.push_back(std::move(link));
            } else {
                if (client >= 0)
                    ::close(client);
                if (server >= 0)
                    ::close(server);
            }
            countOpen();
        }
        std::size_t i = 2;
        for (auto l = links.begin(); l != links.end();) {
            const short fromClient = fds[i].revents;
            const short fromServer = fds[i + 1].revents;
            i += 2;
            bool ended = false;
            char buffer[65536];
            // A stalled link reads on from its client (the bytes are held, as in the network) and notices it going.
            if (fromClient & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(l->client, buffer, sizeof buffer, 0);
                if (n > 0) {
                    l->fromClient.append(buffer, n);
                    if (!l->stalled)
                        ended = !pass(*l);
                } else {
                    // The client has closed: what it sent goes on, then the server sees the end.
                    l->clientGone = true;
                    ::close(l->client);
                    l->client = -1;
                    if (!l->stalled) {
                        pass(*l);
                        ::shutdown(l->server, SHUT_WR);
                    }
                }
            }
            if (!ended && (fromServer & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(l->server, buffer, sizeof buffer, 0);
                if (n <= 0)
                    ended = true;
                else if (l->stalled)
                    l->toClient.append(buffer, n);
                else if (!l->clientGone && !writeAll(l->client, QByteArray(buffer, n))) {
                    l->clientGone = true;
                    ::close(l->client);
                    l->client = -1;
                    ::shutdown(l->server, SHUT_WR);
                }
            }
            if (ended) {
                l = end(l);
                countOpen();
            } else {
                ++l;
            }
        }
    }
}

} // namespace testsupport
