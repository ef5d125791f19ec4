// The debit-order bank file, the debit-order payments list and the bank fees
// paid list of the Policies run: the bank file's records byte for byte, which
// policies and receipts each takes, and the files read back by Calc.

#include "data/query.h"
#include "platform/editionsettings.h"
#include "reports/debitorderexport.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using reports::ReportScreen;

constexpr char kBankCode[] = "654321";
constexpr char kWorkFile[] = "c:\\reports\\temp-debit.csv";

// ---------------------------------------------------------------- records

TEST(DebitRecords, the_three_records_are_written_field_for_field)
{
    const QString date = reports::DebitActionDate(QDate(2018, 3, 5));
    EXPECT_EQ(date, "180305");
    EXPECT_EQ(reports::DebitActionDate(QDate(2009, 11, 30)), "091130");
    reports::DebitTransaction t;
    t.sequence = 1;
    t.branchCode = QStringLiteral("632005");
    t.accountType = reports::DebitAccountType(QStringLiteral("savings"));
    t.accountNumber = QStringLiteral("4071234567");
    t.amount = 150;
    t.memberNumber = QStringLiteral("00012345");
    t.holder = QStringLiteral("T Mokoena");
    EXPECT_EQ(reports::DebitTransactionRecord(t, date), "T, 1,632005,2,4071234567,150,180305,36,00012345,T Mokoena, , ,00012345");
    EXPECT_EQ(reports::DebitHeaderRecord(QString::fromLatin1(kBankCode), 1, date), "H,654321,1,180305,180305");
    EXPECT_EQ(reports::DebitTrailerRecord(1, date, 150), "F,1,180305,180305,150");
    EXPECT_EQ(reports::DebitTrailerRecord(12, date, 104500), "F,12,180305,180305,104500");
}

TEST(DebitRecords, account_types_are_compared_in_upper_case)
{
    const std::pair<const char*, const char*> cases[] = {
        {"cheque", "1"}, {"SAVINGS", "2"}, {"Savings", "2"},   {"TRANSMISSION", "3"},
        {"bond", "?????"}, {"", "?????"}, {"savings ", "?????"}};
    for (const auto& [type, code] : cases)
        EXPECT_EQ(reports::DebitAccountType(QString::fromLatin1(type)), code) << type;
}

// ---------------------------------------------------------------- the runs

/**
 * The report screen of "ann" of Head Office holding every right, not tied to
 * a branch, at 10:20:30 on 5 March 2018 with the reports folder made and the
 * bank user code set.
 */
class DebitOrdersTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    DebitOrdersTest() : MainWindow(QStringLiteral("BankUserCode=%1\n").arg(QLatin1String(kBankCode))) {}

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        setToday(QDate(2018, 3, 5));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
        s.dt259.setDate(QDate(2018, 3, 5));
    }

    /** The workstation's date (at 10:20:30) and the server's (at noon). */
    void setToday(const QDate& day)
    {
        desktop.fakeClock().set(QDateTime(day, QTime(10, 20, 30)));
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch()));
    }

    /** A debit-order policy in force, paid up to the end of last month unless told. */
    void addPolicy(const QString& lidno, const QString& premium, std::optional<QDate> paidUntil = QDate(2018, 2, 28),
                   const char* status = "3", const char* betmet = "3")
    {
        std::vector<testsupport::Cell> cells{{"lidno", lidno}, {"initialpayment", premium}, {"status", status}, {"betmet", betmet}};
        if (paidUntil)
            cells.emplace_back("bettot", *paidUntil);
        insertAll("lededata", cells);
    }
    void addAccount(const QString& lidno, const QString& kere, const QString& type = QStringLiteral("savings"))
    {
        insert("tbldebitorder", {{"lidno", lidno},
                                 {"Kere", kere},
                                 {"Tipe_Rek", type},
                                 {"TakKode", "632005"},
                                 {"Rek_No", "40" + lidno},
                                 {"Rek_Naam", "Holder " + lidno}});
    }
    void addAdditional(const QString& mainpol, const QStringList& secondaries)
    {
        std::vector<testsupport::Cell> cells{{"mainpol", mainpol}};
        for (int i = 0; i < secondaries.size(); ++i)
            cells.emplace_back(QStringLiteral("secpol%1").arg(i + 1), secondaries[i]);
        insertAll("extrapol", cells);
    }

    /** Ticks the box alone and presses "Run" on the Policies tab. */
    void run(ui::CheckBox& box)
    {
        for (const reports::RunRow& row : reports::RunTable(reports::RunKind::Policies))
            (s.*row.box).setChecked(false);
        box.setChecked(true);
        desktop.clearMessages();
        s.RunRep.click();
    }

    QString local(const char* windowsName) const { return paths.toLocal(QString::fromLatin1(windowsName)); }
    QByteArray bytesOf(const QString& windowsName) const
    {
        QFile f(paths.toLocal(windowsName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    /** The bank file of a run at 10:20:30. */
    QByteArray bankFile() const { return bytesOf(QStringLiteral("c:\\reports\\debir_export-10-20-30.csv")); }
    QByteArray workFile() const { return bytesOf(QString::fromLatin1(kWorkFile)); }
    /** The work file's transaction records, each as its fields. */
    std::vector<QStringList> transactions() const
    {
        std::vector<QStringList> out;
        for (const QByteArray& line : workFile().split('\n'))
            if (line.startsWith("T,"))
                out.push_back(QString::fromLatin1(line.trimmed()).split(QLatin1Char(',')));
        return out;
    }
    /** The member numbers of the work file's records, in order. */
    QStringList members() const
    {
        QStringList out;
        for (const QStringList& t : transactions())
            out << t[8];
        return out;
    }
    ReportScreen& s = *form.Report;
};

TEST_F(DebitOrdersTest, the_example_policy_gives_header_record_and_trailer_byte_for_byte)
{
    addPolicy("00012345", "150");
    addAccount("00012345", "5");
    run(s.CheckBox545);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const QByteArray record = "T, 1,632005,2,4000012345,150,180305,36,00012345,Holder 00012345, , ,00012345\r\n";
    EXPECT_EQ(bankFile(), "H,654321,1,180305,180305\r\n" + record + "F,1,180305,180305,150\r\n");
    // The work file stays: the same records without the header.
    EXPECT_EQ(workFile(), record + "F,1,180305,180305,150\r\n");
    EXPECT_EQ(testsupport::ReportFiles(paths), (QStringList{"debir_export-10-20-30.csv", "temp-debit.csv"}));
    EXPECT_EQ(auditCount("Report, Policies : debit order export "), 1);
}

TEST_F(DebitOrdersTest, a_holder_or_account_holding_a_comma_quote_or_line_break_never_moves_a_field_of_the_bank)
{
    // One policy a value: the holder as the branch typed it, a branch code and account number with a stray comma.
    const QStringList awkward = testsupport::AwkwardValues();
    for (qsizetype i = 0; i < awkward.size(); ++i) {
        const QString lidno = QStringLiteral("0001%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        addPolicy(lidno, "150");
        insert("tbldebitorder", {{"lidno", lidno},
                                 {"Kere", "5"},
                                 {"Tipe_Rek", "cheque"},
                                 {"TakKode", "632,005"},
                                 {"Rek_No", "40 12\n34"},
                                 {"Rek_Naam", awkward[i]}});
    }
    run(s.CheckBox545);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const auto back
        = testsupport::readBackWithBoth({local("c:\\reports\\debir_export-10-20-30.csv"), local(kWorkFile)});
    ASSERT_EQ(back.size(), 2u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        const testsupport::CalcRows& rows = read.rows;
        ASSERT_EQ(rows.size(), std::size_t(awkward.size() + 2)) << "header, one record a policy, trailer";
        EXPECT_EQ(rows.front().size(), 5);
        EXPECT_EQ(rows.back(), (QStringList{"F", QString::number(awkward.size()), "180305", "180305",
                                            QString::number(150 * awkward.size())}));
        for (qsizetype i = 0; i < awkward.size(); ++i) {
            const QStringList& t = rows[std::size_t(i + 1)];
            ASSERT_EQ(t.size(), 13) << "record " << i + 1;
            EXPECT_EQ(t[2], "632 005");
            EXPECT_EQ(t[4], "40 12 34");
            EXPECT_EQ(t[9], testsupport::Plain(awkward[i]));
            EXPECT_EQ(t[9].size(), awkward[i].size());
            EXPECT_EQ(t[12], t[8]);
        }
    }
    for (const testsupport::ReaderRows& read : back[1])
        EXPECT_EQ(read.rows.size(), std::size_t(awkward.size() + 1)) << "the work file: records and trailer";
}

TEST_F(DebitOrdersTest, the_chosen_day_is_matched_as_stored_in_either_form)
{
    addPolicy("00000001", "100");
    addAccount("00000001", "5");
    addPolicy("00000002", "100");
    addAccount("00000002", "05");
    addPolicy("00000003", "100");
    addAccount("00000003", "5 ");
    addPolicy("00000004", "100");
    addAccount("00000004", "15");
    addPolicy("00000005", "100"); // no debit-order row
    addPolicy("00000006", "100", QDate(2018, 2, 28), "8");
    addAccount("00000006", "5");
    addPolicy("00000007", "100", QDate(2018, 2, 28), "6"); // cancelled
    addAccount("00000007", "5");
    addPolicy("00000008", "100", QDate(2018, 2, 28), "3", "1"); // pays cash
    addAccount("00000008", "5");
    addPolicy("00000009", "100", QDate(2018, 2, 28), "4"); // fully paid up
    addAccount("00000009", "05");
    run(s.CheckBox545);
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(members(), (QStringList{"00000001", "00000002", "00000006"}));
}

TEST_F(DebitOrdersTest, nothing_qualifying_gives_count_and_total_0_dated_from_the_chosen_day)
{
    addPolicy("00000001", "100");
    addAccount("00000001", "6");
    s.dt259.setDate(QDate(2019, 12, 1)); // not today
    run(s.CheckBox545);
    EXPECT_EQ(bankFile(), "H,654321,0,191201,191201\r\nF,0,191201,191201,0\r\n");
    EXPECT_EQ(workFile(), "F,0,191201,191201,0\r\n");
}

TEST_F(DebitOrdersTest, a_policy_paid_until_more_than_a_month_ago_is_collected_twice)
{
    const struct
    {
        std::optional<QDate> paidUntil;
        QDate today;
        const char* amount;
    } cases[] = {
        {QDate(2018, 1, 10), QDate(2018, 2, 11), "300"},
        {QDate(2018, 1, 10), QDate(2018, 2, 10), "150"},
        {QDate(2018, 1, 31), QDate(2018, 3, 1), "300"}, // a month before 1 March: 1 February
        {QDate(2018, 2, 28), QDate(2018, 3, 31), "150"}, // a month before 31 March: 28 February
        {std::nullopt, QDate(2018, 2, 10), "300"},
    };
    for (const auto& c : cases) {
        testsupport::emptyTables(db());
        addPolicy("00012345", "150", c.paidUntil);
        addAccount("00012345", "5");
        setToday(c.today);
        run(s.CheckBox545);
        const std::vector<QStringList> t = transactions();
        ASSERT_EQ(t.size(), 1u) << c.today.toString().toStdString();
        EXPECT_EQ(t[0][5], c.amount) << c.today.toString().toStdString();
        EXPECT_TRUE(workFile().endsWith(",180305," + QByteArray(c.amount) + "\r\n"));
    }
}

TEST_F(DebitOrdersTest, additional_policies_with_higher_numbers_add_their_premiums)
{
    const struct
    {
        QStringList secondaries;
        const char* amount; // nullptr: no record
    } cases[] = {
        {{"00000020", "00000030"}, "160"},
        {{"", "00000020", "", "00000030"}, "160"},
        {{"00000020", "00000005"}, nullptr}, // a lower number: collected with that policy
        {{"0000002", "000000200"}, "100"},   // 7 and 9 characters add nothing
        {{}, "100"},
    };
    for (const auto& c : cases) {
        testsupport::emptyTables(db());
        addPolicy("00000010", "100");
        addAccount("00000010", "5");
        for (const char* other : {"00000020", "00000030", "00000005", "0000002", "000000200"})
            addPolicy(QString::fromLatin1(other), other[6] == '3' ? "40" : "20", QDate(2018, 2, 28), "3", "1");
        addAdditional("00000010", c.secondaries);
        run(s.CheckBox545);
        EXPECT_TRUE(desktop.errors().isEmpty()) << c.secondaries.join(',').toStdString();
        const std::vector<QStringList> t = transactions();
        if (!c.amount) {
            EXPECT_TRUE(t.empty()) << c.secondaries.join(',').toStdString();
            continue;
        }
        ASSERT_EQ(t.size(), 1u) << c.secondaries.join(',').toStdString();
        EXPECT_EQ(t[0][5], c.amount) << c.secondaries.join(',').toStdString();
    }
}

TEST_F(DebitOrdersTest, records_are_numbered_and_the_trailer_totals_the_doubled_amounts)
{
    addPolicy("00000003", "70");
    addAccount("00000003", "05", QStringLiteral("bond"));
    addPolicy("00000001", "100", QDate(2017, 12, 31)); // in arrears: 200
    addAccount("00000001", "5", QStringLiteral("TRANSMISSION"));
    addPolicy("00000002", "50");
    addAccount("00000002", "5", QStringLiteral("cheque"));
    run(s.CheckBox545);
    const std::vector<QStringList> t = transactions();
    ASSERT_EQ(t.size(), 3u);
    const QStringList expected[] = {
        {"T", " 1", "632005", "3", "4000000001", "200", "180305", "36", "00000001", "Holder 00000001", " ", " ", "00000001"},
        {"T", " 2", "632005", "1", "4000000002", "50", "180305", "36", "00000002", "Holder 00000002", " ", " ", "00000002"},
        {"T", " 3", "632005", "?????", "4000000003", "70", "180305", "36", "00000003", "Holder 00000003", " ", " ",
         "00000003"}};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(t[i], expected[i]) << i;
    EXPECT_TRUE(bankFile().startsWith("H,654321,3,180305,180305\r\nT, 1,"));
    EXPECT_TRUE(bankFile().endsWith("\r\nF,3,180305,180305,320\r\n"));
}

TEST_F(DebitOrdersTest, the_bank_file_stays_empty_until_the_work_file_is_complete)
{
    addPolicy("00000001", "100");
    addAccount("00000001", "5");
    QByteArray bankAtPause = "not paused", workAtPause;
    // The frame repaints once before the report; the pause is the next.
    desktop.duringRepaint([&] {
        desktop.duringRepaint([&] {
            bankAtPause = bankFile();
            workAtPause = workFile();
        });
    });
    const QDateTime start = desktop.fakeClock().now();
    run(s.CheckBox545);
    EXPECT_EQ(bankAtPause, "");
    EXPECT_EQ(workAtPause, workFile());
    EXPECT_EQ(workAtPause.count('\n'), 2);
    // The work took no time on the fake clock, so the pause took none either.
    EXPECT_EQ(desktop.fakeClock().now(), start);
}

TEST_F(DebitOrdersTest, a_premium_that_is_not_a_whole_number_ends_the_run_with_the_bank_file_empty)
{
    const struct
    {
        const char* ownPremium;
        const char* secondaryPremium; // nullptr: the secondary number has no policy
        const char* error;
    } cases[] = {
        {"12a", "20", "'12a' is not a valid integer value"},
        {"", "20", "'' is not a valid integer value"},
        {"100", "2.5", "'2.5' is not a valid integer value"},
        {"100", nullptr, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        testsupport::emptyTables(db());
        for (const QString& f : testsupport::ReportFiles(paths))
            QFile::remove(paths.toLocal("c:\\reports\\" + f));
        addPolicy("00000001", "100");
        addAccount("00000001", "5");
        addPolicy("00000002", QString::fromLatin1(c.ownPremium));
        addAccount("00000002", "5");
        addAdditional("00000002", {"00000009"});
        if (c.secondaryPremium)
            addPolicy("00000009", QString::fromLatin1(c.secondaryPremium), QDate(2018, 2, 28), "3", "1");
        addPolicy("00000003", "100");
        addAccount("00000003", "5");
        run(s.CheckBox545);
        EXPECT_EQ(desktop.errors(), QStringList{QString::fromLatin1(c.error)}) << c.error;
        EXPECT_EQ(bankFile(), "") << c.error;
        EXPECT_EQ(workFile(), "T, 1,632005,2,4000000001,100,180305,36,00000001,Holder 00000001, , ,00000001\r\n") << c.error;
        EXPECT_EQ(auditCount("Report, Policies : debit order export "), 1) << c.error;
        EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";
    }
}

TEST_F(DebitOrdersTest, an_empty_bank_user_code_writes_the_audit_row_and_no_file)
{
    settings = platform::EditionSettings::parse(QStringLiteral("BankUserCode=\n"));
    addPolicy("00000001", "100");
    addAccount("00000001", "5");
    run(s.CheckBox545);
    EXPECT_EQ(desktop.errors(), QStringList{"BankUserCode is not set in edition.ini"});
    EXPECT_EQ(auditCount("Report, Policies : debit order export "), 1);
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
}

// ---------------------------------------------------------------- debit-order payments

/** The payments list's run: on 15 March 2024 (the server's date too), with the code lists. */
class DebitPaymentsTest : public DebitOrdersTest
{
protected:
    void SetUp() override
    {
        DebitOrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        setToday(QDate(2024, 3, 15));
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"Plan A", "Plan B"});
    }

    void addMember(const QString& lidno, const QString& branch)
    {
        insert("lededata", {{"lidno", lidno}, {"status", "3"}, {"initialpayment", "150"}, {"ini", "T"},         {"sur", "Mokoena"},    {"shortname", "Mr"},
                            {"betmet", "3"},  {"bettot", QDate(2024, 2, 29)}, {"lidtipe", "2"},        {"orgid", "1"},
                            {"branch", branch}, {"pobox", "c/o Dube"}, {"street", "12 Long St"}, {"city", "Korvash"},
                            {"zip", "0157"},  {"opmaak", "0821234567"}});
    }
    void addReceipt(const QString& lidno, const QString& kwitno, const QDateTime& datum, const char* betmet = "3")
    {
        insert("lidkwit", {{"LIDNO", lidno}, {"KWITNO", kwitno}, {"DATUM", datum}, {"BEDRAG", "150"}, {"BETMET", betmet}});
    }
    QByteArray listFile() const { return bytesOf(QStringLiteral("c:\\reports\\DebitOrder30_3_15.csv")); }
    QStringList listLines() const
    {
        QStringList lines = QString::fromLatin1(listFile()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};

const QString kPaymentsHeader = QStringLiteral(
    "Member Nr. , Title, Initials, Surname, Receipt Nr , Receipt Date, Amount , Member Payment Method , Paid Until, "
    "Organization, Member tipe, Care Off, P.O.Box, City, Code, Cell Nr. , Payment Method , Pay Date, Branch");

TEST_F(DebitPaymentsTest, lists_debit_order_receipts_of_the_server_s_last_31_days)
{
    addMember("00000001", "Korvash");
    addAccount("00000001", "05");
    addMember("00000002", "Dravell"); // no debit-order row
    addReceipt("00000002", "300002", QDateTime(QDate(2024, 2, 13), QTime(23, 0))); // 31 days back
    addReceipt("00000001", "100001", QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
    addReceipt("00000001", "100002", QDateTime(QDate(2024, 2, 12), QTime(8, 0))); // 32 days back
    addReceipt("00000001", "100003", QDateTime(QDate(2024, 3, 14), QTime(9, 0)), "6");
    addReceipt("00000003", "100004", QDateTime(QDate(2024, 3, 14), QTime(9, 0))); // no policy
    run(s.Debit30);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    EXPECT_EQ(listLines(), (QStringList{kPaymentsHeader,
                                        "00000001 , Mr,T , Mokoena , 100001 , 14/03/2024 , 150 , Debit Order , "
                                        "29/02/2024 , Mine Workers , Plan B , c/o Dube , 12 Long St , Korvash , 0157 , "
                                        "0821234567 , Debit Order , 05 , Korvash",
                                        "00000002 , Mr,T , Mokoena , 300002 , 13/02/2024 , 150 , Debit Order , "
                                        "29/02/2024 , Mine Workers , Plan B , c/o Dube , 12 Long St , Korvash , 0157 , "
                                        "0821234567 , Debit Order ,  , Dravell"}));
    EXPECT_EQ(auditCount("Report, Policies : Debit order payments received."), 1);

    // A second run on the same day replaces the file; a policy without codes gets empty descriptions.
    exec(QStringLiteral("DELETE FROM lidkwit"));
    insert("lededata", {{"lidno", "00000004"}, {"bettot", data::null}});
    addReceipt("00000004", "100005", QDateTime(QDate(2024, 3, 20), QTime(8, 0))); // later-dated
    run(s.Debit30);
    EXPECT_EQ(listLines(), (QStringList{kPaymentsHeader, "00000004 , , ,  , 100005 , 20/03/2024 , 150 ,  , 30/12/1899 ,  ,  ,  ,  ,  ,  ,  , Debit Order ,  , "}));
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"DebitOrder30_3_15.csv"});
}

TEST_F(DebitPaymentsTest, a_branch_tied_operator_gets_own_branch_rows_and_the_pauses_count_every_row)
{
    form.login.UserLock = QStringLiteral("Korvash");
    for (int i = 1; i <= 45; ++i) {
        const QString lidno = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        addMember(lidno, i % 3 == 0 ? QStringLiteral("Korvash") : QStringLiteral("Dravell"));
        addReceipt(lidno, QString::number(100000 + i), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    }
    QStringList atPauses;
    bool watching = true;
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        if (s.RepProgress.caption().contains(QLatin1String("read")))
            atPauses << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    run(s.Debit30);
    watching = false;
    desktop.processMessages(); // the last watch ends the chain

    // The counter starts at 1 and is raised before each row: pauses after rows 20 and 41.
    EXPECT_EQ(atPauses, (QStringList{"Debit order payments in last 30 days : 20 read, 7 lines",
                                     "Debit order payments in last 30 days : 41 read, 14 lines"}));
    const QStringList lines = listLines();
    ASSERT_EQ(lines.size(), 16); // the header and the 15 rows of Korvash
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QLatin1String(" , Korvash"))) << lines[i].toStdString();
}

TEST_F(DebitPaymentsTest, a_failing_query_leaves_no_file)
{
    addMember("00000001", "Korvash");
    addReceipt("00000001", "100001", QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
    exec(QStringLiteral("RENAME TABLE generics TO generics_away"));
    run(s.Debit30);
    exec(QStringLiteral("RENAME TABLE generics_away TO generics"));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("generics"))) << desktop.errors()[0].toStdString();
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_EQ(auditCount("Report, Policies : Debit order payments received."), 1);
}

// ---------------------------------------------------------------- bank fees

TEST_F(DebitPaymentsTest, bank_fees_between_the_days_bounds_excluded_cancelled_ones_as_bank_fees)
{
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
    s.dt150.setDate(QDate(2024, 3, 1));
    s.dt151.setDate(QDate(2024, 3, 5));
    addMember("00000001", "Korvash");
    addAccount("00000001", "25");
    const auto fee = [this](const char* kwitno, const QDateTime& datum, const char* descr, const char* bedrag,
                            const char* betmet, const char* lidno = "00000001") {
        insert("lidkwit", {{"LIDNO", lidno},     {"KWITNO", kwitno},   {"DATUM", datum},
                           {"BEDRAG", bedrag},   {"DESCR", descr},     {"BETMET", betmet},
                           {"Bettot", QDate(2024, 3, 31)}, {"Operator", "bob"}});
    };
    const QDate first(2024, 3, 1), last(2024, 3, 5);
    fee("100001", QDateTime(first, QTime(0, 0)), "Bank Fees", "10", "3");
    fee("100002", QDateTime(first, QTime(0, 1)), "Bank Fees", "10", "3");
    fee("100003", QDateTime(last, QTime(23, 58, 59)), "Bank Fees", "15", "1", "00000009");
    fee("100004", QDateTime(last, QTime(23, 59)), "Bank Fees", "10", "3");
    fee("100002", QDateTime(QDate(2024, 3, 3), QTime(11, 0)), "Cancelled Bank Fees", "-10", "3");
    fee("100005", QDateTime(QDate(2024, 3, 3), QTime(11, 0)), "Receipt", "150", "3");
    run(s.CheckBox438);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    QStringList lines = QString::fromLatin1(bytesOf(QStringLiteral("c:\\reports\\Bank_Fees_5_7.csv"))).split("\r\n");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.takeFirst(), "Operator, Date, Amount, Member, Receipt, Pay Meth, Deduction Day, Org, Description, "
                                 "Receipt paid until");
    EXPECT_EQ(lines.takeLast(), "");
    lines.sort(); // the selection asks for no order
    EXPECT_EQ(lines, (QStringList{"bob,01/03/2024,10,00000001,100002,Debit Order,25,Mine Workers,Bank Fees,3-2024",
                                  "bob,03/03/2024,-10,00000001,100002,Debit Order,25,Mine Workers,Bank Fees,3-2024",
                                  "bob,05/03/2024,15,00000009,100003,Cash,,,Bank Fees,3-2024"}));
    EXPECT_EQ(rowCount("accesslog"), 0);
}

// ---------------------------------------------------------------- read back

TEST_F(DebitPaymentsTest, calc_reads_the_three_files_field_for_field)
{
    setToday(QDate(2024, 3, 15));
    s.dt259.setDate(QDate(2024, 3, 5));
    s.dt150.setDate(QDate(2024, 3, 1));
    s.dt151.setDate(QDate(2024, 3, 15));
    addMember("00012345", "Korvash");
    addAccount("00012345", "05");
    addReceipt("00012345", "100001", QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
    insert("lidkwit", {{"LIDNO", "00012345"}, {"KWITNO", "100002"}, {"DATUM", QDateTime(QDate(2024, 3, 6), QTime(9, 0))},
                       {"BEDRAG", "10"}, {"DESCR", "Bank Fees"}, {"BETMET", "1"}, {"Bettot", QDate(2024, 3, 31)},
                       {"Operator", "bob"}});
    for (ui::CheckBox* box : {&s.CheckBox545, &s.CheckBox438, &s.Debit30})
        box->setChecked(true);
    s.RunRep.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(
        {local("c:\\reports\\debir_export-10-20-30.csv"), local("c:\\reports\\Bank_Fees_20_30.csv"),
         local("c:\\reports\\DebitOrder30_3_15.csv")});
    ASSERT_EQ(back.size(), 3u);
    const auto trimmedRows = [](testsupport::CalcRows rows) {
        for (QStringList& row : rows)
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
        return rows;
    };
    EXPECT_EQ(trimmedRows(back[0]),
              (testsupport::CalcRows{
                  {"H", "654321", "1", "240305", "240305"},
                  {"T", " 1", "632005", "2", "4000012345", "150", "240305", "36", "00012345", "Holder 00012345", " ", " ",
                   "00012345"},
                  {"F", "1", "240305", "240305", "150"}}));
    EXPECT_EQ(trimmedRows(back[1]),
              (testsupport::CalcRows{{"Operator", " Date", " Amount", " Member", " Receipt", " Pay Meth", " Deduction Day",
                                      " Org", " Description", " Receipt paid until"},
                                     {"bob", "06/03/2024", "10", "00012345", "100002", "Cash", "05",
                                      "Mine Workers", "Bank Fees", "3-2024"}}));
    EXPECT_EQ(trimmedRows(back[2]),
              (testsupport::CalcRows{
                  kPaymentsHeader.split(QLatin1Char(',')),
                  {"00012345 ", " Mr", "T ", " Mokoena ", " 100001 ", " 14/03/2024 ", " 150 ", " Debit Order ",
                   " 29/02/2024 ", " Mine Workers ", " Plan B ", " c/o Dube ", " 12 Long St ", " Korvash ", " 0157 ",
                   " 0821234567 ", " Debit Order ", " 05 ", " Korvash"}}));
    // The bank reads the bank file by its bytes.
    EXPECT_EQ(bankFile(), "H,654321,1,240305,240305\r\nT, 1,632005,2,4000012345,150,240305,36,00012345,Holder "
                          "00012345, , ,00012345\r\nF,1,240305,240305,150\r\n");
}

} // namespace
