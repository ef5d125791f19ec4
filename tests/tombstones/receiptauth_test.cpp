// The authorisation list of the funeral-side receipts screen against the
// real server and the private print server: who sees which receipts,
// authorising, correction of an unauthorised receipt, the slips of the
// three kinds, the stock a coffin / flower print takes, and the slip job.

#include "members/memberscreen.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "print/recordingcanvas.h"
#include "receipts/receiptscreen.h"
#include "receipts/slipnotes.h"
#include "shell/welcomepanel.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "tombstones/funeralreceipts.h"

#include "receiptfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using tombstones::FuneralReceiptsScreen;
using tombtest::Now;

/** The authorisation list of the receipts screen. */
class ReceiptAuth : public tombtest::ReceiptScreen
{
protected:
    /** The IDs of the list's rows, top first. */
    QStringList listed()
    {
        // Row 0 holds the headings, so reading starts at row 1. A list with nothing in it still
        // keeps one blank row, which comes back here as a single empty string and not as an empty
        // QStringList.
        QStringList ids;
        for (int r = 1; r < s.sg204.rowCount(); ++r)
            ids << s.sg204.cell(0, r);
        return ids;
    }

    // Selects the receipt's row as an operator would, and the screen reacts to the selection: it
    // shows the details or opens the receipt for correction. The row is found by its ID, so the
    // receipt must already be in the list on show. A missing one is recorded as a failure but does
    // not stop the test.
    void click(qint64 tranid)
    {
        for (int r = 1; r < s.sg204.rowCount(); ++r)
            if (s.sg204.cell(0, r) == QString::number(tranid)) {
                s.sg204.selectCell(1, r);
                return;
            }
        ADD_FAILURE() << "receipt " << tranid << " is not listed";
    }
};

TEST_F(ReceiptAuth, lists_go_by_the_operators_branch_and_the_receipts_authorisation)
{
    // The third argument is the age in days and the fourth the authorising name. The six receipts
    // mix branch, age and authorisation so that each rule of the list has one receipt it lets in
    // and one it keeps out.
    const qint64 korvashOld = receipt("Funeral", "Korvash", 3);
    const qint64 dravellDone = receipt("Tombstone", "Dravell", 0, "Nomvula");
    const qint64 korvashDone = receipt("Coffin / Flower", "Korvash", 1, "Nomvula");
    const qint64 dravellNew = receipt("Funeral", "Dravell", 0);
    const qint64 korvashShort = receipt("Funeral", "Korvash", 5, "Ann");
    const qint64 korvashStale = receipt("Funeral", "Korvash", 3, "Nomvula");

    // Head office: every branch's unauthorised receipts, newest first, and no authorised one.
    s.Button533.click();
    EXPECT_TRUE(s.Panel193.visible());
    EXPECT_FALSE(s.Button548.visible());
    EXPECT_FALSE(s.Button549.visible());
    EXPECT_EQ(s.sg204.rowCells(0), (QStringList{"ID", "User", "Branch", "What paid", "Amount", "Deceased", "Auth by"}));
    // The order follows the IDs and not the age: korvashShort is five days old, yet it stands
    // first because it was inserted after the other two.
    EXPECT_EQ(listed(), (QStringList{QString::number(korvashShort), QString::number(dravellNew),
                                     QString::number(korvashOld)}))
        << "a name too short to authorise leaves the receipt waiting";
    EXPECT_EQ(s.sg204.rowCells(2),
              (QStringList{QString::number(dravellNew), "Sipho", "Dravell", "Funeral", "150.50", "Thandi Mokoena", ""}));
    // Finance gets the same three receipts as head office, even for an operator without the right
    // to authorise, so the wide list depends on the branch and not on the right.
    operatorAt("Refilwe", "Finance", false);
    s.Button533.click();
    EXPECT_EQ(listed().size(), 3);

    // A branch: its own unauthorised receipts and those changed since the start of the day two days back.
    operatorAt("Sipho", "Korvash", false);
    s.Button533.click();
    // korvashDone is authorised but one day old, so it stays beside the two unauthorised ones.
    // korvashStale is authorised and three days old, just past the limit, and the Dravell receipts
    // belong to another branch.
    EXPECT_EQ(listed(), (QStringList{QString::number(korvashShort), QString::number(korvashDone),
                                     QString::number(korvashOld)}));
    EXPECT_FALSE(listed().contains(QString::number(korvashStale)));
    EXPECT_FALSE(listed().contains(QString::number(dravellDone)));

    // Saved three days back and authorised now: it drops out of its branch's list.
    operatorAt("Thandiwe", "Head Office", true);
    s.Button533.click();
    // The row has to be selected before Authorize is pressed, because the handler works on the ID
    // that the selection leaves in Label2886.
    click(korvashOld);
    s.Button548.click();
    operatorAt("Sipho", "Korvash", false);
    s.Button533.click();
    // Authorising must not count as a fresh change. korvashOld is now in the same position as
    // korvashStale, authorised with a change date three days back, so only two receipts remain.
    EXPECT_EQ(listed(), (QStringList{QString::number(korvashShort), QString::number(korvashDone)}));

    // Nothing waiting: the two rows, the first empty.
    operatorAt("Pieter", "Fenrock", false);
    s.Button533.click();
    // The grid keeps its heading and one blank row even with no receipts, so rowCount() is 2 where
    // a list of one receipt would also give 2. The next check on the empty ID tells the two apart.
    EXPECT_EQ(s.sg204.rowCount(), 2);
    EXPECT_EQ(listed(), QStringList{""});
    s.Button547.click();
    EXPECT_FALSE(s.Panel193.visible());
}

TEST_F(ReceiptAuth, authorising_writes_once_and_only_with_the_right)
{
    const qint64 waiting = receipt("Coffin / Flower", "Korvash", 0, nullptr,
                                   {{"cofname", "Pine Coffin"}, {"itemnr", "C1001"}, {"MortNo", "KO0000042"},
                                    {"decid", "8001015009087"}});
    // The authorisation is dated yesterday so that a second write would show up: it would replace
    // the date as well as the name.
    const qint64 done = receipt("Funeral", "Korvash", 0, "Nomvula", {{"authdate", Now.addDays(-1)}});

    s.Button533.click();
    click(waiting);
    EXPECT_EQ(s.Label2886.caption(), QString::number(waiting));
    // Two of the labels join two columns: Label2895 shows cofname and itemnr as "Pine Coffin
    // C1001", and Label2898 the deceased's name and decid. The payer, amount and deceased not
    // given above are the fixture's own values.
    const std::pair<ui::Label*, const char*> details[] = {
        {&s.Label2893, "Coffin / Flower"}, {&s.Label2894, "Lindiwe Dube"}, {&s.Label2895, "Pine Coffin C1001"},
        {&s.Label2896, "150.50"},           {&s.Label2897, "KO0000042"},   {&s.Label2898, "Thandi Mokoena 8001015009087"}};
    for (const auto& [label, text] : details)
        EXPECT_EQ(label->caption(), text) << label->name().toStdString();
    EXPECT_TRUE(s.Button548.visible());
    EXPECT_FALSE(s.Button549.visible()) << "an authoriser never prints here";

    s.Button548.click();
    // No operator is set before this point, so the name written is that of the operator the
    // fixture starts with, who holds the right.
    EXPECT_EQ(column("authname", waiting), "Thandiwe");
    EXPECT_EQ(column("authdate IS NOT NULL", waiting), "1");
    EXPECT_FALSE(s.Button548.visible()) << "the refresh hides Authorize";
    // The other receipt is already authorised, so the head office list is left with only its blank
    // row.
    EXPECT_EQ(listed(), QStringList{""});
    EXPECT_EQ(auditCount("Receipt Print Completed."), 0);

    // An authorised receipt clicked by an authoriser: Authorize, which changes nothing.
    operatorAt("Nokuthula", "Korvash", true);
    // A branch operator is needed here: the head office list leaves authorised receipts out, while
    // a branch still lists its recent ones.
    s.Button533.click();
    click(done);
    EXPECT_TRUE(s.Button548.visible());
    // The date is read before the press to compare with afterwards. The operator is Nokuthula, so
    // an overwritten name would differ from Nomvula too.
    const QString authdate = column("authdate", done);
    s.Button548.click();
    EXPECT_EQ(column("authname", done), "Nomvula");
    EXPECT_EQ(column("authdate", done), authdate);

    // Without right 141 the handler does nothing, whatever is selected.
    const qint64 other = receipt("Funeral", "Korvash", 0);
    // The marker is filled by hand, because clicking an unauthorised receipt as this operator
    // would open it for correction. Calling the handler directly then tests its own check of the
    // right, apart from whether the button is on show.
    s.Label2886.setCaption(QString::number(other));
    operatorAt("Sipho", "Korvash", false);
    s.Button548Click();
    EXPECT_EQ(column("authname", other), "(null)");

    // An authoriser whose name is too short to count is told, and nothing is written.
    operatorAt("Ann", "Korvash", true);
    // The right alone is not enough. A name this short would leave the receipt counting as
    // unauthorised, as korvashShort shows in the first test, so the handler warns and leaves
    // authname empty.
    s.Button548Click();
    EXPECT_EQ(column("authname", other), "(null)");
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);

    // Any other operator: Print on an authorised receipt.
    operatorAt("Sipho", "Korvash", false);
    s.Button533.click();
    click(done);
    EXPECT_TRUE(s.Button549.visible());
    EXPECT_FALSE(s.Button548.visible());
}

TEST_F(ReceiptAuth, an_unauthorised_receipt_opens_for_correction_in_its_kinds_panel)
{
    // Each receipt has its own decid and telephone or item values, so a box filled from the wrong
    // record cannot match by chance. The comment holds a line break to show that it reaches the
    // memo intact.
    const qint64 funeral = receipt("Funeral", "Korvash", 0, nullptr,
                                   {{"decid", "8001015009087"}, {"MortNo", "KO0001234"}, {"payerCont", "0825550101"},
                                    {"Comments", "first\r\nsecond"}});
    const qint64 stone = receipt("Tombstone", "Korvash", 0, nullptr,
                                 {{"stonenr", "ST012"}, {"jobnr", "J77"}, {"stonetel", "0825550102"},
                                  {"decid", "4001015009080"}});
    const qint64 coffin = receipt("Coffin / Flower", "Korvash", 0, nullptr,
                                  {{"item", "Coffin"}, {"cofname", "Pine Coffin"}, {"itemnr", "C1001"},
                                   {"MortNo", "KO0000042"}, {"decid", "7001015009081"}});
    const qint64 none = receipt("", "Korvash", 0);
    operatorAt("Sipho", "Korvash", false);

    // One kind of receipt with the panel it should open, the label that keeps the ID under
    // correction, and the text expected in each box of that panel.
    struct Case
    {
        qint64 tranid;
        const char* kind;
        ui::Panel* panel;
        ui::Label* marker;
        std::vector<std::pair<ui::Control*, QString>> boxes;
    };
    // Reads the text of a box whatever its class. A box listed in a case must be an Edit, a
    // ComboBox or a Memo, because the last cast is used without a test.
    const auto text = [](ui::Control* c) {
        if (auto* e = dynamic_cast<ui::Edit*>(c))
            return e->text();
        if (auto* b = dynamic_cast<ui::ComboBox*>(c))
            return b->text();
        return dynamic_cast<ui::Memo*>(c)->text();
    };
    const Case cases[] = {
        {funeral, "Funeral", &s.Panel38, &s.Label2900,
         {{&s.Edit245, "Thandi Mokoena"}, {&s.Edit246, "8001015009087"}, {&s.Edit247, "KO0001234"},
          {&s.Edit248, "Lindiwe Dube"}, {&s.Edit249, "150.50"}, {&s.Edit250, "0825550101"},
          {&s.richedit6, "first\r\nsecond"}}},
        {stone, "Tombstone", &s.Panel39, &s.Label2899,
         {{&s.Edit251, "Lindiwe Dube"}, {&s.Edit252, ""}, {&s.Edit253, "150.50"}, {&s.Edit254, "ST012"},
          {&s.Edit255, "J77"}, {&s.Edit417, "0825550102"}, {&s.Edit634, "4001015009080"}, {&s.richedit7, ""}}},
        {coffin, "Coffin / Flower", &s.Panel40, &s.Label2901,
         {{&s.Edit256, "Lindiwe Dube"}, {&s.Edit257, "7001015009081"}, {&s.Edit258, "Coffin"},
          {&s.ComboBox191, "Pine Coffin"}, {&s.Edit259, "150.50"}, {&s.Edit423, "KO0000042"},
          {&s.ComboBox237, "C1001"}}},
    };
    for (const Case& c : cases) {
        // Edit252 belongs to the tombstone panel and the stone receipt has no value for it. The
        // old text must be gone when that receipt opens, or it would be saved into the wrong
        // record.
        s.Edit252.setText("typed before");
        s.Button533.click();
        click(c.tranid);
        EXPECT_FALSE(s.Panel193.visible()) << c.kind;
        EXPECT_TRUE(c.panel->visible()) << c.kind;
        EXPECT_EQ(c.marker->caption(), QString::number(c.tranid)) << c.kind;
        // The kind box has to follow the receipt, since the operator did not choose it by hand.
        EXPECT_EQ(s.ComboBox46.text(), c.kind);
        // The casts give the list one common type; the three buttons must be on show so that the
        // correction can be saved, dropped or left for the list again.
        for (ui::Control* b : {static_cast<ui::Control*>(&s.PrintFunRec), static_cast<ui::Control*>(&s.CancelPrintFun),
                               static_cast<ui::Control*>(&s.Button533)})
            EXPECT_TRUE(b->visible()) << c.kind << " " << b->name().toStdString();
        EXPECT_FALSE(s.Button548.visible());
        EXPECT_FALSE(s.Button549.visible());
        for (const auto& [box, expected] : c.boxes)
            EXPECT_EQ(text(box), expected) << c.kind << " " << box->name().toStdString();
    }

    // The correction saved keeps the unit.
    s.Edit256.setText("Lindiwe M. Dube");
    s.PrintFunRec.click();
    EXPECT_EQ(column("Payer", coffin), "Lindiwe M. Dube");
    EXPECT_EQ(column("itemnr", coffin), "C1001");
    EXPECT_EQ(s.Label2901.caption(), "0");

    // A receipt of no kind opens nothing.
    s.Button533.click();
    // With no kind there is no panel to choose, so the list stays open instead of leaving the
    // operator with an empty screen.
    click(none);
    EXPECT_TRUE(s.Panel193.visible());
    EXPECT_FALSE(s.Panel38.visible());
}

/** The lines of a slip of this kind printed at this branch. */
QStringList slipOf(const char* kind, const char* branch)
{
    // The values are fixed so that the expected lines can be written out in full. Only the kind
    // and the branch vary; the "Korvash" in the header is plain address text and does not follow
    // the branch.
    tombstones::ReceiptSlipValues v;
    v.kind = kind;
    v.header = {"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100"};
    v.branch = branch;
    v.branchTel = "011 555 0199";
    v.cashier = "Sipho";
    v.receiptNo = "41";
    v.amount = "150.50";
    v.payer = "Lindiwe Dube";
    v.deceased = "Thandi Mokoena";
    v.stoneNr = "ST012";
    v.cofname = "Pine Coffin";
    // The change date and today differ on purpose, so the slip shows which of the two it prints.
    // The branch and installation telephones differ for the same reason.
    v.dateMod = QDate(2024, 3, 12);
    v.today = QDate(2024, 3, 15);
    v.now = QTime(10, 30, 5);
    v.installTel = "011 555 0000";
    return tombstones::ComposeReceiptSlip(v);
}

TEST(ReceiptSlip, the_lines_of_the_three_kinds_at_a_town_and_at_head_office)
{
    // The closing mark is matched with its exact indent, since the slip is composed of plain text
    // lines and the spaces are part of the layout.
    const QString mark = QString(33, ' ') + QChar(0x256C);
    const QStringList complaints = {"If queries or complaints please contact", "Head Office at 011 555 0000",
                                    "on weekdays between 08h00 and 16h30"};
    const QStringList blanks3 = {" ", " ", " "};
    struct Case
    {
        const char* kind;
        const char* branch;
        const char* received; // line 9
        const char* paidOn;   // line 10
        const char* paidFor;  // line 13
        const char* item;     // line 14
        QStringList tail;     // from line 26
    };
    // The tombstone slip differs in two details: no space after the R, and the change date
    // (12/03/2024) where the others print today (15/03/2024). At head office the complaints lines
    // are dropped for each kind, but only the funeral slip keeps the mark, so the tails there have
    // four lines for a funeral and three for the others.
    const Case cases[] = {
        {"Funeral", "Korvash", "  Payment Received : R 150.50", "  Paid On : 15/03/2024  10:30:05",
         " Payment received for funeral : ", "    Thandi Mokoena", complaints + QStringList{mark} + blanks3},
        {"Funeral", "Head Office", "  Payment Received : R 150.50", "  Paid On : 15/03/2024  10:30:05",
         " Payment received for funeral : ", "    Thandi Mokoena", QStringList{mark} + blanks3},
        {"Tombstone", "Dravell", "  Payment Received : R150.50", "  Paid On : 12/03/2024  10:30:05",
         " Payment received for TombStone : ", "    Stone Nr : ST012", complaints + QStringList{mark} + blanks3},
        {"Tombstone", "Head Office", "  Payment Received : R150.50", "  Paid On : 12/03/2024  10:30:05",
         " Payment received for TombStone : ", "    Stone Nr : ST012", blanks3},
        {"Coffin / Flower", "Brimhollow", "  Payment Received : R 150.50", "  Paid On : 15/03/2024  10:30:05",
         " Payment received for Items : ", "      Pine Coffin", complaints + QStringList{mark} + blanks3},
        {"Coffin / Flower", "Head Office", "  Payment Received : R 150.50", "  Paid On : 15/03/2024  10:30:05",
         " Payment received for Items : ", "      Pine Coffin", blanks3},
    };
    for (const Case& c : cases) {
        const QStringList expected = QStringList{"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100", " ",
                                                 QStringLiteral(" Branch :  ") + c.branch,
                                                 " Tel :  011 555 0199",
                                                 " Cashier :  Sipho",
                                                 "  Receipt Nr : 41",
                                                 c.received,
                                                 c.paidOn,
                                                 "  Paid By : Lindiwe Dube",
                                                 " ",
                                                 c.paidFor,
                                                 c.item,
                                                 QString(32, ' ') + QChar(0x00A4) + ' ',
                                                 " ", " ", " ",
                                                 " __________________",
                                                 "   Payer Signature ",
                                                 " ", " ",
                                                 " __________________",
                                                 "   Cashier Signature ",
                                                 " "}
                                     + c.tail;
        EXPECT_EQ(slipOf(c.kind, c.branch), expected) << c.kind << " at " << c.branch;
    }
    // A receipt of no kind gives no lines at all, not a slip with blank fields.
    EXPECT_TRUE(slipOf("", "Korvash").isEmpty());
}

TEST(ReceiptSlip, is_drawn_with_the_turned_name_the_logo_and_the_size_table)
{
    const QStringList lines = slipOf("Funeral", "Korvash");
    const QImage logo(70, 50, QImage::Format_RGB32);
    for (const auto& [sizes, lineSizes] :
         {std::pair{tombstones::ReceiptSlipSizes(), std::vector<std::pair<int, double>>{{0, 30}, {1, 10}, {3, 10}, {4, 8}, {23, 8}, {26, 8}}},
          std::pair{tombstones::SlipSizes{{0, 0, 30}, {1, 3, 10}, {23, 26, 12}},
                    std::vector<std::pair<int, double>>{{0, 30}, {3, 10}, {22, 8}, {23, 12}, {26, 12}, {27, 8}}}}) {
        print::RecordingCanvas canvas;
        tombstones::DrawReceiptSlip(canvas, lines, 30, logo, "VLM Funeral Services", sizes);
        const auto& ops = canvas.ops();
        // The three extra operations are the turned name, drawn twice, and the logo. This stops
        // the test on a wrong count, because the code below indexes the operations and skips the
        // first three.
        ASSERT_EQ(ops.size(), std::size_t(lines.size() + 3));
        for (int i : {0, 1}) {
            EXPECT_EQ(ops[std::size_t(i)].kind, print::CanvasOp::Kind::Text);
            EXPECT_EQ(ops[std::size_t(i)].text, "VLM Funeral Services");
            EXPECT_EQ(ops[std::size_t(i)].font.angle, 270);
            EXPECT_EQ(ops[std::size_t(i)].font.size, 10);
            EXPECT_EQ(ops[std::size_t(i)].font.name, "Arial");
        }
        EXPECT_EQ(ops[0].at.topLeft(), QPoint(400, 5));
        EXPECT_EQ(ops[1].at.topLeft(), QPoint(400, 200));
        EXPECT_EQ(ops[2].kind, print::CanvasOp::Kind::Picture);
        // The corners of a QRect are inclusive, so (1, 1) to (70, 50) is exactly the logo's 70 by
        // 50 pixels, unscaled.
        EXPECT_EQ(ops[2].at, QRect(QPoint(1, 1), QPoint(70, 50)));
        // With the first three operations dropped, the index in texts equals the line number on
        // the slip.
        const std::vector<print::CanvasOp> texts(ops.begin() + 3, ops.end());
        for (int n = 0; n < lines.size(); ++n) {
            EXPECT_EQ(texts[std::size_t(n)].text, lines[n]);
            EXPECT_EQ(texts[std::size_t(n)].font.angle, 0);
            EXPECT_EQ(texts[std::size_t(n)].at.topLeft(), n == 0 ? QPoint(80, 10) : QPoint(10, n * 30 + 60)) << n;
        }
        for (const auto& [n, size] : lineSizes)
            EXPECT_EQ(texts[std::size_t(n)].font.size, size) << n;
    }
}

TEST_F(ReceiptAuth, a_coffin_or_flower_print_takes_its_sale_out_of_stock_once)
{
    operatorAt("Sipho", "Korvash", false);
    // The same stock code exists at two branches, so a sale that matched on the description alone
    // would also lower Dravell's 7.
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", "Korvash"}, {"onhand", "3"}});
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", "Dravell"}, {"onhand", "7"}});
    insert("stockitem", {{"itemnr", "C1001"}, {"description", "Pine Coffin"}, {"branch", "Korvash"}});
    const qint64 sale = receipt("Coffin / Flower", "Korvash", 0, "Nomvula",
                                {{"cofname", "Pine Coffin"}, {"itemnr", "C1001"}});

    s.Button533.click();
    click(sale);
    ASSERT_TRUE(s.Button549.visible());
    // Print is pressed twice, as for a second copy. The stock must fall from 3 to 2 and not to 1,
    // because stockdone marks the sale as already taken.
    s.Button549.click();
    s.Button549.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(value("SELECT onhand AS v FROM stock WHERE branch = 'Korvash'"), "2");
    EXPECT_EQ(value("SELECT onhand AS v FROM stock WHERE branch = 'Dravell'"), "7");
    EXPECT_EQ(value("SELECT used AS v FROM stockitem"), "Sipho cash sale , Lindiwe Dube");
    EXPECT_EQ(column("stockdone", sale), "Y");
    EXPECT_EQ(rowCount("stockmove"), 1);
    // CONCAT_WS leaves out NULL values, so a column that was not filled would shorten the string
    // and fail the comparison. The stockonhand of 2 is the count after the sale.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', stockcode, moveamount, description, branch, stockonhand, `user`, receiptnr, "
                    "movedate IS NOT NULL) AS v FROM stockmove"),
              "CF001|-1|Sales from branch|Korvash|2|Sipho|" + column("RecNr", sale) + "|1");
    EXPECT_EQ(auditCount("Funeral Receipt rec inserted."), 1);
    EXPECT_EQ(form.Receipts->RichEdit1.lines().value(13), " Payment received for Items : ") << "assembled with printing off";

    // Two workstations printing one receipt at once: one moves it.
    const qint64 twice = receipt("Coffin / Flower", "Korvash", 0, "Nomvula", {{"cofname", "Pine Coffin"}});
    // The receipt is read once, before either call starts, so both hold a copy that says the stock
    // is not yet taken. The claim must therefore be settled in the database and not from r. Each
    // call has its own connection, and only the one that wins returns true.
    const tombstones::StoredReceipt r = *tombstones::ReadReceipt(db(), twice);
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
                  return tombstones::MoveSoldStock(own, r, "Sipho", "Korvash");
              }),
              1);
    EXPECT_EQ(value("SELECT onhand AS v FROM stock WHERE branch = 'Korvash'"), "1");
    EXPECT_EQ(rowCount("stockmove"), 2);

    // No stock row at the branch, or an empty count: stockdone set, the count from 0.
    const qint64 flowers = receipt("Coffin / Flower", "Korvash", 0, "Nomvula", {{"cofname", "Lily Wreath"}});
    // True means that this call claimed the sale, not that stock was moved: with no matching stock
    // row stockdone is still set, but no stockmove row is added.
    EXPECT_TRUE(tombstones::MoveSoldStock(db(), *tombstones::ReadReceipt(db(), flowers), "Sipho", "Korvash"));
    EXPECT_EQ(column("stockdone", flowers), "Y");
    EXPECT_EQ(rowCount("stockmove"), 2);
    // The row is added only after the flowers sale, which needed it absent. An empty onhand counts
    // as 0, so one sale gives -1; the count is not held at zero.
    insert("stock", {{"stockcode", "WR001"}, {"description", "Lily Wreath"}, {"branch", "Korvash"}, {"onhand", ""}});
    const qint64 wreath = receipt("Coffin / Flower", "Korvash", 0, "Nomvula", {{"cofname", "Lily Wreath"}});
    EXPECT_TRUE(tombstones::MoveSoldStock(db(), *tombstones::ReadReceipt(db(), wreath), "Sipho", "Korvash"));
    EXPECT_EQ(value("SELECT onhand AS v FROM stock WHERE stockcode = 'WR001'"), "-1");
}

TEST_F(ReceiptAuth, with_printing_off_a_tombstone_print_does_nothing)
{
    operatorAt("Sipho", "Korvash", false);
    const qint64 stone = receipt("Tombstone", "Korvash", 0, "Nomvula", {{"stonenr", "ST012"}});
    // The whole log is counted instead of one message, so an audit line of any wording would be
    // noticed.
    const qint64 audits = rowCount("accesslog");
    s.Button533.click();
    click(stone);
    s.Button549.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("accesslog"), audits);
    EXPECT_EQ(column("stockdone", stone), "(null)");
    // A completed print hides this control, as the funeral slip test shows, so its staying visible
    // means that the handler stopped early.
    EXPECT_TRUE(s.recfune.visible());

    // An unauthorised receipt never prints, whatever stands in the marker.
    const qint64 waiting = receipt("Coffin / Flower", "Korvash", 0, nullptr, {{"cofname", "Pine Coffin"}});
    s.Label2886.setCaption(QString::number(waiting));
    s.Button549Click();
    EXPECT_EQ(column("stockdone", waiting), "(null)");
}

/** The slip job on the private print server's "Receipt" queue. */
class ReceiptPrint : public ReceiptAuth
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the screen is used.
        ReceiptAuth::SetUp();
        if (HasFatalFailure())
            return;
        printingOn();
        operatorAt("Sipho", "Korvash", false);
        funeral = receipt("Funeral", "Korvash", 0, "Nomvula");
        // Leaves an authorised funeral receipt selected for an operator without the right to
        // authorise, so each test can press Print at once.
        s.Button533.click();
        click(funeral);
    }
    // The job title carries the receipt number RecNr, not the row's ID kept in funeral.
    QString title() { return "Funeral Receipt " + column("RecNr", funeral); }

    qint64 funeral = 0;
};

TEST_F(ReceiptPrint, a_funeral_slip_prints_twice_each_copy_followed_by_the_drawer)
{
    ASSERT_TRUE(form.printers->SetPrinter2());
    // Set to another printer first, so that the later check on "Receipt" proves the slip job chose
    // its own printer.
    form.printers->PrinterSetTo = "Report";
    s.Button549.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(form.printers->PrinterSetTo, "Receipt");
    EXPECT_FALSE(s.recfune.visible());
    // One audit line is written for each copy.
    EXPECT_EQ(auditCount("Receipt Print Completed."), 2);

    const QStringList lines = form.Receipts->RichEdit1.lines();
    EXPECT_EQ(lines.value(14), "    Thandi Mokoena");
    const std::vector<int> slips = testsupport::jobNumbersByTitle("Receipt", title());
    ASSERT_EQ(slips.size(), 2u);
    const std::vector<int> kicks = testsupport::jobNumbersByTitle("Receipt", "Cash drawer");
    for (std::size_t i = 0; i < 2; ++i) {
        // The turned name reads as lines of its own, wherever it crosses the slip.
        QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slips[i]));
        // The turned name is drawn twice on each copy. It is taken out of the extracted lines
        // because it is not part of the text in RichEdit1, which the next check compares.
        EXPECT_EQ(printed.removeAll("VLM Funeral Services"), 2);
        EXPECT_EQ(testsupport::slipText(printed), testsupport::slipText(lines)) << "copy " << i + 1;
        // The drawer job of copy 1 must be numbered between the two slips, and that of copy 2
        // after the second slip, where INT_MAX leaves the range open. Two drawer jobs sent
        // together at the end would fail for copy 1.
        const int next = i == 0 ? slips[1] : INT_MAX;
        const auto kick = std::find_if(kicks.begin(), kicks.end(), [&](int k) { return k > slips[i] && k < next; });
        ASSERT_NE(kick, kicks.end()) << "copy " << i + 1 << " is followed by the drawer";
        EXPECT_EQ(testsupport::jobBytes("Receipt", *kick), print::DrawerKick());
    }
    // A job number of 0 means that no job has this title.
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", title()), 0);
}

TEST_F(ReceiptPrint, a_missing_logo_or_slip_printer_prints_nothing)
{
    ASSERT_TRUE(QFile::remove(local(testsupport::kProgramFolder + "/tarvik.bmp")));
    s.Button549.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    // The comparison is case-sensitive: the message gives the extension in capitals, although the
    // file is written in lower case.
    EXPECT_TRUE(desktop.errors()[0].contains("tarvik.BMP")) << desktop.errors()[0].toStdString();
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title()), 0);
    EXPECT_EQ(auditCount("Receipt Print Completed."), 0);

    // The logo is put back so that the missing printer is the only thing left to stop the print.
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    // The printers object is built on the queues, so it has to be made anew after they are
    // replaced.
    form.printQueues = std::make_unique<testsupport::QueuesWithoutReceipt>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    s.Button549.click();
    // The one error is still that of the missing logo. A missing printer is reported as a warning
    // instead.
    EXPECT_EQ(desktop.errors().size(), 1);
    const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].text.contains("\"Receipt\"")) << warnings[0].text.toStdString();
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title()), 0);
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", title()), 0);
    EXPECT_EQ(auditCount("Receipt Print Completed."), 0);
}

TEST_F(ReceiptPrint, a_slip_printer_that_does_not_answer_leaves_the_receipt_told_and_its_reprint_prints_it_later)
{
    auto silent = std::make_unique<testsupport::SilentQueues>();
    // Ownership passes to the form on the next line, so this reference is kept to switch the same
    // queues to answering later.
    testsupport::SilentQueues& queues = *silent;
    form.printQueues = std::move(silent);
    form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
    const QString number = column("RecNr", funeral);
    s.Button549.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    QStringList warned;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        warned << m.text;
    // The receipt itself is already saved, so the warning has to give the reason, the kind, the
    // receipt number and the place to print it again.
    EXPECT_EQ(warned, QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "funeral receipt", number,
                                                                receipts::ReprintFromFuneralReceipts)});
    EXPECT_EQ(auditCount("Receipt Print Completed."), 0);
    EXPECT_EQ(rowCount("lidkwit"), 0) << "no member credit for a receipt whose slip did not print";
    // The operator has been told directly, so the slip is not also noted in the file of slips that
    // did not print.
    EXPECT_FALSE(QFile::exists(local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile)));

    // Once the printer answers, "Re-Print" prints both copies.
    queues.answering = true;
    s.Reprintfun.click();
    // The list entry is the receipt number followed by the payer, and choose() needs that exact
    // text.
    ASSERT_EQ(s.ComboBox47.items(), QStringList{number + " Lindiwe Dube"});
    s.ComboBox47.choose(number + " Lindiwe Dube");
    s.Printfunrecre.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // A reprint has its own job title, so these two jobs cannot be leftovers of the first attempt.
    EXPECT_EQ(testsupport::jobNumbersByTitle("Receipt", "Funeral Receipt Re-Print " + number).size(), 2u);
}

} // namespace
