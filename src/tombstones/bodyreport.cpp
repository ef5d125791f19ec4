// The body register report: the bodies present in the five town mortuaries,
// counted and listed, in a text file of the reports folder for printing or
// filing outside the program.
//
// The file is a report file (data::ReportFile): Windows-1252 with CR LF line
// ends, as the other programs reading these files expect.

#include "tombstones/bodyregisterscreen.h"

#include "data/query.h"
#include "data/reportfile.h"
#include "platform/oneline.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace tombstones {

namespace {

/** The five town mortuaries, in the report's order. */
const char* const BodyReportBranches[] = {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"};

QString BodyReportMoment(const QDateTime& moment)
{
    return moment.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
        + moment.time().toString(QStringLiteral("hh:mm:ss"));
}

/** A slot never stamped reads as the zero date of 1899. */
bool BodyReportSlotSet(const QDateTime& slot)
{
    return slot.date().year() != 1899;
}

} // namespace

void BodyRegisterScreen::BodPrintClick()
{
    m_form.login.Nowlogged = 0;
    data::Connection& db = m_form.db();
    const QDateTime now = m_form.desktop().clock().now();
    const QString name = QStringLiteral("c:\\reports\\body_%1_%2_%3_%4_%5_%6.txt")
                             .arg(now.date().year())
                             .arg(now.date().month())
                             .arg(now.date().day())
                             .arg(now.time().hour())
                             .arg(now.time().minute())
                             .arg(now.time().second());
    data::ReportFile file(m_form.paths(), name);
    // There is no report of the bodies out of the mortuaries: their press leaves the file empty.
    if (!RadioButton1.checked())
        return;

    file.line(QStringLiteral("Body Report"));
    file.line();
    file.line(QStringLiteral("Bodies In Mortuary"));
    file.line(QStringLiteral("Report done by : ") + m_form.login.UserName + QStringLiteral("   On : ")
              + now.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
              + now.time().toString(QStringLiteral("hh:mm:ss")));
    file.line();
    file.line(QStringLiteral("Summary :"));
    file.line();

    const QString present = QStringLiteral(" FROM body WHERE branch = :branch AND inmort IN ('Y', 'O')");
    qint64 total = 0;
    for (const char* branch : BodyReportBranches) {
        data::Query count(db, QStringLiteral("SELECT COUNT(*) AS n") + present);
        count.bind("branch", QString::fromLatin1(branch)).open();
        const qint64 n = count.field("n").asInt64();
        total += n;
        file.line(QString::fromLatin1(branch) + QStringLiteral(" : ") + QString::number(n));
    }
    file.line(QStringLiteral("Total : ") + QString::number(total));
    file.line(QStringLiteral(" "));
    file.line(QStringLiteral("Details : "));
    file.line(QStringLiteral(" "));

    for (const char* branch : BodyReportBranches) {
        file.line(QString::fromLatin1(branch) + QStringLiteral(" : "));
        data::Query bodies(db, QStringLiteral("SELECT bodytag, `name`, idno, receiptnr, ismember, scan1, scan2, "
                                              "scan3")
                                   + present + QStringLiteral(" ORDER BY bodytag, tranid"));
        bodies.bind("branch", QString::fromLatin1(branch)).open();
        for (; !bodies.eof(); bodies.next()) {
            file.line();
            // A stored line break would split the body's line in two.
            const auto value = [&](const char* column) { return platform::OneLine(bodies.field(column).asString()); };
            // Text lines as they are: no field of a list to mend.
            file.lineBytes(data::Windows1252(QStringLiteral("Tag : ") + value("bodytag") + QStringLiteral("   Name : ")
                                             + value("name") + QStringLiteral("   ID Nr : ") + value("idno")));
            file.lineBytes(data::Windows1252(QStringLiteral("Receipt : ") + value("receiptnr")
                                             + QStringLiteral("   Member : ") + value("ismember")));
            QString scans = QStringLiteral("Scan 1 : ") + BodyReportMoment(bodies.field("scan1").asDateTime());
            for (int slot : {2, 3}) {
                const QDateTime moment = bodies.field(QStringLiteral("scan%1").arg(slot)).asDateTime();
                if (BodyReportSlotSet(moment))
                    scans += QStringLiteral("    Scan %1 : ").arg(slot) + BodyReportMoment(moment);
            }
            file.line(scans);
        }
        file.line(QStringLiteral(" "));
    }
    file.line(QStringLiteral("       End Report ! "));
}

} // namespace tombstones
