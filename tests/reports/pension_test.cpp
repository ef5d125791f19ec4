// The pension-deduction file of the Pensioners tab for the paymaster: its
// records byte for byte, which pensioners each pass takes and what each
// gets, the start dates stored (once, however many workstations export at
// once), the refusals, and the files read back by Calc.

#include "app/loginpanel.h"
#include "data/query.h"
#include "platform/editionsettings.h"
#include "reports/pensiondeduction.h"
#include "reports/pensionertab.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

namespace {

using reports::PensionLine;

constexpr char kCode[] = "1234567";
constexpr char kAllCode[] = "7654321";
const QDate kRunDay(2024, 12, 15);
const QString kBlanks20(20, QLatin1Char(' '));

// ---------------------------------------------------------------- records

TEST(PensionRecords, the_paymaster_records_are_written_position_for_position)
{
    const PensionLine line{"00012345", "8001015009087", "Mokoena", "T", reports::PensionAmount(8000), QDate(2025, 1, 1)};
    const QString header = reports::PensionHeaderRecord(QString::fromLatin1(kCode), kRunDay);
    const QString detail = reports::PensionDetailRecord(line, kRunDay);
    const QString trailer = reports::PensionTrailerRecord(8000, 1);
    EXPECT_EQ(header, "H1234567D820241215VOSKARA LIFE" + QString(31, QLatin1Char(' ')));
    EXPECT_EQ(detail, "D000123458001015009087000800020250101VLM   250100012345" + QString(6, QLatin1Char(' ')));
    EXPECT_EQ(trailer, "T000000000008000" "0000000001" "000000000000000" + kBlanks20);
    for (const QString& record : {header, detail, trailer})
        EXPECT_EQ(record.size(), 61) << record.toStdString();
    EXPECT_EQ(reports::PensionFailedRecord(line), "D000123458001015009087000800020250101" "0000");
    EXPECT_EQ(reports::PensionListingLine(line), "8001015009087,Mokoena,T,00012345,20250101,80");
    // Outside December the deduction month is the next month of the same year.
    EXPECT_EQ(reports::PensionDetailRecord(line, QDate(2024, 3, 31)).mid(43, 4), "2404");
}

TEST(PensionRecords, amounts_lose_a_final_five_and_are_cents_in_seven_characters)
{
    const struct
    {
        const char* premium;
        const char* amount;
    } cases[] = {{"85", "0008000"}, {"90", "0009000"}, {"5", "0000000"}, {"45", "0004000"},
                 {"80", "0008000"}, {"150", "0015000"}, {"0", "0000000"}, {" 75", "0007000"}};
    for (const auto& c : cases)
        EXPECT_EQ(reports::PensionAmount(reports::PensionCents(QString::fromLatin1(c.premium))), c.amount) << c.premium;
    EXPECT_LE(reports::PensionCents(QStringLiteral("85")), reports::PensionLimitCents);
    EXPECT_GT(reports::PensionCents(QStringLiteral("81")), reports::PensionLimitCents);
    for (const char* bad : {"12.5", "", "R50"})
        EXPECT_THROW(reports::PensionCents(QString::fromLatin1(bad)), std::runtime_error) << bad;
}

TEST(PensionRecords, id_numbers_fill_to_thirteen_and_start_dates_fall_on_the_first)
{
    EXPECT_EQ(reports::PensionIdField(QStringLiteral("8001015009")), "8001015009000");
    EXPECT_EQ(reports::PensionIdField(QString()), "0000000000000");
    EXPECT_TRUE(reports::FitsPensionRecord(QStringLiteral("00012345"), QStringLiteral("8001015009087")));
    EXPECT_FALSE(reports::FitsPensionRecord(QStringLiteral("00012345"), QStringLiteral("80010150090871")));
    EXPECT_FALSE(reports::FitsPensionRecord(QStringLiteral("000123456"), QString()));
    EXPECT_FALSE(reports::FitsPensionRecord(QStringLiteral("0001234"), QString()));

    EXPECT_EQ(reports::NewPensionStart(kRunDay), QDate(2025, 1, 1));
    EXPECT_EQ(reports::NewPensionStart(QDate(2024, 1, 31)), QDate(2024, 2, 1));
    const struct
    {
        QDate stored;
        std::optional<QDate> kept;
    } starts[] = {{QDate(2007, 3, 15), QDate(2007, 3, 1)},
                  {QDate(2006, 12, 31), std::nullopt},
                  {QDate(1899, 12, 30), std::nullopt}, // how an empty date reads
                  {QDate(), std::nullopt}};
    for (const auto& s : starts)
        EXPECT_EQ(reports::KeptPensionStart(s.stored), s.kept) << s.stored.toString().toStdString();
}

TEST(PensionRecords, the_run_pauses_at_64_on_a_note_and_at_74_on_the_other_steps)
{
    reports::PensionPauses notes;
    std::vector<int> pausedAt;
    for (int i = 1; i <= 200; ++i)
        if (notes.noteStarts())
            pausedAt.push_back(i);
    EXPECT_EQ(pausedAt, (std::vector<int>{63, 127, 191}));

    reports::PensionPauses steps;
    pausedAt.clear();
    for (int i = 1; i <= 150; ++i)
        if (steps.step())
            pausedAt.push_back(i);
    EXPECT_EQ(pausedAt, (std::vector<int>{73, 147}));

    // A note reaching a multiple of 74, or a step a multiple of 64, does not pause.
    reports::PensionPauses mixed;
    for (int i = 1; i <= 62; ++i)
        mixed.noteStarts();
    EXPECT_FALSE(mixed.step()); // 64
    for (int i = 1; i <= 9; ++i)
        mixed.step();
    EXPECT_FALSE(mixed.noteStarts()); // 74
}

// ---------------------------------------------------------------- the runs

/**
 * "ann" of Head Office, an operator of `AdminOperators` (typed as "ANN" at
 * login), at 10:20:30 on 15 December 2024 with "c:\temp1\" made and both
 * institution codes set.
 */
class PensionTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    PensionTest()
        : MainWindow(QStringLiteral("AdminOperators=bob, Ann\nPensInstCode=%1\nPensAllInstCode=%2\n")
                         .arg(QLatin1String(kCode), QLatin1String(kAllCode)))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        form.Login->UsersName1.setText(QStringLiteral("ANN"));
        desktop.fakeClock().set(QDateTime(kRunDay, QTime(10, 20, 30)));
        paths.makeFolder(QStringLiteral("c:\\temp1"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabSheet6);
    }

    /** A pensioner in force, paid through the pension, without a start date unless given. */
    void addMember(const QString& lidno, const QString& premium, std::optional<QDate> firstDate = std::nullopt,
                   const char* status = "3", const char* betmet = "10", const QString& idno = "8001015009087")
    {
        std::vector<testsupport::Cell> cells{{"lidno", lidno}, {"initialpayment", premium}, {"status", status},
                                             {"betmet", betmet},  {"idno", idno},             {"sur", "Surname " + lidno},
                                             {"ini", "T"}};
        if (firstDate)
            cells.emplace_back("firstdate", *firstDate);
        insertAll("lededata", cells);
    }
    void addNote(const QString& lidno, const char* description)
    {
        insert("tblcomments", {{"LidNo", lidno}, {"TranDescr", description}, {"TranUserID", "bob"}});
    }
    QDate startOf(const QString& lidno)
    {
        data::Query q(form.db(), QStringLiteral("SELECT firstdate FROM lededata WHERE lidno = :l"));
        q.bind("l", lidno);
        q.open();
        return q.field("firstdate").isNull() ? QDate() : q.field("firstdate").asDate();
    }

    void exportPensioners()
    {
        desktop.clearMessages();
        s.Pensioners.Button63.click();
    }
    void listAllPensioners()
    {
        desktop.clearMessages();
        s.Pensioners.Button716.click();
    }

    static QString pathOf(const char* name) { return QString::fromLatin1(reports::PensionFolder) + QLatin1String(name); }
    QByteArray bytesOf(const char* name) const
    {
        QFile f(paths.toLocal(pathOf(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    /** The file's lines; each must end in CR LF. */
    QStringList lines(const char* name) const
    {
        const QByteArray bytes = bytesOf(name);
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << name;
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }
    /** The deduction file without its header and trailer. */
    QStringList details() const
    {
        QStringList out = lines("Pens_Out.Txt");
        return out.size() >= 2 ? out.mid(1, out.size() - 2) : QStringList{"no header and trailer"};
    }
    QStringList tempFiles() const
    {
        QStringList names = QDir(paths.toLocal(QStringLiteral("c:\\temp1"))).entryList(QDir::Files);
        std::sort(names.begin(), names.end());
        return names;
    }

    reports::ReportScreen& s = *form.Report;
};

TEST_F(PensionTest, a_pensioner_is_exported_byte_for_byte_and_gets_the_first_of_next_month)
{
    addMember("00012345", "85", std::nullopt, "3", "1");
    addNote("00012345", "Pension authority signed");
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const QByteArray expected = "H1234567D820241215VOSKARA LIFE" + QByteArray(31, ' ') + "\r\n"
                                "D000123458001015009087000800020250101VLM   250100012345" + QByteArray(6, ' ') + "\r\n"
                                "T000000000008000" "0000000001" "000000000000000" + QByteArray(20, ' ') + "\r\n";
    EXPECT_EQ(bytesOf("Pens_Out.Txt"), expected);
    EXPECT_EQ(bytesOf("Pens_New.Txt"), "00012345 , 8001015009087 , 20250101\r\n");
    EXPECT_EQ(bytesOf("Pens_Failed.Txt"), "");
    EXPECT_EQ(bytesOf("pen_err.Txt"), "");
    EXPECT_EQ(startOf("00012345"), QDate(2025, 1, 1));
    EXPECT_EQ(tempFiles(), (QStringList{"Pens_Failed.Txt", "Pens_New.Txt", "Pens_Out.Txt", "pen_err.Txt"}));
    // The run ends naming its four files, the whole list in the line's hint.
    EXPECT_EQ(s.RepProgress.caption(), "Written in c:\\temp1\\: Pens_Out.Txt, Pens_Failed.Txt, Pens_New.Txt, pen_err.Txt");
    EXPECT_EQ(s.RepProgress.hint(), "c:\\temp1\\Pens_Out.Txt\nc:\\temp1\\Pens_Failed.Txt\nc:\\temp1\\Pens_New.Txt\n"
                                    "c:\\temp1\\pen_err.Txt");
}

TEST_F(PensionTest, each_premium_status_and_payment_method_lands_where_it_belongs)
{
    const struct
    {
        const char* lidno;
        const char* premium;
        const char* status;
        const char* betmet;
        const char* note; // a pension note, for the first pass
        const char* detailAmount; // "" none
        const char* failedAmount; // "" none
        const char* errorLine;    // "" none
    } members[] = {
        {"00000085", "85", "3", "1", "Auth signed", "0008000", "", ""},
        {"00000090", "90", "3", "1", "Pens form", "", "0009000", ""},
        {"00000005", "5", "8", "1", "Auth", "0000000", "", ""},
        {"00000010", "60", "9", "10", "Pension deduction", "0006000", "", "00000010 , 10"},
        {"00000004", "60", "4", "1", "Auth", "", "", ""},
        {"00000006", "60", "6", "1", "Auth", "", "", ""},
        {"00000007", "60", "3", "1", "Other note", "", "", ""},
        // The second pass: paid through the pension, without a note.
        {"06000085", "85", "3", "10", nullptr, "0008000", "", ""},
        {"06000090", "90", "3", "10", nullptr, "", "0009000", ""},
        {"06000004", "60", "4", "10", nullptr, "", "", ""},
        {"06000006", "60", "6", "10", nullptr, "", "", ""},
        {"06000001", "60", "3", "1", nullptr, "", "", ""},
    };
    for (const auto& m : members) {
        addMember(QString::fromLatin1(m.lidno), QString::fromLatin1(m.premium), QDate(2010, 5, 20), m.status, m.betmet);
        if (m.note)
            addNote(QString::fromLatin1(m.lidno), m.note);
    }
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    QStringList detail, failed, errors;
    qint64 total = 0;
    for (const auto& m : members) {
        const QString lidno = QString::fromLatin1(m.lidno);
        if (*m.detailAmount) {
            detail << "D" + lidno + "8001015009087" + m.detailAmount + "20100501VLM   2501" + lidno + QString(6, ' ');
            total += QByteArray(m.detailAmount).toLongLong();
        }
        if (*m.failedAmount)
            failed << "D" + lidno + "8001015009087" + m.failedAmount + "201005010000";
        if (*m.errorLine)
            errors << QString::fromLatin1(m.errorLine);
    }
    std::sort(detail.begin(), detail.end());
    EXPECT_EQ(details(), detail);
    EXPECT_EQ(lines("Pens_Failed.Txt"), failed);
    EXPECT_EQ(lines("pen_err.Txt"), errors);
    EXPECT_EQ(lines("Pens_Out.Txt").last(),
              reports::PensionTrailerRecord(total, int(detail.size())));
    EXPECT_EQ(lines("Pens_New.Txt"), QStringList{}); // every start date was kept
}

TEST_F(PensionTest, the_second_pass_stores_the_start_date_before_it_tests_the_amount)
{
    addMember("06000001", "90");                                          // above the limit
    addMember("06000002", "50");                                          // a failed pensioner
    addNote("06000002", "Failed Pensioner");
    addMember("06000003", "60", QDate(2006, 3, 1));                      // before 2007: none
    addMember("06000004", "60", QDate(2019, 7, 9));                      // kept, stored as it was
    addMember("00000001", "95", std::nullopt, "3", "1");                  // first pass above the limit
    addNote("00000001", "Auth");
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    EXPECT_EQ(details(), (QStringList{"D060000038001015009087000600020250101VLM   250106000003      ",
                                      "D060000048001015009087000600020190701VLM   250106000004      "}));
    EXPECT_EQ(lines("Pens_Failed.Txt"), (QStringList{"D000000018001015009087000900020250101" "0000",
                                                     "D060000018001015009087000900020250101" "0000"}));
    EXPECT_EQ(lines("Pens_New.Txt"), (QStringList{"06000001 , 8001015009087 , 20250101",
                                                  "06000002 , 8001015009087 , 20250101",
                                                  "06000003 , 8001015009087 , 20250101"}));
    for (const char* set : {"06000001", "06000002", "06000003"})
        EXPECT_EQ(startOf(QString::fromLatin1(set)), QDate(2025, 1, 1)) << set;
    EXPECT_EQ(startOf("06000004"), QDate(2019, 7, 9));
    EXPECT_EQ(startOf("00000001"), QDate()) << "a first-pass failure changes nothing";
}

TEST_F(PensionTest, a_member_gets_one_record_a_run_and_none_that_would_shift_the_fields)
{
    addMember("00000001", "60", QDate(2015, 2, 3), "3", "1", QStringLiteral("8001015009"));
    addNote("00000001", "Auth");
    addMember("00000002", "60", QDate(2015, 2, 3), "3", "1", QString());
    addNote("00000002", "Pens");
    addMember("00000003", "60", QDate(2015, 2, 3), "3", "1", QStringLiteral("80010150090871"));
    addNote("00000003", "Auth");
    addMember("000000049", "60", QDate(2015, 2, 3), "3", "1");
    addNote("000000049", "Auth");
    // Two pension notes and paid through the pension: one record.
    addMember("00000005", "60", QDate(2015, 2, 3), "3", "10");
    addNote("00000005", "Auth");
    addNote("00000005", "Pens renewed");
    // In both passes (a note and above "05000000"): one record.
    addMember("05000001", "60", QDate(2015, 2, 3), "3", "10");
    addNote("05000001", "Pension");
    // A 9-character number of the second pass.
    addMember("060000019", "60", QDate(2015, 2, 3));
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    EXPECT_EQ(details(), (QStringList{"D000000018001015009000" "0006000" "20150201VLM   2501" "00000001      ",
                                      "D000000020000000000000" "0006000" "20150201VLM   2501" "00000002      ",
                                      "D000000058001015009087" "0006000" "20150201VLM   2501" "00000005      ",
                                      "D050000018001015009087" "0006000" "20150201VLM   2501" "05000001      "}));
    for (const QString& record : details())
        EXPECT_EQ(record.size(), 61) << record.toStdString();
    EXPECT_EQ(lines("pen_err.Txt"), (QStringList{"00000003 , record width", "000000049 , record width",
                                                 "00000005 , 10", "05000001 , 10", "060000019 , record width"}));
    EXPECT_EQ(lines("Pens_Out.Txt").last().mid(1, 25), "000000000024000" "0000000004");
}

TEST_F(PensionTest, a_character_beyond_the_code_page_counts_as_the_one_byte_it_is_written_as)
{
    // Each of these takes two UTF-16 units and is written as one "?".
    const QString clef = QString::fromUcs4(U"\U0001D11E"), smile = QString::fromUcs4(U"\U0001F600");
    addMember("06000001", "60", QDate(2015, 2, 1), "3", "10", "80010" + smile + "15009");
    addMember("06000002", "60", QDate(2015, 2, 1), "3", "10", "8001015009" + clef + clef);
    addMember("06000003", "60", QDate(2015, 2, 1), "3", "10", "8001015009" + clef + "7");
    // Eight UTF-16 units but seven bytes: a member number too short for its place.
    addMember("060004" + smile, "60", QDate(2015, 2, 1));
    // Fourteen units but thirteen bytes: an ID that fits.
    addMember("06000005", "60", QDate(2015, 2, 1), "3", "10", "800101500908" + smile);
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QList<QByteArray> records = bytesOf("Pens_Out.Txt").split('\n');
    ASSERT_EQ(records.size(), 1 + 4 + 1 + 1) << "header, four details, trailer, the last line end";
    for (qsizetype i = 0; i + 1 < records.size(); ++i)
        EXPECT_EQ(records[i].size(), 61 + 1) << "61 bytes and CR: " << records[i].toStdString();
    EXPECT_EQ(records[1].mid(9, 13), "80010?1500900");
    EXPECT_EQ(records[2].mid(9, 13), "8001015009??0");
    EXPECT_EQ(records[3].mid(9, 13), "8001015009?70");
    EXPECT_EQ(records[4].mid(1, 8), "06000005");
    EXPECT_EQ(records[4].mid(9, 13), "800101500908?");
    EXPECT_EQ(records[4].mid(47, 8), "06000005") << "the member number again, in its place";
    EXPECT_EQ(lines("pen_err.Txt"), (QStringList{"060004? , record width"}));
}

TEST_F(PensionTest, awkward_names_and_ids_keep_every_position_and_a_negative_premium_is_refused_with_its_reason)
{
    // Second-pass pensioners: a surname of each awkward kind, an ID number with a stray comma or line break.
    const QStringList awkward = testsupport::AwkwardValues();
    const QStringList ids = {"8001,15009087", "80010\n5009087", "\"8001015009\"", "800101500908"};
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        const QString lidno = QStringLiteral("0600%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        addMember(lidno, "60", QDate(2015, 2, 1), "3", "10", ids[i % ids.size()]);
        data::Query named(form.db(), QStringLiteral("UPDATE lededata SET sur = :sur, ini = :ini WHERE lidno = :lidno"));
        named.bind("sur", awkward[i]).bind("ini", "N, M").bind("lidno", lidno);
        named.execSql();
    }
    addMember("06100001", "-10", QDate(2015, 2, 1));
    addMember("06100002", "-5", QDate(2015, 2, 1));
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList records = details();
    ASSERT_EQ(records.size(), awkward.size()) << "a line break in a value ends no record";
    for (qsizetype i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].size(), 61) << records[i].toStdString();
        EXPECT_EQ(records[i].mid(9, 13), testsupport::Plain(ids[i % ids.size()]).leftJustified(13, '0'));
        EXPECT_EQ(records[i].mid(22, 7), "0006000");
    }
    EXPECT_EQ(lines("Pens_Out.Txt").last().mid(1, 25),
              QStringLiteral("%1").arg(6000 * awkward.size(), 15, 10, QChar('0'))
                  + QStringLiteral("%1").arg(awkward.size(), 10, 10, QChar('0')));
    EXPECT_EQ(lines("pen_err.Txt"), (QStringList{"06100001 , negative premium -10", "06100002 , negative premium -5"}));
    EXPECT_FALSE(bytesOf("Pens_Out.Txt").contains("-")) << "never \"00-1000\" in the paymaster's digits";
    EXPECT_FALSE(bytesOf("Pens_Failed.Txt").contains("-"));

    // The listing of "all pensioners": six fields a line, whatever the names hold.
    listAllPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const std::vector<testsupport::CalcRows> python
        = testsupport::readBackWithPythonCsv({paths.toLocal(pathOf("Pens_Out.Txt"))});
    ASSERT_EQ(python.size(), 1u);
    ASSERT_EQ(python[0].size(), std::size_t(awkward.size() + 1)) << "the header, then a line a pensioner";
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        const QStringList& row = python[0][std::size_t(i + 1)];
        ASSERT_EQ(row.size(), 6) << i;
        EXPECT_EQ(row[1], testsupport::Plain(awkward[i]));
        EXPECT_EQ(row[2], "N  M");
        EXPECT_EQ(row[0], testsupport::Plain(ids[i % ids.size()]));
    }
}

TEST_F(PensionTest, a_control_character_in_a_value_is_a_blank_in_its_place_and_every_record_keeps_its_width)
{
    // A tab, 0x01, DEL and the C1 "next line" as an identity number or a surname may hold them.
    addMember("06000001", "60", QDate(2015, 2, 1), "3", "10", QStringLiteral("80010\t5009\u0001"));
    addMember("06000002", "60", QDate(2015, 2, 1), "3", "10", QStringLiteral("\u00018001015\u007f08\u0085"));
    data::Query named(form.db(), QStringLiteral("UPDATE lededata SET sur = :sur WHERE lidno = '06000002'"));
    named.bind("sur", QStringLiteral("Mkhize\tNomsa\u0001")).execSql();
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QByteArray expected = "H1234567D820241215VOSKARA LIFE" + QByteArray(31, ' ') + "\r\n"
                                "D0600000180010 5009 00000600020150201VLM   250106000001" + QByteArray(6, ' ') + "\r\n"
                                "D06000002 8001015 08 0000600020150201VLM   250106000002" + QByteArray(6, ' ') + "\r\n"
                                "T000000000012000" "0000000002" "000000000000000" + QByteArray(20, ' ') + "\r\n";
    EXPECT_EQ(bytesOf("Pens_Out.Txt"), expected);

    listAllPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(bytesOf("Pens_Out.Txt"), "H7654321D820241215VOSKARA LIFE" + QByteArray(31, ' ') + "\r\n"
                                       "80010 5009 ,Surname 06000001,T,06000001,20150201,60\r\n"
                                       " 8001015 08 ,Mkhize Nomsa ,T,06000002,20150201,60\r\n");
}

TEST_F(PensionTest, no_pensioner_gives_the_header_and_a_trailer_of_zeros)
{
    addMember("06000001", "60", std::nullopt, "6");
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("Pens_Out.Txt"),
              (QStringList{"H1234567D820241215VOSKARA LIFE" + QString(31, ' '), "T" + QString(40, '0') + kBlanks20}));
    EXPECT_EQ(startOf("06000001"), QDate());
}

TEST_F(PensionTest, all_pensioners_lists_them_under_its_own_code_and_stores_nothing)
{
    addMember("00000001", "85", std::nullopt, "3", "2");
    addNote("00000001", "Auth");
    addMember("06000001", "60", QDate(2012, 4, 30));
    addMember("06000002", "95");
    listAllPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("Pens_Out.Txt"), (QStringList{"H7654321D820241215VOSKARA LIFE" + QString(31, ' '),
                                                  "8001015009087,Surname 00000001,T,00000001,20250101,80",
                                                  "8001015009087,Surname 06000001,T,06000001,20120401,60"}));
    EXPECT_EQ(lines("Pens_New.Txt"), (QStringList{"00000001 , 8001015009087 , 20250101",
                                                  "06000002 , 8001015009087 , 20250101"}));
    EXPECT_EQ(lines("Pens_Failed.Txt"), QStringList{"D060000028001015009087000900020250101" "0000"});
    EXPECT_EQ(lines("pen_err.Txt"), QStringList{"00000001 , 2"});
    EXPECT_EQ(startOf("00000001"), QDate());
    EXPECT_EQ(startOf("06000002"), QDate());
    EXPECT_EQ(startOf("06000001"), QDate(2012, 4, 30));
}

TEST_F(PensionTest, nothing_is_written_for_an_operator_outside_the_list_a_missing_folder_or_a_wrong_code)
{
    addMember("06000001", "60");
    const struct
    {
        const char* why;
        const char* loginName;
        const char* settings;
        bool makeFolder;
        bool allPensioners;
        const char* error; // nullptr: no message
    } cases[] = {
        {"not an admin operator", "carol", nullptr, true, false, nullptr},
        {"not an admin operator, all", "carol", nullptr, true, true, nullptr},
        {"short code", "ann", "AdminOperators=ann\nPensInstCode=123456\nPensAllInstCode=7654321\n", true, false,
         "PensInstCode must be 7 characters"},
        {"long code, all", "ann", "AdminOperators=ann\nPensInstCode=1234567\nPensAllInstCode=76543210\n", true, true,
         "PensAllInstCode must be 7 characters"},
        {"no code", "ann", "AdminOperators=ann\n", true, false, "PensInstCode must be 7 characters"},
        {"no folder", "ann", nullptr, false, false, "Cannot create file \"c:\\temp1\\Pens_Out.Txt\""},
    };
    const platform::EditionSettings ours = settings;
    for (const auto& c : cases) {
        settings = c.settings ? platform::EditionSettings::parse(QString::fromLatin1(c.settings)) : ours;
        form.Login->UsersName1.setText(QString::fromLatin1(c.loginName));
        QDir(paths.toLocal(QStringLiteral("c:\\temp1"))).removeRecursively();
        if (c.makeFolder)
            paths.makeFolder(QStringLiteral("c:\\temp1"));
        form.login.Nowlogged = 7;
        c.allPensioners ? listAllPensioners() : exportPensioners();
        const QStringList errors = desktop.errors();
        if (c.error) {
            ASSERT_EQ(errors.size(), 1) << c.why;
            EXPECT_TRUE(errors[0].startsWith(QString::fromLatin1(c.error))) << c.why << ": " << errors[0].toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty()) << c.why;
            EXPECT_EQ(form.login.Nowlogged, 7) << c.why << ": the handler did nothing";
        }
        EXPECT_TRUE(tempFiles().isEmpty()) << c.why;
        EXPECT_EQ(startOf("06000001"), QDate()) << c.why;
    }
}

TEST_F(PensionTest, a_premium_that_is_not_whole_ends_the_run_and_keeps_the_start_dates_set)
{
    addMember("06000001", "60");
    addMember("06000002", "12.5");
    addMember("06000003", "70");
    exportPensioners();
    EXPECT_EQ(desktop.errors(), QStringList{"'12.5' is not a valid integer value"});
    EXPECT_EQ(startOf("06000001"), QDate(2025, 1, 1));
    EXPECT_EQ(startOf("06000002"), QDate(2025, 1, 1)) << "stored before the amount is formed";
    EXPECT_EQ(startOf("06000003"), QDate());
    EXPECT_EQ(lines("Pens_Out.Txt").size(), 2) << "the header and one detail, no trailer";
    EXPECT_TRUE(s.RepProgress.caption().startsWith("Export Pensioners : 2 read, 2 lines"))
        << s.RepProgress.caption().toStdString();
}

TEST_F(PensionTest, a_start_date_another_workstation_stored_first_is_used_and_not_listed_as_new)
{
    addMember("06000001", "60");
    addMember("06000002", "60");
    // At the repaint after the first member's start date is formed, another
    // workstation's export gives the second its start date.
    bool meanwhile = false;
    std::function<void()> watch = [&] {
        if (s.RepProgress.caption() != QLatin1String("Export Pensioners : 1 read, 1 lines")) {
            desktop.duringRepaint(watch);
            return;
        }
        data::Connection other(params());
        meanwhile = reports::SetPensionStart(other, QStringLiteral("06000002"), QDate(2024, 12, 1));
    };
    desktop.duringRepaint(watch);
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines("Pens_New.Txt"), QStringList{"06000001 , 8001015009087 , 20250101"});
    EXPECT_EQ(details().value(1).mid(29, 8), "20241201");
    EXPECT_EQ(startOf("06000002"), QDate(2024, 12, 1));
    EXPECT_TRUE(meanwhile) << "the progress showed the first member read";
}

TEST_F(PensionTest, two_workstations_at_once_give_each_member_one_start_date)
{
    constexpr int Members = 20;
    for (int i = 0; i < Members; ++i)
        addMember(QStringLiteral("060000%1").arg(i, 2, 10, QLatin1Char('0')), "60");
    std::atomic<int> set{0};
    testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int worker) {
        for (int i = 0; i < Members; ++i) {
            const QDate start = worker == 0 ? QDate(2025, 1, 1) : QDate(2025, 2, 1);
            if (reports::SetPensionStart(own, QStringLiteral("060000%1").arg(i, 2, 10, QLatin1Char('0')), start))
                ++set;
        }
        return true;
    });
    EXPECT_EQ(set.load(), Members);
    data::Query q(form.db(), QStringLiteral("SELECT COUNT(*) AS n FROM lededata WHERE firstdate IS NULL"));
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 0);
}

TEST_F(PensionTest, the_deduction_file_and_its_lists_read_back_in_calc)
{
    addMember("00000001", "85", std::nullopt, "3", "2");
    addNote("00000001", "Auth");
    addMember("06000001", "95");
    exportPensioners();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList names{"Pens_Out.Txt", "Pens_Failed.Txt", "Pens_New.Txt", "pen_err.Txt"};
    // LibreOffice takes a ".Txt" file for a text document: the same bytes
    // are given to Calc under the name of a sheet.
    QTemporaryDir copies;
    QStringList local;
    for (const QString& n : names) {
        local << copies.filePath(QFileInfo(n).completeBaseName() + QStringLiteral(".csv"));
        ASSERT_TRUE(QFile::copy(paths.toLocal(pathOf(n.toLatin1().constData())), local.last())) << n.toStdString();
    }
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(local);
    ASSERT_EQ(back.size(), 4u);
    ASSERT_EQ(back[0].size(), 3u);
    EXPECT_EQ(back[0][0].value(0).trimmed(), "H1234567D820241215VOSKARA LIFE");
    EXPECT_EQ(back[0][1].value(0).trimmed(), "D000000018001015009087000800020250101VLM   250100000001");
    EXPECT_EQ(back[0][2].value(0).trimmed(), "T000000000008000" "0000000001" "000000000000000");
    ASSERT_EQ(back[1].size(), 1u);
    EXPECT_EQ(back[1][0], QStringList{"D060000018001015009087000900020250101" "0000"});
    ASSERT_EQ(back[2].size(), 2u);
    EXPECT_EQ(back[2][1], (QStringList{"06000001 ", " 8001015009087 ", " 20250101"}));
    ASSERT_EQ(back[3].size(), 1u);
    EXPECT_EQ(back[3][0], (QStringList{"00000001 ", " 2"}));
}

} // namespace
