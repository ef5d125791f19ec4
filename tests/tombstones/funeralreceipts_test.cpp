// The funeral-side receipts screen against the real server: funeral,
// tombstone and coffin / flower receipts captured and saved, the amounts,
// the member card, edits of unauthorised receipts and the receipt numbers.

#include "support/atonce.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/doubtslips.h"
#include "receipts/slipnotes.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "tombstones/funeralreceipts.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using tombstones::FuneralReceiptsScreen;

// Checks the receipt rules as plain functions, then the receipts screen against a real database.
// The fixture gives two branches a receipt counter at 41, signs in Ann at Korvash and opens the
// screen; a test picks a kind in ComboBox46, fills that kind's panel, clicks PrintFunRec and reads
// the newest funrec row back. A save takes its number from the branch counter only after the
// entries pass, so refused receipts leave no gap. Label2900 decides between a new receipt ("0")
// and an edit of the row it names. Later tests save from eight connections at once and swap the
// print queues.
TEST(ReceiptRules, body_tag_amounts_authorisation_and_prices)
{
    // The tag is the branch's first two letters in capitals and the typed text filled with zeros
    // to seven places: "77" at Dravell gives DR0000077. Head Office adds no letters. A tag typed
    // in full gets the letters a second time, KOKO0001234, and so matches no body.
    struct Tag
    {
        const char *typed, *branch, *tag;
    };
    for (const Tag& t : {Tag{"1234", "Korvash", "KO0001234"}, Tag{"KO0001234", "Korvash", "KOKO0001234"},
                         Tag{"77", "Dravell", "DR0000077"}, Tag{"5", "Fenrock", "FE0000005"},
                         Tag{"1234567", "Saltrey", "SA1234567"}, Tag{"12", "Brimhollow", "BR0000012"},
                         Tag{"1234", "Head Office", "0001234"}, Tag{"", "Korvash", "KO0000000"}})
        EXPECT_EQ(tombstones::ReceiptBodyTag(t.typed, t.branch), t.tag) << t.typed << " " << t.branch;

    // A comma before exactly two final digits is a decimal sign, so "150,50" becomes 150.50;
    // before three digits it separates thousands and is dropped, so "1,500" becomes 1500. One
    // decimal or a second comma is refused. The upper limit goes by value and not by length:
    // "0999999999" passes with ten characters, "1000000000" does not.
    struct Amount
    {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    for (const Amount& a : {Amount{"150,50", "150.50"}, Amount{"1,500", "1500"}, Amount{"12,5", nullptr},
                            Amount{"12.5", nullptr}, Amount{"150", "150"}, Amount{"150.50", "150.50"},
                            Amount{"R150", nullptr}, Amount{"", nullptr}, Amount{"1,500,000", nullptr},
                            Amount{"150,5x", nullptr}, Amount{" 150", nullptr}, Amount{"-150", nullptr},
                            // More than nought, and no more rands than any price of stock.
                            Amount{"0", nullptr}, Amount{"000", nullptr}, Amount{"0,00", nullptr},
                            Amount{"0,50", "0.50"}, Amount{"999999999,99", "999999999.99"},
                            Amount{"0999999999", "0999999999"}, Amount{"1000000000", nullptr},
                            Amount{"99999999999", nullptr}}) {
        // value_or lets an unexpected refusal show as "(refused)" in the failure text instead of
        // reading an empty optional.
        const auto got = tombstones::NormaliseReceiptAmount(a.typed);
        if (a.stored)
            EXPECT_EQ(got.value_or("(refused)"), a.stored) << a.typed;
        else
            EXPECT_FALSE(got.has_value()) << a.typed;
    }
    // As typed: tombstone amounts and edits.
    EXPECT_TRUE(tombstones::ReceiptAmountAccepted("150,50"));
    EXPECT_TRUE(tombstones::ReceiptAmountAccepted("150.50"));
    EXPECT_TRUE(tombstones::ReceiptAmountAccepted("150"));
    EXPECT_TRUE(tombstones::ReceiptAmountAccepted("999999999.99"));
    // Stricter than the rule above in one way: "1,500" is refused here, as this test does not
    // rewrite the text and the thousands comma would be stored.
    for (const char* bad : {"12.5", "12,5", "R150", "", "1,500", "150.", "0", "0.00", "99999999999", "1000000000"})
        EXPECT_FALSE(tombstones::ReceiptAmountAccepted(bad)) << bad;

    // A name counts as an authorisation from five characters on: "Anne" does not, "Annie" does.
    // The edit test relies on this when it puts "Ann" in authname.
    for (const auto& [name, authorised] : {std::pair{"", false}, {"Ann", false}, {"Anne", false},
                                           {"Annie", true}, {"Thandiwe", true}})
        EXPECT_EQ(tombstones::ReceiptAuthorised(name), authorised) << name;

    // Cents are cut off, not rounded: 899.5 gives 899. An empty price stays empty.
    for (const auto& [stored, rands] : {std::pair{"1500.00", "1500"}, {"1500", "1500"}, {"899.5", "899"},
                                        {"", ""}})
        EXPECT_EQ(tombstones::WholeRandPrice(stored), rands) << stored;

    // Nine is what a scan leaves: one "P" and eight digits.
    EXPECT_TRUE(tombstones::CardScanned(9));
    EXPECT_FALSE(tombstones::CardScanned(10));
    EXPECT_FALSE(tombstones::CardScanned(28));
}

/** The receipts screen open for an operator at Korvash. */
class FuneralReceipts : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An ASSERT that fails in the base SetUp does not end this function, so the failure has to
        // be asked for before the database is used.
        if (HasFatalFailure())
            return;
        // Both counters start at the same value, so the tests can tell that the branches count
        // separately.
        for (const char* b : {"Korvash", "Dravell"})
            insert("branch", {{"branchname", b}, {"funrec", "41"}, {"BranchTel", "011 555 0101"}});
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Korvash"));
        // Opening the screen also writes the "Started." audit row, which the first screen test
        // counts.
        s.PrintReceipt1Click();
        ASSERT_TRUE(s.recfune.visible());
    }

    void choose(const char* kind) { s.ComboBox46.choose(QString::fromUtf8(kind)); }

    // The kind is chosen first because that empties the panel of a new receipt; values entered
    // before it would be lost. `mortNo` is the text as typed, from which the save builds the body
    // tag.
    void fillFuneral(const char* mortNo, const char* amount)
    {
        choose("Funeral");
        s.Edit245.type("Thandi Mokoena");
        s.Edit246.type("8001015009087");
        s.Edit247.type(QString::fromUtf8(mortNo));
        s.Edit248.type("Sipho Mokoena");
        s.Edit249.type(QString::fromUtf8(amount));
        s.Edit250.type("0825550101");
        s.richedit6.type("first payment");
    }

    // `sell` is the ordinary price and `specialSell` the one a scanned card brings, so the two
    // must differ for the card test to tell them apart.
    void stock(const char* code, const char* description, const char* onhand, const char* sell, const char* specialSell)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", "Korvash"},
                         {"onhand", onhand}, {"SellPrice", sell}, {"specsell", specialSell}});
    }

    /** The card's "P" and eight digits arriving as a scanner types them. */
    void scan(const QString& digits)
    {
        // type() replaces the whole text of the box, so the digits arrive as "0", "00", "000" and
        // so on. This makes one change a digit, unlike a number typed in one call, and that
        // difference is what tells a scan from typing.
        s.Edit753.pressKey(Qt::Key_P, Qt::ShiftModifier, QLatin1Char('P'));
        s.Edit753.type("P");
        for (int i = 1; i <= digits.size(); ++i)
            s.Edit753.type(digits.left(i));
    }

    // Leaves the amount and the unit number to the test. With a null `coffin` no stock item is
    // chosen, as for flowers. The focus moves into the coffin box and out again because the tests
    // expect the price to be filled in once the box has been left.
    void fillCoffin(const char* coffin)
    {
        choose("Coffin / Flower");
        s.Edit256.type("Sipho Mokoena");
        s.Edit257.type("8001015009087");
        s.Edit258.type("Coffin");
        s.Edit423.type("KO0000042");
        if (coffin) {
            s.ComboBox191.focus();
            s.ComboBox191.choose(QString::fromUtf8(coffin));
            s.Edit256.focus();
        }
    }

    // With no tranid the newest row comes first and is the one read. NULL comes back as "(null)",
    // so a column the save left out can be told from one it stored as empty text.
    QString column(const char* name, qint64 tranid = 0)
    {
        data::Query q(db(), tranid ? "SELECT * FROM funrec WHERE tranid = :t" : "SELECT * FROM funrec ORDER BY tranid DESC");
        if (tranid)
            q.bind("t", tranid);
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field(name).isNull() ? QStringLiteral("(null)") : q.field(name).asString();
    }

    // Holds only messages of the Warning kind; messages of another kind do not show up here, so an
    // empty list does not mean that nothing was said.
    QStringList warnings()
    {
        QStringList texts;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
            texts << m.text;
        return texts;
    }

    // Refers to the screen owned by the main window of the fixture, which is built before this
    // member.
    FuneralReceiptsScreen& s = *form.FunReceipts;
};

TEST_F(FuneralReceipts, funeral_receipt_finds_the_body_by_its_tag_and_writes_its_columns)
{
    EXPECT_EQ(auditCount("Funeral Receipt Started."), 1);
    // The body stands under the full tag, which the save reaches only from the bare number "1234".
    insert("body", {{"bodytag", "KO0001234"}, {"name", "Thandi Mokoena"}});
    EXPECT_EQ(s.ComboBox46.text(), "Select Here !");
    EXPECT_FALSE(s.PrintFunRec.visible());

    fillFuneral("KO0001234", "150");
    EXPECT_TRUE(s.Panel38.visible());
    s.PrintFunRec.click();
    EXPECT_TRUE(s.Label1687.visible()) << "KOKO0001234 is no body";
    EXPECT_EQ(s.Label1687.caption(), "No such Body !");
    EXPECT_EQ(rowCount("funrec"), 0);

    // Only the number is typed again: after the refusal the other boxes still hold their values.
    s.Edit247.type("1234");
    // Changed after sign-in, so the new number in BrTel can only come from reading the branch
    // again during the save.
    exec("UPDATE branch SET BranchTel = '011 555 0177' WHERE branchname = 'Korvash'");
    s.PrintFunRec.click();
    ASSERT_EQ(rowCount("funrec"), 1);
    EXPECT_EQ(form.login.BrTel, "011 555 0177") << "the telephone read with the number is the slips' BrTel";
    EXPECT_FALSE(s.Label1687.visible());
    EXPECT_FALSE(s.Panel38.visible());
    EXPECT_FALSE(s.PrintFunRec.visible());
    EXPECT_TRUE(s.PrintFunRec.enabled());
    // The columns of the other receipt kinds must stay NULL, as must authname: a new receipt is
    // not authorised yet.
    const std::pair<const char*, const char*> expected[] = {
        {"RecNr", "41"}, {"what", "Funeral"}, {"branch", "Korvash"}, {"User", "Ann"}, {"RecDate", "15/03/2024"},
        {"Payer", "Sipho Mokoena"}, {"Amount", "150"}, {"Balance", "0"}, {"Comments", "first payment"},
        {"deceased", "Thandi Mokoena"}, {"decid", "8001015009087"}, {"MortNo", "KO0001234"},
        {"payerCont", "0825550101"}, {"stonenr", "(null)"}, {"jobnr", "(null)"}, {"stonetel", "(null)"},
        {"item", "(null)"}, {"cofname", "(null)"}, {"itemnr", "(null)"}, {"authname", "(null)"},
        {"stockdone", "(null)"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(column(name), value) << name;
    EXPECT_NE(column("DateMod"), "(null)");
    // Two clicks so far, one refused for its body and one saved. Both write the click and the
    // "Done." row, so "Done." says that the handler ended and not that a receipt exists.
    for (const char* a : {"Funeral Receipt click save.", "Funeral Receipt Done."})
        EXPECT_EQ(auditCount(a), 2) << a;
    // These steps lie behind the check of the entries, so the refused click did not reach them.
    for (const char* a : {"Funeral Receipt data ok, get next rec.", "Funeral Receipt data ok, have rec nr.",
                          "Funeral Receipt receipt inserted."})
        EXPECT_EQ(auditCount(a), 1) << a;

    // A missing value: nothing saved, no number taken, the two rows still written.
    fillFuneral("1234", "");
    // The empty amount stops the save before the counter: "get next rec" stays at 1 while the
    // click and "Done." rows go up to 3.
    s.PrintFunRec.click();
    EXPECT_EQ(rowCount("funrec"), 1);
    EXPECT_EQ(auditCount("Funeral Receipt click save."), 3);
    EXPECT_EQ(auditCount("Funeral Receipt Done."), 3);
    EXPECT_EQ(auditCount("Funeral Receipt data ok, get next rec."), 1);

    // The receipt says which boxes it still needs.
    const struct
    {
        // Run after the form has been filled completely, so that just the boxes it empties are
        // missing.
        std::function<void()> empty;
        const char* missing;
    } missing[] = {
        {[this] { s.Edit245.type(""); }, "Deceased"},
        {[this] { s.Edit246.type(""); }, "Id No"},
        {[this] { s.Edit245.type(""); s.Edit246.type(""); }, "Deceased, Id No"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.missing);
        fillFuneral("1234", "150");
        m.empty();
        // Clearing first makes the count of one message hold for this click alone.
        desktop.clearMessages();
        s.PrintFunRec.click();
        EXPECT_EQ(rowCount("funrec"), 1);
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages().front().text,
                  QStringLiteral("The receipt is not saved. Please fill in: %1.").arg(m.missing));
    }
}

TEST_F(FuneralReceipts, amounts_are_stored_whole_or_with_two_decimals_or_refused_before_a_number)
{
    // The tag alone is enough for the body to be found; it needs no name.
    insert("body", {{"bodytag", "KO0001234"}});
    struct Case
    {
        const char* typed;
        const char* stored; // nullptr: refused with a message
    };
    // Three of the six are accepted, so the counter must go from 41 to 44.
    for (const Case& c : {Case{"150,50", "150.50"}, Case{"1,500", "1500"}, Case{"12,5", nullptr},
                          Case{"12.5", nullptr}, Case{"150", "150"}, Case{"R150", nullptr}}) {
        desktop.clearMessages();
        // Counted anew in each round, as the accepted amounts before it have added rows.
        const qint64 before = rowCount("funrec");
        fillFuneral("1234", c.typed);
        s.PrintFunRec.click();
        if (c.stored) {
            EXPECT_EQ(rowCount("funrec"), before + 1) << c.typed;
            EXPECT_EQ(column("Amount"), c.stored) << c.typed;
            EXPECT_TRUE(warnings().isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(rowCount("funrec"), before) << c.typed;
            // A refused amount gives exactly one warning and keeps the text, so the user can
            // correct it.
            EXPECT_EQ(warnings().size(), 1) << c.typed;
            EXPECT_EQ(s.Edit249.text(), c.typed) << "the box keeps what was typed";
        }
    }
    data::Query counter(db(), "SELECT funrec FROM branch WHERE branchname = 'Korvash'");
    counter.open();
    // 41 and three saved receipts. The three refusals would show here as a higher figure had they
    // taken a number.
    EXPECT_EQ(counter.field("funrec").asString(), "44") << "a refused amount takes no number";

    // A tombstone amount is stored as typed.
    choose("Tombstone");
    s.Edit251.type("Sipho");
    s.Edit252.type("8001015009087");
    s.Edit253.type("150,50");
    s.Edit254.type("ST012");
    s.Edit255.type("J77");
    s.Edit417.type("0825550101");
    // This number and not the one in Edit252 ends up in decid; the two differ so that a mix-up
    // would show.
    s.Edit634.type("4001015009080");
    s.PrintFunRec.click();
    EXPECT_EQ(column("what"), "Tombstone");
    // The comma stays, where the same text on a funeral receipt was stored as 150.50.
    EXPECT_EQ(column("Amount"), "150,50");
    EXPECT_EQ(column("stonenr"), "ST012");
    EXPECT_EQ(column("jobnr"), "J77");
    EXPECT_EQ(column("stonetel"), "0825550101");
    EXPECT_EQ(column("decid"), "4001015009080");
    for (const char* n : {"deceased", "MortNo", "payerCont", "item", "cofname", "itemnr"})
        EXPECT_EQ(column(n), "(null)") << n;
    // One row after three funeral receipts and one tombstone: the funeral receipts do not write
    // this text.
    EXPECT_EQ(auditCount("Funeral Receipt inserted, start print."), 1);
}

TEST_F(FuneralReceipts, coffin_and_flower_receipts_test_stock_numbers_and_the_card)
{
    stock("CF001", "Pine Coffin", "2", "1500.00", "1200.00");
    stock("CF002", "Oak Coffin", "0", "4000", "3500");
    stock("PR001", "Programme - Doves", "5", "80", "70");
    stock("WR001", "Wreath", "5", "300", "250");
    insert("stockitem", {{"itemnr", "C1001"}, {"description", "Pine Coffin"}, {"branch", "Korvash"}});
    // A unit with `used` filled is taken and must not be offered for the coffin.
    insert("stockitem", {{"itemnr", "C1002"}, {"description", "Pine Coffin"}, {"branch", "Korvash"},
                         {"used", "funeral : X"}});
    insert("lededata", {{"lidno", "00001234"}, {"status", "3"}, {"betmet", "1"}});
    insert("lededata", {{"lidno", "00005555"}, {"status", "6"}, {"betmet", "1"}});
    // The three policies cover one that is accepted and two that are turned down, the last with
    // another betmet as well as another status.
    insert("lededata", {{"lidno", "00007777"}, {"status", "8"}, {"betmet", "9"}});

    // Flowers typed by hand: no stock test, no unit.
    choose("Coffin / Flower");
    // Oak Coffin is offered with nothing on hand, since the stock is tested only at the save. The
    // wreath is not offered at all.
    EXPECT_EQ(s.ComboBox191.items(), (QStringList{"Pine Coffin", "Oak Coffin", "Programme - Doves"}));
    fillCoffin(nullptr);
    // Replaces the "Coffin" that fillCoffin typed.
    s.Edit258.type("Flowers");
    s.Edit259.type("250");
    s.PrintFunRec.click();
    ASSERT_EQ(rowCount("funrec"), 1);
    EXPECT_EQ(column("what"), "Coffin / Flower");
    // Empty text and not NULL: this kind writes the column even without a unit, while the columns
    // of other kinds stay NULL.
    EXPECT_EQ(column("itemnr"), "");
    EXPECT_EQ(column("cofname"), "");
    EXPECT_EQ(column("item"), "Flowers");
    EXPECT_EQ(column("MortNo"), "KO0000042");
    for (const char* n : {"deceased", "payerCont", "stonenr", "jobnr", "stonetel"})
        EXPECT_EQ(column(n), "(null)") << n;
    for (const char* a : {"Funeral Receipt have new rec.", "Funeral Receipt branch updated."})
        EXPECT_EQ(auditCount(a), 1) << a;

    // A coffin: the price in whole rands, its free units; without a unit it is not saved.
    fillCoffin("Pine Coffin");
    // The stored 1500.00 without its cents.
    EXPECT_EQ(s.Edit259.text(), "1500");
    EXPECT_EQ(s.ComboBox237.items(), QStringList{"C1001"});
    // No unit is chosen yet, so the save is refused although the coffin is in stock.
    s.PrintFunRec.click();
    EXPECT_EQ(rowCount("funrec"), 1);
    s.ComboBox237.choose("C1001");
    EXPECT_TRUE(s.CheckBox538.visible());

    // A card typed by hand: "Card not scanned", the selling price kept.
    s.CheckBox538.toggle();
    EXPECT_TRUE(s.Edit753.visible());
    // The whole number arrives as a single change, so it does not pass for a scan even though the
    // policy exists.
    s.Edit753.type("00001234");
    s.ComboBox191.focus();
    s.Edit256.focus();
    EXPECT_EQ(s.Edit259.text(), "1500");
    s.ComboBox237.choose("C1001");
    s.PrintFunRec.click();
    EXPECT_EQ(s.Label2606.caption(), "Card not scanned");
    EXPECT_EQ(rowCount("funrec"), 1);

    // Inactive and staff-payment policies, and an unknown one.
    for (const auto& [card, message] : {std::pair{"00005555", "Policy not active"}, {"00007777", "Policy not active"},
                                        {"00009999", "No such policy"}, {"123", "No such policy"}}) {
        // The first two cards are in lededata but turned down; the last two have no row there.
        scan(QString::fromUtf8(card));
        s.PrintFunRec.click();
        EXPECT_EQ(s.Label2606.caption(), message) << card;
    }

    // Scanned: the special price, and the receipt saved.
    scan("00001234");
    // The "P" and eight digits of the card.
    EXPECT_EQ(s.cardcount, 9);
    // Going through the coffin box again brings the price up to date, now the special 1200 in
    // place of 1500.
    s.ComboBox191.focus();
    s.Edit256.focus();
    EXPECT_EQ(s.Edit259.text(), "1200");
    s.ComboBox237.choose("C1001");
    s.PrintFunRec.click();
    ASSERT_EQ(rowCount("funrec"), 2);
    EXPECT_EQ(column("cofname"), "Pine Coffin");
    EXPECT_EQ(column("itemnr"), "C1001");
    EXPECT_EQ(column("Amount"), "1200");

    // No stock on hand.
    fillCoffin("Oak Coffin");
    // The ordinary price again: the card of the saved receipt does not carry over to the next one.
    EXPECT_EQ(s.Edit259.text(), "4000");
    s.PrintFunRec.click();
    // The refusal is written into the coffin box itself, in place of the chosen name.
    EXPECT_EQ(s.ComboBox191.text(), "This Coffin No Stock !");
    EXPECT_EQ(rowCount("funrec"), 2);

    // A programme is not numbered.
    fillCoffin("Programme - Doves");
    // Saved with no unit chosen, which a coffin would not be.
    s.PrintFunRec.click();
    ASSERT_EQ(rowCount("funrec"), 3);
    EXPECT_EQ(column("cofname"), "Programme - Doves");
    EXPECT_EQ(column("Amount"), "80");
}

TEST_F(FuneralReceipts, edits_save_over_an_unauthorised_receipt_and_never_over_an_authorised_one)
{
    // Has no authname, so it is still open to edits.
    const qint64 open = insert("funrec", {{"RecNr", 7}, {"what", "Funeral"}, {"branch", "Korvash"},
                                          {"Payer", "Old Payer"}, {"Amount", "100"}});
    // The authorisation list opens it (the marker as that list sets it).
    choose("Funeral");
    // The marker is set after the kind was chosen, because choosing with no receipt open would
    // empty the panel. From here on a save updates this row instead of adding one.
    s.Label2900.setCaption(QString::number(open));
    s.Edit248.setText("New Payer");
    s.Edit249.setText("175.50");
    s.Edit245.setText("Thandi Mokoena");

    choose("Funeral");
    // Choosing the kind of the open receipt again must not empty its panel, or the edit would save
    // blanks over the row.
    EXPECT_EQ(s.Edit248.text(), "New Payer") << "the open receipt keeps its values";
    choose("Tombstone");
    EXPECT_TRUE(s.Panel39.visible());
    EXPECT_FALSE(s.Panel38.visible());
    // Only the panel of the open receipt is spared; text left in another kind's panel goes when
    // that kind is chosen again.
    s.Edit251.setText("left over");
    choose("Tombstone");
    EXPECT_EQ(s.Edit251.text(), "") << "a new receipt's panel is emptied";
    choose("Funeral");
    EXPECT_EQ(s.Edit248.text(), "New Payer");

    // An edit after an authorisation writes nothing.
    insert("funrec", {{"RecNr", 8}, {"what", "Funeral"}, {"Payer", "x"}});
    // Authorises the row behind the screen's back, as another desk could while the edit is open,
    // so the save has to look at the stored row and not at what it loaded.
    data::Query auth(db(), "UPDATE funrec SET authname = 'Thandiwe' WHERE tranid = :t");
    auth.bind("t", open).execSql();
    s.PrintFunRec.click();
    EXPECT_EQ(column("Payer", open), "Old Payer");
    EXPECT_EQ(s.Label2900.caption(), QString::number(open)) << "the panel stays open with its marker";

    // "Ann" is too short to count as an authorisation, so the same edit now goes through.
    auth.setSql("UPDATE funrec SET authname = 'Ann' WHERE tranid = :t");
    auth.bind("t", open).execSql();
    s.PrintFunRec.click();
    EXPECT_EQ(column("Payer", open), "New Payer");
    EXPECT_EQ(column("Amount", open), "175.50");
    EXPECT_EQ(column("deceased", open), "Thandi Mokoena");
    // Back to "0", so the next receipt is a new one and does not overwrite this row.
    EXPECT_EQ(s.Label2900.caption(), "0");
    EXPECT_FALSE(s.Panel38.visible());
    // Still the two inserted rows: the edit changed its own and added none.
    EXPECT_EQ(rowCount("funrec"), 2);
}

TEST_F(FuneralReceipts, numbers_come_from_each_branch_counter_and_never_repeat_at_one_branch)
{
    // The number handed out is the counter's value before it moves on, so the next one at Korvash
    // is 42.
    EXPECT_EQ(tombstones::TakeReceiptNumber(db(), "Korvash").number, 41);
    const auto dravell = tombstones::TakeReceiptNumber(db(), "Dravell");
    EXPECT_EQ(dravell.number, 41) << "two branches issue the same number";
    EXPECT_EQ(dravell.branchTel, "011 555 0101");

    std::vector<qint64> numbers(8);
    // Each run has its own connection, so the numbers are taken in separate sessions; each writes
    // only its own slot of the vector.
    testsupport::CountAtOnce(params(), 8, [&](data::Connection& own, int i) {
        numbers[std::size_t(i)] = tombstones::TakeReceiptNumber(own, "Korvash").number;
        return true;
    });
    // Sorting puts equal numbers side by side, where adjacent_find would see them.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    // Eight different numbers from 42 to 49 leave no room for a gap, so none was lost either.
    EXPECT_EQ(numbers.front(), 42);
    EXPECT_EQ(numbers.back(), 49);
}

TEST_F(FuneralReceipts, receipts_saved_at_eight_desks_at_once_each_store_their_own_number_with_their_row)
{
    std::vector<qint64> numbers(8);
    testsupport::CountAtOnce(params(), 8, [&](data::Connection& own, int i) {
        // Quotes, an apostrophe, a line break and a decimal comma are in the values to show that
        // they go through the save unharmed.
        tombstones::CapturedReceipt r{.what = "Tombstone",
                                      .branch = "Korvash",
                                      .user = "Ann",
                                      .payer = QStringLiteral("O'Neill, \"Zan\" %1").arg(i),
                                      .amount = "1500,50",
                                      .comments = "Paid in full,\nthank you",
                                      .recDate = QDate(2024, 3, 15),
                                      .columns = {{"stonenr", "ST-12"}, {"jobnr", "Job 88"}}};
        // Goes through the whole save and not just the counter, so number and row are tested
        // together.
        numbers[std::size_t(i)] = tombstones::SaveNewReceipt(own, r).number;
        return true;
    });
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.front(), 41);
    EXPECT_EQ(numbers.back(), 48);
    // Adding 0 makes MIN and MAX compare as numbers rather than as text. The conditions on amount
    // and stone number count only rows whose values arrived as given.
    data::Query q(db(), "SELECT COUNT(DISTINCT RecNr) AS n, MIN(RecNr + 0) AS lo, MAX(RecNr + 0) AS hi FROM funrec "
                        "WHERE what = 'Tombstone' AND Amount = '1500,50' AND stonenr = 'ST-12'");
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 8);
    EXPECT_EQ(q.field("lo").asInt(), 41);
    EXPECT_EQ(q.field("hi").asInt(), 48);
    data::Query counter(db(), "SELECT funrec FROM branch WHERE branchname = 'Korvash'");
    counter.open();
    // 41 and eight saves.
    EXPECT_EQ(counter.field("funrec").asString(), "49");
}

TEST_F(FuneralReceipts, a_receipt_saved_where_no_slip_printer_is_installed_says_its_number_once)
{
    insert("body", {{"bodytag", "KO0001234"}, {"name", "Thandi Mokoena"}});
    fillFuneral("1234", "500");
    s.PrintFunRec.click();
    EXPECT_TRUE(warnings().isEmpty()) << "with the \"Receipt\" printer the save stays silent";

    // Printers is built on the queues object, so new queues need a new Printers as well.
    form.printQueues = std::make_unique<testsupport::NoPrintQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    fillFuneral("1234", "500");
    s.PrintFunRec.click();
    // 42, because the silent save before it took 41. Comparing the whole list also proves that it
    // is said once.
    EXPECT_EQ(warnings(), QStringList{"Receipt 42 is saved. No printer named \"Receipt\" is installed: its slip "
                                      "cannot be printed."});
    EXPECT_EQ(rowCount("funrec"), 2);
    // A refused save says nothing of a receipt.
    desktop.clearMessages();
    fillFuneral("1234", "");
    s.PrintFunRec.click();
    // The missing amount stops the save before any number exists, so there is no receipt to
    // announce.
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(rowCount("funrec"), 2);
}

TEST_F(FuneralReceipts, a_receipt_saved_while_the_slip_printer_does_not_answer_says_its_number_and_when_it_prints)
{
    insert("body", {{"bodytag", "KO0001234"}, {"name", "Thandi Mokoena"}});
    form.printQueues = std::make_unique<testsupport::SilentQueues>();
    // The queues are replaced before the first save, so this receipt gets 41.
    form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
    fillFuneral("1234", "500");
    s.PrintFunRec.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The middle of the text comes from the receipts code, so a change of wording there does not
    // break this test.
    EXPECT_EQ(warnings(), QStringList{"Receipt 41 is saved. " + receipts::NotAnsweredText()
                                      + ": its slip is printed when the receipt is authorised, once the printer "
                                        "answers."});
    // The row is stored although the printer is silent: the save does not depend on the slip.
    EXPECT_EQ(rowCount("funrec"), 1);
}

// A save cut off before the database answered is kept in doubt under its
// kind, and a kind without its slip's words would be told found stored with
// nothing of its slip.
TEST_F(FuneralReceipts, every_kind_the_screen_offers_is_kept_in_doubt_under_a_kind_whose_slip_is_told)
{
    // With no kinds the loop below would pass without testing anything.
    ASSERT_FALSE(s.ComboBox46.items().isEmpty());
    for (const QString& what : s.ComboBox46.items()) {
        SCOPED_TRACE(what.toStdString());
        // New for each kind, so an entry left by the kind before cannot satisfy the check.
        receipts::DoubtsOfSave doubts;
        tombstones::SaveNewReceipt(db(), {.what = what, .branch = "Korvash", .user = "Ann Smith", .payer = "O'Neill",
                                          .amount = "150.50", .comments = "first payment, \"cash\"",
                                          .recDate = QDate(2024, 3, 15), .columns = {}},
                                   &doubts);
        // The save notes what it is committing even when it succeeds, which lets the test read the
        // kind without breaking a connection. A kind added to ComboBox46 without slip words fails
        // at the next ASSERT.
        ASSERT_TRUE(doubts.committing.has_value());
        const std::optional<receipts::DoubtKindSlip> slip = receipts::DoubtSlipOf(doubts.committing->kind);
        ASSERT_TRUE(slip.has_value()) << "no slip's words for " << doubts.committing->kind.toStdString();
        EXPECT_EQ(slip->told, receipts::SlipOnAuthorisingText) << "its slips print only once it is authorised";
    }
}

TEST_F(FuneralReceipts, cancels_hide_the_panel_or_the_screen)
{
    choose("Coffin / Flower");
    // Button550 closes only the panel of the kind; the screen stays open for another choice.
    s.Button550.click();
    EXPECT_FALSE(s.Panel40.visible());
    EXPECT_TRUE(s.recfune.visible());
    s.CancelPrintFun.click();
    EXPECT_FALSE(s.recfune.visible());
    // One row from two cancels: closing the panel does not write it, closing the screen does.
    EXPECT_EQ(auditCount("Funeral Receipt cancel."), 1);
}

} // namespace
