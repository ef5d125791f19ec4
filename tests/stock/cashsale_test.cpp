// Cash sales on the "Sales" screen against the real server and the private
// print server: items found by code or barcode, coffin prices in whole
// rands, money always with its point, lines added and removed, the sale
// stored under one receipt number through the one on-hand move, two
// cashiers at once, and the receipt printed with the cash drawer after it.

#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/slipnotes.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/cashsale.h"
#include "stock/salesscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Thirteen characters; the tests below try texts of twelve and fourteen to show that neither is
// taken as a barcode.
constexpr char Barcode[] = "6001234567890";

// Each test works on five stock rows and a branch whose `otherrec` holds the next receipt number.
// Lines go through line() into the sales grid and pay() offers the amount; when it matches the
// total, the sale is stored, the screen is emptied and, with printing on, the receipt and the
// drawer job follow. The results are read back with value(), onhand() and journal(), and print
// jobs are found by a title that carries the receipt number.
class CashSaleTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // A receipt number no other run prints, to find this test's receipts among the server's jobs.
        m_first = QUuid::createUuid().data1 % 90000000u + 10000000u;
        // `otherrec` is the number the next sale takes, so the first sale of a test gets m_first
        // and leaves m_first + 1 here.
        insert("branch", {{"branchname", "Korvash"}, {"otherrec", QString::number(m_first)}, {"BranchTel", "011 555 0101"}});
        insert("branch", {{"branchname", "Dravell"}, {"otherrec", "1"}});
        // The coffin's price is stored in whole rands, so 4500 shows as 4500.00. The other prices
        // are cents: 12345 shows as 123.45.
        item("CF01", "Pine Coffin", "Korvash", "4500", "3");
        item("SH01", "Shroud", "Korvash", "12345", "5", Barcode);
        item("PR01", "Programme", "Korvash", "5", "10");
        item("WR01", "Wreath", "Korvash", "12345678", "1");
        // Held by Dravell only, so neither its code nor its barcode belongs to the branch signed
        // in at.
        item("UR01", "Urn", "Dravell", "2000", "4", "6009999999999");
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Korvash"));
        // Printing is off by default; the tests that need a receipt switch it on themselves.
        form.login.PrinterOn = "N";
        form.login.PrintSpaceRec = 30;
        form.login.recHeader = {"VLM", "Korvash Road 1", "Header three", "Header four"};
        form.login.recFooter = {"Footer one", "", "", ""};
        form.navigation->openCashSales();
    }

    void item(const char* code, const char* description, const char* branch, const char* price, const char* onhand,
              const char* barcode = nullptr)
    {
        insert("stock", {{"stockcode", code},
                         {"description", description},
                         {"branch", branch},
                         {"SellPrice", price},
                         {"onhand", onhand},
                         {"barcode", barcode ? QString::fromLatin1(barcode) : QString()}});
    }

    stock::SalesScreen& s() { return form.stockScreens->SalesPan; }
    /** The column "v" of the statement's first row. */
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        // No row gives a null string, which compares equal to "".
        return q.eof() ? QString() : q.field("v").asString();
    }
    // The receipt number of the sale k places after the first one of the test.
    QString number(int k = 0) const { return QString::number(m_first + k); }
    QString onhand(const char* code, const char* branch = "Korvash")
    {
        data::Query q(db(), "SELECT onhand FROM stock WHERE stockcode = :c AND branch = :b");
        q.bind("c", code).bind("b", branch).open();
        return q.field("onhand").asString();
    }
    QStringList journal()
    {
        // CONCAT yields NULL as soon as one argument is NULL, so a full text also proves that
        // every column was filled. The date varies from run to run and is therefore reduced to 1
        // for "set".
        data::Query q(db(), "SELECT CONCAT(stockcode, '|', moveamount, '|', description, '|', branch, '|', "
                            "stockonhand, '|', `user`, '|', receiptnr, '|', movedate IS NOT NULL) AS v "
                            "FROM stockmove ORDER BY tranid");
        q.open();
        QStringList rows;
        for (data::Query& r : q.rows())
            rows << r.field("v").asString();
        return rows;
    }

    /** One line: the item as the operator picks or scans it, the amount typed, "Add". */
    void line(const QString& item, const QString& amount)
    {
        // A code the list offers is picked; anything else, such as an unknown code, is typed and
        // left for the screen to judge.
        if (s().ComboBox15.items().contains(item))
            s().ComboBox15.choose(item);
        else
            s().ComboBox15.type(item);
        s().MaskEdit2.type(amount);
        s().AddSalesItem.click();
    }
    void pay(const QString& amount)
    {
        s().Edit60.type(amount);
        s().OkSale.click();
    }
    QStringList errors() const { return desktop.errors(); }

    // Eight digits, from 10000000 to 99999999: the remainder is at most 89999999 before 10000000
    // is added.
    qint64 m_first = 0;
};

TEST_F(CashSaleTest, a_known_barcode_fills_the_item_and_moves_on_and_an_unknown_one_changes_nothing)
{
    // Typing the last character is enough; no button is pressed before the item is filled in.
    s().ComboBox15.type(Barcode);
    EXPECT_EQ(s().ComboBox15.text(), "SH01");
    EXPECT_EQ(s().Label677.caption(), "Shroud");
    EXPECT_EQ(s().Label689.caption(), "123.45");
    EXPECT_TRUE(s().scanned());
    EXPECT_TRUE(s().MaskEdit2.focused());

    // Not found: another branch's barcode, a text of twelve or fourteen characters.
    for (const char* text : {"6009999999999", "600123456789", "60012345678901"}) {
        s().ComboBox15.type(text);
        EXPECT_EQ(s().ComboBox15.text(), text);
        EXPECT_EQ(s().Label677.caption(), "Shroud") << text;
        EXPECT_EQ(s().Label689.caption(), "123.45") << text;
        // The description and price of the earlier item stay on screen, so this flag is what keeps
        // the add button from selling the shroud under an unknown text.
        EXPECT_FALSE(s().scanned()) << text;
        s().MaskEdit2.type("1");
        s().AddSalesItem.click();
        EXPECT_EQ(s().SalesGrid.cell(0, 1), "") << text;
        EXPECT_TRUE(s().ComboBox15.focused()) << text;
    }

    // Found, then added: the scan counts as chosen.
    s().ComboBox15.type(Barcode);
    s().MaskEdit2.type("2");
    s().AddSalesItem.click();
    // 2 x 123.45 = 246.90.
    EXPECT_EQ(s().SalesGrid.rowCells(1), (QStringList{"SH01", "Shroud", "123.45", "2", "246.90"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
}

TEST_F(CashSaleTest, prices_and_line_totals_show_their_point_whatever_their_length_and_coffins_are_whole_rands)
{
    // Amounts below one rand need padding (5 cents is 0.05, and 30 x 5 = 150 cents is 1.50), while
    // 12345678 cents must not lose its point.
    const struct
    {
        const char* code;
        const char* amount;
        const char* price;
        const char* total;
    } cases[] = {
        {"CF01", "2", "4500.00", "9000.00"},
        {"SH01", "1", "123.45", "123.45"},
        {"PR01", "1", "0.05", "0.05"},
        {"PR01", "30", "0.05", "1.50"},
        {"WR01", "1", "123456.78", "123456.78"},
    };
    for (const auto& c : cases) {
        // The total has to appear whichever of item and amount is entered last, so each case runs
        // in both orders.
        for (bool amountFirst : {false, true}) {
            const std::string at = std::string(c.code) + (amountFirst ? " amount first" : " item first");
            // Cleared so that a total left by the previous case cannot pass for this one.
            s().ComboBox15.setText(QString());
            s().MaskEdit2.setText(QString());
            s().Label690.setCaption(QString());
            if (amountFirst)
                s().MaskEdit2.type(c.amount);
            s().ComboBox15.choose(QString::fromLatin1(c.code));
            if (!amountFirst)
                s().MaskEdit2.type(c.amount);
            EXPECT_EQ(s().Label689.caption(), c.price) << at;
            EXPECT_EQ(s().Label690.caption(), c.total) << at;
        }
    }
    // A total of eight digits of cents keeps its point too.
    line("WR01", "1");
    line("SH01", "1");
    EXPECT_EQ(s().Label693.caption(), "123580.23");
    // The running total is kept in cents: 12345678 + 12345 = 12358023.
    EXPECT_EQ(s().saleTotal(), 12358023);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
}

TEST_F(CashSaleTest, an_item_not_chosen_no_amount_or_a_nought_adds_no_line)
{
    // In turn: only the beginning of a code, no amount, an amount of nought, and a code that does
    // not exist.
    const struct
    {
        const char* item;
        const char* amount;
    } cases[] = {{"SH0", "1"}, {"SH01", ""}, {"SH01", "0"}, {"ZZ99", "1"}};
    for (const auto& c : cases) {
        line(c.item, c.amount);
        EXPECT_EQ(s().SalesGrid.cell(0, 1), "") << c.item << " x " << c.amount;
    }
    EXPECT_EQ(s().saleTotal(), 0);
}

TEST_F(CashSaleTest, a_line_clicked_goes_and_the_lines_below_move_up)
{
    line("SH01", "1");
    line("CF01", "1");
    line("PR01", "3");
    EXPECT_EQ(s().Label693.caption(), "4623.60");
    // Selecting a cell is what removes its line. The column comes first, so this hits row 2, the
    // coffin.
    s().SalesGrid.selectCell(2, 2);
    EXPECT_EQ(s().SalesGrid.rowCells(1), (QStringList{"SH01", "Shroud", "123.45", "1", "123.45"}));
    EXPECT_EQ(s().SalesGrid.rowCells(2), (QStringList{"PR01", "Programme", "0.05", "3", "0.15"}));
    // QStringList(5) is five empty texts, a row with all its columns cleared.
    EXPECT_EQ(s().SalesGrid.rowCells(3), QStringList(5));
    // 4623.60 - 4500.00 = 123.60.
    EXPECT_EQ(s().Label693.caption(), "123.60");
    EXPECT_EQ(s().saleTotal(), 12360);
    line("SH01", "2");
    // The new line takes the first free row, the one the removal left empty.
    EXPECT_EQ(s().SalesGrid.cell(0, 3), "SH01");
    EXPECT_EQ(s().Label693.caption(), "370.50");
    // An empty row does nothing.
    s().SalesGrid.selectCell(0, 5);
    EXPECT_EQ(s().Label693.caption(), "370.50");
}

TEST_F(CashSaleTest, the_grid_grows_past_five_lines_and_shrinks_back_never_below_them)
{
    for (int k = 0; k < 7; ++k)
        line("PR01", "1");
    // Seven lines and the heading.
    EXPECT_EQ(s().SalesGrid.rowCount(), 8);
    EXPECT_EQ(s().Label693.caption(), "0.35");
    // Row 1 is clicked four times; because the lines below move up, each click finds another line
    // there.
    for (int k = 0; k < 4; ++k)
        s().SalesGrid.selectCell(0, 1);
    // Three lines are left, yet the grid stops at the heading and five rows.
    EXPECT_EQ(s().SalesGrid.rowCount(), 6);
    EXPECT_EQ(s().SalesGrid.cell(0, 3), "PR01");
    EXPECT_EQ(s().SalesGrid.cell(0, 4), "");
    EXPECT_EQ(s().Label693.caption(), "0.15");
}

TEST_F(CashSaleTest, a_wrong_amount_is_refused_then_the_right_one_stores_the_sale_under_one_receipt_number)
{
    line("SH01", "2");
    line("CF01", "1");
    ASSERT_EQ(s().Label693.caption(), "4746.90");
    // Counted before the sale, to show later that storing it writes no entry to this table.
    const qint64 audits = rowCount("accesslog");
    // One cent short, the cents left off, a currency letter in front, nothing at all, and a third
    // decimal.
    for (const char* wrong : {"4746.89", "4746", "R4746.90", "", "4746.901"}) {
        pay(wrong);
        EXPECT_EQ(s().Label693.caption(), "4746.90") << wrong;
        EXPECT_EQ(rowCount("otherkwit"), 0) << wrong;
    }
    EXPECT_EQ(s().saleTotal(), 474690);
    // The amount is compared by value and not as text: 4746.9 equals 4746.90, and the stored
    // receipt shows both decimals.
    pay("4746.9");
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();

    // The fifth part is the stock left after the move: 5 - 2 = 3 shrouds and 3 - 1 = 2 coffins.
    // Both lines carry the same receipt number.
    EXPECT_EQ(journal(), (QStringList{"SH01|-2|Cash Sale From Branch|Korvash|3|Thandiwe|" + number() + "|1",
                                      "CF01|-1|Cash Sale From Branch|Korvash|2|Thandiwe|" + number() + "|1"}));
    EXPECT_EQ(onhand("SH01"), "3");
    EXPECT_EQ(onhand("CF01"), "2");
    // The closing "11" is two flags side by side, one for each date being set.
    EXPECT_EQ(value("SELECT CONCAT(RecNr, '|', RecAmount, '|', PaidFor, '|', Comments, '|', `User`, '|', Branch, '|', "
                    "RecDate IS NOT NULL, DateMod IS NOT NULL) AS v FROM otherkwit"),
              number() + "|4746.90|Stock : Cash Sales|Cash Sales|Thandiwe|Korvash|11");
    EXPECT_EQ(rowCount("otherkwit"), 1);
    EXPECT_EQ(value("SELECT otherrec AS v FROM branch WHERE branchname = 'Korvash'"), number(1));
    EXPECT_EQ(rowCount("accesslog"), audits);

    // An empty sale starts.
    EXPECT_EQ(s().saleTotal(), 0);
    EXPECT_EQ(s().Label693.caption(), "");
    EXPECT_EQ(s().Edit60.text(), "");
    EXPECT_EQ(s().SalesGrid.rowCount(), 6);
    for (int row = 1; row < 6; ++row)
        EXPECT_EQ(s().SalesGrid.rowCells(row), QStringList(5)) << row;
    // With printing off nothing went to any queue.
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Cash Sale " + number()), 0);
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Cash Sale " + number()), 0);

    // "Ok" on an empty sale does nothing.
    pay("0.00");
    EXPECT_EQ(rowCount("otherkwit"), 1);
}

TEST_F(CashSaleTest, a_code_the_branch_does_not_hold_is_sold_from_nought_and_stock_may_go_below_it)
{
    // Called directly, without the screen, so that a line can name a code that Korvash has no
    // stock row for.
    const stock::StoredSale sold = stock::StoreCashSale(
        db(), {"Korvash", "Thandiwe", {{"UR01", "Urn", "20.00", "2", "40.00"}, {"PR01", "Programme", "0.05", "12", "0.60"}}, "40.60"});
    EXPECT_EQ(sold.receiptNr, m_first);
    EXPECT_EQ(sold.branchTel, "011 555 0101");
    // UR01 starts from nought and ends at -2; PR01 goes from 10 to 10 - 12 = -2.
    EXPECT_EQ(journal(), (QStringList{"UR01|-2|Cash Sale From Branch|Korvash|-2|Thandiwe|" + number() + "|1",
                                      "PR01|-12|Cash Sale From Branch|Korvash|-2|Thandiwe|" + number() + "|1"}));
    EXPECT_EQ(onhand("UR01", "Dravell"), "4");
    // Still the five rows of SetUp: selling UR01 creates no stock row for Korvash, and Dravell's
    // row keeps its 4.
    EXPECT_EQ(rowCount("stock"), 5);
    EXPECT_EQ(onhand("PR01"), "-2");
}

TEST_F(CashSaleTest, a_branch_without_its_row_stores_nothing)
{
    EXPECT_THROW(stock::StoreCashSale(db(), {"Nowhere", "Thandiwe", {{"SH01", "Shroud", "123.45", "1", "123.45"}}, "123.45"}),
                 data::DatabaseError);
    // The failure must leave no trace in any of the three tables: no move, no receipt, and the
    // shroud still at 5.
    EXPECT_EQ(rowCount("stockmove"), 0);
    EXPECT_EQ(rowCount("otherkwit"), 0);
    EXPECT_EQ(onhand("SH01"), "5");
}

TEST_F(CashSaleTest, two_cashiers_selling_one_item_at_once_lower_it_by_both_under_two_receipt_numbers)
{
    // Sized beforehand so that each worker writes only its own element and the vector never grows
    // while both run.
    std::vector<qint64> numbers(2);
    const int sold = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        const stock::CashSale sale{"Korvash", QStringLiteral("cashier%1").arg(i),
                                   {{"SH01", "Shroud", "123.45", "1", "123.45"}}, "123.45"};
        numbers[std::size_t(i)] = stock::StoreCashSale(own, sale).receiptNr;
        return true;
    });
    EXPECT_EQ(sold, 2);
    EXPECT_EQ(onhand("SH01"), "3");
    // Either cashier may come first, so the numbers are put in order before they are compared.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<qint64>{m_first, m_first + 1}));
    // The moves recorded 4 and then 3, so the second sale started from the result of the first.
    // Had both read 5, the list would be "4,4".
    EXPECT_EQ(value("SELECT GROUP_CONCAT(stockonhand ORDER BY stockonhand) AS v FROM stockmove"), "3,4");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT RecNr) AS v FROM otherkwit"), "2");
    EXPECT_EQ(value("SELECT otherrec AS v FROM branch WHERE branchname = 'Korvash'"), number(2));
}

TEST_F(CashSaleTest, the_receipt_prints_on_the_current_printer_and_the_drawer_opens_after_it)
{
    // The receipt needs this picture; without it printing ends in an error, as a later test shows.
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    form.login.PrinterOn = "Y";
    ASSERT_TRUE(form.printers->SetPrinter()); // the slip printer is current, as after a member's receipt
    line("SH01", "2");
    line("PR01", "1");
    pay("246.95");
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();

    // The same function that composes the printed slip gives the expected lines. The checks that
    // follow pin its text literally, so a change in the layout is noticed as well.
    const QStringList lines = stock::ComposeCashSaleReceipt(
        {{"VLM", "Korvash Road 1", "Header three", "Header four"},
         {"Footer one", "", "", ""},
         "Korvash",
         "011 555 0101",
         "Thandiwe",
         {{"SH01", "Shroud", "123.45", "2", "246.90"}, {"PR01", "Programme", "0.05", "1", "0.05"}},
         "246.95",
         number(),
         QDate(2024, 3, 15)});
    // The first four lines are the header, so the body begins at index 4 and its 17 lines reach
    // index 20.
    EXPECT_EQ(lines.mid(4, 17), (QStringList{" ", "Cash Sales.", "Branch :  Korvash", "Tel :  011 555 0101",
                                             "Cashier :  Thandiwe", "  ", "Shroud  X 2", "       Sub : 246.90",
                                             "Programme  X 1", "       Sub : 0.05", "  ", " Total : 246.95", "  ",
                                             " Receipt Nr : " + number(), " Payment Received : R246.95",
                                             " Paid On : 15/03/2024", " "}));
    EXPECT_EQ(lines.mid(21), (QStringList{QString(32, ' ') + QChar(0x00A4) + ' ', "Thank you for your support.  ", " ",
                                          "Footer one", "", "", ""}));

    const int slip = testsupport::jobNumberByTitle("Receipt", "Cash Sale " + number());
    ASSERT_GT(slip, 0);
    testsupport::expectSlipPrinted("Receipt", slip, lines);
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // A higher job number means queued later, so the drawer opens after the slip.
    EXPECT_GT(kick, slip);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());

    // The screen chooses no printer: after a report the receipt goes to the page printer, the drawer still opens.
    ASSERT_TRUE(form.printers->SetPrinter2());
    line("PR01", "1");
    pay("0.05");
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    const int onPage = testsupport::jobNumberByTitle("Report", "Cash Sale " + number(1));
    EXPECT_GT(onPage, kick);
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Cash Sale " + number(1)), 0);
    // The first sale's drawer job has the same title but a number below onPage, so a number above
    // it can only be a new job.
    EXPECT_GT(testsupport::jobNumberByTitle("Receipt", "Cash drawer"), onPage);
}

TEST_F(CashSaleTest, a_failing_print_leaves_the_sale_stored_once_and_the_screen_empty)
{
    form.login.PrinterOn = "Y"; // and no logo in the program folder
    line("SH01", "1");
    pay("123.45");
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("tarvik.BMP")) << errors()[0].toStdString();
    EXPECT_EQ(rowCount("otherkwit"), 1);
    EXPECT_EQ(s().SalesGrid.cell(0, 1), "");
    // The screen was emptied although printing failed, so a cashier who presses "Ok" again does
    // not store the sale a second time.
    pay("123.45");
    EXPECT_EQ(rowCount("otherkwit"), 1);
}

TEST_F(CashSaleTest, a_printer_that_does_not_answer_leaves_the_sale_stored_once_and_the_cashier_told)
{
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    form.login.PrinterOn = "Y";
    form.printQueues = std::make_unique<testsupport::SilentQueues>();
    // The printers object is built from the queues, so it has to be made anew once they are
    // replaced.
    form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
    line("SH01", "2");
    pay("246.90");
    // A printer that stays silent is reported as a warning and not as an error; the text names the
    // receipt number and says that the sale is saved.
    ASSERT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    QStringList warned;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        warned << m.text;
    EXPECT_EQ(warned, QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "cash sale receipt",
                                                                number(), receipts::NoReprint)});
    EXPECT_EQ(rowCount("otherkwit"), 1);
    EXPECT_EQ(onhand("SH01"), "3") << "the stock moved once";
    EXPECT_EQ(s().SalesGrid.cell(0, 1), "") << "the stored sale is off the screen";
    // The sale receipt is not entered in the file of slips not printed; the warning is the
    // cashier's only notice.
    EXPECT_FALSE(QFile::exists(local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile)));
}

TEST_F(CashSaleTest, a_stored_price_that_is_no_whole_number_is_named_and_the_item_cannot_be_added)
{
    item("SH02", "Silk Shroud", "Korvash", "12.505", "1");
    // SetUp opened the screen before this row existed, so it is opened again for the item list to
    // offer it.
    form.navigation->openCashSales();
    s().ComboBox15.choose("SH02");
    // The error comes on choosing the item, before any amount is typed, and quotes the stored
    // price so that the row can be found.
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("12.505")) << errors()[0].toStdString();
    EXPECT_EQ(s().Label689.caption(), "");
    s().MaskEdit2.type("1");
    s().AddSalesItem.click();
    // With no valid price the add button leaves the grid as it was, even though an amount has been
    // entered.
    EXPECT_EQ(s().SalesGrid.cell(0, 1), "");
}

TEST_F(CashSaleTest, cancel_hides_the_screen_and_stores_nothing)
{
    line("SH01", "1");
    s().CancelSale.click();
    EXPECT_FALSE(s().SalesPan.visible());
    EXPECT_EQ(rowCount("stockmove"), 0);
    // Cancelling only hides the screen; the line entered stays in the grid.
    EXPECT_EQ(s().SalesGrid.cell(0, 1), "SH01");
}

} // namespace
