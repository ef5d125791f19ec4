// The account-name check of "Update Mode" and the buttons of its grid, on
// the real main window against the real database.
#include "importfixture.h"

namespace {

// Runs small files through the import with "Update Mode" on and checks that stored names stay as
// they are until a button of the grid is pressed. Debit-order rows go in with order(), a file goes
// through check(), and the outcome is read from two sides: row() for the grid and stored() for the
// table. Row 0 of the grid holds the headings, and column 4 carries the id of the debit-order row
// behind an entry.
class NameCheckTest : public testsupport::PaymentImportTest
{
protected:
    receipts::AccountNameCheck& names() { return screen().Names; }
    ui::StringGrid& grid() { return names().UpGrid; }
    qint64 order(const QString& lidno, const QString& accountName, const QString& payer)
    {
        return insert("tbldebitorder", {{"LidNo", lidno}, {"Rek_Naam", accountName}, {"PayerName", payer}});
    }
    // The 100 trailing characters make the line long enough to count as data; the import passes
    // over short lines.
    static QString debitLine(const QString& reference, const QString& name)
    {
        return reference + "," + name + "," + QString(100, QLatin1Char('x'));
    }
    void check(const QString& kind, const QStringList& lines)
    {
        writeFile("c/imports/names.txt", lines);
        screen().ImportDebitOrder1Click();
        screen().ImportFile.setText("c:\\imports\\names.txt");
        screen().ImportTipe.choose(kind);
        // The screen lives as long as the test, so a second check() finds the mode already on, and
        // a blind toggle would switch it off.
        if (!screen().UpdateMode.checked())
            screen().UpdateMode.toggle();
        screen().StartImport.click();
    }
    QStringList row(int r) { return grid().rowCells(r); }
    QStringList stored() { return column("SELECT CONCAT_WS('|', LidNo, Rek_Naam, PayerName) AS v FROM tbldebitorder "
                                         "ORDER BY tranid"); }
    /** Lists n policies whose stored account name differs from the file's. */
    void listDebits(int n)
    {
        QStringList lines;
        for (int i = 1; i <= n; ++i) {
            const QString m = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            order(m, "OLD NAME", "OLD PAYER");
            lines << debitLine("NS" + m, QStringLiteral("NAME %1").arg(i));
        }
        check("Debit Orders", lines);
        // Row n must hold the last member, so the list keeps the order of the file. A failing
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(grid().cell(0, n), QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')));
    }
};

TEST_F(NameCheckTest, names_that_differ_are_listed_with_the_holder_and_nothing_is_written)
{
    policy("00001234", QDate(2024, 1, 31), "100");
    exec("UPDATE lededata SET sur = 'Mokoena', ini = 'T' WHERE lidno = '00001234'");
    const qint64 orderRow = order("00001234", "T MOKOENA  ", "");
    order("00002222", "SAME NAME", "");
    // Only the first of the four lines is listed: its stored name differs by two trailing blanks.
    // 2222 has the same name, 3333 has no debit order, and the leading C keeps the last line from
    // being read as member 1234.
    check("Debit Orders", {debitLine("NS00001234GE", "T MOKOENA"), debitLine("2222", "SAME NAME"),
                           debitLine("3333", "NO DEBIT ORDER"), "C" + debitLine("1234", "A COUNT LINE")});
    members::MemberScreen& m = *form.Members;
    EXPECT_TRUE(m.UpdatePan.visible());
    EXPECT_EQ(m.Label499.caption(), "Debit Orders");
    EXPECT_EQ(row(0), (QStringList{"Member Nr", "Name In File", "Name In DataBase", "Member Name", ""}));
    EXPECT_EQ(row(1), (QStringList{"00001234", "T MOKOENA", "T MOKOENA  ", "Mokoena T", QString::number(orderRow)}));
    EXPECT_EQ(row(2), QStringList(5, QString()));
    EXPECT_EQ(grid().rowCount(), 6);
    EXPECT_TRUE(screen().Label367.visible());
    EXPECT_FALSE(screen().Label368.visible());
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(resultFiles(), QStringList());
    EXPECT_EQ(audits(), QStringList{"Payment import started."});
    EXPECT_EQ(form.login.aformat.shortDateFormat, "dd/MM/yyyy");
}

TEST_F(NameCheckTest, a_stop_file_compares_the_payer_name_and_other_kinds_list_nothing)
{
    order("01234567", "", "MOKOENA T");
    order("01234568", "", "OLD PAYER");
    const QString gap(35, QLatin1Char('E'));
    // The member number follows the leading 6, and the name starts at the 48th character, after 10
    // + 35 + 2 others. Rek_Naam is empty in both orders, so the first line can only match through
    // PayerName.
    check("Stop Orders", {"601234567 " + gap + "5 MOKOENA T", "601234568 " + gap + "5 NEW PAYER"});
    EXPECT_EQ(form.Members->Label499.caption(), "Stop Orders");
    EXPECT_EQ(row(1).mid(0, 3), (QStringList{"01234568", "NEW PAYER", "OLD PAYER"}));
    EXPECT_EQ(grid().cell(0, 2), "");

    // The line that was listed as a stop order a moment ago now gives no row, and the earlier row
    // is gone from the grid as well.
    check("Pensioners", {"601234568 " + gap + "5 NEW PAYER"});
    EXPECT_EQ(form.Members->Label499.caption(), "Debit Orders");
    EXPECT_EQ(grid().cell(0, 1), "");
    EXPECT_TRUE(form.Members->UpdatePan.visible());
}

TEST_F(NameCheckTest, a_missing_file_shows_the_headings_and_no_rows)
{
    screen().ImportDebitOrder1Click();
    screen().ImportFile.setText("c:\\imports\\none.txt");
    screen().ImportTipe.choose("Debit Orders");
    screen().UpdateMode.toggle();
    screen().StartImport.click();
    EXPECT_TRUE(form.Members->UpdatePan.visible());
    EXPECT_EQ(grid().cell(1, 0), "Name In File");
    EXPECT_EQ(grid().cell(0, 1), "");
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(NameCheckTest, update_stores_the_file_name_in_the_column_of_the_kind_and_moves_the_list_up)
{
    listDebits(5);
    names().Button22.click();
    EXPECT_EQ(stored().first(), "00000001|NAME 1|OLD PAYER");
    EXPECT_EQ(stored().at(1), "00000002|OLD NAME|OLD PAYER");
    EXPECT_EQ(grid().cell(0, 1), "00000002");
    EXPECT_EQ(grid().cell(0, 4), "00000005");
    EXPECT_EQ(row(5), QStringList(5, QString()));
    EXPECT_EQ(grid().rowCount(), 6);

    // With the table emptied, stored() shows the whole effect of the next update: PayerName
    // changes and Rek_Naam stays KEEP.
    exec("DELETE FROM tbldebitorder");
    const qint64 payer = order("01234568", "KEEP", "OLD PAYER");
    check("Stop Orders", {"601234568 " + QString(35, QLatin1Char('E')) + "5 NEW PAYER"});
    ASSERT_EQ(grid().cell(4, 1), QString::number(payer));
    names().Button22.click();
    EXPECT_EQ(stored(), QStringList{"01234568|KEEP|NEW PAYER"});
    names().Button22.click(); // the first row is empty now: nothing happens
    EXPECT_EQ(stored(), QStringList{"01234568|KEEP|NEW PAYER"});
}

TEST_F(NameCheckTest, discard_moves_the_list_up_and_keeps_five_data_rows_at_least)
{
    listDebits(7);
    EXPECT_EQ(grid().rowCount(), 8);
    names().Button23.click();
    EXPECT_EQ(grid().rowCount(), 7);
    EXPECT_EQ(grid().cell(0, 1), "00000002");
    EXPECT_EQ(grid().cell(0, 6), "00000007");
    EXPECT_EQ(stored().first(), "00000001|OLD NAME|OLD PAYER");
    // Two more discards leave four entries. The row count would fall to 5 but stops at 6: the
    // heading, members 00000004 to 00000007 and one blank row.
    names().Button23.click();
    names().Button23.click();
    EXPECT_EQ(grid().rowCount(), 6);
    EXPECT_EQ(grid().cell(0, 4), "00000007");
    EXPECT_EQ(grid().cell(0, 5), "");
    names().CloseUpdate.click();
    EXPECT_FALSE(form.Members->UpdatePan.visible());
}

} // namespace
