// The body register reports: the three lists of the Financial run, and the
// Pensioners tab's receipt check, which sets each body of the last three
// weeks against its funeral receipt and finds bodies sharing a number.

#include "app/loginpanel.h"
#include "data/query.h"
#include "reports/pensionertab.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fills the body tables of a test database, presses the report buttons on the form and compares
// the files they write line by line. The clock is frozen at this moment, which serves twice:
// `daysAgo` counts back from its date to place rows inside or outside the report's windows, and
// the Financial lists carry it in their names as "12_15_10-20-30". `checkReceipts` and
// `runFinancial` both clear old messages, choose the tab, click and expect no error, so a test has
// to insert its rows before calling them.
const QDateTime kNow(QDate(2024, 12, 15), QTime(10, 20, 30));

/** "ann" of Head Office, one of `AdminOperators`, at 10:20:30 on 15 December 2024 with "c:\reports\" made. */
class BodyRegisterTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    BodyRegisterTest() : MainWindow(QStringLiteral("AdminOperators=ann\n")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the sign-in and the form would go on after a failed start.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        form.Login->UsersName1.setText(QStringLiteral("ann"));
        desktop.fakeClock().set(kNow);
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
    }

    /** A body scanned at this moment, its name and ID number made from the tag. */
    void addBody(const char* tag, const QDateTime& scanned, const char* receiptNr = "None",
                 const char* member = "N", const char* inMort = "Y")
    {
        insert("body", {{"bodytag", tag},
                        {"name", QStringLiteral("Name %1").arg(QLatin1String(tag))},
                        {"idno", QStringLiteral("ID%1").arg(QLatin1String(tag))},
                        {"branch", "Korvash"},
                        {"scan1", scanned},
                        {"receiptnr", receiptNr},
                        {"ismember", member},
                        {"inmort", inMort}});
    }
    void addReceipt(const char* tag, int recnr, const QDate& day)
    {
        insert("funrec", {{"MortNo", tag}, {"RecNr", recnr}, {"Amount", "3000"}, {"RecDate", day}});
    }
    static QDateTime daysAgo(int days, QTime at = QTime(9, 15, 0)) { return QDateTime(kNow.date().addDays(-days), at); }
    static QString moment(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }
    static QString head(const char* tag, const QDateTime& scanned)
    {
        // `arg` replaces every %1 at once: tag A1 gives "A1,IDA1,Name A1,Korvash," and then the
        // scan moment. Keep it in step with the name, ID number and branch stored by `addBody`.
        return QStringLiteral("%1,ID%1,Name %1,Korvash,").arg(QLatin1String(tag)) + moment(scanned);
    }

    QStringList lines(const QString& windowsName) const
    {
        QFile f(paths.toLocal(windowsName));
        // A file that cannot be opened gives the one line "missing", not the empty list of an
        // empty file, so a test cannot take the one for the other.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("missing")};
        const QByteArray bytes = f.readAll();
        // The last line must end in CR LF too. The split then leaves an empty string after the
        // final pair, and dropping it gives the true line count; an empty file ends as an empty
        // list.
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << windowsName.toStdString();
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }
    QStringList checkReceipts()
    {
        desktop.clearMessages();
        s.PageControl1.setActivePage(&s.TabSheet6);
        s.Pensioners.Button137.click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        return lines(QStringLiteral("c:\\reports\\Ch_Rec.csv"));
    }
    void runFinancial(std::initializer_list<ui::CheckBox reports::ReportScreen::*> boxes)
    {
        s.PageControl1.setActivePage(&s.TabFin);
        // Every box of the Financial run is cleared through the run table's member pointers first,
        // so that a tick set beforehand cannot add a list the test did not ask for.
        for (const reports::RunRow& row : reports::RunTable(reports::RunKind::Financial))
            (s.*row.box).setChecked(false);
        for (auto box : boxes)
            (s.*box).setChecked(true);
        desktop.clearMessages();
        s.Button138.click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }

    reports::ReportScreen& s = *form.Report;
};

TEST_F(BodyRegisterTest, each_recent_body_is_listed_with_its_receipt_or_why_it_has_none)
{
    // A receipt 100 days old is found and one 170 days old is not, so B2, C3 and E5 end as if they
    // had none although a funrec row exists. F6 shows that a member number is reported ahead of
    // the "99999" that makes C3 a transfer.
    const struct
    {
        const char* tag;
        const char* receiptNr;
        const char* member;
        int receiptDaysAgo; // 0: none
        const char* ending;
    } bodies[] = {
        {"A1", "None", "N", 100, ",501,3000,"}, // the receipt's date follows
        {"B2", "None", "00012345", 170, ",Member : 00012345,None"},
        {"C3", "99999", "N", 170, ",Transfer"},
        {"D4", "None", "12345", 0, ", No Receipt"}, // five characters name no member
        {"E5", "R77", "N", 170, ", Wrong Receipt : R77"},
        {"F6", "99999", "06000001", 0, ",Member : 06000001,99999"},
    };
    QStringList expected;
    for (const auto& b : bodies) {
        addBody(b.tag, daysAgo(20), b.receiptNr, b.member);
        if (b.receiptDaysAgo)
            addReceipt(b.tag, 501, kNow.date().addDays(-b.receiptDaysAgo));
        expected << head(b.tag, daysAgo(20)) + QLatin1String(b.ending);
    }
    // RecDate is stored as a day but printed with a time, so A1's line ends in midnight, 100 days
    // before 15 December: "06/09/2024 00:00:00".
    expected[0] += moment(QDateTime(kNow.date().addDays(-100), QTime(0, 0)));
    EXPECT_EQ(checkReceipts(), expected);
}

TEST_F(BodyRegisterTest, the_body_window_begins_after_midnight_of_its_first_day)
{
    // Twenty-one days before 15 December is 24 November. A scan at 00:00:00 that day is left out
    // and one at 00:00:01 is listed, so the lower limit is exclusive.
    addBody("OLD", daysAgo(22));
    addBody("EDGE", daysAgo(21, QTime(0, 0, 0)));
    addBody("IN", daysAgo(21, QTime(0, 0, 1)));
    EXPECT_EQ(checkReceipts(), QStringList{head("IN", daysAgo(21, QTime(0, 0, 1))) + ", No Receipt"});
}

TEST_F(BodyRegisterTest, bodies_sharing_a_receipt_number_each_get_a_problem_line)
{
    addBody("OLDR", daysAgo(100), "R200"); // older than three weeks: listed in a line, no line of its own
    addBody("GONE", daysAgo(170), "R300"); // older than the receipt window: nowhere
    addBody("A", daysAgo(5), "R100");
    addBody("B", daysAgo(6), "R100");
    addBody("C", daysAgo(7), "R100");
    addBody("N1", daysAgo(5), "None");
    addBody("N2", daysAgo(5), "None");
    addBody("T1", daysAgo(5), "99999");
    addBody("T2", daysAgo(5), "99999");
    addBody("D", daysAgo(10), "R200");
    addBody("F", daysAgo(10), "R300");
    const QStringList out = checkReceipts();
    // Nine bodies lie within the three weeks: A, B, C, N1, N2, T1, T2, D and F. The four problem
    // lines belong to A, B, C and D. F gets none because GONE is too old to count, and "None" and
    // "99999" do not count as shared numbers.
    ASSERT_EQ(out.size(), 9 + 4) << out.join('\n').toStdString();
    // Tags stand in the order inserted here: not by scan, as C was scanned before A, and not by
    // name, as D would come before OLDR.
    EXPECT_EQ(out.mid(9), (QStringList{"Receipt Problem : R100,A,B,C", "Receipt Problem : R100,A,B,C",
                                       "Receipt Problem : R100,A,B,C", "Receipt Problem : R200,OLDR,D"}));
}

TEST_F(BodyRegisterTest, the_financial_lists_write_every_value_as_its_text)
{
    insert("body", {{"bodytag", "T1"}, {"name", "Ann Body"}, {"idno", "800101"}, {"branch", "Korvash"},
                    {"scan1", QDateTime(QDate(2024, 12, 1), QTime(8, 5, 9))}, {"receiptnr", "R1"}, {"inmort", "Y"}});
    // T2 is given no receiptnr and is listed with "None". Its inmort of "N" keeps it out of the
    // InMort list, while the All_Body list shows it with that value.
    insert("body", {{"bodytag", "T2"}, {"name", "Out Body"}, {"idno", "700101"}, {"branch", "Saltrey"},
                    {"scan1", QDateTime(QDate(2024, 11, 2), QTime(7, 0, 0))},
                    {"scan2", QDateTime(QDate(2024, 11, 3), QTime(6, 1, 2))}, {"inmort", "N"}});
    runFinancial({&reports::ReportScreen::CheckBox15, &reports::ReportScreen::CheckBox16,
                  &reports::ReportScreen::CheckBox17});
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\InMort_12_15_10-20-30.csv")),
              (QStringList{"Name , Idno , Tag , Scan1 , Scan2 , Scan3 , Scan4 , Scan5 , Scan6 , Branch ,  Receipt Nr",
                           "Ann Body , 800101 , T1 , 01/12/2024 08:05:09 ,  ,  ,  ,  ,  , Korvash , R1"}));
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\Body_Inv_12_15_10-20-30.csv")),
              QStringList{"Branch , User , Date , Body1 , Body2 , Body3 , Body4 , Body5 , Body6 , Body7 , Body8"});
    EXPECT_EQ(
        lines(QStringLiteral("c:\\reports\\All_Body_12_15_10-20-30.csv")),
        (QStringList{
            "Name , Idno , Tag , Scan1 , Scan2 , Scan3 , Scan4 , Scan5 , Scan6 , Branch ,  Receipt Nr, In Mortuary",
            "Ann Body , 800101 , T1 , 01/12/2024 08:05:09 ,  ,  ,  ,  ,  , Korvash , R1 , Y",
            "Out Body , 700101 , T2 , 02/11/2024 07:00:00 , 03/11/2024 06:01:02 ,  ,  ,  ,  , Saltrey , None , N"}));
    EXPECT_EQ(rowCount("accesslog"), 0) << "the lists write no audit row";
}

TEST_F(BodyRegisterTest, an_inventory_row_is_listed_and_the_files_read_back_in_calc)
{
    // The six counts between Bod1 and Bod8 are not given and come out as 0, so the 3 and the 1
    // show that the first and last land in their own columns.
    insert("bodyinv", {{"Branch", "Korvash"}, {"User", "bob"}, {"Date", QDateTime(QDate(2024, 12, 2), QTime(9, 0, 1))},
                       {"Bod1", 3}, {"Bod8", 1}});
    addBody("A1", daysAgo(20));
    runFinancial({&reports::ReportScreen::CheckBox16});
    const QString inventory = QStringLiteral("c:\\reports\\Body_Inv_12_15_10-20-30.csv");
    EXPECT_EQ(lines(inventory).value(1), "Korvash , bob , 02/12/2024 09:00:01 , 3 , 0 , 0 , 0 , 0 , 0 , 0 , 1");
    checkReceipts();
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(
        {paths.toLocal(inventory), paths.toLocal(QStringLiteral("c:\\reports\\Ch_Rec.csv"))});
    ASSERT_EQ(back.size(), 2u);
    // The inventory file has a header and one row, the receipt file no header at all. Calc splits
    // at the commas and keeps the blanks beside them, hence "Korvash " and " No Receipt".
    ASSERT_EQ(back[0].size(), 2u);
    EXPECT_EQ(back[0][1].size(), 11);
    EXPECT_EQ(back[0][1].value(0), "Korvash ");
    EXPECT_EQ(back[0][1].value(10).trimmed(), "1");
    ASSERT_EQ(back[1].size(), 1u);
    EXPECT_EQ(back[1][0], (QStringList{"A1", "IDA1", "Name A1", "Korvash", moment(daysAgo(20)), " No Receipt"}));
}

} // namespace
