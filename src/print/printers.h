#pragma once

#include "print/printqueues.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class Desktop;
}

namespace print {

class AnswerTime;
class Canvas;
class PageJob;
class PrintThread;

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
    /**
     * The printers over the queues; desktop: the window kept repainting
     * while a slip waits for the print system (none: the slip just waits).
     */
    explicit Printers(PrintQueues& queues, ui::Desktop* desktop = nullptr);
    /** clock: what a slip's wait for the print system is measured by (PrintThread). */
    Printers(PrintQueues& queues, ui::Desktop* desktop, std::function<qint64()> clock);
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

    // The slips at the counter: every request to the print system is made on
    // the program's print thread (PrintThread) and waited for within the
    // slip's time, the window repainting meanwhile. Each throws
    // PrinterNotAnswering when the print system does not answer in time:
    // nothing more is sent for the slip, and what was not wholly sent never
    // prints; the progress says what may still come out.

    /** One slip job for printSlip. */
    struct Slip
    {
        QString title;
        /** Draws the slip in the printer's dots; runs while the caller waits, on what it holds. */
        std::function<void(Canvas&)> draw;
        /** The cash drawer opened after the slip. */
        bool openDrawer = false;
        /** The page on "Receipt". */
        PageFormat format = SlipRoll;
        /** On the current printer as it is (none selected), on its slip page (CurrentSlipFormat), not on "Receipt". */
        bool onCurrentPrinter = false;
    };
    /**
     * How far a slip came, read when it failed: its page was handed to the
     * print system; or, given up after its last bytes went, the page may
     * still print or the drawer may still open (the program cannot know).
     */
    struct SlipProgress
    {
        bool pagePrinted = false;
        bool pageMayPrint = false;
        bool drawerMayOpen = false;
    };
    /**
     * Prints the slip: "Receipt" made current first (SetPrinter, and
     * PrinterSetTo then "Receipt") unless onCurrentPrinter, the page job,
     * then the cash drawer's kick when asked. False, nothing printed and
     * nothing changed, when there is no queue "Receipt" to print it on.
     * Throws PrinterNotAnswering, and PrintError when the job fails (also
     * when the drawer is to open and there is no "Receipt", after the page).
     */
    bool printSlip(const Slip& slip, AnswerTime& time, SlipProgress* progress = nullptr);
    /** SetPrinter within time: whether "Receipt" is installed, and then current with PrinterSetTo "Receipt". */
    bool selectSlipPrinter(AnswerTime& time);
    /** current(), the print system asked within time. */
    QString current(AnswerTime& time);
    /** Whether the queue is installed, the print system asked within time. */
    bool installed(const QString& name, AnswerTime& time);
    /** openCashDrawer() within time. */
    int openCashDrawer(AnswerTime& time);
    /** The printer this program selected last, without asking the print system (empty before the first). */
    const QString& selected() const { return m_current; }

    /**
     * Which of "Receipt" and "Report" this program last selected, or empty
     * before the first print after login (the callers keep it up to date).
     */
    QString PrinterSetTo;

private:
    struct QueueAnswer;
    QueueAnswer lookUp(AnswerTime& time);
    int kickDrawer(AnswerTime& time);
    PrintQueues& m_queues;
    QString m_current;
    std::unique_ptr<PrintThread> m_thread;
};

} // namespace print
