// The two access reports of the Financial run: the audit rows of a period
// (its own among them) and one member's audit rows from the two archives and
// the live table, table after table, each in date order; each in a file of
// its own, read back by Calc. Against the real server on the fake clock.

#include "data/query.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using reports::ReportScreen;

// Runs the access-log reports from the Financial tab and compares the files they write with audit
// rows put straight into the log tables. Tests add rows, call runFinancial(), then read the file
// through lines() and the run's own audit rows through auditDescriptions(). SetUp() gives this one
// moment to both the fake clock and the database session, because the file names and the stamp of
// the audit row depend on it.
const QDateTime kAccessNow(QDate(2024, 6, 12), QTime(10, 15, 0));
// The names carry the month and day of kAccessNow without padding, so they have to change together
// with it.
const QString kAccessPeriodFile = QStringLiteral("c:\\reports\\AccessLog_6_12.csv");
const QString kAccessMemberFile = QStringLiteral("c:\\reports\\AccessLog_Member_6_12.csv");
const QString kAccessHeader = QStringLiteral("Operator , Date , Time , Member , Description");

QDateTime auditAt(int year, int month, int day, int hour = 9, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

/** "sue" of Head Office with every right, the server's time that of the fake clock, "c:\reports\" made. */
class AccessReportsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "sue", "Head Office");
        desktop.fakeClock().set(kAccessNow);
        // Fixes NOW() for this database session, so the report's own audit row is stamped 10:15:00
        // on 12 June. Other connections keep the real time.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(kAccessNow.toSecsSinceEpoch()));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.Log1.setDate(QDate(2024, 6, 10));
        s.Log2.setDate(QDate(2024, 6, 12));
    }

    void addAudit(const char* table, const char* user, const QDateTime& when, const char* member, const char* what)
    {
        insert(QString::fromLatin1(table),
               {{"User", user}, {"Date", when}, {"Member", member}, {"Description", what}, {"mac", "M-1"}});
    }
    void runFinancial(std::initializer_list<ui::CheckBox ReportScreen::*> boxes)
    {
        s.PageControl1.setActivePage(&s.TabFin);
        // Unticks the whole run first, so that a box left ticked by an earlier call does not add
        // its report.
        for (const reports::RunRow& row : reports::RunTable(reports::RunKind::Financial))
            (s.*row.box).setChecked(false);
        for (auto box : boxes)
            (s.*box).setChecked(true);
        desktop.clearMessages();
        s.Button138.click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
    QStringList lines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }
    QStringList auditDescriptions()
    {
        // Restricted to sue, the signed-in operator, as the rows added by the tests belong to
        // other users. Sorting by tranid gives a definite order where the fixed clock stamps rows
        // alike.
        data::Query q(db(), QStringLiteral("SELECT Description, `Member` FROM accesslog WHERE `User` = 'sue' "
                                           "ORDER BY tranid"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("Description").asString() + QStringLiteral(" | ") + q.field("Member").asString();
        return out;
    }

    ReportScreen& s = *form.Report;
};

TEST_F(AccessReportsTest, the_period_takes_its_days_whole_and_lists_this_reports_own_audit_row)
{
    // One second before the period, followed by its first second. With the rows of 12 June
    // 23:59:59 and 13 June 00:00:00 below, both ends are pinned to the second.
    addAudit("accesslog", "bob", auditAt(2024, 6, 9, 23, 59, 59), "00000001", "Before");
    addAudit("accesslog", "bob", auditAt(2024, 6, 10, 0, 0, 0), "00000002", "First");
    addAudit("accesslog", "ann", auditAt(2024, 6, 12, 23, 59, 59), "", "Last");
    // Added after the row of 12 June though dated the 11th. The file keeps the order of adding, so
    // this report is not sorted by date.
    addAudit("accesslog", "cid", auditAt(2024, 6, 11, 8, 5, 7), "00000003", "Middle, with a comma");
    addAudit("accesslog", "bob", auditAt(2024, 6, 13, 0, 0, 0), "00000004", "After");
    // Dated inside the period but archived: the period report must leave it out.
    addAudit("accesslogold", "bob", auditAt(2024, 6, 11), "00000005", "Archived");
    runFinancial({&ReportScreen::AccessLog});
    // The row of sue is among the lines, so the audit row has to be written before the log is
    // read. A description with a comma is quoted together with the blank before it.
    EXPECT_EQ(lines(kAccessPeriodFile),
              (QStringList{kAccessHeader, "bob , 10/06/2024 , 00:00:00,00000002 , First",
                           "ann , 12/06/2024 , 23:59:59, , Last",
                           "cid , 11/06/2024 , 08:05:07,00000003 ,\" Middle, with a comma\"",
                           "sue , 12/06/2024 , 10:15:00, ,\" Report, Policies : Access log history.\""}));
    EXPECT_EQ(auditDescriptions(), QStringList{"Report, Policies : Access log history. | "});
    EXPECT_FALSE(QFile::exists(paths.toLocal(kAccessMemberFile)));
}

TEST_F(AccessReportsTest, a_members_rows_come_table_by_table_each_by_date_without_the_reports_own_row)
{
    addAudit("accesslogold", "bob", auditAt(2019, 5, 1), "00012345", "Old May");
    addAudit("accesslogold", "bob", auditAt(2019, 1, 1), "00012345", "Old January");
    addAudit("accesslogold", "bob", auditAt(2019, 2, 1), "00099999", "Another member");
    // The oldest row sits in the second archive and comes out after the 2019 rows, which one sort
    // over all the tables would not give.
    addAudit("accesslogold1", "cid", auditAt(2017, 3, 3, 14, 1, 2), "00012345", "Oldest");
    addAudit("accesslog", "ann", auditAt(2024, 6, 1), "00012345", "Now June");
    addAudit("accesslog", "ann", auditAt(2023, 1, 1), "00012345", "Now January");
    // Numbers must match whole: a row whose number is merely the start of the typed one is left
    // out.
    addAudit("accesslog", "ann", auditAt(2023, 1, 2), "0001234", "A shorter number");
    s.Edit166.setText(QStringLiteral("00012345"));
    runFinancial({&ReportScreen::CheckBox31});
    EXPECT_EQ(lines(kAccessMemberFile),
              (QStringList{kAccessHeader, "bob , 01/01/2019 , 09:00:00,00012345 , Old January",
                           "bob , 01/05/2019 , 09:00:00,00012345 , Old May",
                           "cid , 03/03/2017 , 14:01:02,00012345 , Oldest",
                           "ann , 01/01/2023 , 09:00:00,00012345 , Now January",
                           "ann , 01/06/2024 , 09:00:00,00012345 , Now June"}));
    // The report's own row has the number in its description but an empty Member cell, so it is
    // not picked up as a row of this member.
    EXPECT_EQ(auditDescriptions(), QStringList{"Report, Policies : Access log Member: 00012345 | "});
    EXPECT_FALSE(QFile::exists(paths.toLocal(kAccessPeriodFile)));
}

TEST_F(AccessReportsTest, the_typed_member_is_a_value_and_an_empty_box_skips_the_report)
{
    addAudit("accesslog", "ann", auditAt(2024, 6, 1), "00012345", "Now June");
    // Pasted into the statement, this text would close the quoted value and make the condition
    // true for all rows. Taken as a value it matches no member and leaves the header alone.
    s.Edit166.setText(QStringLiteral("x' OR '1'='1"));
    runFinancial({&ReportScreen::CheckBox31});
    EXPECT_EQ(lines(kAccessMemberFile), QStringList{kAccessHeader});
    EXPECT_EQ(auditDescriptions(), QStringList{"Report, Policies : Access log Member: x' OR '1'='1 | "});

    // The file and audit row of the first run must go, or the checks below would find them.
    QFile::remove(paths.toLocal(kAccessMemberFile));
    exec("DELETE FROM accesslog WHERE `User` = 'sue'");
    s.Edit166.setText(QString());
    runFinancial({&ReportScreen::CheckBox31});
    EXPECT_FALSE(QFile::exists(paths.toLocal(kAccessMemberFile)));
    EXPECT_TRUE(auditDescriptions().isEmpty());
}

TEST_F(AccessReportsTest, both_ticked_leave_both_files_which_calc_reads_back)
{
    addAudit("accesslogold", "bob", auditAt(2019, 5, 1, 7, 8, 9), "00012345", "Opened member");
    // Within the period and of the member asked for, so this row is expected in both files; the
    // archived one above belongs in the member file alone.
    addAudit("accesslog", "ann", auditAt(2024, 6, 11, 16, 30, 0), "00012345", "Printed card");
    s.Edit166.setText(QStringLiteral("00012345"));
    runFinancial({&ReportScreen::AccessLog, &ReportScreen::CheckBox31});
    EXPECT_EQ(auditDescriptions(), (QStringList{"Report, Policies : Access log history. | ",
                                                "Report, Policies : Access log Member: 00012345 | "}));
    const std::vector<testsupport::CalcRows> back =
        testsupport::readBackWithCalc({paths.toLocal(kAccessPeriodFile), paths.toLocal(kAccessMemberFile)});
    ASSERT_EQ(back.size(), 2u);
    ASSERT_EQ(back[0].size(), 3u);
    // The report's own description holds a comma: quoted, it stays the fifth field.
    EXPECT_EQ(back[0][0], (QStringList{"Operator ", " Date ", " Time ", " Member ", " Description"}));
    EXPECT_EQ(back[0][1], (QStringList{"ann ", " 11/06/2024 ", " 16:30:00", "00012345 ", " Printed card"}));
    EXPECT_EQ(back[0][2],
              (QStringList{"sue ", " 12/06/2024 ", " 10:15:00", " ", " Report, Policies : Access log history."}));
    ASSERT_EQ(back[1].size(), 3u);
    EXPECT_EQ(back[1][1], (QStringList{"bob ", " 01/05/2019 ", " 07:08:09", "00012345 ", " Opened member"}));
    EXPECT_EQ(back[1][2], (QStringList{"ann ", " 11/06/2024 ", " 16:30:00", "00012345 ", " Printed card"}));
}

} // namespace
