// The key receipt and return forms: the page rule as a table of line counts
// and empty-row marks, and the forms the holder panel's "Close" prints on
// the test print server's "Report" queue, read back with pdftotext, with
// their audit rows; the day's edges, a day without keys and a missing
// procedure file.

#include "fleet/keyforms.h"
#include "fleet/keyscreen.h"
#include "fleetscreentest.h"
#include "print/printers.h"
#include "shell/welcomepanel.h"
#include "support/printserver.h"

#include <set>

namespace keyforms {

// ---- the page rule ----

struct RuleCase
{
    int firstRow;
    int lines;
    std::set<int> emptyAfter; ///< the lines followed by an empty row
    std::vector<int> sheetStarts; ///< the first line of each sheet
    int lastRow; ///< the row of the last line
};

TEST(KeyFormPageRule, each_sheet_ends_past_row_55_after_the_unchecked_lines_and_the_next_takes_the_rest)
{
    const RuleCase cases[] = {
        {15, 60, {}, {0, 42}, 18},          // two keys: the 41st procedure line at row 56 ends the sheet
        {13, 60, {}, {0, 43}, 17},          // no keys: row 55 is still on the first sheet
        {15, 120, {}, {0, 42, 97}, 23},     // past row 55 on the second sheet, a third takes the rest
        {15, 60, {50}, {0, 42}, 19},        // an empty row on the second sheet moves what follows down
        {13, 60, {41}, {0, 42}, 18},        // the unchecked part's last line with an empty row after it
        {30, 45, {}, {0, 42}, 3},           // unchecked lines stay on the first sheet past row 55
        {15, 30, {}, {0}, 44},              // too few lines to fill the sheet: one sheet
    };
    for (const RuleCase& c : cases) {
        std::vector<fleet::FormLine> lines;
        for (int i = 0; i < c.lines; ++i)
            lines.push_back({QString::number(i), c.emptyAfter.contains(i)});
        const auto sheets = fleet::FlowFormLines({}, c.firstRow, lines, 42, 8);
        std::vector<int> starts;
        for (const auto& sheet : sheets)
            starts.push_back(sheet.front().text.toInt());
        EXPECT_EQ(starts, c.sheetStarts) << c.firstRow << "/" << c.lines;
        EXPECT_EQ(sheets.back().back().row, c.lastRow) << c.firstRow << "/" << c.lines;
    }
}

TEST(KeyFormPageRule, the_return_form_rows_follow_its_keys)
{
    fleet::KeyFormValues v;
    v.header = {"Head", "Line 2", "Line 3", "Line 4"};
    v.holder = "Zola";
    v.by = "Lebo";
    v.keys = {"K1 Gate", "K2 Store"};
    QStringList rows;
    for (const print::PageRow& r : fleet::KeyReturnRows(v))
        rows << QStringLiteral("%1 %2 %3").arg(r.row).arg(r.size).arg(r.text);
    EXPECT_EQ(rows, QStringList({"2 10 Line 2", "3 10 Line 3", "4 10 Line 4", "7 10 Key Control", "9 8 Keys Returned",
                                 "10 8 I, Lebo acknowledge return of", "11 8 the following keys : ",
                                 "12 8 Keys Returned form : Zola", "13 8 K1 Gate", "14 8 K2 Store",
                                 "18 8 ________________________", "19 8   Employee Sign : Zola",
                                 "21 8 Keys given to : Zola", "23 8 ________________________", "24 8  Please sign"}));
}

// ---- the forms printed ----

const QDateTime Now(QDate(2024, 6, 3), QTime(16, 40, 12));

class KeyForms : public testsupport::FleetScreenTest
{
protected:
    KeyForms()
        : FleetScreenTest(Now, {1, 115}, QStringLiteral("Sipho Dube"), QStringLiteral("Workshop"))
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        holder = QStringLiteral("Zola %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
        insert("users", {{"Name", holder}, {"Code", "zola"}, {"Branch", "Dravell"}, {"LidNo", "1101"}});
        form.login.recHeader = {"Aurelon Funerals", "12 Church Street", "Korvash", "Tel 011 555 0100"};
        form.login.PrintSpaceRec = 70;
        form.Welcome->Label2693.setCaption("Aurelon");
        writePicture(testsupport::kProgramFolder + "/tarvik.BMP", Qt::darkBlue);
        QStringList procedure;
        for (int i = 1; i <= 80; ++i)
            procedure << QStringLiteral("Procedure line %1").arg(i);
        writeFile(testsupport::kProgramFolder + "/keyproc.txt", procedure);
        ASSERT_TRUE(form.printers->SelectNamedPrinter(QStringLiteral("Report")));
    }

    void row(const QString& number, const QString& description, const QDateTime& given, const QDateTime& back = {})
    {
        insert("pkeys", {{"user", holder}, {"daterec", given}, {"userrec", "Lebo Mokoena"}, {"keyrec", number},
                         {"keydesc", description}, {"keybranch", "Korvash"},
                         {"dateback", back.isValid() ? data::Value(back) : data::Value(data::null)},
                         {"userback", back.isValid() ? data::Value(QStringLiteral("Thandiwe")) : data::Value(data::null)}});
    }

    /** The holder panel opened on the holder, "Print receipt now" ticked, and "Close". */
    void closeWithPrint()
    {
        k.Keys1Click();
        int r = 1;
        while (r < k.sg64.rowCount() && k.sg64.cell(0, r) != holder)
            ++r;
        ASSERT_LT(r, k.sg64.rowCount());
        k.sg64.selectCell(0, r);
        k.CheckBox525.toggle();
        k.Button518.click();
        EXPECT_FALSE(k.Panel64.visible());
    }

    /** The text of every job of that title on "Report", a list of lines per job. */
    std::vector<QStringList> printed(const QString& title)
    {
        std::vector<QStringList> jobs;
        for (int job : testsupport::jobNumbersByTitle(QStringLiteral("Report"), title + holder))
            jobs.push_back(testsupport::slipText(
                testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Report"), job))));
        return jobs;
    }

    fleet::KeyRegisterScreen& k = *form.KeyRegister;
    QString holder; // a name no other run has printed under
};

TEST_F(KeyForms, two_keys_given_today_print_a_receipt_of_two_sheets_with_its_audit_row)
{
    row("K1", "Gate", QDateTime(Now.date(), QTime(8, 15, 3)));
    row("K2", "Store", QDateTime(Now.date(), QTime(9, 0)));
    row("K3", "Old", QDateTime(Now.date().addDays(-1), QTime(9, 0)));
    closeWithPrint();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    const std::vector<QStringList> sheets = printed("Key Receipt ");
    ASSERT_EQ(sheets.size(), 2u);
    QStringList first{"Aurelon Funerals", "12 Church Street", "Korvash", "Tel 011 555 0100", "Key Control",
                      "Keys Received", "I, " + holder + " acknowledge receipt of", "the following keys :", "K1 Gate",
                      "K2 Store", "Aurelon - Operational procedures and"};
    for (int i = 1; i <= 41; ++i)
        first << QStringLiteral("Procedure line %1").arg(i);
    EXPECT_EQ(sheets[0], first);
    QStringList second;
    for (int i = 42; i <= 80; ++i)
        second << QStringLiteral("Procedure line %1").arg(i);
    second << "________________________" << "Employee Sign" << "Keys given by : Lebo Mokoena"
           << "Date : 03/06/2024 08:15:03" << "________________________" << "Please sign";
    EXPECT_EQ(sheets[1], second);
    EXPECT_TRUE(printed("Key Return ").empty());
    EXPECT_EQ(auditCount("Key rec printed."), 1);
}

TEST_F(KeyForms, keys_given_and_returned_today_print_the_receipt_then_the_return_form)
{
    row("K1", "Gate", QDateTime(Now.date(), QTime(8, 15)));
    row("K2", "Store", QDateTime(Now.date().addDays(-3), QTime(8, 15)), QDateTime(Now.date(), QTime(15, 30)));
    closeWithPrint();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    const std::vector<QStringList> receipt = printed("Key Receipt ");
    const std::vector<QStringList> back = printed("Key Return ");
    ASSERT_EQ(receipt.size(), 2u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_LT(testsupport::jobNumberByTitle("Report", "Key Receipt " + holder),
              testsupport::jobNumberByTitle("Report", "Key Return " + holder));
    EXPECT_EQ(back[0], QStringList({"Aurelon Funerals", "12 Church Street", "Korvash", "Tel 011 555 0100",
                                    "Key Control", "Keys Returned", "I, Thandiwe acknowledge return of",
                                    "the following keys :", "Keys Returned form : " + holder, "K2 Store",
                                    "________________________", "Employee Sign : " + holder,
                                    "Keys given to : " + holder, "________________________", "Please sign"}));
    EXPECT_EQ(auditCount("Key rec printed."), 2);
}

TEST_F(KeyForms, keys_of_the_first_and_last_minute_or_another_day_print_nothing_and_write_no_audit_row)
{
    row("K1", "Gate", QDateTime(Now.date(), QTime(0, 0, 30)));
    row("K2", "Store", QDateTime(Now.date(), QTime(23, 59, 30)));
    row("K3", "Safe", QDateTime(Now.date().addDays(-1), QTime(12, 0)), QDateTime(Now.date(), QTime(23, 59, 30)));
    closeWithPrint();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    EXPECT_TRUE(printed("Key Receipt ").empty());
    EXPECT_TRUE(printed("Key Return ").empty());
    EXPECT_EQ(auditCount("Key rec printed."), 0);
}

TEST_F(KeyForms, without_print_receipt_now_closing_prints_nothing)
{
    row("K1", "Gate", QDateTime(Now.date(), QTime(8, 15)));
    k.Keys1Click();
    k.sg64.selectCell(0, 1);
    k.Button518.click();
    EXPECT_TRUE(printed("Key Receipt ").empty());
    EXPECT_EQ(auditCount("Key rec printed."), 0);
}

TEST_F(KeyForms, a_missing_procedure_file_ends_the_print_with_the_error_before_the_receipt_begins)
{
    QFile::remove(local(testsupport::kProgramFolder + "/keyproc.txt"));
    row("K1", "Gate", QDateTime(Now.date(), QTime(8, 15)));
    row("K2", "Store", QDateTime(Now.date().addDays(-3), QTime(8, 15)), QDateTime(Now.date(), QTime(15, 30)));
    closeWithPrint();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(printed("Key Receipt ").empty());
    EXPECT_TRUE(printed("Key Return ").empty());
    EXPECT_EQ(auditCount("Key rec printed."), 0);
}

} // namespace keyforms
