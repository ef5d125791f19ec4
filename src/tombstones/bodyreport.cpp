// The body register report: the bodies present in the five town mortuaries,
// counted and listed, in a text file of the reports folder for printing or
// filing outside the program.
//
// The file is in the workstations' ANSI code page, taken as Windows-1252 (a
// character it lacks is written as "?"), with CR LF line ends, as the other
// programs reading these files expect.

#include "tombstones/bodyregisterscreen.h"

#include "data/query.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QFile>

namespace tombstones {

namespace {

/** The five town mortuaries, in the report's order. */
const char* const BodyReportBranches[] = {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Fenrock"};

/** The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where the byte is unused. */
constexpr char16_t BodyReportUpperControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QByteArray BodyReportAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        char byte = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = char(c);
        } else {
            for (int i = 0; i < 32; ++i)
                if (BodyReportUpperControls[i] != 0 && char32_t(BodyReportUpperControls[i]) == c)
                    byte = char(0x80 + i);
        }
        out += byte;
    }
    return out;
}

/** The report file, written a line at a time so that a failure keeps what was written before it. */
class BodyReportFile
{
public:
    BodyReportFile(const platform::Paths& paths, const QString& windowsName)
        : m_name(windowsName)
        , m_file(paths.toLocal(windowsName))
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::FileError(m_name, QStringLiteral("Cannot create file"), m_file.errorString());
    }

    void line(const QString& text = {})
    {
        const QByteArray bytes = BodyReportAnsi(text) + "\r\n";
        if (m_file.write(bytes) != bytes.size() || !m_file.flush())
            throw platform::FileError(m_name, QStringLiteral("Cannot write file"), m_file.errorString());
    }

private:
    QString m_name;
    QFile m_file;
};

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
    BodyReportFile file(m_form.paths(), name);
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
            file.line(QStringLiteral("Tag : ") + bodies.field("bodytag").asString() + QStringLiteral("   Name : ")
                      + bodies.field("name").asString() + QStringLiteral("   ID Nr : ")
                      + bodies.field("idno").asString());
            file.line(QStringLiteral("Receipt : ") + bodies.field("receiptnr").asString()
                      + QStringLiteral("   Member : ") + bodies.field("ismember").asString());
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
