// The direct branch transfer and the stock import against the real server:
// both sides of a transfer moved from the rows as they stand and journalled
// with "999", a named unit moved only while free, refusals that write
// nothing, transfers and other moves at once all counted; the inventory file
// read after its nine heading lines into the chosen branch; rights 17 and 18.

#include "app/rights.h"
#include "shell/navigation.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "stock/branchtransfer.h"
#include "stock/stockbooking.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The fixture stores three branches, a quantity for each code at a branch and a few single units,
// then works the stock screen or calls the booking functions directly. Signing in is left to
// open(), so that a test can choose the user's rights first. The usual pattern is to take
// figures() before an action and compare it afterwards, while journal() shows what was written
// beside the quantities. StockImportTest builds on the same rows and adds a text file as input.
class BranchTransferTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // This day appears in the journal as 15/03/2018.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
        // The branch boxes are later expected in this order of insertion, which is not
        // alphabetical.
        for (const char* b : {"Korvash", "Head Office", "Dravell"})
            insert("branch", {{"branchname", b}});
        // The gaps matter: SH001 has no row at Dravell and UR001 none at Korvash, which the
        // refused transfers rely on. PR001 stands at 0 in Dravell, which is a row all the same.
        item("CF001", "Pine Coffin", "Korvash", "4");
        item("CF001", "Pine Coffin", "Dravell", "2");
        item("SH001", "Shroud", "Korvash", "5");
        item("PR001", "Programme", "Korvash", "40");
        item("PR001", "Programme", "Dravell", "0");
        item("UR001", "Brass Urn", "Head Office", "1");
        item("CF001", "Pine Coffin", "Head Office", "0");
        unit("K1", "CF001", "Korvash");
        // K2 is already in use and must not be offered for a transfer, unlike K1 and K3 at the
        // same branch.
        unit("K2", "CF001", "Korvash", "funeral : KV1");
        unit("D1", "CF001", "Dravell");
        unit("K3", "CF001", "Korvash");
    }

    // The rights are a string with one character for each right, all "1" by default. They are set
    // after signing in and before the stock screen opens, so that it opens with them.
    void open(const QString& rights = QString(app::rights::Count, QLatin1Char('1')))
    {
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        form.login.SecureString = rights;
        form.navigation->openStock();
    }

    stock::StockScreen& s() { return form.stockScreens->StockMain; }

    void item(const char* code, const char* description, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
    }
    void unit(const char* nr, const char* code, const char* branch, const char* used = nullptr)
    {
        // Without a use the column is left out of the insert and keeps its default, instead of
        // getting an empty text.
        if (used)
            insert("stockitem", {{"itemnr", nr}, {"stockcode", code}, {"branch", branch}, {"used", used}});
        else
            insert("stockitem", {{"itemnr", nr}, {"stockcode", code}, {"branch", branch}});
    }
    QString onHand(const char* code, const char* branch)
    {
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :c AND branch = :b"));
        q.bind("c", code).bind("b", branch).open();
        // "(none)" tells a missing row from a quantity of 0 or an empty one.
        return q.eof() ? QStringLiteral("(none)") : q.field("onhand").asString();
    }
    QString unitBranch(const char* nr)
    {
        // The unit has to exist, as its first row is read without asking whether there is one.
        data::Query q(db(), QStringLiteral("SELECT branch FROM stockitem WHERE itemnr = :n"));
        q.bind("n", nr).open();
        return q.field("branch").asString();
    }
    /** Every journal row as "code|amount|description|day|branch|onhand|user|receipt|ctnr|purord|pastnr". */
    QStringList journal()
    {
        // Sorting by tranid gives the rows as they were booked, so a test can expect the sending
        // side before the receiving side.
        data::Query q(db(), QStringLiteral("SELECT * FROM stockmove ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows()) {
            QStringList cells;
            for (const char* c : {"stockcode", "moveamount", "description", "movedate", "branch", "stockonhand", "user",
                                  "receiptnr", "ctnr", "purord", "pastnr"})
                cells << r.field(c).asString();
            out << cells.join(u'|');
        }
        return out;
    }
    /** Every stock row as "code@branch=onhand", in key order. */
    QStringList figures()
    {
        // Two such lists differ when a quantity changes and also when a row is added or removed,
        // so one comparison covers the whole table.
        data::Query q(db(), QStringLiteral("SELECT stockcode, branch, onhand FROM stock ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("stockcode").asString() + "@" + r.field("branch").asString() + "="
                       + r.field("onhand").asString();
        return out;
    }

    /** "Transfer" with the code, the branches (leaving their boxes) and the amount filled. */
    void fill(const char* code, const char* from, const char* to, const char* amount = nullptr)
    {
        s().TranStock.click();
        // Each box is given the focus before its choice, which makes the box before it lose the
        // focus, as when a user moves through the form.
        s().ComboBox25.focus();
        s().ComboBox25.choose(QString::fromLatin1(code));
        s().ComboBox26.focus();
        s().ComboBox26.choose(QString::fromLatin1(from));
        s().ComboBox27.focus(); // leaving the sending branch lists its units
        s().ComboBox27.choose(QString::fromLatin1(to));
        // Null leaves the amount the screen has put there; an empty string is written into the box
        // and so stands for a missing amount.
        if (amount)
            s().Edit167.setText(QString::fromLatin1(amount));
    }
};

TEST_F(BranchTransferTest, opening_lists_head_office_codes_then_korvash_ones_and_the_amount_opens_for_programmes)
{
    open();
    s().TranStock.click();
    EXPECT_TRUE(s().Panel9.visible());
    // Head Office has CF001 and UR001, Korvash adds PR001 and SH001, each group in order of code.
    EXPECT_EQ(s().ComboBox25.items(), (QStringList{"CF001", "UR001", "PR001", "SH001"}))
        << "a code of both listed once";
    EXPECT_EQ(s().ComboBox26.items(), (QStringList{"Korvash", "Head Office", "Dravell"})) << "in the order read";
    EXPECT_EQ(s().ComboBox27.items(), s().ComboBox26.items());
    // The amount starts at 1 and is locked, and choosing a coffin keeps it locked; PR001 unlocks
    // it.
    EXPECT_EQ(s().Edit167.text(), "1");
    EXPECT_TRUE(s().Edit167.readOnly());
    s().ComboBox25.choose("CF001");
    EXPECT_EQ(s().Label2204.caption(), "Pine Coffin");
    EXPECT_TRUE(s().Edit167.readOnly());
    // Text that is not one of the entries has no description to show, so the label of the earlier
    // choice is cleared.
    s().ComboBox25.type("XX");
    EXPECT_EQ(s().Label2204.caption(), "") << "not chosen from the list";
    s().ComboBox25.choose("PR001");
    EXPECT_FALSE(s().Edit167.readOnly());
    s().ComboBox25.choose("CF001");
    EXPECT_FALSE(s().Edit167.readOnly()) << "once open it stays open";
}

TEST_F(BranchTransferTest, a_coffin_with_its_unit_moves_from_korvash_to_dravell_journalled_on_both_sides)
{
    open();
    fill("CF001", "Korvash", "Dravell");
    // K2 is left out because it is in use, and D1 because it stands at the receiving branch.
    EXPECT_EQ(s().ComboBox269.items(), (QStringList{"K1", "K3"})) << "the free units at the sending branch";
    s().ComboBox269.choose("K1");
    s().Edit631.type("CT55");
    s().Edit632.type("PO9");
    s().Edit633.type("P-1");
    s().TranNow.click();
    EXPECT_FALSE(s().Panel9.visible());
    // One coffin leaves the 4 at Korvash and joins the 2 at Dravell, so both end at 3.
    EXPECT_EQ(onHand("CF001", "Korvash"), "3");
    EXPECT_EQ(onHand("CF001", "Dravell"), "3");
    EXPECT_EQ(unitBranch("K1"), "Dravell");
    // K3 has the same code and branch as K1 but was not named, so it stays.
    EXPECT_EQ(unitBranch("K3"), "Korvash");
    // The quantity in each journal row is the one after the movement, 3 on both sides. Both rows
    // carry the three typed references, and the amounts -1 and 1 cancel out.
    EXPECT_EQ(journal(), (QStringList{
                             "CF001|-1|Transferred to Dravell branch by Thandiwe|15/03/2018|Korvash|3|"
                             "Thandiwe|999|CT55|PO9|P-1",
                             "CF001|1|Transferred from Korvash branch by Thandiwe|15/03/2018|Dravell|3|"
                             "Thandiwe|999|CT55|PO9|P-1",
                         }));
}

TEST_F(BranchTransferTest, refused_or_incomplete_transfers_write_nothing)
{
    open();
    // One snapshot serves all cases, since none of them may change anything.
    const QStringList before = figures();
    const struct
    {
        const char* what;
        const char* code;
        const char* from;
        const char* to;
        const char* amount;
        // Whether the label for a wrong code shows. It answers a missing stock row; the other
        // refusals give a message or, for an amount of 0 or none, nothing visible at all.
        bool codeError;
        const char* message;
    } cases[] = {
        {"no row at the receiving branch", "SH001", "Korvash", "Dravell", nullptr, true, nullptr},
        {"no row at the sending branch", "UR001", "Korvash", "Head Office", nullptr, true, nullptr},
        {"one branch on both sides", "CF001", "Korvash", "Korvash", nullptr, false,
         "Stock cannot be transferred from a branch to itself"},
        {"an amount of 0", "PR001", "Korvash", "Dravell", "0", false, nullptr},
        {"no amount", "PR001", "Korvash", "Dravell", "", false, nullptr},
        {"an amount that is no whole number", "PR001", "Korvash", "Dravell", "2x", false,
         "'2x' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        // Older messages are removed so that the last one, or none, belongs to this case.
        desktop.clearMessages();
        fill(c.code, c.from, c.to, c.amount);
        s().TranNow.click();
        EXPECT_TRUE(s().Panel9.visible()) << c.what;
        // The first two cases show the label and the others must not, so it also has to disappear
        // again between attempts.
        EXPECT_EQ(s().Label882.visible(), c.codeError) << c.what;
        if (c.message) {
            ASSERT_FALSE(desktop.messages().empty()) << c.what;
            EXPECT_TRUE(desktop.messages().back().text.contains(QLatin1String(c.message))) << c.what;
        } else {
            EXPECT_TRUE(desktop.messages().empty()) << c.what;
        }
        EXPECT_EQ(figures(), before) << c.what;
        EXPECT_EQ(journal(), QStringList()) << c.what;
    }
    EXPECT_EQ(s().Label882.caption(), "Stock Code Error !");
    // A branch typed rather than chosen is no transfer at all.
    fill("CF001", "Korvash", "Dravell");
    // Typing over the chosen CF001 leaves a text that is not one of the entries. The transfer
    // stops there, the panel stays open and nothing is journalled.
    s().ComboBox25.type("CF00");
    s().TranNow.click();
    EXPECT_TRUE(s().Panel9.visible());
    EXPECT_EQ(journal(), QStringList());
    s().Button79.click();
    EXPECT_FALSE(s().Panel9.visible());
}

TEST_F(BranchTransferTest, a_unit_issued_meanwhile_refuses_the_transfer_and_nothing_is_written)
{
    open();
    fill("CF001", "Korvash", "Dravell");
    // K1 is still free when it is chosen, and only then does a second connection issue it. The
    // screen holds an outdated choice, so the refusal has to come from a check made at the time of
    // booking.
    s().ComboBox269.choose("K1");
    data::Connection other(params());
    ASSERT_EQ(stock::BookIssue(other, {{"CF001", "Korvash", "1", stock::StockDirection::Out, "Damaged",
                                        QDate(2018, 3, 15), "Sipho"},
                                       "K1"})
                  .kind,
              stock::IssueOutcome::Kind::Booked);
    // Taken after the other workstation's issue, so that the comparison shows only what the
    // transfer did.
    const QStringList before = figures();
    const qint64 moves = rowCount("stockmove");
    s().TranNow.click();
    EXPECT_TRUE(s().Panel9.visible());
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, "Item K1 is no longer free at Korvash: it was taken or moved on another "
                                              "workstation. Nothing was transferred.");
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(rowCount("stockmove"), moves);
    EXPECT_EQ(unitBranch("K1"), "Korvash");
    // After the refusal the list is read again, so K1 is gone and the user can pick K3 at once.
    EXPECT_EQ(s().ComboBox269.items(), QStringList{"K3"}) << "the free units listed again";
}

TEST_F(BranchTransferTest, transfers_both_ways_and_other_moves_of_the_rows_at_once_are_all_counted)
{
    // Per four workstations: Korvash to Dravell, Dravell to Korvash, an
    // intake at Korvash, an issue at Dravell.
    const auto move = [](data::Connection& own, int w) {
        const QDate day(2018, 3, 15);
        // Eight workstations over four kinds of work run each kind twice. Both directions of
        // transfer touch the same two rows, so neither may overwrite a quantity the other has just
        // changed.
        switch (w % 4) {
        case 0:
            return stock::BookTransfer(own, {"CF001", "Korvash", "Dravell", "1", {}, {}, {}, {}, "A", day}).kind
                == stock::TransferOutcome::Kind::Booked;
        case 1:
            return stock::BookTransfer(own, {"CF001", "Dravell", "Korvash", "2", {}, {}, {}, {}, "B", day}).kind
                == stock::TransferOutcome::Kind::Booked;
        case 2:
            return stock::MoveStock(own, {"CF001", "Korvash", "3", stock::StockDirection::In, "In", day, "C"})
                .has_value();
        default:
            return stock::MoveStock(own, {"CF001", "Dravell", "1", stock::StockDirection::Out, "Out", day, "D"})
                .has_value();
        }
    };
    // Each call has to report success: a booking that gives up because another holds the rows
    // would lower the count.
    EXPECT_EQ(testsupport::CountAtOnce(params(), 8, move), 8);
    // Korvash 4 - 2 + 4 + 6, Dravell 2 + 2 - 4 - 2.
    EXPECT_EQ(onHand("CF001", "Korvash"), "12");
    // A negative quantity is allowed here. The sums come out the same in whatever order the eight
    // bookings run, so the test does not depend on timing.
    EXPECT_EQ(onHand("CF001", "Dravell"), "-2");
    // Four transfers write two rows each, and the four other moves one each: 8 + 4 = 12.
    EXPECT_EQ(rowCount("stockmove"), 12);
}

/** The import: the inventory file written under the drive root, nine heading lines first. */
class StockImportTest : public BranchTransferTest
{
protected:
    /** The file with these records after its headings, every line ended by `ending`. */
    void writeInventory(const QStringList& records, const char* ending = "\r\n")
    {
        QStringList lines;
        for (int n = 1; n <= 9; ++n)
            lines << QStringLiteral("Inventory heading %1,,,,,,").arg(n);
        // The text is written as UTF-8, so the "é" in one description takes two bytes and checks
        // the decoding as well.
        QByteArray bytes;
        for (const QString& l : lines + records)
            bytes += l.toUtf8() + ending;
        QFile f(local(QStringLiteral("c/korinv.txt")));
        // Truncating matters because one test writes the file several times, and a shorter file
        // must not keep the end of a longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void run(const char* branch)
    {
        // The panel is opened before the branch is chosen, since opening it fills the branch box.
        s().ImpStock.click();
        s().ComboBox28.choose(QString::fromLatin1(branch));
        s().StartImp.click();
    }
    QString row(const char* code, const char* branch)
    {
        data::Query q(db(), QStringLiteral("SELECT description, onhand, creator, built, SellPrice, BuyPrice FROM stock "
                                           "WHERE stockcode = :c AND branch = :b"));
        q.bind("c", code).bind("b", branch).open();
        if (q.eof())
            return QStringLiteral("(none)");
        // An update leaves the last four columns empty, as in "Pine Coffin|7||||", while a row
        // created by the import gets the user, "N" and two prices of 1. The result therefore shows
        // which of the two happened.
        QStringList cells;
        for (const char* c : {"description", "onhand", "creator", "built", "SellPrice", "BuyPrice"})
            cells << q.field(c).asString();
        return cells.join(u'|');
    }
    /** Puts back the figures the cases change. */
    void restore()
    {
        // Removes the codes the import created and resets the three Korvash quantities.
        // Descriptions are not reset, so cases must give known codes their usual description and
        // change them only at Korvash; otherwise this has to be extended.
        exec("DELETE FROM stock WHERE stockcode NOT IN ('CF001', 'SH001', 'PR001', 'UR001')");
        exec("UPDATE stock SET onhand = '4' WHERE stockcode = 'CF001' AND branch = 'Korvash'");
        exec("UPDATE stock SET onhand = '5' WHERE stockcode = 'SH001' AND branch = 'Korvash'");
        exec("UPDATE stock SET onhand = '40' WHERE stockcode = 'PR001' AND branch = 'Korvash'");
    }
};

TEST_F(StockImportTest, inventory_files)
{
    open();
    s().ImpStock.click();
    EXPECT_TRUE(s().Panel10.visible());
    EXPECT_EQ(s().ComboBox28.items(), (QStringList{"Korvash", "Head Office", "Dravell"}));
    // A second click must not add the branches again.
    s().ImpStock.click();
    EXPECT_EQ(s().ComboBox28.count(), 3) << "filled once";

    const QStringList untouched = figures();
    const struct
    {
        const char* what;
        // A record is two lines: a code line with the code in its first field and the quantity in
        // its fifth, then the description in double quotes. "CF001,Pine,x,y,7,z" followed by "Pine
        // Coffin" sets CF001 to 7.
        QStringList records;
        const char* branch;
        QStringList changed; // "code@branch" -> row() after, as "code@branch:row"
        const char* summary; // the first line of the closing message
        QStringList skipped; // lines named in the closing message
    } cases[] = {
        {"nine lines only", {}, "Korvash", {}, "c:\\korinv.txt: 0 records imported, 0 lines skipped.", {}},
        {"a known code replaced", {"CF001,Pine,x,y,7,z", "\"Pine Coffin\""}, "Korvash",
         {"CF001@Korvash:Pine Coffin|7||||"}, "c:\\korinv.txt: 1 record imported, 0 lines skipped.", {}},
        {"a new code in the chosen branch, its blanks dropped, a description with commas and quotes",
         {"UR002,a,b,c, 12,", "\"Urn, copper, \"Kgosi\", engraved, lid, é\""}, "Dravell",
         {"UR002@Dravell:Urn, copper, \"Kgosi\", engraved, lid, é|12|Thandiwe|N|1|1", "UR002@Korvash:(none)"},
         "c:\\korinv.txt: 1 record imported, 0 lines skipped.", {}},
        {"a short line and a quantity 1x skipped and named",
         {"SH001,a,b,c,9", "\"Shroud\"", "SH001,a,b,c,1x,", "\"Shroud\"", "PR001,a,b,c,-3,", "\"Programme\""},
         "Korvash", {"SH001@Korvash:Shroud|5||||", "PR001@Korvash:Programme|-3||||"},
         "c:\\korinv.txt: 1 record imported, 3 lines skipped.",
         {"line 10: fewer than six fields, and no description in quotes (\"SH001,a,b,c,9\")",
          "line 11: a description without its code line (\"Shroud\")",
          "line 12: SH001, the quantity \"1x\" is not a whole number"}},
        {"a description line missing in the middle: the records after it still read",
         {"CF001,a,b,c,8,", "\"Pine Coffin\"", "SH001,a,b,c,6,", "PR001,a,b,c,30,", "\"Programme\"", "UR003,a,b,c,2,",
          "\"Urn\""},
         "Korvash", {"CF001@Korvash:Pine Coffin|8||||", "SH001@Korvash:Shroud|5||||", "PR001@Korvash:Programme|30||||",
                     "UR003@Korvash:Urn|2|Thandiwe|N|1|1"},
         "c:\\korinv.txt: 3 records imported, 1 line skipped.",
         {"line 12: the code line of \"SH001\" has no description line after it"}},
        {"empty and quoted codes refused, a code line at the end without its description",
         {",a,b,c,3,", "\"Nameless\"", "\"CF001\",a,b,c,3,", "\"Pine Coffin\"", "'UR004',a,b,c,1,", "\"Urn\"",
          "PR001,a,b,c,12,"},
         "Korvash", {"CF001@Korvash:Pine Coffin|4||||", "\"CF001\"@Korvash:(none)", "@Korvash:(none)",
                     "PR001@Korvash:Programme|40||||"},
         "c:\\korinv.txt: 0 records imported, 4 lines skipped.",
         {"line 10: the code is empty (\",a,b,c,3,\")", "line 12: the code \"CF001\" is in quotes",
          "line 14: the code 'UR004' is in quotes",
          "line 16: the code line of \"PR001\" has no description line after it"}},
    };
    for (const auto& c : cases) {
        desktop.clearMessages();
        writeInventory(c.records);
        run(c.branch);
        // The panel stays open for another import, while the waiting window must be closed and its
        // caption back to its usual text.
        EXPECT_TRUE(s().Panel10.visible()) << c.what;
        EXPECT_FALSE(form.PleaseWait->PleaseWait.visible()) << c.what;
        EXPECT_EQ(form.PleaseWait->updatingLine.caption(), "Updating Account :") << c.what;
        for (const QString& change : c.changed) {
            // The key ends at the first colon and the rest is the expected row. Splitting keeps
            // empty pieces, so "@Korvash" asks for an empty code.
            const QStringList key = change.section(u':', 0, 0).split(u'@');
            EXPECT_EQ(row(key[0].toUtf8().constData(), key[1].toUtf8().constData()), change.section(u':', 1))
                << c.what << " " << change.toStdString();
        }
        ASSERT_EQ(desktop.messages().size(), 1u) << c.what;
        const QString text = desktop.messages().back().text;
        EXPECT_EQ(text.section(u'\n', 0, 0), QString::fromUtf8(c.summary)) << c.what;
        // One skipped line is enough to turn the closing message into a warning, even when other
        // records were imported.
        EXPECT_EQ(desktop.messages().back().kind,
                  c.skipped.isEmpty() ? ui::MessageKind::Information : ui::MessageKind::Warning)
            << c.what;
        // When nothing was skipped the heading is absent, the section after it is empty, and the
        // list is empty too.
        const QStringList named = text.section(QStringLiteral("Not imported:\n"), 1).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(named, c.skipped) << c.what << ": " << text.toStdString();
        EXPECT_EQ(rowCount("stockmove"), 0) << c.what << ": the import writes no journal";
        restore();
        // Comparing after restore() shows a change the case did not list, such as a row altered at
        // another branch.
        EXPECT_EQ(figures(), untouched) << c.what << ": nothing else changed";
    }
    s().CanStockImp.click();
    EXPECT_FALSE(s().Panel10.visible());
}

TEST_F(StockImportTest, files_ended_by_cr_lf_or_cr_lf_read_alike)
{
    open();
    const QStringList records{"CF001,a,b,c,9,", "\"Pine Coffin\"", "UR005,a,b,c,3,", "\"Urn, brass\"",
                              "PR001,a,b,c,25,", "\"Programme\""};
    // The carriage return and line feed pair has to count as one line end; read as two, it would
    // put an empty line between a code and its description.
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        desktop.clearMessages();
        writeInventory(records, ending);
        run("Korvash");
        // The ending is shown in hexadecimal, "0d0a" for the pair, because the characters
        // themselves would be invisible in a failure report.
        const QString shown = QString::fromLatin1(ending).toUtf8().toHex();
        EXPECT_EQ(row("CF001", "Korvash"), "Pine Coffin|9||||") << shown.toStdString();
        EXPECT_EQ(row("UR005", "Korvash"), "Urn, brass|3|Thandiwe|N|1|1") << shown.toStdString();
        EXPECT_EQ(row("PR001", "Korvash"), "Programme|25||||") << shown.toStdString();
        ASSERT_EQ(desktop.messages().size(), 1u) << shown.toStdString();
        EXPECT_EQ(desktop.messages().back().text, "c:\\korinv.txt: 3 records imported, 0 lines skipped.")
            << shown.toStdString();
        // UR005 has to be removed, or the next round would find it known and update it instead of
        // creating it.
        restore();
    }
}

TEST_F(StockImportTest, no_branch_chosen_or_a_missing_file_ends_the_import_with_nothing_written)
{
    open();
    const QStringList before = figures();
    // The file holds a good record, so the missing branch is the only reason to stop.
    writeInventory({"UR007,a,b,c,3,", "\"Urn\""});
    s().ImpStock.click();
    s().StartImp.click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages().back().text, "Choose the branch whose stock the file holds.");
    EXPECT_EQ(figures(), before);

    desktop.clearMessages();
    // Now the branch is chosen and the file is gone, so the error must name the path.
    QFile::remove(local(QStringLiteral("c/korinv.txt")));
    run("Korvash");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("c:\\korinv.txt")) << desktop.errors().front().toStdString();
    EXPECT_EQ(figures(), before);
    // The waiting window must not stay behind when the import ends with an error.
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
}

TEST_F(StockImportTest, without_rights_17_or_18_their_buttons_are_disabled_and_the_handlers_write_nothing)
{
    // A file that could be imported is in place, so only the missing right keeps the import from
    // writing.
    writeInventory({"CF001,a,b,c,9,", "\"Pine Coffin\"", "UR009,a,b,c,9,", "\"Urn\""});
    const QStringList before = figures();
    open(testsupport::rightsWithout({17}));
    EXPECT_FALSE(s().BuilIt.enabled());
    EXPECT_FALSE(s().ImpStock.enabled());
    EXPECT_TRUE(s().TranStock.enabled());
    // The handlers are called directly, past the disabled buttons, to show that each one checks
    // the right itself.
    s().ImpStockClick();
    s().BuilItClick();
    EXPECT_FALSE(s().Panel10.visible());
    EXPECT_FALSE(s().BuiltIt.visible());
    // The panel did not open, so its branch box is filled by hand. Every entry is then usable, and
    // a refusal cannot come from an empty field.
    s().ComboBox28.setItems({"Korvash"});
    s().ComboBox28.setText("Korvash");
    s().StartImpClick();
    s().BuiltBranch.setText("Korvash");
    s().BuiltItem.setText("CF001");
    s().BuildGrid.setRowCells(1, {"SH001", "1"});
    s().BuiltSaveClick();

    // Right 17 is back and 18 is gone. The screen is already open, so the buttons follow the new
    // rights only after enableByRights.
    form.login.SecureString = testsupport::rightsWithout({18});
    s().enableByRights();
    EXPECT_FALSE(s().TranStock.enabled());
    EXPECT_TRUE(s().BuilIt.enabled());
    s().TranStockClick();
    EXPECT_FALSE(s().Panel9.visible());
    // One list serves all three boxes, as each needs only its own text to be among the entries.
    // CF001 has rows at both branches, so with the right this transfer could be booked.
    for (ui::ComboBox* box : {&s().ComboBox25, &s().ComboBox26, &s().ComboBox27})
        box->setItems({"CF001", "Korvash", "Dravell"});
    s().ComboBox25.setText("CF001");
    s().ComboBox26.setText("Korvash");
    s().ComboBox27.setText("Dravell");
    s().TranNowClick();

    // These last checks cover both halves: no quantity, movement or built item may come from the
    // import, the build or the transfer.
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(rowCount("stockmove"), 0);
    EXPECT_EQ(rowCount("stockbuilt"), 0);
}

} // namespace
