// The views an order request opens in, against the real server: who may
// authorise and record the invoice, issue and receipt with their checks on
// the amounts, re-assignment, the printed form read back from the test
// print server, and the attachments shown in the image viewer.

#include "data/branchcounter.h"
#include "memberdocs/orderimageviewer.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "shell/tform1.h"
#include "stock/orderform.h"
#include "stock/orderimages.h"
#include "stock/orders.h"
#include "stock/orderscreen.h"
#include "stock/orderviews.h"
#include "stock/orderlistchoice.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/calcreadback.h"
#include "support/hostilemetafiles.h"
#include "support/mainwindowfixture.h"
#include "support/metafiledrawers.h"
#include "support/pngfiles.h"
#include "support/printserver.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <gtest/gtest.h>

namespace {

using stock::OrderList;

// --- The answer lines and the form's amounts, without a server -------------------

TEST(OrderAnswers, each_answer_line_follows_its_columns)
{
    // Varies the five answers that decide the lines; the IR number, the waiting period and the
    // quote date are the same in every case, so a line without them left them out on purpose.
    const auto order = [](const char* asset, const char* replace, const char* oldNr, const char* newNr,
                          const char* stock) {
        stock::OrderRequest o;
        o.isAsset = QString::fromUtf8(asset);
        o.replacement = QString::fromUtf8(replace);
        o.replacementIr = QStringLiteral("IR77");
        o.oldAssetNr = QString::fromUtf8(oldNr);
        o.newAssetNr = QString::fromUtf8(newNr);
        o.haveStock = QString::fromUtf8(stock);
        o.stockWait = QStringLiteral("2 weeks");
        o.quoteValid = QDate(2018, 4, 9);
        return o;
    };
    // The answers are compared without regard to case. A replacement of "No" gives a sentence, an
    // empty one gives an empty line. The second case has the numbers A12 and B56 and still expects
    // both number lines empty.
    const struct
    {
        stock::OrderRequest order;
        std::array<const char*, stock::OrderAnswerLines> lines;
    } cases[] = {
        {order("yes", "YES", "A1234", "B5678", "Yes"),
         {"This is an asset.", "This will replace an existing asset. IR : IR77", "Old Asset Nr : A1234",
          "New Asset Nr : B5678", "Stock is available.", "Quote expire : 09/04/2018"}},
        {order("Yes", "No", "A12", "B56", "No"),
         {"This is an asset.", "This will not replace an existing asset.", "", "", "Stock is not available. Waiting period : 2 weeks",
          "Quote expire : 09/04/2018"}},
        {order("No", "", "", "", ""),
         {"This is not an asset.", "", "", "", "Stock is not available. Waiting period : 2 weeks",
          "Quote expire : 09/04/2018"}},
        {order("No", "yes", "", "", "YES"),
         {"This is not an asset.", "This will replace an existing asset. IR : IR77", "", "", "Stock is available.",
          "Quote expire : 09/04/2018"}},
    };
    for (const auto& c : cases) {
        const std::array<QString, stock::OrderAnswerLines> got = stock::OrderAnswers(c.order);
        for (int i = 0; i < stock::OrderAnswerLines; ++i)
            EXPECT_EQ(got[std::size_t(i)], QString::fromUtf8(c.lines[std::size_t(i)])) << "line " << i + 1;
    }
}

TEST(OrderFormAmounts, prices_read_as_rands_and_amounts_write_as_rands_and_cents)
{
    // Accepted are digits with up to two decimals, a point with nothing after it, and blanks
    // around the whole. A third decimal, a comma, a sign or a missing whole part is refused
    // instead of rounded or guessed, and so is empty text.
    const struct
    {
        const char* price;
        std::optional<qint64> cents;
    } prices[] = {{"12.50", 1250}, {"12.5", 1250}, {"12", 1200}, {"0.00", 0}, {" 3.07 ", 307}, {"12.", 1200},
                  {"12.345", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"-1.00", std::nullopt},
                  {"1,50", std::nullopt}, {".5", std::nullopt}};
    for (const auto& p : prices)
        EXPECT_EQ(stock::OrderPriceCents(QString::fromUtf8(p.price)), p.cents) << p.price;

    // The tax is 14 per cent with the fraction of a cent dropped: 1234 cents give 172.76, kept as
    // 1.72, and 99 give 13.86, kept as 0.13. Seven cents give less than one cent, so no tax.
    const struct
    {
        qint64 subTotal;
        const char *sub, *vat, *total;
    } totals[] = {{2500, "25.00", "3.50", "28.50"}, {1234, "12.34", "1.72", "14.06"}, {7, "0.07", "0.00", "0.07"},
                  {0, "0.00", "0.00", "0.00"}, {99, "0.99", "0.13", "1.12"}, {100000, "1000.00", "140.00", "1140.00"}};
    for (const auto& t : totals) {
        // The total is the sum of the two amounts after the cents are cut, so the three printed
        // figures agree with one another.
        const qint64 vat = stock::OrderVatCents(t.subTotal);
        EXPECT_EQ(stock::OrderAmountText(t.subTotal), t.sub);
        EXPECT_EQ(stock::OrderAmountText(vat), t.vat) << t.sub;
        EXPECT_EQ(stock::OrderAmountText(t.subTotal + vat), t.total) << t.sub;
    }
}

// Builds a form from lines written as quantity, item, other description and price. At most ten may
// be given, as they are stored by index into arrays of that size.
stock::OrderFormValues formOfLines(std::initializer_list<std::array<const char*, 4>> lines)
{
    stock::OrderFormValues v;
    v.companyName = QStringLiteral("QUENDALE DIGNITY MUTUAL");
    v.date = QDate(2018, 2, 5);
    v.from = QStringLiteral("Sipho");
    v.to = QStringLiteral("Workshop");
    v.company = QStringLiteral("Korvash Motors");
    // All ten lines first get the marks of a line not in use, "0" for item and quantity and no
    // price, as an order read from the table has them; the given lines then overwrite the front
    // ones.
    for (std::size_t i = 0; i < std::size_t(stock::OrderLines); ++i) {
        v.item[i] = v.quantity[i] = QStringLiteral("0");
        v.price[i] = QString();
    }
    std::size_t i = 0;
    for (const auto& l : lines) {
        v.quantity[i] = QString::fromUtf8(l[0]);
        v.item[i] = QString::fromUtf8(l[1]);
        v.otherDesc[i] = QString::fromUtf8(l[2]);
        v.price[i] = QString::fromUtf8(l[3]);
        ++i;
    }
    // The line break is there on purpose: the form prints the comment on one row, with a blank in
    // place of the break.
    v.comment = QStringLiteral("Deliver to the workshop\r\nbefore Friday");
    return v;
}

TEST(OrderFormRows, rows_stand_on_their_grid_and_a_line_not_in_use_leaves_its_row_blank)
{
    // Line 3 not in use, line 4 filled: line 4 prints on row 13, row 12 stays blank.
    const stock::OrderFormValues v =
        formOfLines({{"2", "Brake pads", "front", "12.50"}, {"1", "Oil", "", "3.5"}, {"0", "0", "", ""},
                     {"4", "Bulb", "H4", "0.00"}});
    // The canvas keeps what is drawn, so the rows can be checked for place, text and font without
    // a printer.
    print::RecordingCanvas canvas;
    const std::vector<print::PageRow> rows = stock::OrderFormRows(v);
    constexpr int Spacing = 120;
    print::DrawPageRows(canvas, rows, 10, Spacing);
    std::map<int, std::pair<QString, print::Font>> byRow;
    // The row number is worked back from the position: a text at top 1210 is (1210 - 10) / 120 =
    // row 10. The remainder check catches a text standing between two rows.
    for (const print::CanvasOp& op : canvas.texts()) {
        EXPECT_EQ(op.at.left(), 10);
        EXPECT_EQ((op.at.top() - 10) % Spacing, 0) << op.text.toStdString();
        byRow[(op.at.top() - 10) / Spacing] = {op.text, op.font};
    }
    // Order line n stands on row n + 9. The unit price prints as typed, "3.5", the line total with
    // two decimals, "3.50". The sum is 25.00 + 3.50 + 0.00 = 28.50, its tax 3.99, together 32.49.
    // Comparing whole maps also shows that no other row carries text.
    const std::map<int, QString> expected = {
        {1, QString(21, u' ') + "QUENDALE DIGNITY MUTUAL"},
        {2, "          Order Request"},
        {4, "  Date : 2018/2/5"},
        {5, "  From : Sipho"},
        {6, "  To : Workshop"},
        {7, "  Company : Korvash Motors"},
        {9, "  Quantity         Description                         Unit Price      Total Price"},
        {10, "  2" + QString(12, u' ') + "Brake pads front" + QString(14, u' ') + "12.50    25.00"},
        {11, "  1" + QString(11, u' ') + "Oil " + QString(11, u' ') + "3.5    3.50"},
        {13, "  4" + QString(11, u' ') + "Bulb H4" + QString(12, u' ') + "0.00    0.00"},
        {21, "   Sub Total : 28.50"},
        {22, "         Vat : 3.99"},
        {23, "  Total : 32.49"},
        {25, "Comments :"},
        {26, "Deliver to the workshop before Friday"},
    };
    std::map<int, QString> texts;
    for (const auto& [row, t] : byRow)
        texts[row] = t.first;
    EXPECT_EQ(texts, expected);
    for (const auto& [row, t] : byRow) {
        EXPECT_EQ(t.second.name, "Arial");
        // Only the company name and the title, on rows 1 and 2, are large and bold.
        EXPECT_EQ(t.second.size, row <= 2 ? 14 : 10) << row;
        EXPECT_EQ(t.second.bold, row <= 2) << row;
    }
}

TEST(OrderFormRows, a_quantity_or_price_that_is_no_number_refuses_the_whole_form)
{
    // In each case one of the two texts cannot be used. The last pair reads well on its own, but
    // the product in cents is about 10 to the 26th, far beyond 64 bits, so the multiplication has
    // to be guarded.
    const struct
    {
        const char *quantity, *price;
    } bad[] = {{"2x", "12.50"}, {"", "12.50"}, {"2", "12,50"}, {"2", ""}, {"-2", "1.00"}, {"2", "1.005"},
               {"999999999999", "999999999999.99"}};
    // The bad line comes after a good one, so this also shows that the good line is not printed
    // without it.
    for (const auto& b : bad)
        EXPECT_THROW(stock::OrderFormRows(formOfLines({{"1", "Oil", "", "1.00"}, {b.quantity, "Pads", "", b.price}})),
                     stock::OrderFormError)
            << b.quantity << " " << b.price;
    // A line not in use is not read.
    EXPECT_NO_THROW(stock::OrderFormRows(formOfLines({{"1", "Oil", "", "1.00"}, {"x", "0", "", "y"}})));
}

// --- The views on the screen ---------------------------------------------------------

class OrderViewsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Anna is the one name allowed to record invoices by configuration. Sipho therefore has to be
    // refused at Korvash and can be allowed only through his branch, which the invoice test uses.
    OrderViewsTest()
        : testsupport::MainWindow(QStringLiteral("InvoiceOperators = Anna\n"))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The minute matters as well as the day: dates stored by the views, the invoice mark's
        // 09:07:00 and the working file name tempFile15_3_9_7 all follow from this clock.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 7)));
        for (const char* b : {"Finance", "Head Office", "Korvash", "Workshop"})
            insert("branch", {{"branchname", b}});
        exec("UPDATE branch SET nextord = '41' WHERE branchname = 'Head Office'");
        // Sipho is both the signed-in operator and the requester in request(), so his "done" lists
        // show the requests without further setting up.
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Korvash"));
        s().OrderPan.show();
    }

    stock::OrderScreen& s() { return form.stockScreens->OrderPan; }
    stock::OrderViews& v() { return s().views(); }

    /** A request of two lines from Sipho to the addressee. */
    qint64 request(const char* to, const char* comment = "two lines")
    {
        // The two lines differ in quantity, code and price, so that a view mixing up lines is
        // noticed: 2 at 12.50 and 1 at 3.50. The other eight are left to CreateOrder, which stores
        // them as not in use.
        stock::NewOrder o;
        o.from = QStringLiteral("Sipho");
        o.to = QString::fromUtf8(to);
        o.date = QDate(2018, 2, 5);
        o.comment = QString::fromUtf8(comment);
        o.company = QStringLiteral("Korvash Motors");
        o.isAsset = QStringLiteral("No");
        o.haveStock = QStringLiteral("Yes");
        o.lines = {{"Brake pads", "2", "VE001", "front", "ND 1", "1200", "12.50"},
                   {"Oil", "1", "", "", "ND 1", "1200", "3.50"}};
        return stock::CreateOrder(db(), o);
    }

    // An empty result gives "(none)", a text no test expects, so a missing row shows up as a
    // failed comparison.
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    // The column name is placed in the statement as it stands, because a name cannot be bound; the
    // callers pass literals.
    QString column(qint64 id, const char* name)
    {
        return value(QStringLiteral("SELECT `%1` FROM orders WHERE tranid = %2").arg(QLatin1String(name)).arg(id));
    }

    /** The operator as he signs in: his name, branch and rights. */
    void operatorIs(const char* name, const char* branch, const QString& rights)
    {
        // Sets the login fields alone. The views consult them when a request is selected or an
        // action runs, so a test calls this before open().
        form.login.UserName = QString::fromUtf8(name);
        form.login.UserBranch = QString::fromUtf8(branch);
        form.login.SecureString = rights;
    }

    /** Chooses the list anew and selects the grid row of the request. */
    void open(OrderList list, qint64 id)
    {
        // The view is opened by selecting the row, as the operator does, and which view that is
        // depends on the list: the assignment view from the assigned and authority lists, the
        // receipt view from DoneCompleted, the details view from DoneWaiting.
        testsupport::ChooseOrderList(s(), list);
        for (int row = 1; row < s().SG5.rowCount(); ++row)
            if (s().SG5.cell(stock::OrderScreen::IdCol, row) == QString::number(id)) {
                s().SG5.selectCell(0, row);
                return;
            }
        // The failure is recorded but does not end the test, so the checks after it run against
        // whatever view was open before.
        ADD_FAILURE() << "request " << id << " is not listed";
    }

    QStringList listedIds(OrderList list)
    {
        // The list is chosen anew so that it is read from the table after any change the test
        // made. Unused grid rows have no id and are left out.
        testsupport::ChooseOrderList(s(), list);
        QStringList ids;
        for (int row = 1; row < s().SG5.rowCount(); ++row)
            if (!s().SG5.cell(stock::OrderScreen::IdCol, row).isEmpty())
                ids << s().SG5.cell(stock::OrderScreen::IdCol, row);
        return ids;
    }
};

TEST_F(OrderViewsTest, the_assignment_view_offers_authorize_only_with_right_58_and_issue_only_once_authorised)
{
    // Two requests, because the test goes from one to the other and back to catch buttons or
    // captions left over from the request shown before.
    const qint64 first = request("Korvash", "first");
    const qint64 second = request("Korvash", "second");
    // Told apart by their requesters in the assignment view's header.
    exec(QStringLiteral("UPDATE orders SET OrdFrom = 'Lindiwe' WHERE tranid = %1").arg(second));

    // All rights but 58: the view opens, yet Authorize is hidden. Issue is disabled for a reason
    // of its own, that the request is not authorised, while re-assignment is open from the start.
    operatorIs("Sipho", "Korvash", testsupport::rightsWithout({58}));
    open(OrderList::AssignedWaiting, first);
    EXPECT_TRUE(v().Panel26.visible());
    EXPECT_FALSE(v().AuthOrdNow.visible());
    EXPECT_FALSE(v().IssOrd.enabled());
    EXPECT_TRUE(v().AssOrd.enabled());
    EXPECT_EQ(v().AuthBy.caption(), "None");
    EXPECT_EQ(v().AssFrom.caption(), "Sipho");
    EXPECT_EQ(v().AssDate.caption(), "05/02/2018");
    EXPECT_EQ(v().AssGrid.rowCells(0), QStringList({"Description", "Amount", "StockCode", "Veh Reg", "Veh Km", "Price"}));
    EXPECT_EQ(v().AssGrid.rowCells(1), QStringList({"Brake pads", "2", "VE001", "ND 1", "1200", "12.50"}));
    EXPECT_EQ(v().AssGrid.rowCells(3), QStringList({"0", "0", "", "", "", ""})) << "a line never filled shows 0";
    EXPECT_EQ(v().Answers[0]->caption(), "This is not an asset.");
    // The button hidden, the action itself refuses too.
    v().AuthOrdNowClick();
    // Calling the action directly passes by the hidden button, so the right has to be checked in
    // the action as well.
    EXPECT_EQ(column(first, "authby"), "None");

    // Right 53 comes with 58 here, and the request is opened from the WaitingAuthority list, so
    // the same assignment view is shown to serve that list too.
    operatorIs("Sipho", "Korvash", testsupport::rightsWith({53, 58}));
    open(OrderList::WaitingAuthority, first);
    ASSERT_TRUE(v().AuthOrdNow.visible());
    v().AuthOrdNow.click();
    // The name stored is that of the operator signed in, the number is the counter's first, and
    // the caption changes without selecting the request again.
    EXPECT_EQ(column(first, "authby"), "Sipho");
    EXPECT_EQ(column(first, "ordernr"), "41");
    EXPECT_EQ(v().AuthBy.caption(), "Sipho");
    // Straight after authorising, the button stays visible but disabled, which stops a second
    // click; Issue waits for the next selection, when the view sets its buttons from the stored
    // row.
    EXPECT_FALSE(v().AuthOrdNow.enabled());
    EXPECT_FALSE(v().IssOrd.enabled()) << "until the request is selected again";

    open(OrderList::AssignedWaiting, second);
    EXPECT_EQ(v().AssFrom.caption(), "Lindiwe") << "the row selected, not the one selected before";
    EXPECT_TRUE(v().AuthOrdNow.visible());
    EXPECT_TRUE(v().AuthOrdNow.enabled()) << "the next waiting request offers it again";
    // Selected again, the authorised request hides Authorize altogether and allows Issue. Hidden
    // thus means nothing to authorise or no right to, and disabled means just done.
    open(OrderList::AssignedWaiting, first);
    EXPECT_FALSE(v().AuthOrdNow.visible());
    EXPECT_TRUE(v().IssOrd.enabled());
    EXPECT_TRUE(v().AssOrd.enabled());
}

TEST_F(OrderViewsTest, two_workstations_authorising_one_request_leave_one_number_on_it)
{
    const qint64 id = request("Korvash");
    // Each workstation writes its own element, so the two threads need no lock between them. An
    // empty optional means the request had already been authorised.
    std::array<std::optional<qint64>, 2> numbers;
    const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        numbers[std::size_t(i)] = stock::AuthoriseOrder(own, id, i == 0 ? QStringLiteral("Pieter") : QStringLiteral("Anna"));
        return numbers[std::size_t(i)].has_value();
    });
    // CountAtOnce gives how many of the calls returned true: one workstation must win and the
    // other must get no number, whichever comes first.
    EXPECT_EQ(stored, 1);
    const std::optional<qint64> winner = numbers[0] ? numbers[0] : numbers[1];
    ASSERT_TRUE(winner);
    // Number and name have to come from the same workstation; one's number beside the other's name
    // would mean both had written to the row.
    EXPECT_EQ(column(id, "ordernr"), QString::number(*winner));
    EXPECT_EQ(column(id, "authby"), numbers[0] ? "Pieter" : "Anna");

    // Later, from a list read before: nothing changes.
    EXPECT_FALSE(stock::AuthoriseOrder(db(), id, QStringLiteral("Thandi")));
    EXPECT_EQ(column(id, "ordernr"), QString::number(*winner));
    EXPECT_EQ(value("SELECT nextord FROM branch WHERE branchname = 'Head Office'"), "42") << "and burns no number";
}

TEST_F(OrderViewsTest, every_round_of_two_workstations_authorising_one_request_takes_one_number)
{
    // One round may happen to run in turn and prove nothing, so the race is repeated on a new
    // request each time.
    constexpr int Rounds = 50;
    int burnt = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The quotes, comma and line break, and the names with blanks below, are texts that would
        // upset a statement or a comparison built without proper quoting.
        const qint64 id = request("Korvash", "Tyres, \"Bridgestone\" 195/65\nfor ND 1");
        const qint64 before = value("SELECT nextord FROM branch WHERE branchname = 'Head Office'").toLongLong();
        const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            return stock::AuthoriseOrder(own, id, i == 0 ? QStringLiteral("Pieter Botha") : QStringLiteral("Anna Kruger"))
                .has_value();
        });
        EXPECT_EQ(stored, 1) << "round " << round;
        const qint64 after = value("SELECT nextord FROM branch WHERE branchname = 'Head Office'").toLongLong();
        // A round that takes one number moves the counter by 1 and adds 0. If the loser also took
        // a number before finding the request authorised, the counter would move by 2 and add 1.
        burnt += int(after - before) - 1;
        // The number stored is the counter's value before the round, so the winner did not skip
        // one either.
        EXPECT_EQ(column(id, "ordernr"), QString::number(before)) << "round " << round;
    }
    EXPECT_EQ(burnt, 0) << burnt << " of " << Rounds << " rounds burnt a number";
}

TEST_F(OrderViewsTest, issue_stores_nothing_while_a_shown_box_is_empty_and_every_amount_once_all_are_given)
{
    const qint64 id = request("Korvash");
    // Without this step the Issue button clicked below would be disabled.
    stock::AuthoriseOrder(db(), id, "Pieter");
    open(OrderList::AssignedWaiting, id);
    v().IssOrd.click();
    ASSERT_TRUE(v().Panel28.visible());
    EXPECT_EQ(v().IssueCode[0]->caption(), "VE001");
    EXPECT_EQ(v().IssueAmount[1]->caption(), "1");
    // The request has two lines, but the stored "0" of the third counts as something to show, so
    // its box must be filled as well.
    EXPECT_TRUE(v().IssueBox[2]->visible()) << "an unfilled line holds 0, not nothing";

    // Texts for the first three boxes, with the fault in the second: empty, a letter after the
    // digit, a blank before it. The last case is good. A blank in front is refused, though a price
    // on the printed form may have one.
    const struct
    {
        const char* typed[3];
        bool stored;
    } cases[] = {{{"3", "", "3"}, false}, {{"3", "3x", "3"}, false}, {{"3", " 3", "3"}, false}, {{"3", "3", "3"}, true}};
    for (const auto& c : cases) {
        // All ten boxes are filled afresh in every round, because a refused round empties the one
        // at fault and the next case must have no other empty box.
        for (int n = 0; n < stock::OrderLines; ++n)
            v().IssueBox[n]->setText(QStringLiteral("3"));
        for (int n = 0; n < 3; ++n)
            v().IssueBox[n]->setText(QString::fromUtf8(c.typed[n]));
        v().OkIssue.click();
        // The good first and third boxes must not be stored when the second fails: the amounts are
        // all checked before anything is written.
        EXPECT_EQ(column(id, "Completed"), c.stored ? "Y" : "N") << c.typed[1];
        if (!c.stored) {
            // The panel stays open with the faulty box empty, so the operator sees where to type
            // again.
            EXPECT_TRUE(v().Panel28.visible());
            EXPECT_TRUE(v().IssueBox[1]->text().isEmpty()) << "the failed box is emptied";
        }
    }
    EXPECT_EQ(QStringList({column(id, "item1send"), column(id, "item2send"), column(id, "item10send")}),
              QStringList({"3", "3", "3"}));
    // The date is kept as text, day first, and comes from the desk's clock, as the name comes from
    // the login.
    EXPECT_EQ(column(id, "CompDate"), "15/03/2018");
    EXPECT_EQ(column(id, "compby"), "Sipho");
    EXPECT_EQ(column(id, "Status"), "Completed");
    EXPECT_FALSE(v().Panel26.visible());
}

TEST_F(OrderViewsTest, receipt_stores_00_for_empty_boxes_and_nothing_while_a_box_holds_other_than_digits)
{
    const qint64 id = request("Korvash");
    stock::AuthoriseOrder(db(), id, "Pieter");
    // Issued directly and with all ten amounts, to start from a request ready for receipt; the
    // view shows these amounts beside those ordered.
    stock::IssueOrder(db(), id, {"2", "1", "0", "0", "0", "0", "0", "0", "0", "0"}, QDate(2018, 3, 10), "Anna");

    open(OrderList::DoneCompleted, id);
    ASSERT_TRUE(v().Panel29.visible());
    EXPECT_EQ(QStringList({v().RecItem[0]->caption(), v().RecAmount[0]->caption(), v().RecIssued[0]->caption(),
                           v().RecVehicle[0]->caption()}),
              QStringList({"Brake pads", "2", "2", "ND 1"}));
    // Receipt differs from issue in what an empty box means, so two clicks follow: one with a bad
    // text, one with every box empty.
    v().RecBox[0]->setText(QStringLiteral("2x"));
    v().OkRecOrd.click();
    EXPECT_EQ(column(id, "Received"), "N");
    // The first click stores nothing and empties the bad box. The second click then finds nothing
    // but empty boxes, which receipt accepts.
    EXPECT_TRUE(v().RecBox[0]->text().isEmpty());
    EXPECT_TRUE(v().Panel29.visible());

    v().OkRecOrd.click();
    EXPECT_EQ(column(id, "Received"), "Y");
    // Empty boxes are stored as "00", for the filled lines and the unfilled ones alike, so a line
    // with nothing received differs from the "0" of a line never ordered.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS(',', item1rec, item2rec, item3rec, item10rec) FROM orders "
                                   "WHERE tranid = %1")
                        .arg(id)),
              "00,00,00,00");
    EXPECT_EQ(column(id, "RecDate"), "15/03/2018");
    EXPECT_EQ(column(id, "RecBy"), "Sipho");
    EXPECT_FALSE(v().Panel29.visible());
}

TEST_F(OrderViewsTest, the_details_view_shows_steps_not_taken_as_blank_and_finance_records_the_invoice_once)
{
    const qint64 id = request("Korvash");
    // DoneWaiting opens the details view, where nothing can be issued or received but the invoice
    // can be marked.
    open(OrderList::DoneWaiting, id);
    ASSERT_TRUE(v().Panel30.visible());
    EXPECT_EQ(v().DetSendBy.caption(), "");
    EXPECT_EQ(v().DetSendDate.caption(), "");
    EXPECT_EQ(v().DetRecBy.caption(), "");
    // "None" shows as empty here, while the assignment view shows the word itself.
    EXPECT_EQ(v().DetAuthBy.caption(), "");
    // Also unlike the assignment view, which shows "0" for the amount of an unfilled line: here
    // the item keeps its "0" and the amount is blank.
    EXPECT_EQ(v().DetGrid.rowCells(3), QStringList({"0", "", "", "", "", "", ""})) << "an amount of 0 shows empty";

    const struct
    {
        const char *name, *branch;
        bool may;
    } outsiders[] = {{"Sipho", "Korvash", false}, {"Sipho", "Workshop", false}};
    for (const auto& o : outsiders) {
        // Sipho stays the operator in each case because the list goes by requester, so the branch
        // is what varies. Neither branch gives the right to record, and his name is not
        // configured.
        operatorIs(o.name, o.branch, testsupport::rightsWith({52, 53}));
        open(OrderList::DoneWaiting, id);
        EXPECT_FALSE(v().CheckBox487.enabled()) << o.name;
        v().CheckBox487.setChecked(true); // from code, past the disabled box: the action asks itself
        EXPECT_EQ(column(id, "invrecwho"), "") << o.name;
    }

    // A Finance operator, requester too so the list shows the request.
    operatorIs("Sipho", "Finance", testsupport::rightsWith({52, 53}));
    open(OrderList::DoneWaiting, id);
    // Finance as the branch is enough, with the same rights as the outsiders had.
    ASSERT_TRUE(v().CheckBox487.enabled());
    v().CheckBox487.click();
    EXPECT_EQ(column(id, "invrecwho"), "Sipho");
    // The caption changes at once, with name, date and time to the second from the fixed clock,
    // and the box is locked again so that the mark cannot be taken back.
    EXPECT_EQ(v().DetInvoice.caption(), "Sipho 15/03/2018 09:07:00");
    EXPECT_FALSE(v().CheckBox487.enabled());

    open(OrderList::DoneWaiting, id);
    EXPECT_TRUE(v().DetInvoice.caption().startsWith("Sipho ")) << v().DetInvoice.caption().toStdString();
    EXPECT_FALSE(v().CheckBox487.enabled()) << "recorded once";
    // The time is kept so that the refused second mark can be shown to leave both the name and the
    // moment untouched, not the name alone.
    const QString when = column(id, "invrecwhen");
    EXPECT_FALSE(stock::RecordOrderInvoice(db(), id, "Anna")) << "a second mark writes nothing";
    EXPECT_EQ(column(id, "invrecwho"), "Sipho");
    EXPECT_EQ(column(id, "invrecwhen"), when);
}

TEST_F(OrderViewsTest, two_workstations_recording_one_invoice_keep_the_first_mark)
{
    const qint64 id = request("Korvash");
    const int written = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        return stock::RecordOrderInvoice(own, id, i == 0 ? QStringLiteral("Anna") : QStringLiteral("Thandi"));
    });
    // One call may report success. RecordOrderInvoice must therefore test for an earlier mark in
    // the same step as it writes; a check made beforehand would let both through.
    EXPECT_EQ(written, 1);
    EXPECT_NE(column(id, "invrecwho"), "");
}

TEST_F(OrderViewsTest, re_assigning_to_workshop_lists_the_request_for_every_workshop_operator)
{
    // The two users differ in their orders flag. Nomsa, with "Y", is offered as an addressee
    // below; Karel, with "N", is not.
    insert("users", {{"Name", "Nomsa"}, {"Code", "nomsa"}, {"orders", "Y"}, {"branch", "Korvash"}});
    insert("users", {{"Name", "Karel"}, {"Code", "karel"}, {"orders", "N"}, {"branch", "Korvash"}});
    const qint64 id = request("Korvash");
    open(OrderList::AssignedWaiting, id);
    v().AssOrd.click();
    ASSERT_TRUE(v().Panel27.visible());
    // Branches come first, then the operators allowed orders. Dravell, Brimhollow, Saltrey and
    // Fenrock are offered though the fixture adds no branch rows for them, so the branch part does
    // not come from that table.
    EXPECT_EQ(v().ReAssTo.items(), QStringList({"Finance", "Head Office", "Workshop", "Korvash", "Dravell", "Brimhollow",
                                                "Saltrey", "Fenrock", "Nomsa"}));
    // Confirming with no choice must leave the addressee alone, not store an empty one that no
    // list would show.
    v().OkReAss.click();
    EXPECT_EQ(column(id, "OrdTo"), "Korvash") << "nothing chosen, nothing done";
    v().ReAssTo.choose(QStringLiteral("Workshop"));
    v().OkReAss.click();
    EXPECT_EQ(column(id, "OrdTo"), "Workshop");
    // Both the re-assignment panel and the view behind it close, as the request may no longer be
    // in the operator's list.
    EXPECT_FALSE(v().Panel26.visible());
    EXPECT_FALSE(v().Panel27.visible());

    // Neither name was mentioned at re-assignment and neither is in the users table: belonging to
    // the branch is enough to see the request.
    for (const char* name : {"Lwazi", "Marta"}) {
        operatorIs(name, "Workshop", testsupport::rightsWith({53}));
        EXPECT_EQ(listedIds(OrderList::AssignedWaiting), QStringList{QString::number(id)}) << name;
    }
    operatorIs("Sipho", "Korvash", testsupport::rightsWith({53}));
    EXPECT_TRUE(listedIds(OrderList::AssignedWaiting).isEmpty());
}

// --- Printing and attachments on the test print server -----------------------------------

class OrderViewsPrinted : public OrderViewsTest
{
protected:
    void SetUp() override
    {
        OrderViewsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The queues are made before the printers, which are built on a reference to them and so
        // must not outlive them.
        form.printQueues = std::make_unique<print::CupsQueues>();
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        ASSERT_TRUE(form.printers->SetPrinter2());
        // The space between printed rows and the company name at the top of the form come from the
        // login and from the member screen's label, so both are set before anything is printed.
        form.login.PrintSpaceRec = 120;
        form.Members->Label46.setCaption(QStringLiteral("QUENDALE DIGNITY MUTUAL"));
    }

    // Gives the text of the first job with this title whose number is above the given one. Earlier
    // jobs may have the same title, so a test notes lastJob() before it prints. A missing job is a
    // failure and gives an empty list.
    QStringList printedSince(const QString& title, int after)
    {
        const std::vector<int> jobs = testsupport::jobNumbersByTitle(QStringLiteral("Report"), title);
        for (int n : jobs)
            if (n > after)
                return testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Report"), n));
        ADD_FAILURE() << "no job " << title.toStdString();
        return {};
    }

    int lastJob(const QString& title) { return testsupport::jobNumberByTitle(QStringLiteral("Report"), title); }

    // Writes a file below the test's own folder and gives the path as the program is told it. The
    // relative path must start with "c/": "c/scans/red.jpg" loses those two characters and becomes
    // "c:\scans\red.jpg". The file is closed, and so complete, when the method returns.
    QString file(const QString& relative, const QByteArray& bytes)
    {
        const QString path = local(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return QStringLiteral("c:\\") + QString(relative).mid(2).replace(u'/', u'\\');
    }

    // One flat colour over 40 x 30 pixels, so a test can tell pictures apart by any pixel, even
    // after the loss of JPEG.
    QString picture(const QString& relative, const char* format, const QColor& colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return file(relative, bytes);
    }

    void upload(const QString& windowsFile, const char* description)
    {
        // Fills both boxes and clicks, empty texts included, so that tests can also try an upload
        // with one of them missing. The file goes to the request selected last.
        v().Edit240.setText(windowsFile);
        v().Edit241.setText(QString::fromUtf8(description));
        v().UploadOrdImag.click();
    }

    /** How the desk fared while the viewer's drawer worked. */
    struct Watched
    {
        qint64 drawer = 0;      ///< the drawer's process id, as it started
        qint64 longestTurn = 0; ///< the longest the event loop went between two beats, ms
        qint64 took = 0;        ///< from the click to the outcome, ms
        bool answered = false;  ///< an operator's click made while the drawer worked ran
    };

    /**
     * Runs the window's event loop, as the program does, until the viewer's
     * drawing has ended (at most a minute): a beat every 20 ms measures how
     * long the loop goes without a turn; with operatorCloses, 100 ms in, the
     * operator closes the attachments panel.
     */
    Watched waitForDrawing(bool operatorCloses = false)
    {
        memberdocs::OrderImageViewer& viewer = *form.OrderImage;
        Watched w;
        // Read before the loop runs, while the drawer is still there, so that gone() can be asked
        // about it afterwards.
        w.drawer = viewer.drawerProcessId();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        QEventLoop loop;
        QTimer beat;
        beat.setInterval(20);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            // The beat's own 20 ms is included, so this stays near 20 while the loop is free and
            // rises by as long as anything blocks the window's thread.
            w.longestTurn = std::max(w.longestTurn, now - last);
            last = now;
            // The click waits for 100 ms so that it falls within the drawing. A drawing that ends
            // sooner leaves answered false, and the caller has to allow for that.
            if (operatorCloses && now >= 100 && !w.answered && v().Panel35.visible()) {
                v().CloseOrdImag.click();
                w.answered = !v().Panel35.visible();
            }
            // The minute is a stop for the test itself, well past the drawing limits used with it,
            // and ends in the failure below instead of a test that hangs.
            if (!viewer.drawing() || now > 60000)
                loop.quit();
        });
        beat.start();
        // A drawing already over, or never begun, would have no beat to wait for, so the loop is
        // left out and the time taken is about nought.
        if (viewer.drawing())
            loop.exec();
        w.took = clock.elapsed();
        EXPECT_FALSE(viewer.drawing()) << "the drawing never ended";
        return w;
    }

    /** True when no process of that id is left (the drawer ended and was collected). */
    static bool gone(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }
};

TEST_F(OrderViewsPrinted, the_form_reads_back_with_its_lines_totals_and_comment)
{
    const qint64 id = request("Workshop");
    exec(QStringLiteral("UPDATE orders SET Item3 = 'Bulb', Item3Quan = '1', pr3 = '0.07', Item2 = '0' WHERE tranid = %1")
             .arg(id));
    open(OrderList::DoneWaiting, id);
    // The comment is changed in the box alone and not stored: the form prints what the screen
    // shows.
    v().DetComments.setText(QStringLiteral("Deliver to the workshop\r\nbefore Friday"));
    const int before = lastJob("Order Request");
    v().PrintOrd.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const QStringList lines = testsupport::slipText(printedSince("Order Request", before));
    // The sum is 25.00 + 0.07 = 25.07, as the 3.50 of the line out of use is left out. The tax is
    // 350.98 cents, cut to 3.50, and the total 28.57. The columns' wide gaps are compared as
    // single blanks.
    EXPECT_EQ(lines, QStringList({"QUENDALE DIGNITY MUTUAL", "Order Request", "Date : 2018/2/5", "From : Sipho",
                                  "To : Workshop", "Company : Korvash Motors",
                                  "Quantity Description Unit Price Total Price", "2 Brake pads front 12.50 25.00",
                                  "1 Bulb 0.07 0.07", "Sub Total : 25.07", "Vat : 3.50", "Total : 28.57",
                                  "Comments :", "Deliver to the workshop before Friday"}))
        << lines.join("\n").toStdString();
    EXPECT_EQ(column(id, "Status"), "Waiting") << "printing stores nothing";
}

TEST_F(OrderViewsPrinted, a_price_that_is_no_number_prints_nothing)
{
    const qint64 id = request("Workshop");
    // The second of two lines is spoilt, so a form sent row by row would already have printed the
    // first before meeting it.
    exec(QStringLiteral("UPDATE orders SET pr2 = 'abc' WHERE tranid = %1").arg(id));
    open(OrderList::DoneWaiting, id);
    const int before = lastJob("Order Request");
    v().PrintOrd.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    // The last job number is unchanged, so not even an empty or partial job reached the queue; the
    // operator gets one error instead.
    EXPECT_EQ(lastJob("Order Request"), before);
}

TEST_F(OrderViewsPrinted, attachments_upload_only_whole_and_the_first_of_a_description_is_shown)
{
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    ASSERT_TRUE(v().Panel35.visible());
    EXPECT_TRUE(v().ComboBox43.items().isEmpty());

    // Two colours under one description: the pixel read at the end tells which of the two uploads
    // was shown.
    const QString red = picture("c/scans/red.jpg", "JPEG", Qt::red);
    const QString blue = picture("c/scans/blue.jpg", "JPEG", Qt::blue);
    // First without a description, then without a file. Both are passed over in silence, while a
    // file that cannot be read, tried next, is reported.
    upload(red, "");
    upload(QString(), "Quote");
    EXPECT_EQ(rowCount("orderimage"), 0) << "an empty box stores nothing";
    EXPECT_TRUE(desktop.errors().isEmpty());

    upload(QStringLiteral("c:\\scans\\missing.jpg"), "Quote");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("orderimage"), 0) << "an unreadable file inserts no row";

    upload(red, "Quote");
    // Set between the uploads, because refilling the list after the second one could easily clear
    // what the operator had chosen.
    v().ComboBox43.setText(QStringLiteral("Quote"));
    upload(blue, "Quote");
    EXPECT_EQ(v().ComboBox43.items(), QStringList({"Quote", "Quote"})) << "each upload is listed at once";
    EXPECT_EQ(v().ComboBox43.text(), "Quote") << "the choice is kept";
    v().OrderImags.click();
    EXPECT_EQ(v().ComboBox43.items(), QStringList({"Quote", "Quote"}));
    v().ComboBox43.choose(0);
    v().ViewOrdImag.click();
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;
    ASSERT_TRUE(viewer.Panel36.visible());
    // The name is made of day, month, hour and minute without leading noughts, 15/3 at 9:07, and
    // ends in the stored type.
    EXPECT_EQ(viewer.workingFile, "c:\\reports\\tempFile15_3_9_7.jpg");
    EXPECT_EQ(viewer.storedType, "jpg");
    QImage shown(viewer.Image3.pictureFile());
    ASSERT_FALSE(shown.isNull());
    // JPEG does not keep colours exact, so a strong red is asked for and not pure red; the blue
    // picture would have next to none.
    EXPECT_GT(qRed(shown.pixel(5, 5)), 200) << "the first of the two";
    EXPECT_EQ(value(QStringLiteral("SELECT GROUP_CONCAT(lidno) FROM orderimage")),
              QString::number(id) + "," + QString::number(id));
}

TEST_F(OrderViewsPrinted, a_jpg_and_a_bmp_are_shown_and_printed_and_other_types_end_with_the_message)
{
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    // One attachment of each type: a JPEG, a BMP and a TIFF that can be shown, a JPEG with a
    // four-letter extension, and two files with metafile extensions that hold no usable metafile.
    upload(picture("c/scans/photo.jpg", "JPEG", Qt::red), "Photo");
    upload(picture("c/scans/plan.bmp", "BMP", Qt::blue), "Plan");
    upload(picture("c/scans/scan.tif", "TIFF", Qt::green), "Scan");
    upload(picture("c/scans/quote.jpeg", "JPEG", Qt::red), "Jpeg");
    upload(file("c/scans/logo.wmf", "\xd7\xcd\xc6\x9a"), "Metafile"); // cut short after its first word
    upload(file("c/scans/logo.emf", "EMF, but no record of one"), "Enhanced");
    v().OrderImags.click();
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;

    const struct
    {
        const char* description;
        // The TIFF is shown, but no print is tried for it.
        const char* title; ///< the viewer's print job, nullptr: not printed
    } shown[] = {{"Photo", "View Image"}, {"Plan", "View Image"}, {"Scan", nullptr}};
    for (const auto& c : shown) {
        // The panel is hidden before each view, so that finding it visible is due to this click
        // and not to the attachment before.
        viewer.Panel36.hide();
        v().ComboBox43.setText(QString::fromUtf8(c.description));
        v().ViewOrdImag.click();
        ASSERT_TRUE(desktop.errors().isEmpty()) << c.description << desktop.errors().join("; ").toStdString();
        EXPECT_TRUE(viewer.Panel36.visible()) << c.description;
        EXPECT_FALSE(QImage(viewer.Image3.pictureFile()).isNull()) << c.description;
        if (c.title) {
            const int before = lastJob(QString::fromUtf8(c.title));
            viewer.PrOrdImag.click();
            ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
            EXPECT_GT(lastJob(QString::fromUtf8(c.title)), before) << c.description;
        }
    }

    // "quote.jpeg" is stored as "peg": its working file is written, then the message.
    EXPECT_EQ(value("SELECT imagetype FROM orderimage WHERE description = 'Jpeg'"), "peg");
    // The working file is expected even though showing fails: the stored bytes are written out
    // first and the type is judged after. The names differ only in their extension, as the clock
    // stands still.
    const struct
    {
        const char *description, *working;
    } refused[] = {{"Jpeg", "c/reports/tempFile15_3_9_7.peg"}, {"Metafile", "c/reports/tempFile15_3_9_7.wmf"},
                   {"Enhanced", "c/reports/tempFile15_3_9_7.emf"}};
    for (const auto& c : refused) {
        viewer.Panel36.hide();
        desktop.clearMessages();
        v().ComboBox43.setText(QString::fromUtf8(c.description));
        v().ViewOrdImag.click();
        waitForDrawing(); // the metafiles: the drawer says it cannot draw them
        EXPECT_EQ(desktop.errors().size(), 1) << c.description;
        // Picks out the wmf and emf cases, whose message starts with a fixed sentence before the
        // drawer's reason. The "peg" case has a message too, but its wording is left open here.
        if (QString::fromUtf8(c.working).endsWith(QLatin1String("mf")) && !desktop.errors().isEmpty()) {
            EXPECT_TRUE(desktop.errors().first().startsWith(QLatin1String("This attachment could not be shown.\n")))
                << desktop.errors().first().toStdString();
        }
        EXPECT_TRUE(QFile::exists(local(c.working))) << c.working;
        EXPECT_FALSE(viewer.Panel36.visible()) << c.description;
    }

    // The views' own "Images" buttons show the description last left in the list.
    desktop.clearMessages();
    v().ComboBox43.setText(QStringLiteral("Plan"));
    viewer.Panel36.hide();
    // Called directly, as the button belongs to another view than the one open. It goes by the
    // text in the attachment list, so "Plan" gives the BMP.
    v().iMAG3Click();
    EXPECT_TRUE(viewer.Panel36.visible());
    EXPECT_EQ(viewer.storedType, "bmp");
}

TEST_F(OrderViewsPrinted, windows_metafiles_exported_by_libreoffice_are_shown_as_their_drawing)
{
    // A supplier's drawing as an office program exports it: a red block top left, a blue disc bottom right.
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("quote.svg"));
    {
        // The inner block ends the file's life, which writes its contents out before the converter
        // reads it by name.
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">)"
                R"(<rect x="20" y="20" width="200" height="120" fill="#d01010"/>)"
                R"(<circle cx="280" cy="190" r="80" fill="#1030c0"/>)"
                R"(<text x="30" y="260" font-family="Liberation Sans" font-size="36">Quote 17</text></svg>)");
    }
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    for (const char* type : {"wmf", "emf"}) {
        // The type serves three times, as extension, as conversion format and as the attachment's
        // description, so the loop below can choose each file by its type.
        const QByteArray bytes = testsupport::convertWithLibreOffice(svg, QString::fromLatin1(type), QString::fromLatin1(type));
        ASSERT_GT(bytes.size(), 100) << type;
        upload(file(QStringLiteral("c/scans/quote.%1").arg(QLatin1String(type)), bytes), type);
    }
    v().OrderImags.click();
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;
    for (const char* type : {"wmf", "emf"}) {
        SCOPED_TRACE(type);
        viewer.Panel36.hide();
        desktop.clearMessages();
        v().ComboBox43.setText(QString::fromLatin1(type));
        v().ViewOrdImag.click();
        EXPECT_TRUE(viewer.Panel36.visible()) << "shown at once, the drawing under way";
        EXPECT_TRUE(viewer.DrawingNotice.visible());
        // The panel opens before the drawer has answered. The picture of the round before must be
        // gone by then, or it would stand under this attachment's name.
        EXPECT_FALSE(viewer.Image3.hasPicture()) << "no earlier picture under this one's name";
        waitForDrawing();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        EXPECT_TRUE(viewer.Panel36.visible());
        EXPECT_FALSE(viewer.DrawingNotice.visible());
        EXPECT_EQ(viewer.storedType, QString::fromLatin1(type));
        const QImage shown = QImage::fromData(viewer.Image3.pictureData());
        ASSERT_FALSE(shown.isNull());
        // Drawn at the size the viewer shows it, the drawing's shape kept:
        // 401 x 301 across the middle of the 401 x 405 picture.
        EXPECT_EQ(shown.size(), QSize(viewer.Image3.width(), viewer.Image3.height()));
        // The drawing is 301 high in a box of 405, which leaves (405 - 301) / 2 = 52 white rows
        // above it and as many below.
        const QRectF drawing(0, (405 - 301) / 2.0, 401, 301);
        // Takes a place as a fraction of the drawing, so that points can be worked out from the
        // 400 x 300 SVG: 0.3 and 0.25 mean x 120, y 75, inside the red block.
        const auto at = [&](double x, double y) {
            return shown.pixelColor(int(drawing.left() + x * drawing.width()), int(drawing.top() + y * drawing.height()));
        };
        // The disc's point is x 280, y 189, next to its centre at 280, 190. The corner is x 388, y
        // 9, which neither shape covers.
        const QColor block = at(0.3, 0.25), disc = at(0.7, 0.63), corner = at(0.97, 0.03);
        EXPECT_GT(block.red(), 150);
        EXPECT_LT(block.blue(), 80);
        EXPECT_GT(disc.blue(), 150);
        EXPECT_LT(disc.red(), 80);
        EXPECT_GT(corner.lightness(), 230) << "the ground is white";
        EXPECT_GT(shown.pixelColor(200, 20).lightness(), 230) << "white above the drawing";
        EXPECT_GT(shown.pixelColor(200, 395).lightness(), 230) << "and below it";
        // Smooth, not in steps: across the disc's edge the colour passes
        // through shades between the ground and the disc.
        int shades = 0;
        // The disc's left edge lies at 280 - 80 = 200, half the width, on the row of its centre,
        // 190 of 300. The scan runs from 180 to 220 and so crosses the edge about midway.
        for (int x = int(drawing.left() + 0.45 * drawing.width()); x < int(drawing.left() + 0.55 * drawing.width()); ++x) {
            const QColor c = shown.pixelColor(x, int(drawing.top() + 0.633 * drawing.height()));
            // On the way from white to the disc blue stays high while red falls from 255 to the
            // disc's 16, so a red between 30 and 250 is a mixed shade. A hard edge would give
            // none.
            if (c.blue() > 150 && c.red() > 30 && c.red() < 250) // neither the ground nor the disc
                ++shades;
        }
        EXPECT_GT(shades, 0) << "the disc's edge is smoothed";
    }
}

TEST_F(OrderViewsPrinted, view_with_nothing_chosen_or_a_description_no_attachment_has_says_so)
{
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    upload(picture("c/scans/photo.jpg", "JPEG", Qt::red), "Photo");
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;
    // An empty choice and an unknown one have messages of their own. "Phot" is the start of the
    // stored "Photo", so it also shows that a description has to match whole.
    const struct
    {
        const char* typed;
        const char* said;
    } cases[] = {{"", "Choose an attachment in the \"Order Images\" list first."},
                 {"Phot", "This order has no attachment \"Phot\"."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        desktop.clearMessages();
        v().ComboBox43.setText(QString::fromUtf8(c.typed));
        v().ViewOrdImag.click();
        // Exactly one message, so the failed lookup does not lead to a second one from a viewer
        // with nothing to show.
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages().front().text, QString::fromUtf8(c.said));
        EXPECT_FALSE(viewer.Panel36.visible()) << "no empty viewer";
    }
    // The other views' "Images" button with nothing left in the list says the same.
    desktop.clearMessages();
    v().ComboBox43.setText(QString());
    v().Imag5Click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages().front().text, QString::fromUtf8(cases[0].said));
    EXPECT_FALSE(viewer.Panel36.visible());
}

TEST_F(OrderViewsPrinted, a_hostile_metafile_takes_only_its_drawer_down_and_the_desk_answers_throughout)
{
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    const std::vector<testsupport::HostileMetafile> corpus = testsupport::HostileMetafiles();
    // Each file is stored under its own name as the description, which is how the loop below finds
    // it again; the type gives the extension and so the way it is drawn.
    for (const testsupport::HostileMetafile& h : corpus)
        upload(file(QStringLiteral("c/scans/hostile.%1").arg(h.type), h.bytes), h.name.toUtf8().constData());
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;
    // The hangs are cut short by the time limit, shortened here.
    viewer.drawingLimits.wallMilliseconds = 1500;
    // Every file is tried in the same window without a restart, so damage done by one of them
    // would show in the cases after it.
    for (const testsupport::HostileMetafile& h : corpus) {
        SCOPED_TRACE(h.name.toStdString());
        desktop.clearMessages();
        // waitForDrawing closes the attachments panel as part of its check, so it is opened again
        // for every file.
        v().OrderImags.click();
        v().ComboBox43.setText(h.name);
        v().ViewOrdImag.click();
        ASSERT_TRUE(viewer.drawing());
        EXPECT_TRUE(viewer.Panel36.visible());
        EXPECT_TRUE(viewer.DrawingNotice.visible());
        // Asks for the close click during the drawing, as proof that the window takes input and
        // does not merely keep its timer going.
        const Watched w = waitForDrawing(true);
        EXPECT_LT(w.longestTurn, 1000) << "the desk went " << w.longestTurn << " ms without an answer";
        // The click comes no earlier than 100 ms, so a drawing that ended before that cannot have
        // been answered and is excused.
        EXPECT_TRUE(w.answered || w.took < 100) << "the operator's click ran while the drawer worked";
        // The 2000 ms on top leave room for starting the drawer, and for stopping and collecting
        // it, on a slow machine.
        EXPECT_LT(w.took, viewer.drawingLimits.wallMilliseconds + 2000);
        EXPECT_TRUE(gone(w.drawer)) << "drawer " << w.drawer << " is still there";
        EXPECT_FALSE(viewer.DrawingNotice.visible());
        // Some files of the collection can be drawn after all. They must give a picture and no
        // message; the others give one message and a closed viewer.
        if (h.drawn) {
            EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
            EXPECT_TRUE(viewer.Panel36.visible());
            EXPECT_FALSE(QImage::fromData(viewer.Image3.pictureData()).isNull());
            continue;
        }
        ASSERT_EQ(desktop.errors().size(), 1) << desktop.errors().join("; ").toStdString();
        EXPECT_TRUE(desktop.errors().first().startsWith(QLatin1String("This attachment could not be shown.\n")))
            << desktop.errors().first().toStdString();
        EXPECT_FALSE(viewer.Panel36.visible());
    }
}

TEST_F(OrderViewsPrinted, the_drawer_is_stopped_past_each_of_its_limits_and_when_the_viewer_closes)
{
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    // One file whose drawing does not end by itself serves all three limits, so what stops it is
    // the limit set in the case.
    upload(file(QStringLiteral("c/scans/endless.wmf"), testsupport::EndlessPolygonWmf()), "endless");
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;
    // An untouched set of limits. Each case takes its other values from here, and the viewer gets
    // it back at the end.
    const platform::MetafileLimits defaults;
    // Each case tightens one limit and keeps the others wide, so that the message names the right
    // one: 1200 ms of wall time against 60 of processor time, then 1 of processor time against
    // 60000 ms. The memory case allows 24 MiB; its expected text is empty, which any message
    // contains, so only the failure is asked for.
    const struct
    {
        const char* limit;
        platform::MetafileLimits limits;
        const char* said;
    } cases[] = {
        {"wall", {defaults.memoryBytes, 60, 1200, defaults.pictureBytes}, "it took longer than 1.2 seconds"},
        {"processor", {defaults.memoryBytes, 1, 60000, defaults.pictureBytes}, "it used up its processor time"},
        // Too little memory for the toolkit itself: the drawer fails as it starts.
        {"memory", {qint64(24) << 20, 60, 60000, defaults.pictureBytes}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        desktop.clearMessages();
        viewer.drawingLimits = c.limits;
        v().ComboBox43.setText(QStringLiteral("endless"));
        v().ViewOrdImag.click();
        const Watched w = waitForDrawing();
        EXPECT_LT(w.longestTurn, 1000);
        // A drawer that was stopped has to be collected as well, or one process would stay behind
        // for each attachment that fails.
        EXPECT_TRUE(gone(w.drawer));
        ASSERT_EQ(desktop.errors().size(), 1);
        EXPECT_TRUE(desktop.errors().first().contains(QLatin1String(c.said))) << desktop.errors().first().toStdString();
    }

    // A picture larger than its limit is not taken.
    upload(file(QStringLiteral("c/scans/block.wmf"), testsupport::RedBlockWmf()), "block");
    desktop.clearMessages();
    // The defaults are put back first, since the memory limit of the last case would stop the
    // drawer before it could give any picture.
    viewer.drawingLimits = defaults;
    viewer.drawingLimits.pictureBytes = 100;
    v().ComboBox43.setText(QStringLiteral("block"));
    v().ViewOrdImag.click();
    const Watched large = waitForDrawing();
    EXPECT_TRUE(gone(large.drawer));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().first().contains(QLatin1String("its picture was larger than 100 bytes")))
        << desktop.errors().first().toStdString();
    EXPECT_FALSE(viewer.Image3.hasPicture());

    // Within its limits the same file is drawn.
    desktop.clearMessages();
    // The list still holds "block", so nothing but the limits differs from the refused try before.
    // That shows the size limit caused the refusal and that the viewer recovers from it.
    viewer.drawingLimits = defaults;
    v().ViewOrdImag.click();
    waitForDrawing();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const QImage shown = QImage::fromData(viewer.Image3.pictureData());
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(shown.pixelColor(shown.width() / 2, shown.height() / 2).red(), 150);

    // The viewer closed while the drawer works: the drawer is stopped, nothing is said.
    desktop.clearMessages();
    v().ComboBox43.setText(QStringLiteral("endless"));
    v().ViewOrdImag.click();
    // Read before the viewer is closed, as it is needed afterwards to ask whether the process is
    // gone.
    const qint64 drawer = viewer.drawerProcessId();
    ASSERT_GT(drawer, 0);
    viewer.ClOrdImag.click();
    EXPECT_FALSE(viewer.drawing());
    // Asked with no turn of the event loop in between: closing has to stop the drawer and collect
    // it before the click returns.
    EXPECT_TRUE(gone(drawer));
    waitForDrawing();
    // Closing is the operator's own wish, so the stopped drawer must not be reported as a failure.
    // All messages are checked here, not the errors alone.
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(viewer.Panel36.visible());
}

namespace {

/** A white PNG of 20000 x 20000 pixels, a megabit a row: small as a file, 1.6 GB drawn. */
QByteArray hugePng()
{
    const int side = 20000;
    // A row is one filter byte and 20000 / 8 = 2500 bytes of pixels, all bits set for white. The
    // same row repeated compresses to very little, which keeps the file small.
    QByteArray row(1 + side / 8, char(0xff));
    row[0] = 0; // no filter
    // Grey, 1 bit a pixel.
    return testsupport::PngPicture(testsupport::PngHeader(side, side, 1, 0), testsupport::ZlibStream(row.repeated(side)),
                                   {}, qsizetype(1) << 30);
}

// Gives a picture as the bytes of a file in the named format, written to memory, so that it can be
// answered by a drawer or compared with what the viewer holds.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST_F(OrderViewsPrinted, the_viewer_takes_only_a_png_of_its_box_from_the_drawer_and_says_why_in_its_own_words)
{
    const qint64 id = request("Workshop");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    upload(file(QStringLiteral("c/scans/quote.wmf"), testsupport::RedBlockWmf()), "quote");
    memberdocs::OrderImageViewer& viewer = *form.OrderImage;
    // The size the viewer asks the drawer for. The expected messages spell it out as 401 x 405, so
    // a change to the picture's size in the window has to be followed there.
    const QSize box(viewer.Image3.width(), viewer.Image3.height());
    QImage picture(box, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The one good answer. The last case expects exactly these bytes back, and the case cut short
    // uses the first 60 of them.
    const QByteArray png = encoded(picture, "PNG");
    // What the toolkit and its libraries say on the drawer's error pipe, which is not a reason.
    const QByteArray noise = "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'\n";
    const QString notAPicture = QStringLiteral("What the metafile drawer gave back is not a picture.");
    // Each case is what the drawer answers and how it ends. An SVG and a BMP are pictures the
    // toolkit could well open, yet they are refused: PNG is the one format taken. Size and amount
    // of data are judged before decoding, so the huge pictures cost neither time nor memory.
    const struct
    {
        const char* answer;
        QByteArray bytes;
        int exitCode;
        QString said; ///< after "This attachment could not be shown.\n\n"; empty: shown
    } cases[] = {
        {"an SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"401\" height=\"405\"><rect width=\"401\" "
                   "height=\"405\" fill=\"red\"/></svg>", 0, notAPicture},
        {"a BMP", encoded(picture, "BMP"), 0, notAPicture},
        {"garbage", "\x7f" "ELF and then some", 0, notAPicture},
        {"nothing", {}, 0, QStringLiteral("The metafile drawer gave no picture.")},
        {"a PNG of 20000 x 20000", hugePng(), 0,
         QStringLiteral("The metafile drawer's picture is 20000 x 20000 pixels, larger than the 401 x 405 asked for.")},
        {"a PNG a pixel too wide", encoded(picture.copy(0, 0, box.width() + 1, box.height()), "PNG"), 0,
         QStringLiteral("The metafile drawer's picture is 402 x 405 pixels, larger than the 401 x 405 asked for.")},
        {"a PNG cut short", png.left(60), 0, QStringLiteral("The metafile drawer's picture cannot be read.")},
        // Its image data inflates to 512 MiB from half a megabyte: refused at the 650 KB its pixels need.
        {"a PNG whose image data inflates without end",
         testsupport::PngPicture(testsupport::PngHeader(401, 405, 8, 6), testsupport::NoughtsStream(512)), 0,
         QStringLiteral("The metafile drawer's picture holds more image data than its 401 x 405 pixels need.")},
        {"its failure", noise + "It is not a Windows metafile.\n", 2,
         QStringLiteral("It is not a Windows metafile that can be drawn.")},
        {"a PNG of the box", png, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A folder for this round's substitute drawer. It lives to the end of the round and so
        // outlasts the drawing.
        QTemporaryDir drawer;
        // A drawer that fails says its reason on its error pipe; one that draws answers its picture.
        const bool fails = c.exitCode != 0;
        // The noise goes to the error pipe in every case, the good one too, so it must neither
        // spoil a picture nor turn up in a message. In the failing case the drawer's sentence
        // follows it, and the message still has the program's own wording.
        platform::UseMetafileDrawer(testsupport::StandInMetafileDrawer(drawer, fails ? QByteArray() : c.bytes,
                                                                       noise + (fails ? c.bytes : QByteArray()),
                                                                       c.exitCode));
        desktop.clearMessages();
        viewer.Panel36.hide();
        v().ComboBox43.setText(QStringLiteral("quote"));
        v().ViewOrdImag.click();
        const Watched w = waitForDrawing();
        // Put back before any check: an ASSERT that fails leaves the test at once, and the setting
        // would otherwise stay in force for the tests after this one.
        testsupport::UseBuiltMetafileDrawer();
        EXPECT_LT(w.took, 1000) << "the desk waited " << w.took << " ms";
        // The answer is checked and decoded on the window's thread, bounded by the box's pixels.
        EXPECT_LT(w.longestTurn, 300);
        if (c.said.isEmpty()) {
            ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
            EXPECT_EQ(viewer.Image3.pictureFormat(), "PNG");
            // The bytes are kept as the drawer gave them, not decoded and encoded again.
            EXPECT_EQ(viewer.Image3.pictureData(), png);
            continue;
        }
        ASSERT_EQ(desktop.errors().size(), 1);
        EXPECT_EQ(desktop.errors().first(), QStringLiteral("This attachment could not be shown.\n\n") + c.said);
        // A refused answer must leave no picture behind, as the viewer would otherwise hold
        // something it had judged unfit.
        EXPECT_FALSE(viewer.Image3.hasPicture());
        EXPECT_FALSE(viewer.Panel36.visible());
    }

    // The real drawer where the toolkit finds no runtime folder: the reason is still the program's.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The variable belongs to the whole process, and the drawer started below inherits its
    // absence. It is put back before the checks, so that a failing one does not leave it unset;
    // where it was not set to begin with, nothing is restored.
    qunsetenv("XDG_RUNTIME_DIR");
    // Four bytes of a metafile and no more, so the drawer has to fail with a reason while the
    // toolkit may be adding lines of its own to the error pipe.
    upload(file(QStringLiteral("c/scans/logo.wmf"), "\xd7\xcd\xc6\x9a"), "cut short");
    desktop.clearMessages();
    v().ComboBox43.setText(QStringLiteral("cut short"));
    v().ViewOrdImag.click();
    waitForDrawing();
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(desktop.errors().first(),
              QStringLiteral("This attachment could not be shown.\n\nIt is not a Windows metafile that can be drawn."));
}

TEST_F(OrderViewsPrinted, a_stored_type_that_is_not_letters_and_digits_names_no_extension)
{
    const qint64 id = request("Workshop");
    // Stored directly, because an upload takes the type from the end of a file name and could
    // hardly yield this one. As an extension, "/.." would turn the working file's name into a
    // path.
    stock::StoreOrderImage(db(), QString::number(id), QStringLiteral("Odd"), QStringLiteral("/.."), "BM");
    open(OrderList::DoneWaiting, id);
    v().OrderImags.click();
    v().ComboBox43.choose(QStringLiteral("Odd"));
    v().ViewOrdImag.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    // The file is written under its plain name with no extension, and inside the reports folder;
    // the next line looks in the folder above it, where a path followed upwards would lead.
    EXPECT_EQ(QDir(local("c/reports")).entryList(QDir::Files), QStringList{"tempFile15_3_9_7"});
    EXPECT_EQ(QDir(local("c")).entryList(QDir::Files), QStringList{}) << "nothing written beside the folder";
}

TEST_F(OrderViewsTest, two_uploads_to_one_request_at_once_each_keep_their_own_bytes)
{
    const qint64 id = request("Workshop");
    const QString lidno = QString::number(id);
    constexpr int Workstations = 4;
    // Each upload has its own length and letter: 1000 times "a", 1001 times "b", up to 1003 times
    // "d". Bytes stored in another's row, or mixed between two, would fail in length or content.
    testsupport::CountAtOnce(params(), Workstations, [&](data::Connection& own, int i) {
        stock::StoreOrderImage(own, lidno, QStringLiteral("Quote %1").arg(i), QStringLiteral("jpg"),
                               QByteArray(1000 + i, char('a' + i)));
        return true;
    });
    data::Query q(db(), QStringLiteral("SELECT description, imageblob FROM orderimage WHERE lidno = :id"));
    q.bind("id", lidno);
    q.open();
    int rows = 0;
    for (; !q.eof(); q.next()) {
        // The number after the six characters of "Quote " tells which workstation wrote the row,
        // so the check does not depend on the order in which the rows arrive.
        const int i = q.field(0).asString().mid(6).toInt();
        EXPECT_EQ(q.field(1).asBytes(), QByteArray(1000 + i, char('a' + i))) << i;
        ++rows;
    }
    // Counted apart from the comparison, which would say nothing about an upload whose row is
    // missing.
    EXPECT_EQ(rows, Workstations);
}

} // namespace
