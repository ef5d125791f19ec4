#include "print/printqueues.h"

#include "print/printercanvas.h"
#include "print/printerror.h"
#include "print/printingmodule.h"
#include "print/printthread.h"
#include "platform/lazylibrary.h"
#include "platform/module.h"

#include <cups/cups.h>

namespace print {

namespace {

PrintingModule& printing()
{
    PrintingModule* m = printingModule();
    if (!m)
        throw PrintError(QStringLiteral("Printing cannot start: the module libbrannock_printing is missing."));
    return *m;
}

class CupsPageJob final : public PageJob
{
public:
    CupsPageJob(const QString& queue, const QString& title, const PageFormat& format)
        : m_printer(printing().open(queue, title, format))
    {
        if (!m_printer)
            throw PrintError(QStringLiteral("Printer selected is not valid."));
        m_canvas = std::make_unique<PrinterCanvas>(m_printer->device());
    }

    ~CupsPageJob() override
    {
        if (m_canvas && !m_finished)
            m_printer->abort();
    }

    Canvas& canvas() override { return *m_canvas; }

    void finish() override
    {
        m_finished = true;
        m_canvas->end();
        if (m_printer->failed())
            throw PrintError(QStringLiteral("Printer is not currently printing."));
    }

private:
    std::unique_ptr<SystemPrinter> m_printer;
    std::unique_ptr<PrinterCanvas> m_canvas;
    bool m_finished = false;
};

// The print system's library, opened by the first raw job or queue
// description (the toolkit's printing finds the queues through a plug-in of
// its own).
struct Cups
{
    platform::LazyLibrary library{"cups", 2, "Raw printing"};
    BRANNOCK_LAZY_FUNCTION(cupsCreateJob);
    BRANNOCK_LAZY_FUNCTION(cupsStartDocument);
    BRANNOCK_LAZY_FUNCTION(cupsCancelJob2);
    BRANNOCK_LAZY_FUNCTION(cupsWriteRequestData);
    BRANNOCK_LAZY_FUNCTION(cupsFinishDocument);
    BRANNOCK_LAZY_FUNCTION(cupsLastErrorString);
    BRANNOCK_LAZY_FUNCTION(cupsGetNamedDest);
    BRANNOCK_LAZY_FUNCTION(cupsGetOption);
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

} // namespace

PrintingModule* printingModule()
{
    return platform::moduleObject<PrintingModule>("brannock_printing", "brannock_printing_module");
}

QStringList CupsQueues::names() const
{
    PrintingModule* m = printingModule();
    return m ? m->queueNames() : QStringList(); // without the module no queue can print
}

QString CupsQueues::systemDefault() const
{
    PrintingModule* m = printingModule();
    return m ? m->defaultQueue() : QString();
}

QString CupsQueues::description(const QString& queue) const
{
    const Cups& api = cupsOnce();
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = api.cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return {};
    const char* info = api.cupsGetOption("printer-info", dest->num_options, dest->options);
    const QString text = info ? QString::fromUtf8(info) : QString();
    api.cupsFreeDests(1, dest);
    return text;
}

std::unique_ptr<PageJob> CupsQueues::startPageJob(const QString& queue, const QString& title, const PageFormat& format)
{
    return std::make_unique<CupsPageJob>(queue, title, format);
}

int CupsQueues::sendRaw(const QString& queue, const QString& title, const QByteArray& bytes)
{
    const Cups& api = cupsOnce();
    const QByteArray name = queue.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int id = api.cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    if (id <= 0)
        throw PrintError(QStringLiteral("Printer %1: %2").arg(queue, lastCupsError(api)));
    // Answered only after the program gave the job up (the cashier told the
    // drawer did not open): nothing is sent, so it never opens later.
    if (PrintThread::givenUp()) {
        api.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), id, 0);
        throw PrinterNotAnswering();
    }
    if (api.cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), id, jobTitle.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        api.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), id, 0);
        throw PrintError(QStringLiteral("Printer %1: %2").arg(queue, lastCupsError(api)));
    }
    const bool written = api.cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size()))
                         == HTTP_STATUS_CONTINUE;
    const bool finished = api.cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (!written || !finished)
        throw PrintError(QStringLiteral("Printer %1: %2").arg(queue, lastCupsError(api)));
    return id;
}

} // namespace print
