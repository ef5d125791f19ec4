/*
 * Runs a printer check from a button on the admin screen: it lists the queues the workstation
 * sees, prints one small page and leaves the receipt printer current. RunPrinterTest writes short
 * marks into Edit6 as it goes, so the last one visible shows how far a stuck run came. The queue
 * loop gathers the client and the receipt queue, and the receipt queue is needed again after the
 * page, whether that printed or threw.
 */
#include "admin/printertest.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "platform/editionsettings.h"
#include "platform/workstation.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QStringList>

#include <array>

namespace admin {

namespace printertest {

/** The queues the test looks at, from the top of the list. */
constexpr int Looked = 5;
/** The pause between the page and the receipt printer's return, with the window repainted. */
constexpr int PauseMs = 2000;

/** One line of the page: its multiple of the line spacing, text, size and weight. */
struct PageLine
{
    int row;
    const char* text;
    double size;
    bool bold;
};

// Rows are multiples of the line spacing, so at a spacing of 15 the title in row 5 lands at y 75
// and row 7 at y 105; row 6 stays blank.
constexpr PageLine Page[] = {
    {5, "                                Test claim", 12, true},
    {7, " 5", 10, true},
    {8, " 4", 10, true},
    {9, " 3", 10, true},
    {10, " 1", 10, false},
    {11, " 2", 10, false},
};

} // namespace printertest

std::optional<QString> RedirectedClient(const QString& text)
{
    const QLatin1String from("(from");
    const qsizetype start = text.indexOf(from);
    if (start < 0)
        return std::nullopt;
    // The search for ")" starts behind "(from", so an earlier bracket cannot end it. In "HP (from
    // PC7)" start is 3 and end is 12, which cuts out the four characters " PC7" and trims them to
    // "PC7".
    const qsizetype end = text.indexOf(QLatin1Char(')'), start + from.size());
    if (end < 0)
        return std::nullopt;
    return text.mid(start + from.size(), end - start - from.size()).trimmed();
}

void DrawPrinterTestPage(print::Canvas& canvas, int lineSpacing)
{
    for (const printertest::PageLine& l : printertest::Page) {
        print::Font font;
        font.name = QStringLiteral("Arial");
        font.size = l.size;
        font.bold = l.bold;
        canvas.setFont(font);
        canvas.textOut(30, l.row * lineSpacing, QString::fromLatin1(l.text));
    }
}

void RunPrinterTest(AdminRun& run)
{
    using namespace printertest;
    shell::TForm1& form = run.form;
    ui::Edit& edit6 = run.screen.Edit6;
    const auto show = [&](const QString& text) {
        edit6.setText(text);
        run.repaint();
    };
    show(QStringLiteral("a"));
    const QString computer = form.workstation().computerName();
    const QString terminalServer = form.settings().value(platform::EditionKey::TerminalServerName);
    // On the terminal server itself the computer name says nothing about the client, so it starts
    // empty there and is filled only if a queue below names one.
    QString client = !terminalServer.isEmpty() && computer.compare(terminalServer, Qt::CaseInsensitive) == 0
                         ? QString()
                         : computer;
    show(QStringLiteral("b"));
    show(QStringLiteral("1"));

    const QStringList names = form.printQueues->names();
    std::array<QString, Looked> kept;
    QString receipt;
    for (int i = 0; i < Looked && i < names.size(); ++i) {
        const QString& name = names[i];
        kept[std::size_t(i)] = name;
        // Later matches replace earlier ones, for the receipt queue as for the client, so the
        // lowest match among the queues looked at wins.
        if (name.contains(QLatin1String("Receip")))
            receipt = name;
        // A redirected queue carries the client in its name or, on CUPS, in its description.
        if (const std::optional<QString> from = RedirectedClient(name + QLatin1Char(' ') + form.printQueues->description(name)))
            client = *from;
        if (i == 0)
            show(QStringLiteral("2"));
        else if (i == 1)
            show(QStringLiteral("3"));
    }
    show(QStringLiteral("%1 (%2) (%3)").arg(names.size()).arg(computer, client));
    // Slots without a queue stay empty strings and still get their brackets: three queues give "()
    // (A) (B) (C) () ()".
    QStringList pairs{QStringLiteral("()")};
    for (const QString& name : kept)
        pairs << QLatin1Char('(') + name + QLatin1Char(')');
    run.screen.Edit7.setText(pairs.join(QLatin1Char(' ')));
    run.repaint();

    print::Printers& printers = *form.printers;
    // What the receipt screens test before they print: the printer this program made current.
    const auto makeCurrent = [&printers](const QString& queue) {
        // PrinterSetTo follows only a successful selection, so it does not name a queue that could
        // not be selected.
        if (printers.SelectNamedPrinter(queue))
            printers.PrinterSetTo = queue;
    };
    makeCurrent(form.settings().value(platform::EditionKey::PdfPrinterName));
    try {
        std::unique_ptr<print::PageJob> job = printers.startJob(QStringLiteral("Test page"), print::CurrentPrinterPage);
        DrawPrinterTestPage(job->canvas(), form.login.recSpacing());
        job->finish();
    } catch (...) {
        // The job is already destroyed here, because leaving the try block unwinds it before the
        // printer is switched.
        makeCurrent(receipt);
        throw;
    }
    run.repaint();
    form.desktop().pause(PauseMs);
    run.repaint();
    makeCurrent(receipt);
}

void SystemAdminScreen::Button368Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("Test printer"), [](AdminRun& run) { RunPrinterTest(run); });
}

} // namespace admin
