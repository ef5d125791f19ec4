// The re-print panel of the funeral-side receipts screen against the real
// server and the private print server: which receipts it offers, which row
// an entry prints, the re-print's slip lines and its two copies.

#include "receipts/receiptscreen.h"
#include "support/printserver.h"
#include "tombstones/funeralslip.h"

#include "receiptfixture.h"

#include <gtest/gtest.h>

namespace {

using tombtest::Now;

/** The re-print panel open for Sipho at Korvash. */
class ReceiptReprint : public tombtest::ReceiptScreen
{
protected:
    void SetUp() override
    {
        // The base signs in another operator at Head Office and opens the receipts screen, so the
        // operator of these tests can only be set after it.
        ReceiptScreen::SetUp();
        // A fatal failure in the base ends only the base's own function, so it is asked for again
        // before the screen and the database are used.
        if (HasFatalFailure())
            return;
        // The name is the one `receipt` writes as the user by default, so default receipts count
        // as this operator's own.
        operatorAt("Sipho", "Korvash", false);
        // The base gives all three branches the telephone 011 555 0101; a number of its own for
        // Dravell lets a slip's telephone line show which branch row it was read from.
        exec("UPDATE branch SET BranchTel = '011 555 0202' WHERE branchname = 'Dravell'");
    }

    /** Opens the panel, picks the entry of this receipt (the nth of the entries that read alike) and prints. */
    void reprint(qint64 tranid, int nth = 0)
    {
        // The panel is opened afresh on each call because the tests add receipts between calls.
        s.Reprintfun.click();
        // Builds the text as the box shows it, number, blank and payer, so two receipts with the
        // same number and payer give the same entry.
        const QString entry = column("CONCAT(RecNr, ' ', Payer)", tranid);
        int pick = -1;
        // `seen` goes up only on an entry that matches, as && stops before it otherwise. With nth
        // = 1 the first match compares 0 with 1 and is passed over, and the second compares 1 with
        // 1 and is picked.
        for (int k = 0, seen = 0; k < s.ComboBox47.count() && pick < 0; ++k)
            if (s.ComboBox47.items()[k] == entry && seen++ == nth)
                pick = k;
        // A failed ASSERT leaves this helper but not the test that called it, whose later checks
        // would then read whatever slip was there before.
        ASSERT_GE(pick, 0) << entry.toStdString() << " is not offered";
        s.ComboBox47.choose(pick);
        s.Printfunrecre.click();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    }
    QStringList slip() { return form.Receipts->RichEdit1.lines(); }
};

TEST_F(ReceiptReprint, offers_the_operators_own_receipts_of_today)
{
    const qint64 today = receipt("Funeral", "Korvash", 0, "Nomvula");
    // No authoriser is given, so this receipt is unauthorised; the panel offers it all the same,
    // but will not print it.
    const qint64 waiting = receipt("Tombstone", "Korvash", 0);
    // Saved yesterday and authorised today: authorising leaves `DateMod` as it was.
    const qint64 yesterday = receipt("Funeral", "Korvash", 1, "Nomvula", {{"authdate", Now}});
    const qint64 others = receipt("Funeral", "Korvash", 0, "Nomvula", {{"User", "Pieter"}});
    // Opens the entry panel first, so that the re-print button has a visible panel to hide and a
    // chosen kind to clear.
    s.ComboBox46.choose("Funeral");
    ASSERT_TRUE(s.Panel38.visible());

    s.Reprintfun.click();
    EXPECT_TRUE(s.Panel41.visible());
    EXPECT_FALSE(s.Panel38.visible());
    EXPECT_FALSE(s.PrintFunRec.visible());
    EXPECT_EQ(s.ComboBox46.text(), "");
    // The whole list is compared, so its length and the order in which the receipts were saved
    // count as well.
    EXPECT_EQ(s.ComboBox47.items(), (QStringList{column("RecNr", today) + " Lindiwe Dube",
                                                 column("RecNr", waiting) + " Lindiwe Dube"}));
    EXPECT_FALSE(s.ComboBox47.items().contains(column("RecNr", yesterday) + " Lindiwe Dube"));
    EXPECT_FALSE(s.ComboBox47.items().contains(column("RecNr", others) + " Lindiwe Dube"));

    // Nothing chosen, or an unauthorised receipt: nothing is assembled or printed.
    form.Receipts->RichEdit1.setLines({"untouched"});
    s.Printfunrecre.click();
    // Index 1 is the unauthorised receipt, second in the list checked above.
    s.ComboBox47.choose(1);
    s.Printfunrecre.click();
    EXPECT_EQ(slip(), QStringList{"untouched"});

    s.ClosePanel41.click();
    EXPECT_FALSE(s.Panel41.visible());
}

TEST_F(ReceiptReprint, a_coffin_sale_names_its_branch_and_an_entry_prints_its_own_row)
{
    // Printing off: the slip is assembled, nothing prints and no audit row is written.
    const qint64 sale = receipt("Coffin / Flower", "Dravell", 0, "Nomvula",
                                {{"item", "Flowers"}, {"cofname", "Lily Wreath"}});
    // Counted after the receipt is saved and before the re-print, so that only rows written by
    // printing could change it.
    const qint64 audits = rowCount("accesslog");
    reprint(sale);
    // Lines count from 0: four header lines, a blank at 4, the branch at 5 and its telephone at 6.
    EXPECT_EQ(slip().value(5), " Branch :  Dravell");
    EXPECT_EQ(slip().value(6), " Tel :  011 555 0202");
    EXPECT_EQ(slip().value(14), "      Flowers");
    EXPECT_TRUE(slip().contains("If queries or complaints please contact")) << "the Korvash operator's lines";
    // The slip shows Dravell's number, yet the login's own value must not be overwritten on the
    // way, since later slips may read it.
    EXPECT_EQ(form.login.BrTel, "011 555 0199") << "the operator's own telephone stays";
    EXPECT_EQ(rowCount("accesslog"), audits);
    EXPECT_TRUE(s.recfune.visible());

    // A funeral receipt takes the operator's branch and its telephone.
    const qint64 funeral = receipt("Funeral", "Dravell", 0, "Nomvula");
    reprint(funeral);
    EXPECT_EQ(slip().value(5), " Branch :  Korvash");
    // This is the number in Korvash's branch row, not the login's `BrTel`, which ends in 0199.
    EXPECT_EQ(slip().value(6), " Tel :  011 555 0101");

    // Two branches' receipts under one number: the entry chosen prints its own.
    const qint64 korvash = receipt("Funeral", "Korvash", 0, "Nomvula", {{"RecNr", 77}, {"Amount", "300"}});
    // Both receipts have number 77 and the default payer, so their entries read alike and only the
    // amounts tell the printed rows apart.
    const qint64 dravell = receipt("Funeral", "Dravell", 0, "Nomvula", {{"RecNr", 77}, {"Amount", "450"}});
    reprint(korvash);
    EXPECT_EQ(slip().value(9), "  Payment Received : R300");
    // The second of the two equal entries, as Dravell's receipt was saved after Korvash's.
    reprint(dravell, 1);
    EXPECT_EQ(slip().value(9), "  Payment Received : R450");
}

/** The lines of a re-print of this kind by an operator of this branch. */
QStringList reprintOf(const char* kind, const char* branch)
{
    tombstones::ReceiptSlipValues v;
    v.kind = kind;
    v.header = {"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100"};
    v.branch = branch;
    // The receipt's branch differs from the operator's, so the branch line shows which of the two
    // a kind uses.
    v.receiptBranch = "Dravell";
    v.branchTel = "011 555 0199";
    v.cashier = "Sipho";
    v.receiptNo = "41";
    v.amount = "150.50";
    v.payer = "Lindiwe Dube";
    v.deceased = "Thandi Mokoena";
    v.stoneNr = "ST012";
    v.cofname = "Pine Coffin";
    v.item = "Coffin";
    // Three different days are given, and the expected "Paid On" line of 12/03/2024 can come only
    // from `recDate`.
    v.dateMod = QDate(2024, 3, 14);
    v.recDate = QDate(2024, 3, 12);
    v.today = QDate(2024, 3, 15);
    v.now = QTime(10, 30, 5);
    v.installTel = "011 555 0000";
    return tombstones::ComposeReprintSlip(v);
}

TEST(ReprintSlip, the_lines_of_the_three_kinds_at_a_town_and_at_head_office)
{
    const QStringList complaints = {"If queries or complaints please contact", "Head Office at 011 555 0000",
                                    "on weekdays between 08h00 and 16h30"};
    // Blank lines of the slip hold one space; an empty string would not compare equal.
    const QString b = " ";
    const QStringList sign = {" __________________", "   Cashier Signature "};
    struct Case
    {
        const char* kind;
        const char* branch;
        const char* branchLine; // line 5
        const char* item;       // line 13 and 14
        QStringList tail;       // from line 21
    };
    const Case cases[] = {
        {"Tombstone", "Korvash", " Branch :  Korvash", " Payment received for TombStone : |    Stone Nr : ST012",
         QStringList{b} + sign + QStringList{b} + complaints + QStringList{b, b, b}},
        {"Tombstone", "Head Office", " Branch :  Head Office", " Payment received for TombStone : |    Stone Nr : ST012",
         QStringList{b} + sign + QStringList{b, b, b}},
        {"Funeral", "Saltrey", " Branch :  Saltrey", " Payment received for funeral : |    Thandi Mokoena",
         QStringList{b, b} + sign + QStringList{b, b} + complaints + QStringList{b, b, b}},
        {"Funeral", "Head Office", " Branch :  Head Office", " Payment received for funeral : |    Thandi Mokoena",
         QStringList{b, b} + sign + QStringList{b, b, b, b}},
        {"Coffin / Flower", "Korvash", " Branch :  Dravell", " Payment received for Items : |      Coffin",
         QStringList{b, b} + sign + QStringList{b, b} + complaints + QStringList{b, b, b}},
        {"Coffin / Flower", "Head Office", " Branch :  Dravell", " Payment received for Items : |      Coffin",
         QStringList{b, b} + sign + QStringList{b, b, b, b, b}},
    };
    for (const Case& c : cases) {
        // The lines before the tail are the same for every case but for the branch and the item:
        // 13 lines up to the blank at 12, two item lines split at the bar, and six more, so the
        // tail starts at 21.
        const QStringList expected = QStringList{"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100", b,
                                                 c.branchLine, " Tel :  011 555 0199", " Cashier :  Sipho",
                                                 "  Receipt Nr : 41", "  Payment Received : R150.50",
                                                 "  Paid On : 12/03/2024", "  Paid By : Lindiwe Dube", b}
                                     + QString::fromUtf8(c.item).split('|')
                                     + QStringList{QString(32, ' ') + QChar(0x00A4) + ' ', b, b, b,
                                                   " __________________", "   Payer Signature "}
                                     + c.tail;
        const QStringList got = reprintOf(c.kind, c.branch);
        EXPECT_EQ(got, expected) << c.kind << " at " << c.branch;
        EXPECT_FALSE(got.join('\n').contains(QChar(0x256C))) << c.kind << ": a re-print carries no mark";
    }
    // A kind that is none of the three gives no lines at all.
    EXPECT_TRUE(reprintOf("", "Korvash").isEmpty());
}

TEST_F(ReceiptReprint, prints_two_copies_each_with_its_audit_row)
{
    // Has to come before the receipt is made: it also moves the number counter to a random start
    // of eight digits, and the next receipt takes its number from there.
    printingOn();
    const qint64 stone = receipt("Tombstone", "Korvash", 0, "Nomvula", {{"stonenr", "ST012"}});
    const QString number = column("RecNr", stone);
    reprint(stone);
    EXPECT_EQ(auditCount("Receipt Re-Printed " + number), 2);
    EXPECT_EQ(auditCount("Receipt Print Completed."), 0);
    EXPECT_FALSE(s.recfune.visible());
    const std::vector<int> jobs = testsupport::jobNumbersByTitle("Receipt", "Funeral Receipt Re-Print " + number);
    // Stops here on a wrong count, since the loop would pass without checking anything if no job
    // were found.
    ASSERT_EQ(jobs.size(), 2u);
    for (int job : jobs) {
        QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", job));
        // `removeAll` returns how many lines it took out, so this checks that the company caption
        // stands twice on a copy and also strips it, because the assembled slip compared next does
        // not hold it.
        EXPECT_EQ(printed.removeAll("VLM Funeral Services"), 2);
        EXPECT_EQ(testsupport::slipText(printed), testsupport::slipText(slip()));
    }
}

} // namespace
