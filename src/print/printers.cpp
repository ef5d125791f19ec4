/*
 * Chooses the queue for page jobs and drawer kicks and starts them there. The plain calls ask the
 * queues on the caller's thread; those taking an AnswerTime hand their requests to the print
 * thread, with the same AnswerTime passed through every request of a slip. Both kinds share the
 * selected name m_current, which is checked against the installed queues before a job uses it.
 */
#include "print/printers.h"

#include "print/printerror.h"
#include "print/printqueues.h"
#include "print/printthread.h"

namespace print {

QByteArray DrawerKick()
{
    // The length is given because the third byte is zero; read as a plain C string, the command
    // would end after two bytes.
    return QByteArray("\x1b\x70\x00\x19\xfa", 5);
}

Printers::Printers(PrintQueues& queues, ui::Desktop* desktop)
    : Printers(queues, desktop, PrintThread::steadyMilliseconds)
{
}

Printers::Printers(PrintQueues& queues, ui::Desktop* desktop, std::function<qint64()> clock)
    : m_queues(queues)
    , m_thread(std::make_unique<PrintThread>(desktop, std::move(clock)))
{
}

// Defined here, where PrintThread is a complete type, because the header only declares it and the
// unique_ptr must delete it.
Printers::~Printers() = default;

bool Printers::SelectNamedPrinter(const QString& name)
{
    if (name.trimmed().isEmpty() || !installed(name))
        return false;
    m_current = name;
    return true;
}

bool Printers::SetPrinter(const QString&)
{
    return SelectNamedPrinter(QString::fromLatin1(ReceiptPrinter));
}

bool Printers::SetPrinter2(const QString&)
{
    return SelectNamedPrinter(QString::fromLatin1(ReportPrinter));
}

bool Printers::installed(const QString& name) const
{
    return m_queues.names().contains(name);
}

QString Printers::current() const
{
    // A selected queue that has since gone gives way to the system default, but m_current is kept,
    // so it counts again once it is back.
    if (!m_current.isEmpty() && installed(m_current))
        return m_current;
    return m_queues.systemDefault();
}

std::unique_ptr<PageJob> Printers::startJob(const QString& title, const PageFormat& format)
{
    const QString queue = current();
    if (queue.isEmpty())
        throw PrintError(QStringLiteral("There is no default printer currently selected."));
    return m_queues.startPageJob(queue, title, format);
}

int Printers::openCashDrawer()
{
    const QString queue = QString::fromLatin1(ReceiptPrinter);
    if (!installed(queue))
        throw PrintError(QStringLiteral("Printer %1 is not installed.").arg(queue));
    return m_queues.sendRaw(queue, QStringLiteral("Cash drawer"), DrawerKick());
}

/** The queues as the print system answered, in one request. */
struct Printers::QueueAnswer : QueueList
{
    /** The current printer by this answer: as current() says. */
    QString current(const QString& selected) const
    {
        // The check and the fallback use the same answer, so both describe the queues at one
        // moment.
        return !selected.isEmpty() && names.contains(selected) ? selected : systemDefault;
    }
};

// The requests below use the queues by pointer: they live as long as the
// print thread, which gives up and waits for every request as it goes.

Printers::QueueAnswer Printers::lookUp(AnswerTime& time)
{
    PrintQueues* queues = &m_queues;
    return m_thread->ask<QueueAnswer>(time, [queues] { return QueueAnswer{queues->list()}; });
}

bool Printers::selectSlipPrinter(AnswerTime& time)
{
    const QString receipt = QString::fromLatin1(ReceiptPrinter);
    if (!lookUp(time).names.contains(receipt))
        return false;
    m_current = receipt;
    PrinterSetTo = receipt;
    return true;
}

QString Printers::current(AnswerTime& time)
{
    return lookUp(time).current(m_current);
}

bool Printers::installed(const QString& name, AnswerTime& time)
{
    return lookUp(time).names.contains(name);
}

int Printers::kickDrawer(AnswerTime& time)
{
    PrintQueues* queues = &m_queues;
    // Does not check that the queue exists; openCashDrawer and printSlip do so before calling.
    return m_thread->ask<int>(time, [queues] {
        return queues->sendRaw(QString::fromLatin1(ReceiptPrinter), QStringLiteral("Cash drawer"), DrawerKick());
    });
}

int Printers::openCashDrawer(AnswerTime& time)
{
    const QString queue = QString::fromLatin1(ReceiptPrinter);
    if (!installed(queue, time))
        throw PrintError(QStringLiteral("Printer %1 is not installed.").arg(queue));
    return kickDrawer(time);
}

bool Printers::printSlip(const Slip& slip, AnswerTime& time, SlipProgress* progress)
{
    const QString receipt = QString::fromLatin1(ReceiptPrinter);
    // This one answer serves the whole slip, including the check for the drawer's queue after the
    // page.
    const QueueAnswer answer = lookUp(time);
    QString queue;
    PageFormat format = slip.format;
    if (slip.onCurrentPrinter) {
        queue = answer.current(m_current);
        if (queue.isEmpty())
            throw PrintError(QStringLiteral("There is no default printer currently selected."));
        // The slip's own format is not used on the current printer: the roll applies when that is
        // "Receipt", the ordinary page otherwise.
        format = queue == receipt ? SlipRoll : CurrentPrinterPage;
    } else {
        // Leaves before m_current and PrinterSetTo are touched; once they are set, a job that
        // fails later does not undo them.
        if (!answer.names.contains(receipt))
            return false;
        m_current = receipt;
        PrinterSetTo = receipt;
        queue = receipt;
    }

    // The job opened, drawn and sent on the print thread (drawn while this
    // thread waits, on what the caller holds), and let go there too, so
    // that the printer's painting stays on one thread: when a request is
    // given up, the job goes with its request once the print system answers.
    struct Job
    {
        std::unique_ptr<PageJob> job;
    };
    // Each request holds its own share of the box, so a job that starts late still has a place to
    // go after this function has thrown.
    const auto box = std::make_shared<Job>();
    PrintQueues* queues = &m_queues;
    const QString title = slip.title;
    m_thread->ask(time,
                  [queues, queue, title, format, box] { box->job = queues->startPageJob(queue, title, format); });
    const std::function<void(Canvas&)>* draw = &slip.draw;
    m_thread->run([box, draw] {
        try {
            (*draw)(box->job->canvas());
        } catch (...) {
            // Lets the job go on the print thread; otherwise the caller's share of the box could
            // be the last and destroy it on the wrong thread.
            box->job.reset();
            throw;
        }
    });
    SlipProgress noted;
    SlipProgress& p = progress ? *progress : noted;
    try {
        m_thread->ask(time, [box] {
            // Moved into a local so that the job is destroyed at the end of this request, whether
            // finish() returns or throws.
            const std::unique_ptr<PageJob> job = std::move(box->job);
            job->finish();
        });
    } catch (const PrinterNotAnswering& e) {
        // Set only when the wait was given up; a PrintError from finish() leaves all the progress
        // flags as they were.
        p.pageMayPrint = e.mayBeCarriedOut();
        throw;
    }
    // Noted before the drawer is tried, so that a caller catching a drawer failure can tell that
    // the page is already out of its hands.
    p.pagePrinted = true;
    if (slip.openDrawer) {
        // Can only be true for a slip on the current printer, since the other branch has already
        // returned when "Receipt" is missing.
        if (!answer.names.contains(receipt))
            throw PrintError(QStringLiteral("Printer %1 is not installed.").arg(receipt));
        try {
            kickDrawer(time);
        } catch (const PrinterNotAnswering& e) {
            p.drawerMayOpen = e.mayBeCarriedOut();
            throw;
        }
    }
    return true;
}

} // namespace print
