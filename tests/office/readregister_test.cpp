// The read-and-sign register of the procedures against the real server:
// employees, giving one a procedure to read, signing and unsigning (also two
// desks at once), right 60 in the handlers; and the log report of the "op "
// audit rows on screen and in its file, read back by LibreOffice.

#include "office/opscreen.h"
#include "office/readregister.h"
#include "support/atonce.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The two conversions are not mirror images. SignDateText writes month and day unpadded, while
// SignDateShown reads both forms: "2024/3/5" and "2024/03/05" each come out as "05/03/2024".
TEST(RegisterDates, a_signing_day_is_stored_without_zeros_and_an_early_year_shows_unsigned)
{
    EXPECT_EQ(office::SignDateText(QDate(2024, 3, 5)), "2024/3/5");
    EXPECT_EQ(office::SignDateText(QDate(2024, 11, 25)), "2024/11/25");
    // The years 1980 and 1981 pin the cut-off: 1980/12/31 shows blank and 1981/1/1 shows as a
    // date. The cut-off matters because an unsigned row holds 1970/01/01 in the table, not an
    // empty value, and must not look signed. Text that is no date, and a day that does not exist
    // such as 30 February, also give an empty string.
    const std::pair<const char*, const char*> shown[] = {
        {"2024/3/5", "05/03/2024"}, {"2024/03/05", "05/03/2024"}, {"1981/1/1", "01/01/1981"},
        {"1980/12/31", ""},         {"1970/01/01", ""},           {"", ""},
        {"signed", ""},             {"2024/2/30", ""},
    };
    for (const auto& [stored, expected] : shown)
        EXPECT_EQ(office::SignDateShown(QString::fromLatin1(stored)), QString::fromLatin1(expected)) << stored;
}

// Each test starts signed in as Nomsa with the procedure screen open and the register in front of
// it. Tests work through the controls: a click on a row of sg18 chooses the employee and lists
// that employee's rows in sg50, the Add buttons write to opsread, and a click in sg50 signs or
// unsigns. What a click did is then checked twice, in the grid by shown() and in the table by
// stored().
class Register : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The users and procedures are stored before the two clicks that open the screen and the
    // register, so that the lists already hold them when a test begins.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the set-up would go on with no working database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        // Only the operators whose login is enabled are employees.
        insert("users", {{"Name", "Thandi"}, {"Code", "thandi"}, {"Branch", "Saltrey"}, {"LidNo", "1101"}});
        insert("users", {{"Name", "Ayanda"}, {"Code", "ayanda"}, {"Branch", "Korvash"}, {"LidNo", "1"}});
        // This one must stay off the list: "0111" begins with 0, and the ones after it do not make
        // up for that. "1" and "1101" are listed.
        insert("users", {{"Name", "Gone"}, {"Code", "gone"}, {"Branch", "Korvash"}, {"LidNo", "0111"}});
        // The operator signed in is a row here too, with empty rights, and is likewise not an
        // employee.
        insert("users", {{"Name", "Nomsa"}, {"Code", "nomsa"}, {"Branch", "Korvash"}, {"LidNo", ""}});
        // The two procedures are stored in reverse, so a picker that shows "1.1 Cash" first must
        // have sorted them.
        insert("ops", {{"opname", "1.2 Keys"}, {"branch", "All"}});
        insert("ops", {{"opname", "1.1 Cash"}, {"branch", "All"}});
        form.get<ui::MenuItem>("ReadOP1").click();
        ops.OpLogs.click();
    }

    // Looks the name up from row 1, as row 0 is the heading. A missing name marks the test as
    // failed but does not stop it: the caller carries on with row 0.
    int employeeRow(const QString& name) const
    {
        for (int r = 1; r < ops.sg18.rowCount(); ++r)
            if (ops.sg18.cell(0, r) == name)
                return r;
        ADD_FAILURE() << "no employee " << name.toStdString();
        return 0;
    }
    void choose(const QString& employee) { ops.sg18.selectCell(1, employeeRow(employee)); }
    // Takes the whole path of a user, and the order counts: the box does not open without a chosen
    // employee, and nothing is added without a chosen procedure. The register grid is not listed
    // anew by this, so a test that wants to see the row must call choose() again.
    void give(const QString& employee, const QString& procedure)
    {
        choose(employee);
        ops.AddOppread.click();
        ops.ReadOpList.choose(procedure);
        ops.AddReadOp.click();
    }
    /** The register grid's rows below the heading: date, name, signed (the id apart). */
    std::vector<QStringList> shown() const
    {
        // mid(2) drops the id and the date, so a row comes back as two texts, for example {"1.2
        // Keys", ""}. Rows without an id are blank filler of the grid and are skipped.
        std::vector<QStringList> rows;
        for (int r = 1; r < ops.sg50.rowCount(); ++r)
            if (!ops.sg50.cell(0, r).isEmpty())
                rows.push_back(ops.sg50.rowCells(r).mid(2));
        return rows;
    }
    // Reads flag and date straight from the table, past the screen. The order by tranid lets a
    // test with two rows tell them apart by position.
    std::vector<std::pair<QString, QString>> stored()
    {
        data::Query q(db(), QStringLiteral("SELECT hsign, signdate FROM opsread ORDER BY tranid"));
        q.open();
        std::vector<std::pair<QString, QString>> out;
        for (data::Query& r : q.rows())
            out.emplace_back(r.field("hsign").asString(), r.field("signdate").asString());
        return out;
    }

    // Members are built after the base classes, so the form already exists when this reference is
    // bound.
    office::OpScreen& ops = *form.Ops;
    using Row = std::pair<QString, QString>;
};

TEST_F(Register, lists_the_login_enabled_employees_by_name)
{
    EXPECT_TRUE(ops.Panel49.visible());
    EXPECT_EQ(ops.sg18.rowCount(), 10);
    // Ayanda was stored after Thandi, so this order comes from sorting by name and not from the
    // table.
    EXPECT_EQ(ops.sg18.rowCells(1), (QStringList{"Ayanda", "Korvash"}));
    EXPECT_EQ(ops.sg18.rowCells(2), (QStringList{"Thandi", "Saltrey"}));
    // The grid keeps blank rows below the two employees. An empty row 3 shows that neither Gone
    // nor Nomsa was let in.
    EXPECT_EQ(ops.sg18.cell(0, 3), "");
    EXPECT_EQ(ops.sg50.colWidth(0), -1) << "the id column is hidden";
    EXPECT_EQ(ops.sg50.rowCells(0), (QStringList{"", "Date", "OP Name", "Signed"}));
    EXPECT_EQ(ops.Label1305.caption(), "");
}

TEST_F(Register, a_row_given_is_listed_when_the_employee_is_clicked_again_and_signs_and_unsigns)
{
    give("Ayanda", "1.2 Keys");
    EXPECT_FALSE(ops.Panel51.visible());
    EXPECT_TRUE(shown().empty()) << "the grid is not refreshed by the addition";
    choose("Ayanda");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], (QStringList{"1.2 Keys", ""}));
    EXPECT_FALSE(ops.sg50.cell(1, 1).isEmpty()) << "the date the row was given";
    // A row just given is already complete: flag "N" together with the date 1970/01/01, the same
    // pair that unsigning puts back further down.
    EXPECT_EQ(stored(), (std::vector<Row>{{"N", "1970/01/01"}}));

    // Clicks elsewhere in the row do nothing; in "Signed" sign, then unsign.
    ops.sg50.selectCell(2, 1);
    EXPECT_EQ(stored(), (std::vector<Row>{{"N", "1970/01/01"}}));
    // The arguments are column, then row: column 3 is "Signed" and row 1 the first below the
    // heading. One click changes the cell and the table together, the cell as 15/03/2024 and the
    // table as 2024/3/15.
    ops.sg50.selectCell(3, 1);
    EXPECT_EQ(ops.sg50.cell(3, 1), "15/03/2024");
    EXPECT_EQ(stored(), (std::vector<Row>{{"Y", "2024/3/15"}}));
    // The same cell again: the click toggles, so the state of the row decides whether it signs or
    // unsigns.
    ops.sg50.selectCell(3, 1);
    EXPECT_EQ(ops.sg50.cell(3, 1), "");
    EXPECT_EQ(stored(), (std::vector<Row>{{"N", "1970/01/01"}}));

    choose("Thandi");
    EXPECT_TRUE(shown().empty()) << "only the chosen employee's rows";
    // The row keeps the employee and the procedure as plain names.
    data::Query q(db(), QStringLiteral("SELECT name, description FROM opsread"));
    q.open();
    EXPECT_EQ(q.field("name").asString(), "Ayanda");
    EXPECT_EQ(q.field("description").asString(), "1.2 Keys");
}

// Nothing forbids a duplicate. Employee and procedure are equal in both rows, so only the id tells
// them apart, and the click on row 2 must leave row 1 unsigned.
TEST_F(Register, one_procedure_given_twice_gives_two_rows_signed_apart)
{
    give("Thandi", "1.1 Cash");
    give("Thandi", "1.1 Cash");
    choose("Thandi");
    ASSERT_EQ(shown().size(), 2u);
    ops.sg50.selectCell(3, 2);
    EXPECT_EQ(shown()[0], (QStringList{"1.1 Cash", ""}));
    EXPECT_EQ(shown()[1], (QStringList{"1.1 Cash", "15/03/2024"}));
    EXPECT_EQ(stored(), (std::vector<Row>{{"N", "1970/01/01"}, {"Y", "2024/3/15"}}));
    // Listed again from the table: the year decides what shows as signed.
    exec(QStringLiteral("UPDATE opsread SET signdate = '1980/6/1' WHERE hsign = 'Y'"));
    // The flag is still "Y" here. 1980 lies below the first year shown, so the cell turns blank
    // all the same; choosing the employee again is what makes the grid read the changed row.
    choose("Thandi");
    EXPECT_EQ(shown()[1], (QStringList{"1.1 Cash", ""}));
}

TEST_F(Register, add_without_an_employee_or_a_procedure_does_nothing)
{
    ops.AddOppread.click();
    EXPECT_FALSE(ops.Panel51.visible());

    choose("Ayanda");
    ops.AddOppread.click();
    ASSERT_TRUE(ops.Panel51.visible());
    EXPECT_EQ(ops.ReadOpList.items(), (QStringList{"1.1 Cash", "1.2 Keys"}));
    // The picker opens with nothing selected, so the click on AddReadOp below has no procedure to
    // add: the box stays open and opsread stays empty.
    EXPECT_EQ(ops.ReadOpList.itemIndex(), -1);
    ops.AddReadOp.click();
    EXPECT_TRUE(ops.Panel51.visible());
    ops.CancelReadOp.click();
    EXPECT_FALSE(ops.Panel51.visible());
    EXPECT_EQ(rowCount("opsread"), 0);

    // Opening the register again forgets the employee.
    ops.CloseOpLog.click();
    EXPECT_FALSE(ops.Panel49.visible());
    ops.OpLogs.click();
    // Ayanda was chosen before the register was closed. If that choice had outlived the reopening,
    // this click would open the box.
    ops.AddOppread.click();
    EXPECT_FALSE(ops.Panel51.visible());
}

// The row is given while the right is still held, then the right is taken away and the controls
// are worked regardless. This shows that the handlers refuse by themselves, whatever the screen
// lets a user reach.
TEST_F(Register, right_60_is_tested_by_the_handlers_themselves)
{
    give("Ayanda", "1.1 Cash");
    choose("Ayanda");
    form.login.SecureString = testsupport::rightsWithout({60});
    ops.sg50.selectCell(3, 1);
    ops.AddOppread.click();
    // Shown by hand, since the refused click did not open it; the add handler can then be tried
    // with a procedure chosen.
    ops.Panel51.show();
    ops.ReadOpList.choose("1.2 Keys");
    ops.AddReadOp.click();
    ops.VieOpLogs.click();
    // The register is still open from the set-up. It has to be hidden first, or the last check
    // could not tell whether OpLogs had opened it again.
    ops.Panel49.hide();
    ops.OpLogs.click();
    // Still one row and still unsigned, so neither the signing click nor the second addition
    // reached the table.
    EXPECT_EQ(stored(), (std::vector<Row>{{"N", "1970/01/01"}}));
    EXPECT_FALSE(ops.Panel50.visible());
    EXPECT_FALSE(ops.Panel49.visible());
}

// Two calls run at once on the same tranid, one signing and one unsigning. Either may come last,
// so both end states are accepted, but flag and date must belong together: "Y" with 1970/01/01
// would mean the two writes had mixed. Five rounds give the calls several chances to overlap.
TEST_F(Register, two_desks_signing_one_row_leave_one_row_as_the_later_click_left_it)
{
    give("Ayanda", "1.1 Cash");
    data::Query id(db(), QStringLiteral("SELECT tranid FROM opsread"));
    id.open();
    const qint64 tranid = id.field("tranid").asInt64();
    for (int round = 0; round < 5; ++round) {
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            // A null QDate unsigns the row, which stores "N" and 1970/01/01.
            office::SetRegisterSigned(c, "opsread", tranid, i == 0 ? QDate(2024, 3, 15) : QDate());
            return true;
        });
        const std::vector<Row> now = stored();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_TRUE(now[0] == Row("Y", "2024/3/15") || now[0] == Row("N", "1970/01/01"))
            << now[0].first.toStdString() << " " << now[0].second.toStdString();
    }
}

// The log report ------------------------------------------------------------------

class OpLogReport : public Register
{
protected:
    void SetUp() override
    {
        Register::SetUp();
        if (HasFatalFailure())
            return;
        // Opening the procedure screen in the base set-up writes an audit row of its own, "OP
        // Opened". Left in the log, it could turn up in the reports and upset their counts.
        exec(QStringLiteral("DELETE FROM accesslog"));
        form.paths().makeFolder(QStringLiteral("c:\\reports"));
    }
    void logged(const char* user, const QDateTime& at, const char* description)
    {
        insert("accesslog", {{"User", user}, {"Date", at}, {"Description", description}});
    }
    // Unlike shown(), this returns whole rows: date and time, user, description. Blank filler rows
    // are left out.
    std::vector<QStringList> grid() const
    {
        std::vector<QStringList> rows;
        for (int r = 1; r < ops.sg19.rowCount(); ++r)
            if (!ops.sg19.cell(0, r).isEmpty())
                rows.push_back(ops.sg19.rowCells(r));
        return rows;
    }
    /** The report file of the fake clock's 09:00:00. */
    const QString file = QStringLiteral("c:\\reports\\op_rep9_0_0.csv");
};

// Eight rows are logged and four may remain. The edges are a second apart: 23:59:59 on the 14th is
// out and 00:00:00 on the 15th is in; 23:59:59 on the 15th is in and 00:00:00 on the 16th is out.
TEST_F(OpLogReport, the_period_is_every_second_of_from_to_to_and_the_file_holds_what_the_grid_shows)
{
    const QDate day(2024, 3, 15);
    logged("Thandi", QDateTime(day.addDays(-1), QTime(23, 59, 59)), "OP viewed : before");
    logged("Thandi", QDateTime(day, QTime(0, 0, 0)), "OP viewed : 1.1 Cash");
    logged("Ayanda", QDateTime(day, QTime(12, 0, 0)), "op Edit, with a comma");
    logged("Thandi", QDateTime(day, QTime(23, 59, 30)), "Op Closed : 1.1 Cash");
    logged("Thandi", QDateTime(day, QTime(23, 59, 59)), "OP Opened");
    // Inside the period but not in the report. The description must begin with "op" and a blank,
    // in any case of letters, so "Opened" does not match although it starts with the same two
    // letters.
    logged("Ayanda", QDateTime(day, QTime(13, 0)), "Opened the till");
    logged("Ayanda", QDateTime(day, QTime(14, 0)), "instruct viewed : 6.1 Dials");
    logged("Thandi", QDateTime(day.addDays(1), QTime(0, 0, 0)), "OP viewed : after");

    ops.VieOpLogs.click();
    ASSERT_TRUE(ops.Panel50.visible());
    EXPECT_EQ(ops.OpLogFrom.date(), day);
    EXPECT_EQ(ops.OpLogTo.date(), day);
    EXPECT_EQ(ops.ComboBox271.items(), (QStringList{"All", "Thandi", "Ayanda"})) << "as stored, login enabled";
    ops.Button72.click();

    const std::vector<QStringList> expected = {
        {"15/03/2024 00:00:00", "Thandi", "OP viewed : 1.1 Cash"},
        {"15/03/2024 12:00:00", "Ayanda", "op Edit, with a comma"},
        {"15/03/2024 23:59:30", "Thandi", "Op Closed : 1.1 Cash"},
        {"15/03/2024 23:59:59", "Thandi", "OP Opened"},
    };
    EXPECT_EQ(grid(), expected);
    // The heading, the four rows found and two blank rows.
    EXPECT_EQ(ops.sg19.rowCount(), 7);

    const std::vector<testsupport::CalcRows> read = testsupport::readBackWithCalc({form.paths().toLocal(file)});
    ASSERT_EQ(read.size(), 1u);
    const testsupport::CalcRows& rows = read[0];
    ASSERT_EQ(rows.size(), 5u);
    // A description holding a comma is quoted: it stays the third field.
    EXPECT_EQ(rows[0], (QStringList{"User", " Date", " Description"}));
    // The file puts the user before the date, while the grid puts the date first.
    EXPECT_EQ(rows[1], (QStringList{"Thandi", "15/03/2024 00:00:00", "OP viewed : 1.1 Cash"}));
    EXPECT_EQ(rows[2], (QStringList{"Ayanda", "15/03/2024 12:00:00", "op Edit, with a comma"}));
    EXPECT_EQ(rows[3], (QStringList{"Thandi", "15/03/2024 23:59:30", "Op Closed : 1.1 Cash"}));
    EXPECT_EQ(rows[4], (QStringList{"Thandi", "15/03/2024 23:59:59", "OP Opened"}));
}

// The rows fall on the 10th to the 16th, Thandi on odd days and Ayanda on even ones. From the 11th
// to the 15th that leaves Thandi the 11th, 13th and 15th and Ayanda the 12th and 14th, hence 3, 2
// and 5 together.
TEST_F(OpLogReport, all_or_one_name_a_longer_period_and_a_period_backwards)
{
    for (int d = 10; d <= 16; ++d)
        logged(d % 2 ? "Thandi" : "Ayanda", QDateTime(QDate(2024, 3, d), QTime(8, 0)), "OP Opened");
    ops.VieOpLogs.click();
    ops.OpLogFrom.choose(QDate(2024, 3, 11));
    ops.OpLogTo.choose(QDate(2024, 3, 15));

    // A null name leaves the box untouched, which must count the same as "All".
    const struct
    {
        const char* name;
        int rows;
    } cases[] = {{nullptr, 5}, {"All", 5}, {"Thandi", 3}, {"Ayanda", 2}};
    for (const auto& c : cases) {
        if (c.name)
            ops.ComboBox271.choose(QString::fromLatin1(c.name));
        ops.Button72.click();
        const std::vector<QStringList> rows = grid();
        EXPECT_EQ(int(rows.size()), c.rows) << (c.name ? c.name : "no name");
        const bool one = c.name && QLatin1String(c.name) != QLatin1String("All");
        for (const QStringList& r : rows) {
            if (one) {
                EXPECT_EQ(r[1], QLatin1String(c.name));
            }
        }
        QFile written(form.paths().toLocal(file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // One line for the heading besides the rows. The clock stands still, so each View writes
        // to the same file name; appending would give 12 lines at the second View instead of 6.
        EXPECT_EQ(written.readAll().count("\r\n"), c.rows + 1) << "the file is made anew by each View";
    }

    // Back to "All", so that the empty grid below is due to the dates alone.
    ops.ComboBox271.choose("All");
    ops.OpLogFrom.choose(QDate(2024, 3, 15));
    ops.OpLogTo.choose(QDate(2024, 3, 14));
    ops.Button72.click();
    EXPECT_TRUE(grid().empty());

    ops.CloseOpText.click();
    EXPECT_FALSE(ops.Panel50.visible());
    EXPECT_TRUE(ops.Panel49.visible());
}

TEST_F(OpLogReport, a_report_file_that_cannot_be_made_ends_with_the_standard_error)
{
    logged("Thandi", QDateTime(QDate(2024, 3, 15), QTime(8, 0)), "OP Opened");
    // With the folder gone the report file cannot be created, though the query for the rows still
    // can run.
    QDir(form.paths().toLocal(QStringLiteral("c:\\reports"))).removeRecursively();
    ops.VieOpLogs.click();
    ops.Button72.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("accesslog"), 1) << "nothing lost";
}

} // namespace
