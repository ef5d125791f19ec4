#include "print/printqueues.h"

#include "print/printercanvas.h"
#include "print/printerror.h"
#include "print/printthread.h"
#include "platform/lazylibrary.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cups/cups.h>

#include <chrono>

namespace print {

namespace {

// The print system's library, opened by the first request.
struct Cups
{
    platform::LazyLibrary library{"cups", 2, "Printing"};
    BRANNOCK_LAZY_FUNCTION(cupsServer);
    BRANNOCK_LAZY_FUNCTION(ippPort);
    BRANNOCK_LAZY_FUNCTION(cupsEncryption);
    BRANNOCK_LAZY_FUNCTION(httpConnect2);
    BRANNOCK_LAZY_FUNCTION(httpSetTimeout);
    BRANNOCK_LAZY_FUNCTION(httpClose);
    BRANNOCK_LAZY_FUNCTION(cupsUser);
    BRANNOCK_LAZY_FUNCTION(ippNewRequest);
    BRANNOCK_LAZY_FUNCTION(ippAddString);
    BRANNOCK_LAZY_FUNCTION(ippFindAttribute);
    BRANNOCK_LAZY_FUNCTION(ippGetInteger);
    BRANNOCK_LAZY_FUNCTION(ippDelete);
    BRANNOCK_LAZY_FUNCTION(cupsEncodeOptions2);
    BRANNOCK_LAZY_FUNCTION(cupsDoRequest);
    BRANNOCK_LAZY_FUNCTION(cupsLastError);
    BRANNOCK_LAZY_FUNCTION(cupsStartDocument);
    BRANNOCK_LAZY_FUNCTION(cupsCancelJob2);
    BRANNOCK_LAZY_FUNCTION(cupsWriteRequestData);
    BRANNOCK_LAZY_FUNCTION(cupsFinishDocument);
    BRANNOCK_LAZY_FUNCTION(cupsLastErrorString);
    BRANNOCK_LAZY_FUNCTION(cupsGetDests2);
    BRANNOCK_LAZY_FUNCTION(cupsGetNamedDest);
    BRANNOCK_LAZY_FUNCTION(cupsGetOption);
    BRANNOCK_LAZY_FUNCTION(cupsAddOption);
    BRANNOCK_LAZY_FUNCTION(cupsFreeOptions);
    BRANNOCK_LAZY_FUNCTION(cupsFreeDests);
};

const Cups& cupsOnce()
{
    static const Cups* cups = [] {
        try {
            return new Cups; // kept to the end, as the library stays loaded
        } catch (const std::runtime_error& e) {
            throw PrintError(QString::fromUtf8(e.what()));
        }
    }();
    return *cups;
}

QString lastCupsError(const Cups& api)
{
    return QString::fromUtf8(api.cupsLastErrorString());
}

/** How often a slip's request looks whether its caller has given it up while the print server is silent. */
constexpr double GivenUpLookSeconds = 0.1;
/** How long the cancel of a job given up waits, in all, on its fresh connection. */
constexpr int CancelMilliseconds = 1000;

/**
 * A connection of the program's own to the print server, closed when it
 * goes. A wait for the server ends with the request failed: on the print
 * thread as soon as the caller gives the request up, elsewhere after
 * waitSeconds of silence.
 */
class Connection
{
public:
    Connection(const Cups& api, const QString& server, double waitSeconds = CupsQueues::OtherRequestSeconds)
        : m_api(api)
    {
        QByteArray host = server.toUtf8();
        int port = api.ippPort();
        if (host.isEmpty())
            host = api.cupsServer();
        // "host:port"; a socket's path and a bracketed address keep their own colons.
        const qsizetype colon = host.lastIndexOf(':');
        if (!host.startsWith('/') && colon > 0 && !host.mid(colon).contains(']')) {
            port = host.mid(colon + 1).toInt();
            host.truncate(colon);
        }
        m_http = api.httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, api.cupsEncryption(), 1,
                                  SlipAnswerMilliseconds, nullptr);
        if (!m_http)
            throw PrintError(QStringLiteral("The print server %1 cannot be reached: %2")
                                 .arg(QString::fromUtf8(host), lastCupsError(api)));
        if (PrintThread::inRequest())
            api.httpSetTimeout(m_http, GivenUpLookSeconds, &Connection::stillWanted, nullptr);
        else
            api.httpSetTimeout(m_http, waitSeconds, &Connection::stopWaiting, nullptr);
    }
    ~Connection() { m_api.httpClose(m_http); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }

private:
    // libcups asks whether to go on waiting each time the server was silent for the timeout.
    static int stillWanted(http_t*, void*) { return PrintThread::givenUp() ? 0 : 1; }
    static int stopWaiting(http_t*, void*) { return 0; }

    const Cups& m_api;
    http_t* m_http = nullptr;
};

/**
 * Cancels a job given up before it was wholly sent, on a fresh connection
 * that waits CancelMilliseconds at most: the job, whose document never
 * ended, would not print anyway (CUPS aborts it when its submission times
 * out); the cancel only takes it off the queue now.
 */
void cancelQuietly(const Cups& api, const QString& server, const QByteArray& queue, int job)
{
    try {
        Connection c(api, server, CancelMilliseconds / 1000.0);
        api.cupsCancelJob2(c.http(), queue.constData(), job, 0);
    } catch (const PrintError&) {
        // The server cannot be reached: the job never ends, which is all that counts.
    }
}

/**
 * Create-Job on the queue over this connection alone (libcups's own
 * cupsCreateJob looks the queue up first, over connections of its own);
 * returns the job's number, 0 when it failed.
 */
int createJob(const Cups& api, const Connection& c, const QByteArray& queue, const QByteArray& title, int optionCount,
              cups_option_t* options)
{
    const QByteArray resource = "/printers/" + queue;
    ipp_t* request = api.ippNewRequest(IPP_OP_CREATE_JOB);
    api.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     ("ipp://localhost" + resource).constData());
    api.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, api.cupsUser());
    api.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    api.cupsEncodeOptions2(request, optionCount, options, IPP_TAG_OPERATION);
    api.cupsEncodeOptions2(request, optionCount, options, IPP_TAG_JOB);
    ipp_t* answer = api.cupsDoRequest(c.http(), request, resource.constData()); // takes the request
    ipp_attribute_t* id = answer ? api.ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr;
    const int job = id && api.cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? api.ippGetInteger(id, 0) : 0;
    api.ippDelete(answer);
    return job;
}

/**
 * Sends one job: Create-Job, then Send-Document with the bytes as the last
 * document. Its last bytes go only after PrintThread::commit(); a job given
 * up or failed before them is cancelled. Returns the job's number.
 */
int sendJob(const QString& server, const QString& queue, const QString& title, const char* format,
            const QByteArray& bytes, const QList<std::pair<QByteArray, QByteArray>>& options = {})
{
    const Cups& api = cupsOnce();
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* cupsOptions = nullptr;
    int optionCount = 0;
    for (const auto& [option, value] : options)
        optionCount = api.cupsAddOption(option.constData(), value.constData(), optionCount, &cupsOptions);
    Connection c(api, server);
    const int id = createJob(api, c, name, jobTitle, optionCount, cupsOptions);
    api.cupsFreeOptions(optionCount, cupsOptions);
    const auto failed = [&] { return PrintError(QStringLiteral("Printer %1: %2").arg(queue, lastCupsError(api))); };
    if (id <= 0) {
        if (PrintThread::givenUp())
            throw PrinterNotAnswering();
        throw failed();
    }
    const auto notSent = [&] {
        cancelQuietly(api, server, name, id);
        return PrintThread::givenUp();
    };
    if (api.cupsStartDocument(c.http(), name.constData(), id, jobTitle.constData(), format, 1)
            != HTTP_STATUS_CONTINUE
        || api.cupsWriteRequestData(c.http(), bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
        if (notSent())
            throw PrinterNotAnswering();
        throw failed();
    }
    // The document ends with the request's last bytes: a caller that gave
    // up before them is never contradicted by a slip or a drawer later.
    if (!PrintThread::commit()) {
        notSent();
        throw PrinterNotAnswering();
    }
    if (api.cupsFinishDocument(c.http(), name.constData()) != IPP_STATUS_OK)
        throw failed(); // sent: not cancelled, the server may have taken it
    return id;
}

/** A page job drawn as PDF in memory and sent as one job when finished. */
class CupsPageJob final : public PageJob
{
public:
    CupsPageJob(QString server, QString queue, QString title, const PageFormat& format)
        : m_server(std::move(server))
        , m_queue(std::move(queue))
        , m_title(std::move(title))
        , m_size(QSizeF(format.widthMm, format.heightMm), QPageSize::Millimeter)
    {
        m_pdf.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_pdf);
        m_writer->setResolution(format.dotsPerInch);
        m_writer->setPageLayout(QPageLayout(m_size, QPageLayout::Portrait, QMarginsF()));
        m_writer->setTitle(m_title);
        m_canvas = std::make_unique<PrinterCanvas>(*m_writer);
    }

    Canvas& canvas() override { return *m_canvas; }

    void finish() override
    {
        m_canvas->end();
        // The page's size named as the toolkit's printing names it, for a queue that prints through a driver.
        sendJob(m_server, m_queue, m_title, CUPS_FORMAT_PDF, m_pdf.data(), {{"media", m_size.key().toUtf8()}});
    }

private:
    QString m_server;
    QString m_queue;
    QString m_title;
    QPageSize m_size;
    QBuffer m_pdf;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PrinterCanvas> m_canvas;
};

} // namespace

CupsQueues::CupsQueues(QString server)
    : m_server(std::move(server))
{
}

QueueList CupsQueues::list() const
{
    const Cups& api = cupsOnce();
    Connection c(api, m_server);
    cups_dest_t* dests = nullptr;
    const int n = api.cupsGetDests2(c.http(), &dests);
    if (n == 0 && PrintThread::givenUp())
        throw PrinterNotAnswering();
    QueueList out;
    for (int i = 0; i < n; ++i) {
        QString name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        if (dests[i].is_default)
            out.systemDefault = name;
        out.names << name;
    }
    api.cupsFreeDests(n, dests);
    return out;
}

QStringList CupsQueues::names() const
{
    return list().names;
}

QString CupsQueues::systemDefault() const
{
    return list().systemDefault;
}

QString CupsQueues::description(const QString& queue) const
{
    const Cups& api = cupsOnce();
    Connection c(api, m_server);
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = api.cupsGetNamedDest(c.http(), name.constData(), nullptr);
    if (!dest)
        return {};
    const char* info = api.cupsGetOption("printer-info", dest->num_options, dest->options);
    const QString text = info ? QString::fromUtf8(info) : QString();
    api.cupsFreeDests(1, dest);
    return text;
}

std::unique_ptr<PageJob> CupsQueues::startPageJob(const QString& queue, const QString& title, const PageFormat& format)
{
    return std::make_unique<CupsPageJob>(m_server, queue, title, format);
}

int CupsQueues::sendRaw(const QString& queue, const QString& title, const QByteArray& bytes)
{
    return sendJob(m_server, queue, title, CUPS_FORMAT_RAW, bytes);
}

} // namespace print
