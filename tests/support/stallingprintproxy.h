#pragma once
// A TCP proxy in front of a print server's socket that stalls one chosen IPP
// request, as a print server or a network that stops in the middle of it:
// from the request's body (its head passes), or from its answer (the whole
// request reaches the server), everything after on that connection, both
// ways, is held until release(). Held bytes then go on as they would have
// gone late: to the server even when the program closed its end meanwhile,
// so what a late request carries out is seen. Every other request passes as
// it is.

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

class StallingPrintProxy
{
public:
    /** Where the stall begins: at the request's body, or at its answer once it is wholly sent. */
    enum class From { Body, Answer };

    /**
     * In front of the print server listening on the socket `server`; stalls
     * the `occurrence`-th request (from 1) of IPP operation `operation`
     * (IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT, IPP_OP_CUPS_GET_PRINTERS...).
     */
    StallingPrintProxy(QString server, int operation, int occurrence, From from = From::Body);
    /** Releases what is held and stops, once every connection has ended. */
    ~StallingPrintProxy();
    StallingPrintProxy(const StallingPrintProxy&) = delete;
    StallingPrintProxy& operator=(const StallingPrintProxy&) = delete;

    /** Where to connect: "127.0.0.1:port", as CUPS_SERVER names a server. */
    QString address() const;
    /** Whether the chosen request has begun and is held. */
    bool holding() const;
    /** Lets the held request and what is behind it go. */
    void release();
    /**
     * Waits until every connection has ended (the server has answered all
     * that reached it), at most `milliseconds`; false when some still run.
     */
    bool drained(int milliseconds);

private:
    struct State;
    void run();
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

} // namespace testsupport
