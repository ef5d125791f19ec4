#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace print {

class PageJob;
class PrintQueues;
struct PageFormat;

/** The slip printer, to which the cash drawer is cabled. */
inline constexpr char ReceiptPrinter[] = "Receipt";
/** The page printer of reports. */
inline constexpr char ReportPrinter[] = "Report";

/**
 * The drawer-kick command of the slip printer: ESC p 0 25 250, the ESC/POS
 * "generate pulse" on drawer pin 2 for 50 ms on and 500 ms off, which the
 * usual slip printers and cash drawers understand.
 */
QByteArray DrawerKick();

/**
 * The program's printers. Screens that print make the printer they need the
 * program's current printer (in place of the Windows default printer) and
 * start their jobs on it; other programs on the workstation are not affected.
 */
class Printers
{
public:
    explicit Printers(PrintQueues& queues);
    ~Printers();

    /** Makes the queue of that name the current printer: true; false (nothing changed) when no queue has that name. */
    bool SelectNamedPrinter(const QString& name);
    /** Selects "Receipt"; the argument is not used. */
    bool SetPrinter(const QString& PrinterName = {});
    /** Selects "Report"; the argument is not used. */
    bool SetPrinter2(const QString& PrinterName = {});

    /** Whether a queue of that name is installed. */
    bool installed(const QString& name) const;
    /** The current printer: the one last selected, else the system's default (empty when there is none). */
    QString current() const;

    /** Starts a page job on the current printer; throws PrintError when there is none or it cannot start. */
    std::unique_ptr<PageJob> startJob(const QString& title, const PageFormat& format);

    /** Opens the cash drawer: the drawer-kick sent raw to "Receipt"; returns the job number. Throws PrintError. */
    int openCashDrawer();

    /**
     * Which of "Receipt" and "Report" this program last selected, or empty
     * before the first print after login (the callers keep it up to date).
     */
    QString PrinterSetTo;

private:
    PrintQueues& m_queues;
    QString m_current;
};

} // namespace print
