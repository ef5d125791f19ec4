// Every file the report screen writes, each over the demonstration's
// database twice: once with harmless stand-ins for its stored text, once
// with awkward text in their place (a leading "=", "+", "-" or "@" and an
// "Ñ" after it, commas, double quotes, semicolons, tabs, line breaks, a
// control character, "’", "漢"), the stand-in of the same length. Every report of the four Run
// buttons runs alone, then every other button of the screen (the over-age
// lists and the Pensioners tab's tools). Each file found under the drive
// root is read by the reader of its kind (Python's strict csv, openpyxl,
// poppler), all in one run of python3, and the two runs are set side by
// side: a line keeps its fields whatever the stored text holds, no stored
// value reaches a report file as a formula, a fixed-width record keeps its
// width and holds no control character, the "all pensioners" listing after
// the paymaster's header keeps its six fields, each as long as stored, a
// workbook cell no formula and no control character, and a text file
// that shows the "Ñ" holds it in the workstations' code page (the byte
// 0xD1), never as UTF-8. The files are found, not named here: a writer added
// later is read as well, and a file of no known kind fails the test.

#include "app/loginpanel.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "reports/pensionertab.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"
#include "support/xlsxreadback.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

using reports::RunKind;

/**
 * What is put before a stored text in the awkward run, chosen by the text:
 * each starts as a spreadsheet formula does and carries something that
 * moves a field or a line when written raw.
 */
const QStringList kHazards = {QStringLiteral("=\u00d11+2, "), QStringLiteral("+\u00d1\"TJ\" "),
                              QStringLiteral("-\u00d1Dube;\r\n"), QStringLiteral("@\u00d1SUM(1)\t\u0001"),
                              QStringLiteral("=\u00d1\u2019\u6f22,")};

/** The same text with every character that could move a field a plain letter: the harmless twin, of the same length. */
QString Harmless(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (!(c.isDigit() && c.unicode() < 0x80) && !(c.unicode() < 0x80 && c.isLetter()) && c != QLatin1Char(' '))
            c = QLatin1Char('x');
    return out;
}

/** The text as the run stores it: awkward, or its harmless twin. */
QString AsStored(const QString& awkward, bool awkwardRun)
{
    return awkwardRun ? awkward : Harmless(awkward);
}

/**
 * Stored texts that the program compares with words of its own or with the
 * login's state: changed, they would only empty a report, in both runs.
 */
bool KeptAsSeeded(const QString& value)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    if (!value.contains(letter))
        return true; // numbers, amounts, dates and codes
    static const QStringList words = {
        QStringLiteral("Head Office"), QStringLiteral("Finance"),   QStringLiteral("Workshop"),
        QStringLiteral("ACTIVE"),      QStringLiteral("CANCELLED"), QStringLiteral("DECEASED"),
        QStringLiteral("RE-JOINED"),   QStringLiteral("None"),      QStringLiteral("ann"),
        // The branches as the screen's lists and the branch folders name them.
        QStringLiteral("Korvash"),     QStringLiteral("Dravell"),   QStringLiteral("Fenrock"),
        QStringLiteral("Saltrey"),     QStringLiteral("Brimhollow"),
        QStringLiteral("Nobody"),      QStringLiteral("Bank Fees"), QStringLiteral("Cancelled Bank Fees"),
        QStringLiteral("FULLY PAID UP"), QStringLiteral("SUSPENDED"),
    };
    // Stock numbers and body tags ("CF002", "KO0000102"): codes the reports select by their start.
    static const QRegularExpression code(QStringLiteral("^[A-Za-z]{1,3}[0-9]+$"));
    return value.size() < 3 || words.contains(value, Qt::CaseInsensitive) || code.match(value).hasMatch();
}

/** A kind of file and how it is read. */
enum class Kind {
    Report,  ///< comma-separated, read by people in a spreadsheet: quoted and guarded against formulas
    Peer,    ///< comma-separated, loaded by another system: made plain, never guarded
    Fixed,   ///< fixed-width records: every line's width kept, no control character
    Listing, ///< the paymaster's header record, then lines of six comma-separated fields ("all pensioners")
    Workbook,
    Pdf,
};

/**
 * The kind of a written file by the step that wrote it and its name under
 * the drive root ("Button716", "c/reports/x.csv"); nullptr: of no known kind.
 */
const Kind* KindOf(const QString& step, const QString& relative)
{
    struct Named
    {
        const char* pattern;
        Kind kind;
    };
    // "all pensioners" writes its listing into the deduction file, after the header record.
    static const Kind listing = Kind::Listing;
    if (step == QLatin1String("Button716") && relative.compare(QLatin1String("c/temp1/Pens_Out.Txt"),
                                                                Qt::CaseInsensitive) == 0)
        return &listing;
    static const Named kinds[] = {
        // Loaded by the paymaster and the bank (docs/settings.md): their bytes kept.
        {R"(^c/temp1/sendme\.csv$)", Kind::Peer},
        {R"(^c/reports/debir_export-.*\.csv$)", Kind::Peer},
        {R"(^c/reports/temp-debit\.csv$)", Kind::Peer},
        {R"(^c/temp1/Pens_(Out|Failed)\.Txt$)", Kind::Fixed},
        {R"(\.xlsx$)", Kind::Workbook},
        {R"(\.pdf$)", Kind::Pdf},
        {R"(^c/(reports|temp1)/.*\.(csv|txt)$)", Kind::Report},
        {R"(^c/[^/]*\.(csv|txt)$)", Kind::Report},
    };
    for (const Named& n : kinds) {
        const QRegularExpression re(QString::fromLatin1(n.pattern), QRegularExpression::CaseInsensitiveOption);
        if (re.match(relative).hasMatch())
            return &n.kind;
    }
    return nullptr;
}

/** Reads every file in one run of python3: a JSON list, per file its kind's reading or its reader's refusal. */
constexpr char kReader[] = R"(
import csv, json, subprocess, sys
out = []
for kind, name in zip(sys.argv[1::2], sys.argv[2::2]):
    try:
        if kind in ('Report', 'Peer'):
            with open(name, newline='', encoding='cp1252') as f:
                out.append({'rows': [row for row in csv.reader(f, strict=True)]})
        elif kind in ('Fixed', 'Listing'):
            data = open(name, 'rb').read()
            lines = data.split(b'\r\n')
            if lines and lines[-1] == b'':
                lines.pop()
            lines = [l.decode('cp1252', 'replace') for l in lines]
            if kind == 'Fixed':
                out.append({'rows': [[l] for l in lines]})
            else:
                out.append({'rows': [[l] for l in lines[:1]] + [row for row in csv.reader(lines[1:], strict=True)]})
        elif kind == 'Workbook':
            import openpyxl
            book = openpyxl.load_workbook(name)
            rows = []
            for sheet in book.worksheets:
                for row in sheet.iter_rows():
                    for c in row:
                        if c.value is not None:
                            rows.append([sheet.title, c.coordinate, c.data_type, str(c.value)])
            out.append({'rows': rows})
        elif kind == 'Pdf':
            p = subprocess.run(['pdftotext', '-layout', name, '-'], capture_output=True)
            if p.returncode != 0:
                raise ValueError(p.stderr.decode('utf-8', 'replace'))
            pages = p.stdout.decode('utf-8', 'replace').split('\f')
            out.append({'rows': [[page] for page in pages]})
        else:
            out.append({'error': 'no reader for ' + kind})
    except Exception as e:
        out.append({'error': type(e).__name__ + ': ' + str(e)})
print(json.dumps(out))
)";

using Rows = std::vector<QStringList>;

/** What a reader made of one file: its rows, or its refusal. */
struct Reading
{
    Rows rows;
    QString error;
};

std::vector<Reading> ReadAll(const std::vector<std::pair<Kind, QString>>& files)
{
    static const char* names[] = {"Report", "Peer", "Fixed", "Listing", "Workbook", "Pdf"};
    QStringList args{QStringLiteral("-c"), QString::fromLatin1(kReader)};
    for (const auto& [kind, path] : files)
        args << QString::fromLatin1(names[int(kind)]) << path;
    QProcess python;
    python.start(testsupport::pythonWithOpenpyxl(), args);
    std::vector<Reading> out(files.size());
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 could not read the files: " << python.readAllStandardError().toStdString();
        return out;
    }
    const QJsonArray read = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (qsizetype i = 0; i < read.size() && i < qsizetype(out.size()); ++i) {
        const QJsonObject o = read[i].toObject();
        out[size_t(i)].error = o.value(QStringLiteral("error")).toString();
        for (const QJsonValue& row : o.value(QStringLiteral("rows")).toArray()) {
            QStringList fields;
            for (const QJsonValue& f : row.toArray())
                fields << f.toString();
            out[size_t(i)].rows.push_back(fields);
        }
    }
    return out;
}

/** Whether a field as a reader gives it back would run as a formula: data::TakenAsFormula's rule, read from outside. */
bool RunsAsFormula(const QString& field)
{
    if (field.isEmpty() || !QStringView(u"=+-@\t\r").contains(field[0]))
        return false;
    static const QRegularExpression signedFigure(QStringLiteral(R"(^[-+][0-9.,]*$)"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    return !(field.size() == 1 || (signedFigure.match(field).hasMatch() && field.contains(digit)));
}

bool HasControl(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f))
            return true;
    return false;
}

/**
 * A listing line of "all pensioners" as a reader splits it: the ID number,
 * surname, initials, member number, start date (yyyymmdd) and the rands as
 * two digits, each as long as its harmless twin's (a comma, quote, line
 * break or control character made a blank, nothing dropped), no control
 * character, and the date and rands the same in both runs.
 */
void ListingLineKept(const QStringList& odd, const QStringList& plain, size_t line)
{
    SCOPED_TRACE("line " + std::to_string(line) + ": " + odd.join(QLatin1Char('|')).toStdString());
    ASSERT_EQ(odd.size(), 6);
    ASSERT_EQ(plain.size(), 6);
    static const QRegularExpression rands(QStringLiteral("^[0-9]{2}$"));
    for (qsizetype f = 0; f < 6; ++f) {
        EXPECT_EQ(odd[f].size(), plain[f].size()) << "field " << f + 1;
        EXPECT_FALSE(HasControl(odd[f])) << "field " << f + 1;
    }
    EXPECT_TRUE(QDate::fromString(odd[4], QStringLiteral("yyyyMMdd")).isValid()) << "the start date";
    EXPECT_EQ(odd[4], plain[4]);
    EXPECT_TRUE(rands.match(odd[5]).hasMatch()) << "the rands";
    EXPECT_EQ(odd[5], plain[5]);
}

/**
 * "ann" of Head Office with every right, one of `AdminOperators`, on the
 * report screen at the demonstration database's day.
 */
class EveryReportFileTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    EveryReportFileTest()
        : MainWindow(QStringLiteral("AdminOperators=ann1\nBankUserCode=400123\nPensInstCode=0012345\n"
                                    "PensAllInstCode=0054321\n"))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        data::Query q(db(), QStringLiteral("SELECT NOW() AS n"));
        q.open();
        m_now = q.field("n").asDateTime();
        s.Report.show();
    }

    /** The text columns of every table, and each column's length in characters. */
    struct TextColumn
    {
        QString table, column;
        qint64 length;
    };
    std::vector<TextColumn> textColumns()
    {
        data::Query q(db(), QStringLiteral(
                                "SELECT c.table_name AS t, c.column_name AS c, c.character_maximum_length AS n "
                                "FROM information_schema.columns c JOIN information_schema.tables t "
                                "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                "WHERE c.table_schema = DATABASE() AND t.table_type = 'BASE TABLE' "
                                "AND c.data_type IN ('char', 'varchar', 'tinytext', 'text', 'mediumtext', 'longtext') "
                                "ORDER BY c.table_name, c.ordinal_position"));
        q.open();
        std::vector<TextColumn> out;
        for (; !q.eof(); q.next())
            out.push_back({q.field("t").asString(), q.field("c").asString(), q.field("n").asInt64()});
        return out;
    }

    /**
     * Every stored text of the seed, but for the words the program compares
     * with, given a hazard before it (the same one for the same text in every
     * table, so rows still join) where the column holds it.
     */
    void makeTextsAwkward(bool awkwardRun)
    {
        for (const TextColumn& c : textColumns()) {
            const QString column = QLatin1Char('`') + c.column + QLatin1Char('`');
            data::Query values(db(), QStringLiteral("SELECT DISTINCT %1 AS v FROM `%2` WHERE %1 IS NOT NULL")
                                         .arg(column, c.table));
            values.open();
            QStringList seen;
            for (; !values.eof(); values.next())
                seen << values.field("v").asString();
            values.close();
            for (const QString& v : seen) {
                if (KeptAsSeeded(v))
                    continue;
                int sum = 0;
                for (const QChar ch : v)
                    sum += ch.unicode();
                const QString awkward = kHazards[sum % kHazards.size()] + v;
                if (awkward.size() > c.length)
                    continue;
                data::Query set(db(), QStringLiteral("UPDATE `%1` SET %2 = :new WHERE BINARY %2 = :old")
                                          .arg(c.table, column));
                set.bind("new", AsStored(awkward, awkwardRun)).bind("old", v);
                set.execSql();
            }
        }
    }

    /** Rows of the few reports that the seed gives no line, or no line of stored text. */
    void addAwkwardRows(bool awkwardRun)
    {
        const auto text = [awkwardRun](const char* awkward) {
            return AsStored(QString::fromUtf8(awkward), awkwardRun);
        };
        const QDate today = m_now.date();
        // Bodies scanned this morning whose receipt number and member field hold what an operator typed.
        insert("body", {{"bodytag", "KO0009901"}, {"name", text("=HYPERLINK(\"x\"), Nomsa")}, {"idno", "7001015009087"},
                        {"branch", "Korvash"}, {"scan1", QDateTime(today, QTime(8, 0))},
                        {"receiptnr", text("=1+2,\"7\"\n")}, {"ismember", text("+Member, \"TJ\"\r\n")},
                        {"inmort", "Y"}});
        insert("body", {{"bodytag", "KO0009902"}, {"name", "Sipho Dlamini"}, {"idno", "7001015009088"},
                        {"branch", "Korvash"}, {"scan1", QDateTime(today, QTime(8, 5))},
                        {"receiptnr", text("-9, \"Wrong\"")}, {"ismember", "N"}, {"inmort", "Y"}});
        // A receipt cancelled this morning by an operator with a quoted nickname.
        insert("lidkwit", {{"Kwitno", "77001"}, {"lidno", "00001001"}, {"Datum", today}, {"Bedrag", "-150"},
                           {"Operator", text("\"TJ\" Dube, =1+2")}, {"DateMod", QDateTime(today, QTime(9, 0))},
                           {"Descr", text("Cancelled, \"typo\"")}});
        // The status words the status report sorts by, and a move to each today.
        insertCodes(10, 26, {"CANCELLED", "DECEASED", "RE-JOINED"});
        for (const char* now : {"26", "27", "28"})
            insert("lidbeweeg", {{"LidBeweegKode", "3"}, {"LidNo", "00001001"}, {"now", now}, {"prev", "3"},
                                 {"blank", "0"}, {"BeweegDatum", today}, {"user", text("@Nomvula, \"N\"")},
                                 {"currprem", "150"}, {"currdep", "0"}});
        // A funeral of Korvash today, its details as typed at the arrangement.
        insert("funeral", {{"LidNo", "00001001"}, {"Branch", "Korvash"}, {"DateRec", QDateTime(today, QTime(7, 0))},
                           {"DecName", text("=Mokoena, \"Baba\"\r\nJohannes")}, {"bodytag", "KO0009903"},
                           {"Coffin", text("+Oak; 6FT\t\u0001")}, {"VehReg", text("-ND 1, 2")},
                           {"fundrv", text("@Driver, \"D\"")}, {"funass", text("=Ass\u2019t, \u6f22")},
                           {"travmtoh", text("Soweto,\nEast")}, {"LowerPlace", text("=Avalon, \"B\"")},
                           {"ChurchToGrave", QDateTime(today, QTime(11, 0))}, {"toGraEst", "30"},
                           {"LowerDate", QDateTime(today, QTime(11, 30))}, {"DeathDate", today.addDays(-3)},
                           {"FunType", text("=Brannock Policy, \"Cash\"")}, {"authno", "A9001"}});
        // Pensioners of the paymaster, one by a note, one by the payment method, their identity numbers
        // holding a tab and a control character.
        insert("lededata", {{"lidno", "04000001"}, {"status", "3"}, {"betmet", "1"}, {"initialpayment", "100"},
                            {"idno", text("80010\t5009\u0001")}, {"sur", text("-MU\u00d1OZ, \"TJ\"")}, {"ini", text("@T;")},
                            {"branch", "Korvash"}});
        insert("tblcomments", {{"LidNo", "04000001"}, {"TranDescr", "Pens deduction"}, {"TranUserID", "bob"}});
        insert("lededata", {{"lidno", "06000001"}, {"status", "3"}, {"betmet", "10"}, {"initialpayment", "85"},
                            {"idno", text("\u000180\t01015009")}, {"sur", text("=Mkhize\r\nNomsa")}, {"ini", "N"},
                            {"branch", "Korvash"}});
        // A pensioner of a pensioners' branch without a note, and a member numbered as a mistyped list gives it.
        insert("lededata", {{"lidno", "06000003"}, {"status", "3"}, {"branch", "Korvash Pensioners"},
                            {"sur", text("+Nkosi, \"S\"")}, {"ini", text("=S;")}});
        insert("lededata", {{"lidno", text("=1+2,\"7\"")}, {"status", "3"}, {"idno", text("-800101, 5009")},
                            {"initialpayment", "90"}, {"lidtipe", text("@1,\"2\"")}, {"firstdate", QDate(2001, 3, 1)},
                            {"joindat", QDate(2001, 3, 1)}, {"sur", text("=Dlamini\nSipho")},
                            {"branch", text("+Korvash, \"North\"")}});
        // That member's plan and status moves, a dependant and a debit order's receipt of today.
        const QString odd = text("=1+2,\"7\"");
        insert("lidbeweeg", {{"LidBeweegKode", "2"}, {"LidNo", odd}, {"now", "1"}, {"prev", "2"}, {"blank", "1"},
                             {"BeweegDatum", today}, {"user", "System Administrator"}, {"currprem", "90"},
                             {"currdep", "1"}});
        insert("lidbeweeg", {{"LidBeweegKode", "3"}, {"LidNo", odd}, {"now", "26"}, {"prev", "3"}, {"blank", "0"},
                             {"BeweegDatum", today}, {"user", "System Administrator"}, {"currprem", "90"},
                             {"currdep", "0"}});
        insert("afhank", {{"lidno", odd}, {"sur", text("-Dlamini, \"Z\"")}, {"ini", "Z"}, {"idno", text("+0901, 20")},
                          {"premie", "15"}, {"status", "ACTIVE"}, {"joindate", QDate(2015, 2, 1)},
                          {"StatusDate", today}});
        insert("lidkwit", {{"Kwitno", "77002"}, {"lidno", odd}, {"Datum", QDateTime(today, QTime(9, 30))},
                           {"Bedrag", "90"}, {"Operator", "System Administrator"}, {"Descr", text("=Premium, \"Dec\"")},
                           {"BETMET", "3"}, {"DateMod", QDateTime(today, QTime(9, 30))}});
        insert("postsend", {{"lidno", odd}, {"sendby", text("=Clerk NU\u00d1EZ, \"K\"")},
                            {"datesend", QDateTime(today, QTime(7, 30))},
                            {"whatsend", text("+Card\r\nand letter")}, {"recby", "Nobody"}});
        // A pension note of a member number as a mistyped list gives it.
        insert("tblcomments", {{"LidNo", text("=1+2,\"7\"")}, {"TranDescr", "Pens deduction"}, {"TranUserID", "bob"}});
    }

    /**
     * The pensioner tools' lists (Windows-1252, cut by position): a member
     * number, an amount and a reason holding what a mistyped list holds.
     */
    void writeToolLists(bool awkwardRun)
    {
        const auto list = [&](const char* windowsName, const QStringList& lines) {
            QFile f(paths.toLocal(QString::fromLatin1(windowsName)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << windowsName;
            for (const QString& l : lines)
                f.write(data::Windows1252(AsStored(l, awkwardRun)) + "\r\n");
        };
        // Characters 2 to 9 the member, 11 to 13 (or 15) the amount.
        const QStringList members{QStringLiteral("x00001001,=1,\"5\"x"), QStringLiteral("x=1+2,\"7\",=1+2"),
                                  QStringLiteral("x06\"TJ\",+1,2;\t")};
        list("c:\\fix_pens_now_fail.csv", members);
        list("c:\\temp1\\pol_tipe.csv", members);
        list("c:\\temp1\\pens.txt", members);
        list("c:\\temp1\\tovan.csv", members);
        list("c:\\temp1\\fail_imp.csv", {QStringLiteral("00001001,=MU\u00d1OZ, \"pension\""), QStringLiteral("=1+2,\"7,x")});
    }

    /** The few inputs a report cannot run without, as the operator gives them. */
    void giveInputs(const QString& box)
    {
        const QDate today = m_now.date();
        const QString month = QLocale(QLocale::English).standaloneMonthName(today.month());
        if (box == QLatin1String("CheckBox58")) {
            s.Edit235.setText(QString::number((today.month() + 2) / 3));
            s.Edit236.setText(QString::number(today.year()));
        } else if (box == QLatin1String("CheckBox41")) {
            s.ComboBox30.choose(month);
        } else if (box == QLatin1String("CashierFunds")) {
            s.CashierName.setText(QStringLiteral("All"));
        } else if (box == QLatin1String("CashBranch")) {
            s.WhatBranch.setText(QStringLiteral("All"));
        } else if (box == QLatin1String("CheckBox31")) {
            s.Edit166.setText(QStringLiteral("00001001"));
        } else if (box == QLatin1String("CheckBox545")) {
            s.dt259.setDate(QDate(today.year(), today.month(), 25));
        } else if (box == QLatin1String("PolNotPaid")) {
            s.dbmonth.choose(month);
        } else if (box == QLatin1String("TombPay")) {
            s.TombPayFrom.setDate(today.addYears(-1));
        } else if (box == QLatin1String("CheckBox550")) {
            s.dt240.setDate(today.addYears(-1));
        } else if (box == QLatin1String("CheckBox291")) {
            s.dt45.setDate(today.addDays(-7));
        }
    }

    /** Every file under the drive root with a digest of its bytes. */
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        const QDir top(root.path());
        QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // Its time too: a file written again with the same bytes is written all the same.
            if (f.open(QIODevice::ReadOnly))
                files[top.relativeFilePath(f.fileName())] =
                    QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                    + QByteArray::number(QFileInfo(f).lastModified().toMSecsSinceEpoch());
        }
        return files;
    }

    /** Does what, and keeps each file it wrote or changed as "<step>/<path under the root>" in the folder. */
    void keepWritten(const QString& step, const QString& folder, const std::function<void()>& what)
    {
        const QMap<QString, QByteArray> before = snapshot();
        desktop.clearMessages();
        form.login.Nowlogged = 7;
        what();
        EXPECT_EQ(desktop.errorsText().toStdString(), "") << step.toStdString();
        const QMap<QString, QByteArray> after = snapshot();
        for (auto it = after.begin(); it != after.end(); ++it) {
            if (before.value(it.key()) == it.value())
                continue;
            const QString kept = folder + QLatin1Char('/') + step + QLatin1Char('/') + it.key();
            QDir().mkpath(QFileInfo(kept).path());
            EXPECT_TRUE(QFile::copy(root.filePath(it.key()), kept)) << kept.toStdString();
        }
    }

    /**
     * One run over the demonstration's database, its texts awkward or their
     * harmless twins: each report of each Run button alone, then every other
     * button of the screen; the files kept in the folder.
     */
    void runEverything(bool awkwardRun, const QString& folder)
    {
        m_buttons.clear();
        testsupport::emptyTables(db());
        loadWholeSeed();
        makeTextsAwkward(awkwardRun);
        addAwkwardRows(awkwardRun);
        // The files of a run before: a file written alike in both runs must be seen written in each.
        const QDir drive(local(QStringLiteral("c")));
        for (const QFileInfo& entry : drive.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.fileName() == QFileInfo(testsupport::kProgramFolder).fileName())
                continue;
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        paths.makeFolder(QStringLiteral("c:\\reports"));
        paths.makeFolder(QStringLiteral("c:\\temp1"));
        for (const char* branch : {"Korvash", "Dravell", "Saltrey", "Fenrock", "Brimhollow"})
            paths.makeFolder(QStringLiteral("c:\\reports\\") + QLatin1String(branch));
        writeToolLists(awkwardRun);
        desktop.fakeClock().set(m_now);
        // The screen as opened today: every date box on the day.
        std::function<void(ui::Control&)> today = [&](ui::Control& c) {
            for (ui::Control* child : c.children()) {
                if (auto* d = dynamic_cast<ui::DateTimePicker*>(child))
                    d->setDate(m_now.date());
                today(*child);
            }
        };
        today(s.Report);

        const std::pair<RunKind, ui::Button*> runs[] = {{RunKind::Policies, &s.RunRep},
                                                        {RunKind::Financial, &s.Button138},
                                                        {RunKind::Other, &s.Button197},
                                                        {RunKind::Branch, &s.Button156}};
        std::vector<const ui::Button*> runButtons;
        for (const auto& [kind, button] : runs) {
            runButtons.push_back(button);
            for (const reports::RunRow& row : reports::RunTable(kind))
                (s.*row.box).setChecked(false);
            for (const reports::RunRow& row : reports::RunTable(kind)) {
                ui::CheckBox& box = s.*row.box;
                if (box.parent() != button->parent())
                    continue; // "include member branch" stands on another tab and changes a report of it
                box.setChecked(true);
                giveInputs(box.name());
                keepWritten(box.name(), folder, [&] { desktop.dispatcher().operatorInput([&] { button->click(); }); });
                box.setChecked(false);
            }
        }
        // Every other button of the screen: the over-age lists and the Pensioners tab's tools among them.
        std::vector<ui::Button*> buttons;
        std::function<void(ui::Control&)> walk = [&](ui::Control& c) {
            for (ui::Control* child : c.children()) {
                if (auto* b = dynamic_cast<ui::Button*>(child))
                    buttons.push_back(b);
                walk(*child);
            }
        };
        walk(s.Report);
        for (ui::Button* b : buttons) {
            if (b == &s.CloseRep || std::find(runButtons.begin(), runButtons.end(), b) != runButtons.end()
                || !b->enabled())
                continue;
            m_buttons << b->name();
            ui::Control* tab = b->parent();
            while (tab && !dynamic_cast<ui::TabSheet*>(tab))
                tab = tab->parent();
            if (tab)
                s.PageControl1.setActivePage(static_cast<ui::TabSheet*>(tab));
            keepWritten(b->name(), folder, [&] { desktop.dispatcher().operatorInput([&] { b->click(); }); });
        }
    }

    reports::ReportScreen& s = *form.Report;
    QDateTime m_now;
    QStringList m_buttons;
};

TEST_F(EveryReportFileTest, every_file_keeps_its_fields_and_runs_no_formula_whatever_the_stored_text_holds)
{
    QTemporaryDir kept;
    ASSERT_TRUE(kept.isValid());
    const QString harmless = kept.filePath(QStringLiteral("harmless"));
    const QString awkward = kept.filePath(QStringLiteral("awkward"));
    runEverything(false, harmless);
    if (HasFatalFailure())
        return;
    runEverything(true, awkward);
    if (HasFatalFailure())
        return;

    // The files of both runs, set side by side by their step and name.
    struct Pair
    {
        QString name;
        Kind kind;
    };
    std::vector<Pair> pairs;
    std::vector<std::pair<Kind, QString>> toRead;
    QStringList unknown, unpaired;
    const QStringList harmlessFiles = testsupport::FilesBelow(harmless);
    const QStringList awkwardFiles = testsupport::FilesBelow(awkward);
    for (const QString& name : awkwardFiles)
        if (!harmlessFiles.contains(name))
            unpaired << name;
    for (const QString& name : harmlessFiles) {
        if (!awkwardFiles.contains(name)) {
            unpaired << name;
            continue;
        }
        const Kind* kind = KindOf(name.section(QLatin1Char('/'), 0, 0), name.section(QLatin1Char('/'), 1));
        if (!kind) {
            unknown << name;
            continue;
        }
        pairs.push_back({name, *kind});
        toRead.push_back({*kind, harmless + QLatin1Char('/') + name});
        toRead.push_back({*kind, awkward + QLatin1Char('/') + name});
    }
    EXPECT_EQ(unknown.join('\n').toStdString(), "") << "files of no known kind: give each its reader";
    EXPECT_EQ(unpaired.join('\n').toStdString(), "") << "files written in one run only";
    EXPECT_GE(pairs.size(), 60u);

    const std::vector<Reading> read = ReadAll(toRead);
    QStringList withLines, untouched, inCodePage, asUtf8;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        const Reading& plain = read[2 * i];
        const Reading& odd = read[2 * i + 1];
        SCOPED_TRACE(p.name.toStdString());
        EXPECT_EQ(plain.error.toStdString(), "") << "the harmless run's file is refused";
        if (!odd.error.isEmpty()) {
            ADD_FAILURE() << p.name.toStdString() << ": refused by its reader: " << odd.error.toStdString();
            continue;
        }
        if (plain.rows.size() > 1)
            withLines << p.name;
        if (p.kind != Kind::Workbook && p.kind != Kind::Pdf) {
            // The code page's "Ñ" is the byte 0xD1; written as UTF-8 it is C3 91, which a reader of the
            // code page takes for "Ã‘" and no seeded text holds.
            QFile file(awkward + QLatin1Char('/') + p.name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            if (bytes.contains("\xC3\x91"))
                asUtf8 << p.name;
            else if (bytes.contains('\xD1'))
                inCodePage << p.name;
        }
        bool reached = false;
        for (size_t r = 0; r < odd.rows.size() && r < plain.rows.size(); ++r)
            reached = reached || odd.rows[r] != plain.rows[r];
        if (!reached)
            untouched << p.name;
        if (odd.rows.size() != plain.rows.size()) {
            ADD_FAILURE() << p.name.toStdString() << ": " << odd.rows.size() << " rows for " << plain.rows.size();
            continue;
        }
        for (size_t r = 0; r < odd.rows.size(); ++r) {
            const QStringList& a = odd.rows[r];
            const QStringList& h = plain.rows[r];
            switch (p.kind) {
            case Kind::Report:
            case Kind::Peer:
                if (a.size() != h.size()) {
                    ADD_FAILURE() << p.name.toStdString() << " row " << r + 1 << ": " << a.size() << " fields for "
                                  << h.size() << ": " << a.join(QLatin1Char('|')).toStdString();
                    break;
                }
                if (p.kind == Kind::Report)
                    for (qsizetype f = 0; f < a.size(); ++f)
                        if (RunsAsFormula(a[f]) && !RunsAsFormula(h[f]))
                            ADD_FAILURE() << p.name.toStdString() << " row " << r + 1 << " field " << f + 1
                                          << " runs as a formula: " << a[f].toStdString();
                break;
            case Kind::Fixed:
                EXPECT_EQ(a.value(0).size(), h.value(0).size()) << "row " << r + 1 << ": " << a.value(0).toStdString();
                EXPECT_FALSE(HasControl(a.value(0))) << "row " << r + 1 << ": " << a.value(0).toStdString();
                break;
            case Kind::Listing:
                if (r == 0) { // the header record
                    EXPECT_EQ(a.value(0).size(), 61) << a.value(0).toStdString();
                    EXPECT_EQ(a, h);
                } else {
                    ListingLineKept(a, h, r + 1);
                }
                break;
            case Kind::Workbook:
                EXPECT_EQ(a.value(1), h.value(1)) << a.join(QLatin1Char('|')).toStdString();
                EXPECT_NE(a.value(2), QStringLiteral("f")) << "a formula: " << a.join(QLatin1Char('|')).toStdString();
                // A line break stays in its cell; any other control character is a blank.
                EXPECT_FALSE(HasControl(QString(a.value(3)).remove(QLatin1Char('\n'))))
                    << a.join(QLatin1Char('|')).toStdString();
                break;
            case Kind::Pdf:
                break;
            }
        }
    }
    // The pensioner paid through the pension, listed by "all pensioners" with each field as stored, made plain.
    const QString start = QDate(m_now.date().year(), m_now.date().month(), 1).addMonths(1).toString("yyyyMMdd");
    const auto listing = std::find_if(pairs.begin(), pairs.end(), [](const Pair& p) { return p.kind == Kind::Listing; });
    ASSERT_NE(listing, pairs.end()) << "\"all pensioners\" wrote no listing";
    const Rows& plainListing = read[2 * size_t(listing - pairs.begin())].rows;
    const Rows& oddListing = read[2 * size_t(listing - pairs.begin()) + 1].rows;
    EXPECT_NE(std::find(plainListing.begin(), plainListing.end(),
                        QStringList{"x80x01015009", "xMkhizexxNomsa", "N", "06000001", start, "80"}),
              plainListing.end());
    EXPECT_NE(std::find(oddListing.begin(), oddListing.end(),
                        QStringList{" 80 01015009", "=Mkhize  Nomsa", "N", "06000001", start, "80"}),
              oddListing.end())
        << "the control characters and the line break each a blank";
    // Each report and tool writes stored text into one of its files at least, or the test would not try its writer.
    static const QStringList noStoredText = {
        QStringLiteral("Button76"),    // no student dependant over 25 in the demonstration
        QStringLiteral("Button84"),    // no child dependant about to turn 21
        QStringLiteral("CheckBox279"), // the new commission selects plans 65 and 66, which no policy is on
        QStringLiteral("CheckBox351"), // card use: counts under the branches' fixed names
    };
    QStringList steps;
    for (const Pair& p : pairs)
        if (!steps.contains(p.name.section(QLatin1Char('/'), 0, 0)))
            steps << p.name.section(QLatin1Char('/'), 0, 0);
    for (const QString& step : steps) {
        const bool reached = std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) {
            return p.name.section(QLatin1Char('/'), 0, 0) == step && !untouched.contains(p.name);
        });
        EXPECT_TRUE(reached || noStoredText.contains(step))
            << step.toStdString() << ": no stored text reaches its files; give it rows in addAwkwardRows";
    }
    EXPECT_GE(withLines.size(), 70);
    EXPECT_EQ(asUtf8.join('\n').toStdString(), "") << "files written as UTF-8, not in the code page (Windows-1252)";
    EXPECT_GE(inCodePage.size(), 55) << "the files that show a stored \"Ñ\"";
}

} // namespace
