#include "print/printers.h"

#include "print/printerror.h"
#include "print/printqueues.h"

namespace print {

QByteArray DrawerKick()
{
    return QByteArray("\x1b\x70\x00\x19\xfa", 5);
}

Printers::Printers(PrintQueues& queues)
    : m_queues(queues)
{
}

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

} // namespace print
