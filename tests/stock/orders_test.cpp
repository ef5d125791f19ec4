// Order requests against the real server: the row the capture inserts, the
// order number taken at authorisation, the steps' marks, and the seven lists
// of the order screen over a fixture of requests in each state.

#include "data/branchcounter.h"
#include "platform/editionsettings.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/orders.h"
#include "stock/orderscreen.h"
#include "stock/orderlistchoice.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using stock::OrderList;

// Fixture for the order tests: a database with three branches, the head office counter at 41, and
// Sipho of Korvash signed in with the order panel in front. It adds no order requests, so a test
// can count rows and expect exact numbers. OrderListsTest builds its requests on top of it.
class OrdersTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // The database comes first because the inserts and the sign-in below use it. A fatal
        // failure inside a called function returns from that function alone, so it is asked for
        // here before going on.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
        // No counter is given for these rows, so nextord takes the column's default. The numbering
        // test relies on this when it reads "1" for Korvash.
        for (const char* b : {"Dravell", "Head Office", "Korvash"})
            insert("branch", {{"branchname", b}});
        // The counter holds the next number to give, as text: the first authorisation takes 41 and
        // leaves 42.
        exec("UPDATE branch SET nextord = '41' WHERE branchname = 'Head Office'");
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Korvash"));
        // In front, as the launcher leaves it, so that its buttons take clicks.
        s().OrderPan.show();
    }

    stock::OrderScreen& s() { return form.stockScreens->OrderPan; }

    /** A request of one line from one operator to a branch or operator, its comment naming it. */
    qint64 request(const char* label, const char* from, const char* to)
    {
        // The label is stored as the comment and read back by listed(), which is how a grid row is
        // traced to its request. The date is fixed, so the row test can expect "01/03/2018". The
        // result is the tranid of the new row.
        stock::NewOrder o;
        o.from = QString::fromUtf8(from);
        o.to = QString::fromUtf8(to);
        o.date = QDate(2018, 3, 1);
        o.comment = QString::fromUtf8(label);
        o.lines = {{"Paper", "2", "", "", "", "", "0.00"}};
        return stock::CreateOrder(db(), o);
    }

    // Gives the first field of the first row. The end of the result is not checked here, so the
    // statement must yield a row, as a COUNT or a lookup of a known request does.
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.field(0).asString();
    }

    // Amounts for all ten lines, as issue and receipt take them: the given text for the first and
    // "00" for the rest. So amounts("2") gives "2", "00", "00" and so on, and a test can tell a
    // stored "00" from the "0" of an unfilled quantity.
    static std::array<QString, stock::OrderLines> amounts(const char* first)
    {
        std::array<QString, stock::OrderLines> a;
        a.fill(QStringLiteral("00"));
        a[0] = QString::fromUtf8(first);
        return a;
    }

    /** The comments of the requests the grid shows, in grid order, through their hidden ids. */
    QStringList listed()
    {
        QStringList out;
        // Row 0 holds the headings. The grid keeps at least ten data rows, so rows without a
        // hidden id are unused and are passed over.
        for (int row = 1; row < s().SG5.rowCount(); ++row) {
            const QString id = s().SG5.cell(stock::OrderScreen::IdCol, row);
            // Looking the comment up by id, rather than reading the visible cells, shows that the
            // hidden id belongs to the request listed. toLongLong leaves nothing but a number in
            // the statement.
            if (!id.isEmpty())
                out << value(QStringLiteral("SELECT Comment FROM orders WHERE tranid = %1").arg(id.toLongLong()));
        }
        return out;
    }

    int filledRows() const
    {
        int n = 0;
        // A filled row is known by its requester in column 0, and each comparison adds 0 or 1. The
        // grid is reached through form because s() is not const.
        for (int row = 1; row < form.stockScreens->OrderPan.SG5.rowCount(); ++row)
            n += !form.stockScreens->OrderPan.SG5.cell(0, row).isEmpty();
        return n;
    }

    ui::RadioButton& button(OrderList list) { return testsupport::OrderListButton(s(), list); }

    /** The operator chooses a list anew: every button off, then a click on it. */
    void choose(OrderList list) { testsupport::ChooseOrderList(s(), list); }
};

// --- The record ---------------------------------------------------------------

TEST_F(OrdersTest, a_new_request_of_one_line_fills_the_other_nine_with_nothing_and_waits_for_authority)
{
    // Every field the test reads back gets a value of its own, so two columns swapped in the
    // insert or the read would show. The line break in the comment must survive the trip.
    stock::NewOrder o;
    o.from = "Sipho";
    o.to = "Workshop";
    o.date = QDate(2018, 3, 5);
    o.comment = "For the hearse\nurgent";
    o.company = "Auto Parts";
    o.category = "Parts";
    o.isAsset = "No";
    o.quoteValid = QDate(2018, 4, 1);
    o.lines = {{"Brake pads", "4", "VE001", "front", "ND 123", "15200", "850.00"}};
    const qint64 id = stock::CreateOrder(db(), o);

    const std::optional<stock::OrderRequest> r = stock::OpenOrder(db(), id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->from, "Sipho");
    EXPECT_EQ(r->to, "Workshop");
    EXPECT_EQ(r->date, QDate(2018, 3, 5));
    EXPECT_EQ(r->comment, "For the hearse\nurgent");
    EXPECT_EQ(r->company, "Auto Parts");
    EXPECT_EQ(r->category, "Parts");
    EXPECT_EQ(r->quoteValid, QDate(2018, 4, 1));
    // The seven texts of a line go in by position at the insert and come out by name here, which
    // fixes their order: item, quantity, code, other description, vehicle, kilometres, price.
    const auto& first = r->lines[0];
    EXPECT_EQ(QStringList({first.item, first.quantity, first.code, first.otherDesc, first.vehicle, first.vehicleKm,
                           first.price}),
              QStringList({"Brake pads", "4", "VE001", "front", "ND 123", "15200", "850.00"}));
    // Lines not given are stored with "0" for item and quantity and empty text for the rest. Other
    // code depends on that "0": the printed form takes an item of "0" as a line not in use, and
    // the issue view still shows a box for it.
    for (int n = 2; n <= stock::OrderLines; ++n) {
        const auto& l = r->lines[std::size_t(n - 1)];
        EXPECT_EQ(QStringList({l.item, l.quantity, l.code, l.otherDesc, l.vehicle, l.vehicleKm, l.price}),
                  QStringList({"0", "0", "", "", "", "", ""}))
            << "line " << n;
    }
    // "None" is the stored name while nobody has authorised the request, so authorised() has to
    // tell it from an operator's name.
    EXPECT_EQ(r->authBy, "None");
    EXPECT_FALSE(r->authorised());
    EXPECT_TRUE(r->orderNr.isEmpty()) << "a request waiting for authority has no number";
    EXPECT_FALSE(r->authTime.isValid());
    // A step not taken is stored as a definite value and not as null: "N" for the flag, "NoBody"
    // for the name, and "Waiting" for the status until issue.
    EXPECT_EQ(QStringList({r->completed, r->completedBy, r->status, r->received, r->receivedBy}),
              QStringList({"N", "NoBody", "Waiting", "N", "NoBody"}));
    // 1 January 2005 stands for a date not yet set. ShownOrderDate turns exactly this date into
    // empty text, so the two have to agree.
    EXPECT_EQ(r->completedDate, QDate(2005, 1, 1));
    EXPECT_EQ(r->receivedDate, QDate(2005, 1, 1));
    EXPECT_FALSE(r->invoiceRecorded());
    // The vehicle record's part orders read the same row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE ordcat = 'Parts' AND veh1 = 'ND 123'")), "1");

    // The screens show the steps not taken as blanks.
    EXPECT_EQ(stock::ShownOrderName(r->completedBy), "");
    // The stored date of a step not taken and an invalid date both show as empty; a real date
    // shows as day, month, year with leading noughts.
    EXPECT_EQ(stock::ShownOrderDate(r->completedDate), "");
    EXPECT_EQ(stock::ShownOrderDate(QDate()), "");
    EXPECT_EQ(stock::ShownOrderName("Pieter"), "Pieter");
    EXPECT_EQ(stock::ShownOrderDate(QDate(2018, 3, 5)), "05/03/2018");

    // One request has been inserted, so the next id belongs to none, and OpenOrder answers with an
    // empty optional.
    EXPECT_FALSE(stock::OpenOrder(db(), id + 1)) << "no such request";
}

TEST_F(OrdersTest, more_than_ten_lines_are_refused_before_anything_is_written)
{
    stock::NewOrder o;
    o.from = "Sipho";
    // One line more than the ten the row has columns for. The count must be checked before the
    // insert, as the empty table below shows.
    o.lines.resize(11, {"Paper", "1", "", "", "", "", "0.00"});
    EXPECT_THROW(stock::CreateOrder(db(), o), std::invalid_argument);
    EXPECT_EQ(rowCount("orders"), 0);
}

TEST_F(OrdersTest, authorisations_take_consecutive_numbers_from_the_head_office_counter)
{
    const qint64 first = request("first", "Sipho", "Korvash");
    const qint64 second = request("second", "Sipho", "Korvash");
    // AuthoriseOrder returns the number it took. Two calls take 41 and 42 and leave 43 in the
    // counter, although both requests are addressed to Korvash: the addressee's branch has no part
    // in the numbering.
    EXPECT_EQ(stock::AuthoriseOrder(db(), first, "Pieter"), 41);
    EXPECT_EQ(stock::AuthoriseOrder(db(), second, "Pieter"), 42);
    EXPECT_EQ(value("SELECT nextord FROM branch WHERE branchname = 'Head Office'"), "43");
    EXPECT_EQ(value("SELECT nextord FROM branch WHERE branchname = 'Korvash'"), "1") << "only head office counts";

    const std::optional<stock::OrderRequest> r = stock::OpenOrder(db(), second);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->orderNr, "42") << "plain digits";
    EXPECT_EQ(r->authBy, "Pieter");
    EXPECT_TRUE(r->authorised());
    EXPECT_TRUE(r->authTime.isValid()) << "the server's moment";
    EXPECT_EQ(r->status, "Waiting") << "authorised, not yet issued";
}

TEST_F(OrdersTest, a_counter_that_is_empty_or_no_number_refuses_the_authorisation_and_writes_nothing)
{
    // Nothing, blanks, digits with a letter after them, and a negative number. A lenient
    // conversion would read "12a" as 12 or an empty counter as 0 and hand out a wrong number.
    for (const char* stored : {"", "  ", "12a", "-3"}) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("UPDATE branch SET nextord = '%1' WHERE branchname = 'Head Office'")
                 .arg(QString::fromLatin1(stored)));
        const qint64 id = request("waiting", "Sipho", "Korvash");
        EXPECT_THROW(stock::AuthoriseOrder(db(), id, "Pieter"), data::DatabaseError);
        // The bad counter stays as it was, and the request keeps "None" and no number, so the same
        // request can be authorised once the counter is put right.
        EXPECT_EQ(value("SELECT nextord FROM branch WHERE branchname = 'Head Office'"), QString::fromLatin1(stored));
        const std::optional<stock::OrderRequest> r = stock::OpenOrder(db(), id);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->authBy, "None");
        EXPECT_TRUE(r->orderNr.isEmpty());
    }
    // This comes after the loop, which needs the row. With no head office row at all the error is
    // a different one from that of an unreadable counter.
    exec("DELETE FROM branch WHERE branchname = 'Head Office'");
    EXPECT_THROW(stock::TakeOrderNumber(db()), data::MissingBranchRow);
}

TEST_F(OrdersTest, two_workstations_authorising_at_once_get_different_numbers)
{
    constexpr int Workstations = 6;
    std::vector<qint64> ids;
    // A request for each workstation, so that they compete for the counter alone and not for one
    // row.
    for (int i = 0; i < Workstations; ++i)
        ids.push_back(request("waiting", "Sipho", "Korvash"));
    testsupport::CountAtOnce(params(), Workstations, [&](data::Connection& own, int i) {
        stock::AuthoriseOrder(own, ids[std::size_t(i)], QStringLiteral("Pieter"));
        return true;
    });
    data::Query q(db(), "SELECT ordernr FROM orders ORDER BY ordernr");
    q.open();
    // A set drops duplicates: had two workstations read the same counter value, it would hold
    // fewer than six numbers and the comparison would fail.
    std::set<QString> numbers;
    for (; !q.eof(); q.next())
        numbers.insert(q.field(0).asString());
    EXPECT_EQ(numbers, (std::set<QString>{"41", "42", "43", "44", "45", "46"}));
    // Six numbers from 41 end at 46, so the counter must stand at 47; a higher value would mean a
    // number was taken and used by no request.
    EXPECT_EQ(value("SELECT nextord FROM branch WHERE branchname = 'Head Office'"), "47");
}

TEST_F(OrdersTest, issue_receipt_and_invoice_mark_their_columns_and_a_received_request_stays_completed)
{
    const qint64 id = request("walk", "Sipho", "Korvash");
    stock::AuthoriseOrder(db(), id, "Pieter");
    // The addressee changes after authorisation, and the number checked further down must still be
    // 41.
    stock::ReassignOrder(db(), id, "Workshop");
    stock::IssueOrder(db(), id, amounts("2"), QDate(2018, 3, 6), "Anna");
    std::optional<stock::OrderRequest> r = stock::OpenOrder(db(), id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->to, "Workshop");
    EXPECT_EQ(QStringList({r->completed, r->completedBy, r->status, r->lines[0].sent, r->lines[9].sent}),
              QStringList({"Y", "Anna", "Completed", "2", "00"}));
    EXPECT_EQ(r->completedDate, QDate(2018, 3, 6));
    EXPECT_EQ(stock::ShownOrderDate(r->completedDate), "06/03/2018");
    EXPECT_EQ(r->received, "N");
    EXPECT_EQ(r->orderNr, "41") << "the number stays";

    // The amount received, "1", differs from the "2" issued, so a receipt written over the sent
    // amounts would be noticed.
    stock::ReceiveOrder(db(), id, amounts("1"), QDate(2018, 3, 9), "Sipho");
    stock::RecordOrderInvoice(db(), id, "Thandi");
    r = stock::OpenOrder(db(), id);
    ASSERT_TRUE(r);
    // Receipt has its own flag, name and date; the status stays at the "Completed" set by the
    // issue.
    EXPECT_EQ(QStringList({r->received, r->receivedBy, r->status, r->lines[0].received, r->lines[1].received}),
              QStringList({"Y", "Sipho", "Completed", "1", "00"}));
    EXPECT_EQ(r->receivedDate, QDate(2018, 3, 9));
    EXPECT_EQ(r->invoiceBy, "Thandi");
    EXPECT_TRUE(r->invoiceRecorded());
}

TEST(OrderInvoice, finance_and_the_listed_operators_record_invoices)
{
    // Names are split at the commas and the blanks around them dropped, while the blank inside
    // "Anna Smit" is kept.
    const platform::EditionSettings settings =
        platform::EditionSettings::parse(QStringLiteral("InvoiceOperators = Pieter, Anna Smit\n"));
    // Either the branch or the name is enough: Thandi is not listed but works in Finance, Anna
    // Smit is listed but works elsewhere. Both comparisons heed case, so "anna smit" and the
    // branch "finance" are refused.
    const struct
    {
        const char* branch;
        const char* name;
        bool may;
    } cases[] = {
        {"Finance", "Thandi", true},  {"Head Office", "Pieter", true}, {"Korvash", "Anna Smit", true},
        {"Korvash", "anna smit", false}, {"Korvash", "Sipho", false},  {"finance", "Thandi", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::MayRecordOrderInvoice(c.branch, c.name, settings), c.may) << c.branch << " " << c.name;
    EXPECT_FALSE(stock::MayRecordOrderInvoice("Korvash", "Pieter", platform::EditionSettings()))
        << "nobody listed unless configured";
}

// --- The lists ----------------------------------------------------------------

/**
 * Requests in the four states: waiting (W), authorised (A), issued (I),
 * received (R), made by Korvash's Sipho, Dravell's Lindiwe and head
 * office's Pieter, addressed to branches and to Pieter.
 */
class OrderListsTest : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        // Each label gives the state letter, the requester and the addressee, so an expected list
        // can be read without looking the requests up. Each request is taken through the steps as
        // far as its letter says.
        request("W Sipho to Korvash", "Sipho", "Korvash");
        request("W Sipho to Dravell", "Sipho", "Dravell");
        const qint64 a = request("A Lindiwe to Korvash", "Lindiwe", "Korvash");
        stock::AuthoriseOrder(db(), a, "Pieter");
        const qint64 i = request("I Sipho to Pieter", "Sipho", "Pieter");
        stock::AuthoriseOrder(db(), i, "Pieter");
        stock::IssueOrder(db(), i, amounts("2"), QDate(2018, 3, 2), "Pieter");
        const qint64 b = request("I Pieter to Korvash", "Pieter", "Korvash");
        stock::AuthoriseOrder(db(), b, "Pieter");
        stock::IssueOrder(db(), b, amounts("2"), QDate(2018, 3, 2), "Anna");
        const qint64 r = request("R Lindiwe to Pieter", "Lindiwe", "Pieter");
        stock::AuthoriseOrder(db(), r, "Pieter");
        stock::IssueOrder(db(), r, amounts("2"), QDate(2018, 3, 2), "Pieter");
        stock::ReceiveOrder(db(), r, amounts("2"), QDate(2018, 3, 3), "Lindiwe");
    }

    // Changes the operator without a new sign-in. The grid is not refilled by this, so a test
    // calls it before choosing a list.
    void as(const char* name, const char* branch)
    {
        form.login.UserName = QString::fromUtf8(name);
        form.login.UserBranch = QString::fromUtf8(branch);
    }
};

TEST_F(OrderListsTest, each_list_shows_its_stage_seen_from_its_side)
{
    // "Done" lists go by the requester's name, "assigned" ones by the operator's name or branch.
    // An authorised request not yet issued still counts as waiting: "A Lindiwe to Korvash" is in
    // Lindiwe's DoneWaiting and in Korvash's AssignedWaiting, but not in WaitingAuthority.
    const struct
    {
        const char* name;
        const char* branch;
        OrderList list;
        QStringList rows;
    } cases[] = {
        // A request Sipho made and addressed elsewhere is only in his "Done by me" lists.
        {"Sipho", "Korvash", OrderList::DoneWaiting, {"W Sipho to Korvash", "W Sipho to Dravell"}},
        {"Sipho", "Korvash", OrderList::DoneCompleted, {"I Sipho to Pieter"}},
        {"Sipho", "Korvash", OrderList::DoneReceived, {}},
        {"Sipho", "Korvash", OrderList::AssignedWaiting, {"W Sipho to Korvash", "A Lindiwe to Korvash"}},
        {"Sipho", "Korvash", OrderList::AssignedCompleted, {"I Pieter to Korvash"}},
        {"Sipho", "Korvash", OrderList::AssignedReceived, {}},
        // Every operator of the branch sees its requests, before and after issue.
        {"Anna", "Korvash", OrderList::DoneWaiting, {}},
        {"Anna", "Korvash", OrderList::AssignedWaiting, {"W Sipho to Korvash", "A Lindiwe to Korvash"}},
        {"Anna", "Korvash", OrderList::AssignedCompleted, {"I Pieter to Korvash"}},
        {"Lindiwe", "Dravell", OrderList::DoneWaiting, {"A Lindiwe to Korvash"}},
        {"Lindiwe", "Dravell", OrderList::DoneCompleted, {}},
        {"Lindiwe", "Dravell", OrderList::DoneReceived, {"R Lindiwe to Pieter"}},
        {"Lindiwe", "Dravell", OrderList::AssignedWaiting, {"W Sipho to Dravell"}},
        // Addressed to the operator by name.
        {"Pieter", "Head Office", OrderList::DoneCompleted, {"I Pieter to Korvash"}},
        {"Pieter", "Head Office", OrderList::AssignedWaiting, {}},
        {"Pieter", "Head Office", OrderList::AssignedCompleted, {"I Sipho to Pieter"}},
        {"Pieter", "Head Office", OrderList::AssignedReceived, {"R Lindiwe to Pieter"}},
        // Every requester's waiting requests, not the authorised or issued ones, whoever looks.
        {"Sipho", "Korvash", OrderList::WaitingAuthority, {"W Sipho to Korvash", "W Sipho to Dravell"}},
        {"Pieter", "Head Office", OrderList::WaitingAuthority, {"W Sipho to Korvash", "W Sipho to Dravell"}},
        // Names and branches match whole: no part of a name, no pattern.
        {"Piet", "Head", OrderList::AssignedCompleted, {}},
        {"%", "%", OrderList::AssignedReceived, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::string(button(c.list).caption().toUtf8()));
        as(c.name, c.branch);
        choose(c.list);
        QStringList got = listed();
        QStringList want = c.rows;
        // Both sides are sorted, so the cases state which requests are listed and leave their
        // order in the grid open.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_TRUE(button(c.list).checked());
        EXPECT_EQ(s().chosenList(), c.list) << "the other buttons are off";
    }
}

TEST_F(OrderListsTest, a_row_shows_from_to_date_status_done_rec_and_the_hidden_id)
{
    as("Lindiwe", "Dravell");
    choose(OrderList::DoneReceived);
    const qint64 id = value("SELECT tranid FROM orders WHERE Comment = 'R Lindiwe to Pieter'").toLongLong();
    EXPECT_EQ(s().SG5.rowCells(0).mid(0, 6), (QStringList{"From", "To", "Date", "Status", "Done", "Rec"}));
    // Eight cells: the six under the checked headings, an empty seventh, and the id as text in the
    // last.
    EXPECT_EQ(s().SG5.rowCells(1),
              (QStringList{"Lindiwe", "Pieter", "01/03/2018", "Completed", "Y", "Y", "", QString::number(id)}));
    EXPECT_EQ(s().SG5.rowCount(), 11) << "ten data rows";
}

TEST_F(OrderListsTest, a_request_reassigned_from_a_branch_to_an_operator_moves_to_his_lists)
{
    const qint64 id = value("SELECT tranid FROM orders WHERE Comment = 'W Sipho to Dravell'").toLongLong();
    // The request is still waiting, so it has to leave Dravell's AssignedWaiting and turn up in
    // the same list for Pieter, matched there by his name instead of a branch.
    stock::ReassignOrder(db(), id, "Pieter");
    as("Lindiwe", "Dravell");
    choose(OrderList::AssignedWaiting);
    EXPECT_EQ(listed(), QStringList());
    as("Pieter", "Head Office");
    choose(OrderList::AssignedWaiting);
    EXPECT_EQ(listed(), QStringList{"W Sipho to Dravell"});
}

TEST_F(OrdersTest, the_grid_keeps_ten_rows_grows_one_at_a_time_and_never_shrinks)
{
    for (int i = 1; i <= 10; ++i)
        request("mine", "Sipho", "Korvash");
    choose(OrderList::DoneWaiting);
    EXPECT_EQ(filledRows(), 10);
    EXPECT_EQ(s().SG5.rowCount(), 11) << "ten requests keep ten data rows";

    request("mine", "Sipho", "Korvash");
    choose(OrderList::DoneWaiting);
    EXPECT_EQ(filledRows(), 11);
    EXPECT_EQ(s().SG5.rowCount(), 12) << "an eleventh adds one";

    // Four more make fifteen requests by Sipho, so the grid reaches fifteen data rows and the
    // heading. Lindiwe's three then give a much shorter list to show in the same grid.
    for (int i = 12; i <= 15; ++i)
        request("mine", "Sipho", "Korvash");
    for (int i = 1; i <= 3; ++i)
        request("theirs", "Lindiwe", "Korvash");
    choose(OrderList::DoneWaiting);
    EXPECT_EQ(filledRows(), 15);
    form.login.UserName = "Lindiwe";
    choose(OrderList::DoneWaiting);
    EXPECT_EQ(filledRows(), 3);
    EXPECT_EQ(s().SG5.rowCount(), 16) << "three filled rows and twelve empty";
    // Rows 4 to 15 must be cleared in all eight columns, the hidden id included; an id left behind
    // would make an empty-looking row still point to one of Sipho's requests.
    for (int row = 4; row < 16; ++row)
        EXPECT_EQ(s().SG5.rowCells(row), QStringList(8, QString())) << "row " << row;
}

TEST_F(OrdersTest, clicking_the_list_already_chosen_reads_nothing)
{
    request("first", "Sipho", "Korvash");
    choose(OrderList::AssignedWaiting);
    ASSERT_EQ(filledRows(), 1);
    // Added behind the screen's back: the grid can show it only by reading the table again.
    request("second", "Sipho", "Korvash");
    s().RadioButton6.click();
    EXPECT_EQ(filledRows(), 1) << "not re-read";
    // Moving to another button and back makes the choice a change again, and a change is what
    // fills the grid.
    s().RadioButton4.click();
    s().RadioButton6.click();
    EXPECT_EQ(filledRows(), 2) << "chosen anew";
}

TEST_F(OrdersTest, the_done_by_me_waiting_operation_refills_only_while_its_list_is_on)
{
    request("first", "Pieter", "Korvash");
    choose(OrderList::AssignedWaiting);
    ASSERT_EQ(filledRows(), 1);
    // The headings are spoilt first, so that their return shows the operation wrote them even
    // though its own list is off.
    s().SG5.setRowCells(0, {"x", "x", "x", "x", "x", "x"});
    s().RadioButton4Click();
    EXPECT_EQ(s().SG5.rowCells(0).mid(0, 6), (QStringList{"From", "To", "Date", "Status", "Done", "Rec"}));
    EXPECT_EQ(s().SG5.cell(0, 1), "Pieter") << "the rows stay";
    EXPECT_TRUE(s().RadioButton6.checked());
    EXPECT_FALSE(s().RadioButton4.checked());

    // With its list on, the operation called directly does read: "mine" is there from the choice,
    // "mine later" only from the second reading, which gives two rows.
    request("mine", "Sipho", "Dravell");
    choose(OrderList::DoneWaiting);
    request("mine later", "Sipho", "Dravell");
    s().RadioButton4Click();
    EXPECT_EQ(filledRows(), 2) << "its own list on: read again";
}

TEST_F(OrdersTest, waiting_authority_shows_only_with_right_58_and_close_keeps_the_list)
{
    request("first", "Pieter", "Korvash");
    const struct
    {
        QString rights;
        bool shown;
    } cases[] = {{testsupport::rightsWith({52}), false},
                 {testsupport::rightsWith({53}), false},
                 {testsupport::rightsWith({53, 58}), true}};
    // No list is chosen here beforehand, so the first round also shows that opening the screen
    // starts on AssignedWaiting. The later rounds reopen it after a close, with other rights.
    for (const auto& c : cases) {
        form.login.SecureString = c.rights;
        form.navigation->openOrderRequests();
        EXPECT_TRUE(s().OrderPan.visible());
        EXPECT_EQ(s().RadioButton10.visible(), c.shown);
        EXPECT_EQ(s().SG5.colWidth(stock::OrderScreen::IdCol), -1) << "the id is hidden";
        EXPECT_EQ(s().chosenList(), OrderList::AssignedWaiting);
        EXPECT_EQ(filledRows(), 1);

        s().But72.click();
        EXPECT_FALSE(s().OrderPan.visible());
        EXPECT_EQ(filledRows(), 1) << "the grid stays for the next opening";
        EXPECT_EQ(s().chosenList(), OrderList::AssignedWaiting);
    }
}

} // namespace
