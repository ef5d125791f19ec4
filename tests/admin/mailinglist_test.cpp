// The mailing list against the real server: lines read into eleven fields,
// conditions of a listed column and a bound value, the grid's twelve rows,
// the import through the screen, a refused column name and two workstations
// importing at once.
#include "admin/mailinglist.h"
#include "receipts/paymentimport.h"
#include "support/atonce.h"
#include "support/dbfixture.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Exercises the mailing list from single text lines up to two imports running together. The line
// tests feed ReadMailLine directly and need no database. The screen tests sign in, open the list,
// fill in conditions or an import file, click, and read back the grid, the messages or the table.
// The last test leaves the screen out and calls ImportMailList on separate connections. Conditions
// stay on the screen until a test overwrites them, so the order of steps within a test matters.
struct LineCase
{
    const char* line;
    // In the order the import stores them: first name, last name, home, work and cell numbers, two
    // address lines, city, zip, e-mail and id number.
    std::array<const char*, 11> fields;
};

class MailLineTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(MailLineTest, ElevenCommaEndedFields)
{
    const LineCase& c = GetParam();
    const std::array<QString, 11> got = admin::ReadMailLine(QString::fromLatin1(c.line));
    // The message counts fields from 1, so index 0 is reported as field 1. A null QString equals
    // an empty one, so the check does not tell the two apart.
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(got[i], QString::fromLatin1(c.fields[i])) << "field " << i + 1;
}

// A last field counts with or without a closing comma: "Ann,Lee" and "Ann,Lee," give the same
// result. An empty line still yields eleven empty fields.
INSTANTIATE_TEST_SUITE_P(
    Lines, MailLineTest,
    testing::Values(
        LineCase{"Ann,Lee,011,012,0821234567,1 Main Rd,Box 2,Korvash,0001,ann@x.co,7001015000080,",
                 {"Ann", "Lee", "011", "012", "0821234567", "1 Main Rd", "Box 2", "Korvash", "0001", "ann@x.co",
                  "7001015000080"}},
        // Text after the eleventh comma is dropped.
        LineCase{"a,b,c,d,e,f,g,h,i,j,k,twelfth,",
                 {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}},
        LineCase{"a,b,c,d,e,f,g,h,i,j,k,rest", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}},
        // Nothing trimmed, quotes kept.
        LineCase{" Ann , O'Brien,\"x\",,,,,,,,,", {" Ann ", " O'Brien", "\"x\"", "", "", "", "", "", "", "", ""}},
        // Short lines keep what they hold; the rest is empty.
        LineCase{"Ann,Lee", {"Ann", "Lee", "", "", "", "", "", "", "", "", ""}},
        LineCase{"Ann,Lee,", {"Ann", "Lee", "", "", "", "", "", "", "", "", ""}},
        LineCase{"", {"", "", "", "", "", "", "", "", "", "", ""}}));

class MailingListTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from there, so it must be checked before
        // signing in.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Anna"), QStringLiteral("Head Office"));
        s().MailingList1Click();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a closed list.
        ASSERT_TRUE(s().maillist.showing());
    }

    admin::MailingListScreen& s() { return *form.MailingList; }

    qint64 contact(const QString& first, const QString& last, const QString& city = QStringLiteral("Korvash"))
    {
        return insert("maillist", {{"FirstName", first}, {"LastName", last}, {"City", city},
                                   {"IdNo", "id-" + first}, {"EMail", first + "@x.co"}, {"TelCell", "082"}});
    }

    /** Column 0 (first names) of grid rows 1 to 12. */
    QStringList shownFirstNames()
    {
        QStringList names;
        for (int r = 1; r <= admin::MailListRows; ++r)
            names << s().StringGrid4.cell(0, r);
        return names;
    }

    // Rows count from 0 here, so row 0 fills MailColumn1 and MailValue1; only 0 to 2 are valid.
    // The text goes through setText, which leaves the column empty when the name is not one of the
    // list's items.
    void condition(int row, const QString& column, const QString& value)
    {
        ui::ComboBox* lists[] = {&s().MailColumn1, &s().MailColumn2, &s().MailColumn3};
        ui::Edit* values[] = {&s().MailValue1, &s().MailValue2, &s().MailValue3};
        lists[row]->setText(column);
        values[row]->setText(value);
    }

    /** A file under the drive root, named as the operator types it. */
    QString importFile(const QString& name, const QStringList& lines)
    {
        // The folder c/temp1 on the test disk stands for c:\temp1, so the file is written under
        // one name and typed under the other.
        writeFile(QStringLiteral("c/temp1/") + name, lines);
        return QStringLiteral("c:\\temp1\\") + name;
    }

    // Fills a short list with empty names up to the grid's row count. Comparing the full length
    // also proves that the rows below the matches are blank: P7 and P14 are followed by ten empty
    // cells.
    static QStringList padded(QStringList names)
    {
        while (names.size() < admin::MailListRows)
            names << QString();
        return names;
    }
};

TEST_F(MailingListTest, ConditionsNarrowTheListAndTwentyShowTwelve)
{
    // Only 7 and 14 divide by 7, so P7 and P14 live in Saltrey and the other eighteen in Korvash.
    for (int i = 1; i <= 20; ++i)
        contact(QStringLiteral("P%1").arg(i), QStringLiteral("Lee"), i % 7 == 0 ? QStringLiteral("Saltrey") : QStringLiteral("Korvash"));
    // No condition: the first twelve of the twenty.
    s().Exec.click();
    QStringList first12;
    for (int i = 1; i <= 12; ++i)
        first12 << QStringLiteral("P%1").arg(i);
    // The rows come in the order they were inserted; sorted by name, P10 would stand before P2.
    EXPECT_EQ(shownFirstNames(), first12);
    // The grid has its own column order: first name, last name, id, e-mail, cell number.
    EXPECT_EQ(s().StringGrid4.rowCells(1), (QStringList{"P1", "Lee", "id-P1", "P1@x.co", "082"}));

    condition(0, QStringLiteral("City"), QStringLiteral("Saltrey"));
    s().Exec.click();
    EXPECT_EQ(shownFirstNames(), padded({"P7", "P14"}));

    // The city condition is still set, so all three must hold together. Both Saltrey rows are
    // named Lee, and the first name leaves P14 alone.
    condition(1, QStringLiteral("LastName"), QStringLiteral("Lee"));
    condition(2, QStringLiteral("FirstName"), QStringLiteral("P14"));
    s().Exec.click();
    EXPECT_EQ(shownFirstNames(), padded({"P14"}));

    // An empty value adds no condition.
    condition(0, QStringLiteral("City"), QString());
    // City and FirstName keep their columns but have no value, which leaves LastName as the only
    // condition. All twenty named Lee match again, and the first twelve are shown.
    condition(2, QStringLiteral("FirstName"), QString());
    contact(QStringLiteral("X"), QStringLiteral("Lee-Ann"));
    s().Exec.click();
    EXPECT_EQ(shownFirstNames(), first12);
}

TEST_F(MailingListTest, ThreeMatchesOfManyRows)
{
    for (int i = 1; i <= 9; ++i)
        contact(QStringLiteral("N%1").arg(i), i <= 3 ? QStringLiteral("Dube") : QStringLiteral("Nkosi"));
    // Three of the nine rows match, so nine of the twelve grid rows must stay blank.
    condition(0, QStringLiteral("LastName"), QStringLiteral("Dube"));
    s().Exec.click();
    EXPECT_EQ(shownFirstNames(), padded({"N1", "N2", "N3"}));
}

// Names must match the list exactly: another case or added backquotes are refused, and so is
// tranid, a real column of the table that is not offered as a condition.
TEST_F(MailingListTest, AColumnNameOffTheListIsRefused)
{
    contact(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // Straight to the lookup: a name not among the eleven never reaches the statement.
    for (const char* column : {"FirstName = FirstName OR 1", "firstname", "tranid", "`FirstName`"})
        EXPECT_THROW(admin::FindMailRows(db(), {{QString::fromLatin1(column), QStringLiteral("x")}}),
                     std::invalid_argument)
            << column;
    // On the screen the list keeps only its items: typed text chooses no column, and the value is refused.
    s().Exec.click();
    EXPECT_EQ(s().StringGrid4.cell(0, 1), "Ann");
    // Typing an unknown name throws, while setText in the next step silently leaves the column
    // empty. That second route produces a value without a column.
    EXPECT_THROW(s().MailColumn1.type(QStringLiteral("FirstName = FirstName OR 1")), std::logic_error);
    condition(0, QStringLiteral("1 OR 1 = 1"), QStringLiteral("Ann"));
    EXPECT_EQ(s().MailColumn1.text(), "");
    s().Exec.click();
    // The refusal is a message to the operator and not an error, and the search does not run, so
    // the grid keeps its earlier row.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Choose the column of the value \"Ann\" !");
    EXPECT_EQ(s().StringGrid4.cell(0, 1), "Ann"); // the grid as it was
    EXPECT_EQ(s().MailColumn1.items().size(), 11);
}

TEST_F(MailingListTest, ImportStoresElevenFieldsAndAQuoteMatchesUnchanged)
{
    s().Impor.click();
    EXPECT_TRUE(s().Panel21.showing());
    // The first line has a twelfth value, "extra", that must be dropped; the last stops after two
    // fields and holds double quotes that must be stored as they are.
    s().Edit192.setText(importFile(QStringLiteral("list.csv"),
                                   {QStringLiteral("Sean,O'Brien,011,012,0821,1 Rd,Box,Korvash,0001,s@x.co,7001,extra,"),
                                    QStringLiteral("Ann,Lee,,,,,,,,,,"), QStringLiteral("Bo,\"Quoted\"")}));
    QList<bool> panelShown;
    QStringList counts;
    // The callback registers itself again each time it runs, so it is called at every repaint. It
    // captures itself by reference and therefore has to be a named std::function that lives
    // through the import.
    std::function<void()> note = [&] {
        panelShown << s().Panel21.visible();
        counts << s().LabelImportCount.caption();
        desktop.duringRepaint(note);
    };
    desktop.duringRepaint(note);
    s().beginimport.click();
    // The panel is already hidden at the first count, and the count is repainted after each line.
    EXPECT_EQ(panelShown, (QList<bool>{false, false, false}));
    EXPECT_EQ(counts, (QStringList{"Imported : 1", "Imported : 2", "Imported : 3"}));
    EXPECT_TRUE(desktop.errors().isEmpty());

    // CONCAT_WS skips NULL, so the run of bars after Ann|Lee shows that missing fields are stored
    // as empty strings; NULLs would have given just Ann|Lee.
    data::Query q(db(), QStringLiteral("SELECT CONCAT_WS('|', FirstName, LastName, TelHome, TelWork, TelCell, Address1, "
                                       "Address2, City, Zip, EMail, IdNo) AS v FROM maillist ORDER BY tranid"));
    q.open();
    QStringList stored;
    for (data::Query& r : q.rows())
        stored << r.field("v").asString();
    EXPECT_EQ(stored, (QStringList{"Sean|O'Brien|011|012|0821|1 Rd|Box|Korvash|0001|s@x.co|7001",
                                   "Ann|Lee|||||||||", "Bo|\"Quoted\"|||||||||"}));

    // The apostrophe and then the double quotes go through the search as plain data, and each
    // finds exactly the stored name.
    condition(0, QStringLiteral("LastName"), QStringLiteral("O'Brien"));
    s().Exec.click();
    EXPECT_EQ(s().StringGrid4.rowCells(1), (QStringList{"Sean", "O'Brien", "7001", "s@x.co", "0821"}));
    condition(0, QStringLiteral("LastName"), QStringLiteral("\"Quoted\""));
    s().Exec.click();
    EXPECT_EQ(s().StringGrid4.cell(0, 1), "Bo");
    // A blank second row shows that there is a single match.
    EXPECT_EQ(s().StringGrid4.cell(0, 2), "");
}

TEST_F(MailingListTest, NoFileOrAMissingFileImportsNothing)
{
    s().Impor.click();
    // With no file name the click does nothing: no error appears, and the panel stays open for
    // another try.
    s().beginimport.click();
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_TRUE(s().Panel21.showing());

    s().Edit192.setText(QStringLiteral("c:\\temp1\\none.csv"));
    s().beginimport.click();
    // A named file that does not exist is an error, and its text repeats the path as typed. No row
    // is stored.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QStringLiteral("c:\\temp1\\none.csv")));
    EXPECT_EQ(rowCount("maillist"), 0);

    s().CancelImport.click();
    EXPECT_FALSE(s().Panel21.showing());
    s().CloseMail.click();
    EXPECT_FALSE(s().maillist.showing());
}

TEST_F(MailingListTest, ChooserStartsInDriveC)
{
    s().Impor.click();
    desktop.chooseFile(local(QStringLiteral("c/temp1/list.csv")));
    s().GetFileName.click();
    EXPECT_EQ(s().Edit192.text(), "c:\\temp1\\list.csv");
}

TEST_F(MailingListTest, WithoutRight73NothingRuns)
{
    contact(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // The right is taken away after the list was opened, so the clicks below must check it
    // themselves and cannot rely on the check at opening.
    form.login.SecureString = testsupport::rightsWithout({73});
    s().Exec.click();
    EXPECT_EQ(s().StringGrid4.cell(0, 1), "");
    s().Impor.click();
    EXPECT_FALSE(s().Panel21.showing());
    // SetUp left the list open, so it is hidden first; only then does a closed list prove that
    // opening was refused.
    s().maillist.hide();
    s().MailingList1Click();
    EXPECT_FALSE(s().maillist.showing());
}

TEST_F(MailingListTest, TwoWorkstationsImportingAtOnceBothInsertEveryLine)
{
    QStringList a, b;
    // The last name tells which file a row came from, and the number makes each first name unique
    // within its file.
    for (int i = 0; i < 60; ++i) {
        a << QStringLiteral("A%1,First,,,,,,,,,,").arg(i);
        b << QStringLiteral("B%1,Second,,,,,,,,,,").arg(i);
    }
    writeFile(QStringLiteral("c/temp1/a.csv"), a);
    writeFile(QStringLiteral("c/temp1/b.csv"), b);
    // Local paths, since the files are opened here directly and not through the screen. They are
    // built before the two imports start, which then only read their own entry.
    const QString files[] = {local(QStringLiteral("c/temp1/a.csv")), local(QStringLiteral("c/temp1/b.csv"))};
    // Counts the workers whose call returns true, each with a connection of its own. An import
    // counts only if it reports all 60 lines, so 2 means both were complete.
    const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        data::PaymentFile file(files[i], files[i]);
        return admin::ImportMailList(own, file) == 60;
    });
    EXPECT_EQ(done, 2);
    // Sixty different first names under each last name show that no line of either file was lost
    // while both were inserting.
    data::Query q(db(), QStringLiteral("SELECT LastName, COUNT(DISTINCT FirstName) AS n FROM maillist GROUP BY LastName "
                                       "ORDER BY LastName"));
    q.open();
    QStringList counts;
    for (data::Query& r : q.rows())
        counts << r.field("LastName").asString() + u':' + r.field("n").asString();
    EXPECT_EQ(counts, (QStringList{"First:60", "Second:60"}));
}

} // namespace
