// Page 3's confirmation and quote: their lines, fonts and places as the
// recording canvas keeps them, the length rules that leave lines out, the
// cancelled authorisation, the receipt numbers of the mortuary number, the
// audit rows, and both documents read back from the test print server.

#include "funerals/arrangementprints.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int Spacing = 40;

/** A printed line as the canvas kept it. */
struct PrintedLine
{
    QString text;
    double size = 0;
    bool bold = false;
    bool italic = false;
    // Units by which the text sits under its line's exact position, the remainder of y divided by
    // Spacing.
    int below = 0;
};

/** The page's lines by their line number; every text at x 30 in Arial, at most one unit below its line. */
std::map<int, PrintedLine> printedLines(const print::RecordingCanvas& canvas)
{
    std::map<int, PrintedLine> out;
    for (const print::CanvasOp& op : canvas.texts()) {
        EXPECT_EQ(op.at.x(), 30) << op.text.toStdString();
        EXPECT_EQ(op.font.name, "Arial");
        const int line = op.at.y() / Spacing, below = op.at.y() % Spacing;
        EXPECT_LE(below, 1) << op.text.toStdString();
        // Checked before the assignment, since a second text on the same line replaces the first
        // in the map and would otherwise go unnoticed.
        EXPECT_EQ(out.count(line), 0u) << "two texts on line " << line;
        out[line] = {op.text, op.font.size, op.font.bold, op.font.italic, below};
    }
    return out;
}

std::string textAt(const std::map<int, PrintedLine>& lines, int line)
{
    const auto found = lines.find(line);
    return found == lines.end() ? std::string("<none>") : found->second.text.toStdString();
}

/** The line number of the first line with that text, -1 when none has it. */
int lineOf(const std::map<int, PrintedLine>& lines, const QString& text)
{
    // The map is ordered by line number, so the first match is the one highest on the page.
    for (const auto& [line, printed] : lines)
        if (printed.text == text)
            return line;
    return -1;
}

/**
 * A new arrangement of Thandi Mokoena at Korvash, page 3 in front with the
 * authorisation number shown, printing to recorded queues.
 */
class ArrangementPrints : public funeraltest::VlmWizard
{
protected:
    // Swaps the form's print queues for recorded ones before a new arrangement is opened, then
    // fills in the fields the printed lines are taken from. Derived fixtures call this first and
    // add their own values.
    void SetUp() override
    {
        VlmWizard::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the rest would run on a half-built form.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2024, 5, 8), QTime(8, 0)));
        form.login.PrintSpaceRec = Spacing;
        form.Members->Label46.setCaption(QStringLiteral("Quendale Dignity Mutual"));
        form.Welcome->Label2694.setCaption(QStringLiteral("013 555 0100"));
        auto queues = std::make_unique<testsupport::RecordedQueues>();
        // The raw pointer is taken before ownership moves to the form, because the tests still
        // need to read the recorded jobs afterwards.
        recorded = queues.get();
        form.printQueues = std::move(queues);
        // Printers is constructed from the queue object the form now owns, so it has to be built
        // after the move, and built again whenever a test replaces printQueues.
        form.printers = std::make_unique<print::Printers>(*form.printQueues);

        s.Arrangements1Click();
        s.pageOne.FunName.setText(QStringLiteral("Thandi Mokoena"));
        s.pageOne.FunId.setText(QStringLiteral("6501015800081"));
        s.pageTwo.Coffin.setText(QStringLiteral("Painted Coffin - 6ft"));
        s.transportPage.VehTipe.setText(QStringLiteral("Executive"));
        s.pageThree.AuthNo.setText(QStringLiteral("FA1234"));
        s.pageThree.FunArrP3.show();
        s.pageThree.FunArrP3.bringToFront();
        // As opening a stored arrangement shows them.
        s.pageThree.Button62.show();
        s.pageThree.Quote.show();
    }

    /** The audit descriptions written, in order. */
    QStringList audits()
    {
        // Ordering by tranid makes the list comparable as a sequence, which matters where one
        // click writes several rows.
        data::Query q(db(), QStringLiteral("SELECT Description FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field(0).asString();
        return out;
    }

    std::map<int, PrintedLine> job(std::size_t i)
    {
        if (i >= recorded->jobs.size()) {
            ADD_FAILURE() << "no job " << i;
            return {};
        }
        EXPECT_TRUE(recorded->jobs[i]->finished);
        return printedLines(recorded->jobs[i]->canvas);
    }

    /** The confirmation printed afresh: its first copy's lines. */
    std::map<int, PrintedLine> confirmation()
    {
        // Clearing first makes job 0 the first copy of this click, so a test can print repeatedly
        // with changed fields.
        recorded->jobs.clear();
        s.pageThree.Button62.click();
        EXPECT_EQ(recorded->jobs.size(), 2u);
        return job(0);
    }

    // Not owned: the object belongs to form.printQueues, and this pointer must not be used once a
    // test has assigned other queues there.
    testsupport::RecordedQueues* recorded = nullptr;
};

TEST_F(ArrangementPrints, the_confirmation_without_legs_prints_its_fixed_lines_notices_and_closing_twice)
{
    s.pageTwo.LowerDev.setText(QStringLiteral("LD-04"));
    s.pageTwo.LowerDate.setDate(QDate(2024, 5, 11));
    s.pageTwo.T4.setTime(QTime(10, 30));
    s.transportPage.Edit190.setText(QStringLiteral("0"));
    s.pageThree.Button62.click();

    ASSERT_EQ(recorded->jobs.size(), 2u);
    EXPECT_EQ(recorded->jobs[0]->title, "Funeral confirmation 6501015800081, copy 1 of 2");
    EXPECT_EQ(recorded->jobs[1]->title, "Funeral confirmation 6501015800081, copy 2 of 2");
    EXPECT_EQ(recorded->jobs[0]->queue, "Report");
    // The confirmation writes one audit row for each copy, so the same text appears twice; the
    // quote writes a single row for its two pages.
    EXPECT_EQ(audits(), QStringList({"Funeral Printed : 6501015800081", "Funeral Printed : 6501015800081"}));

    const std::map<int, PrintedLine> lines = job(0);
    // Line numbers absent from this table, such as 5, 11 and 19, are blank on the paper.
    const struct
    {
        int line;
        const char* text;
    } expected[] = {
        {4, " Quendale Dignity Mutual"},
        {6, "This is not a receipt."},
        {7, "                  Condolences"},
        {8, "Please receive herewith condolences"},
        {9, "from the VLM group with regards to"},
        {10, "the late Thandi Mokoena"},
        {12, "Confirmation of Funeral Arrangements."},
        {13, "Coffin : Painted Coffin - 6ft"},
        {14, "Vehicle : Executive"},
        {15, "Transport :"},
        {16, "No transport arrangements"},
        {17, "Lowering machine : 11/05/2024 10:30:00"},
        {18, "Grave tent and chairs : No"},
        {20, "Auth : FA1234"},
        {21, "Important Notice :"},
        {22, "1) Any changes in this funeral arrangements"},
        {23, "will be subject to re-submisson and approval"},
        {24, "2) Body preperation : Washing and dressing"},
        {25, "is performed free of charge - "},
        {26, "Clothing to be supplied."},
        {27, "3) Any outstanding monies to be paid before"},
        {28, "engagement of funeral arrangements."},
        {29, "4) Cansellation of funeral arrangements"},
        {30, "within 24 hours prior to funeral is subject"},
        {31, "to a cancellation fee."},
        {32, "5) Complaints : Complainant must receive an"},
        {33, "electronic printed complaints ref number"},
        {34, "and communication within 24 hours from"},
        {35, "head office. Quiries must be directed to"},
        {36, " hr department : 013 555 0100."},
        {37, "6) Arranged times must be adhered to. "},
        {38, "Failure might forfeit benefits."},
        {39, "      Thank You"},
        {40, "The VLM Group thanks you for your support."},
        {42, " __________________________________"},
        {43, "      Arrangements made by"},
        {45, "Date : ________________  Time : ______________ "},
        {47, "___________________ "},
        {48, "Customer signature"},
        {50, " _________________________"},
        {51, "  Branch Manager / VLM Employee"},
        {54, " *"},
    };
    // Together with the loop below, the equal count proves that nothing is printed on a line
    // outside the table.
    EXPECT_EQ(lines.size(), std::size(expected));
    for (const auto& e : expected)
        EXPECT_EQ(textAt(lines, e.line), e.text) << "line " << e.line;

    EXPECT_EQ(lines.at(4).size, 10);
    EXPECT_TRUE(lines.at(4).bold);
    for (const auto& [line, printed] : lines) {
        if (line == 4)
            continue;
        EXPECT_EQ(printed.size, 8) << line;
        EXPECT_FALSE(printed.bold) << line;
        EXPECT_FALSE(printed.italic) << line;
        // Only the Branch Manager line and the closing star sit one unit low: at y 2041 and 2161
        // instead of 2040 and 2160.
        EXPECT_EQ(printed.below, line == 51 || line == 54 ? 1 : 0) << line;
    }
    // The second copy is compared by its number of lines only; its texts are not checked here.
    EXPECT_EQ(printedLines(recorded->jobs[1]->canvas).size(), lines.size());
}

TEST_F(ArrangementPrints, the_confirmation_prints_the_legs_with_an_estimate_and_the_items_long_enough)
{
    // The 07:00 set here must not appear: the leg takes its date from this control and its time
    // from T2, hence "10/05/2024 08:15:00".
    s.transportPage.MortToHome.setDateTime(QDateTime(QDate(2024, 5, 10), QTime(7, 0)));
    s.transportPage.T2.setTime(QTime(8, 15));
    s.transportPage.HomeToChurch.setDate(QDate(2024, 5, 11));
    s.transportPage.T3.setTime(QTime(9, 0));
    s.transportPage.ChurchToGrave.setDate(QDate(2024, 5, 11));
    s.transportPage.T5.setTime(QTime(11, 45));
    s.transportPage.Edit190.setText(QStringLiteral("15"));
    // Of the three estimates only this one is empty, and the church leg is the one missing from
    // the output although its date and time are set.
    s.transportPage.Edit189.setText(QString());
    s.transportPage.Edit188.setText(QStringLiteral("8"));

    // The cases run in order on the same screen and build on each other: the second never sets
    // ProgQuan, and its "Quantity : 50" is left over from the first.
    const struct
    {
        const char* name;
        std::function<void()> set;
        std::vector<const char*> fromLine16;
    } cases[] = {
        {"short items",
         [&] {
             // Each text here is one character short of being printed: 4 for the program type and
             // flower, 1 for the tombstone, 3 for the shroud. A one-character tent amount likewise
             // prints "No".
             s.pageTwo.ProgTipe.setText(QStringLiteral("PR01"));
             s.pageTwo.ProgQuan.setText(QStringLiteral("50"));
             s.pageTwo.Flower.setText(QStringLiteral("Rose"));
             s.pageTwo.Stone.setText(QStringLiteral("S"));
             s.pageTwo.Shroud.setText(QStringLiteral("Sil"));
             s.pageTwo.GraveTentAm.setText(QStringLiteral("5"));
         },
         {"To residence :10/05/2024 08:15:00", "To grave :11/05/2024 11:45:00", "Grave tent and chairs : No",
          "<none>", "Auth : FA1234"}},
        {"long enough",
         [&] {
             // Five characters suffice for the program type and the page 2 flower, two for the
             // tombstone and tent amount, four for the shroud. The page 3 flower "Lily" is printed
             // with four, so the two flower fields follow different rules.
             s.pageTwo.ProgTipe.setText(QStringLiteral("PR001"));
             s.pageTwo.Flower.setText(QStringLiteral("Roses"));
             s.pageTwo.Stone.setText(QStringLiteral("ST"));
             s.pageTwo.Shroud.setText(QStringLiteral("Silk"));
             s.pageTwo.Cross.setText(QStringLiteral("Oak1"));
             s.pageTwo.Blanket.setText(QStringLiteral("Wool"));
             s.pageTwo.CofStand.setText(QStringLiteral("Gold"));
             s.pageThree.ComboBox106.setText(QStringLiteral("Lily"));
             s.pageThree.ComboBox112.setText(QStringLiteral("Satin"));
             s.pageTwo.GraveTentAm.setText(QStringLiteral("45"));
         },
         {"To residence :10/05/2024 08:15:00", "To grave :11/05/2024 11:45:00", "Grave tent and chairs : Yes",
          "Program type : PR001", "    Quantity : 50", "Flowers : Roses", "Tombstone : ST", "Shroud : Silk",
          "Cross : Oak1", "Blanket : Wool", "Coffin stand : Gold", "Flowers : Lily", "Shroud : Satin", "<none>",
          "Auth : FA1234"}},
    };
    for (const auto& c : cases) {
        c.set();
        const std::map<int, PrintedLine> lines = confirmation();
        for (std::size_t i = 0; i < c.fromLine16.size(); ++i)
            EXPECT_EQ(textAt(lines, 16 + int(i)), c.fromLine16[i]) << c.name << ", line " << 16 + i;
    }
}

// The rule goes by length and not by content: numbers of 0, 12 and 7 characters leave the notices
// out, and the eight characters of "00012345" bring them in.
TEST_F(ArrangementPrints, notices_7_and_8_only_for_an_eight_character_member_number)
{
    for (const char* member : {"", "F12345678901", "0001234"}) {
        s.pageOne.FunLidno.setText(QString::fromLatin1(member));
        const std::map<int, PrintedLine> lines = confirmation();
        // The position is looked up rather than fixed, because lines printed further up, such as
        // transport legs and items, move the notices down.
        const int failure = lineOf(lines, QStringLiteral("Failure might forfeit benefits."));
        // lineOf returns -1 for a missing text, and the offsets below would then point at
        // unrelated lines.
        ASSERT_GT(failure, 0) << member;
        EXPECT_EQ(textAt(lines, failure + 1), "      Thank You") << member;
        EXPECT_EQ(lineOf(lines, QStringLiteral("7) Tombstones must be claimed within")), -1) << member;
    }

    s.pageOne.FunLidno.setText(QStringLiteral("00012345"));
    const std::map<int, PrintedLine> lines = confirmation();
    const int failure = lineOf(lines, QStringLiteral("Failure might forfeit benefits."));
    const char* const notices[] = {"7) Tombstones must be claimed within",
                                   "12 months from date of death. Late",
                                   "application fees will be applicable",
                                   "afterwords. Collection must be done",
                                   "within 14 days from arranged collection date.",
                                   "8) Claims received after 10H00 on a thursday",
                                   "might result in tent and grocery money",
                                   "to be paid the following week.",
                                   "      Thank You"};
    for (int i = 0; i < int(std::size(notices)); ++i)
        EXPECT_EQ(textAt(lines, failure + 1 + i), notices[i]);
    // Without the extra notices the star stands 16 lines below this anchor (38 and 54 in the fixed
    // layout). Notices 7 and 8 add 8 lines, and the whole closing part has to move down by exactly
    // that many.
    EXPECT_EQ(textAt(lines, failure + 8 + 16), " *");
}

// Tests both sides of the limit: "Dome5" has five characters and leaves the page 2 coffin in
// place, while "Dome 6" reaches six because its space counts.
TEST_F(ArrangementPrints, the_upgrade_coffin_of_six_characters_replaces_the_page_2_coffin)
{
    const struct
    {
        const char *upgrade, *printed;
    } cases[] = {
        {"", "Coffin : Painted Coffin - 6ft"},
        {"Dome5", "Coffin : Painted Coffin - 6ft"},
        {"Dome 6", "Coffin : Dome 6"},
    };
    // The upgrade list offers only the coffins it holds.
    s.pageThree.ComboBox105.addItem(QStringLiteral("Dome5"));
    s.pageThree.ComboBox105.addItem(QStringLiteral("Dome 6"));
    for (const auto& c : cases) {
        s.pageThree.ComboBox105.setText(QString::fromLatin1(c.upgrade));
        // Confirms that the list accepted the text; otherwise the page 2 coffin would be printed
        // for the wrong reason and the short cases would still pass.
        ASSERT_EQ(s.pageThree.ComboBox105.text(), c.upgrade);
        EXPECT_EQ(textAt(confirmation(), 13), c.printed) << c.upgrade;
    }
}

TEST_F(ArrangementPrints, a_cancelled_authorisation_prints_no_confirmation_and_writes_no_audit_row)
{
    // A caption on this label is what marks the authorisation as cancelled, and it alone stops the
    // printing here.
    s.authCancel.Label2065.setCaption(QStringLiteral("Sipho 08/05/2024 07:40:00"));
    s.pageThree.Button62.click();
    EXPECT_TRUE(recorded->jobs.empty());
    EXPECT_TRUE(audits().isEmpty());
}

TEST_F(ArrangementPrints, without_a_current_printer_the_operator_is_told_and_nothing_is_written)
{
    // Printers has to be rebuilt on the new queues, as in SetUp, for the clicks to meet the
    // absence of a printer.
    form.printQueues = std::make_unique<testsupport::NoPrintQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    s.pageThree.Button62.click();
    s.pageThree.Quote.click();
    // Each of the two clicks reports its own error, and neither leaves an audit row for a document
    // that was not printed.
    EXPECT_EQ(lastError(), "2 errors");
    EXPECT_TRUE(audits().isEmpty());
}

// The boxes are tried from the largest size down, so with both y14 and y6 ticked the result is
// "8-12 Years". With none ticked the quote says "Not Selected" instead of leaving the size blank.
TEST(QuoteCoffinSizes, the_first_ticked_box_gives_an_age_band_of_its_own)
{
    const struct
    {
        bool over, adult, y14, y6, y0;
        const char* printed;
    } cases[] = {
        {true, true, true, true, true, "OverSize"}, {false, true, true, false, false, "Adult"},
        {false, false, true, true, false, "8-12 Years"}, {false, false, false, true, true, "3-7 Years"},
        {false, false, false, false, true, "0-2 Years"}, {false, false, false, false, false, "Not Selected"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::QuoteCoffinSize(c.over, c.adult, c.y14, c.y6, c.y0), c.printed) << c.printed;
}

/** The quote of the arrangement with mortuary number M0417, whose receipt numbers are stored. */
class QuotePrints : public ArrangementPrints
{
protected:
    void SetUp() override
    {
        ArrangementPrints::SetUp();
        if (HasFatalFailure())
            return;
        // Three rows make the lookup selective: the first has another mortuary number, and the
        // last repeats M0417 with K009999. The quote must show the numbers of the earlier M0417
        // row.
        insertAll("funeral", {{"MortNo", "M0099"}, {"Rec1Nr", "K000001"}});
        insertAll("funeral", {{"MortNo", "M0417"}, {"Rec1Nr", "K004417"}, {"Rec2Nr", "K004418"}, {"Rec3Nr", "K004419"}});
        insertAll("funeral", {{"MortNo", "M0417"}, {"Rec1Nr", "K009999"}});
        s.pageOne.MortNo.setText(QStringLiteral("M0417"));
        s.pageOne.FunRec.setDateTime(QDateTime(QDate(2024, 5, 7), QTime(16, 20, 5)));
        s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
        s.pageOne.FunValue.setText(QStringLiteral("12000"));
        s.pageTwo.Tent.setDate(QDate(2024, 5, 10));
        s.pageTwo.TentAm.setText(QStringLiteral("850.00"));
        s.pageTwo.NameCof.setText(QStringLiteral("Brass plate"));
        s.pageTwo.NameCofAm.setText(QStringLiteral("120.00"));
        s.pageTwo.LowerDev.setText(QStringLiteral("LD-04"));
        // Here the date control's own time differs from T4 on purpose. The quote prints 10:30:00
        // from this control, while the confirmation prints 11:00:00 from T4.
        s.pageTwo.LowerDate.setDateTime(QDateTime(QDate(2024, 5, 11), QTime(10, 30)));
        s.pageTwo.T4.setTime(QTime(11, 0));
        s.transportPage.KmIn1.setText(QStringLiteral("1200"));
        s.transportPage.KmIn2.setText(QStringLiteral("1260"));
        // The quote prints this caption as it stands, so "Total : 60" is set here by hand and not
        // worked out from the two readings.
        s.transportPage.Label207.setCaption(QStringLiteral("Total : 60"));
        s.transportPage.KmInTot.setText(QStringLiteral("300.00"));
        s.pageTwo.Blanket.setText(QStringLiteral("Wool"));
        s.pageTwo.BlanketAm.setText(QStringLiteral("150.00"));
        s.pageThree.InvNo.setText(QStringLiteral("00417"));
        s.pageThree.FunBal.setText(QStringLiteral("2350.00"));
    }

    // Clears the earlier jobs so that job 0 is page 1 and job 1 is page 2 of this quote.
    void printQuote()
    {
        recorded->jobs.clear();
        s.pageThree.Quote.click();
        ASSERT_EQ(recorded->jobs.size(), 2u);
    }
};

TEST_F(QuotePrints, two_pages_as_two_jobs_then_one_audit_row_naming_page_1s_deceased)
{
    s.pageThree.FunCom.setLines({QStringLiteral("Family asks for a white hearse"), QStringLiteral("Service at 09:00"),
                       QStringLiteral("Burial at Korvash West")});
    printQuote();
    EXPECT_EQ(recorded->jobs[0]->title, "Funeral quote 6501015800081, page 1 of 2");
    EXPECT_EQ(recorded->jobs[1]->title, "Funeral quote 6501015800081, page 2 of 2");
    // The job titles carry the identity number, but the audit row carries the name, and there is
    // one row for both pages.
    EXPECT_EQ(audits(), QStringList({"funeral quote printed Thandi Mokoena"}));

    const std::map<int, PrintedLine> first = job(0);
    EXPECT_EQ(textAt(first, 4), " VLM Group  -  QUOTE  -  BRANCH : Korvash");
    EXPECT_EQ(first.at(4).size, 12);
    EXPECT_TRUE(first.at(4).bold);
    for (const auto& [line, printed] : first)
        if (line != 4) {
            EXPECT_EQ(printed.size, 10) << line;
            EXPECT_FALSE(printed.bold || printed.italic) << line;
        }
    // A selection of lines, not the whole page as for the confirmation. An empty field keeps its
    // label and its "R : ", as on the vehicle line.
    const struct
    {
        int line;
        const char* text;
    } firstLines[] = {
        {6, "VLM :          Auth No : FA1234 Plan : Economy Value : 12000"},
        {7, "Received  Date : 07/05/2024  Time : 16:20:05  Mortuary Number : M0417"},
        {8, "Deceased : Thandi Mokoena"},
        {9, "ID : 6501015800081"},
        {10, "Coffin Size : Not Selected"},
        {14, "__________________________________________________________"},
        {18, "___________________________________________________________"},
        {19, "Incoming km : 1200    To : 1260     Total : 60    R : 300.00"},
        {21, "Vehicle to be used : Executive            R : "},
        {22, "Maximum of 3 family members to go with vehicle ( 100 Km total : R 375.00)."},
        {25, "Coffin :        R : "},
        {26, "Name on coffin : Brass plate       R : 120.00"},
        {31, "Tent and chairs : 10/05/2024        R : 850.00"},
        {34, "Lowering Device : LD-04       Date : 11/05/2024       Time : 10:30:00       R : "},
    };
    for (const auto& e : firstLines)
        EXPECT_EQ(textAt(first, e.line), e.text) << "page 1, line " << e.line;

    const std::map<int, PrintedLine> second = job(1);
    EXPECT_TRUE(second.at(8).italic);
    EXPECT_TRUE(second.at(9).italic);
    EXPECT_EQ(textAt(second, 9), "Clients wishing to collect tombstones themselves, must do do within 14 days.");
    for (const auto& [line, printed] : second) {
        EXPECT_EQ(printed.size, 10) << line;
        EXPECT_EQ(printed.italic, line == 8 || line == 9) << line;
    }
    const struct
    {
        int line;
        const char* text;
    } secondLines[] = {
        {12, "Body Bag :        R : "},
        {21, "Remarks : "},
        {22, "<none>"},
        {23, "Family asks for a white hearse"},
        {24, "Service at 09:00"},
        {25, "Burial at Korvash West"},
        {26, "Blanket : Wool        R : 150.00"},
        {27, "Receipt Nr : K004417   K004418   K004419"},
        {28, "Invoice Nr : 00417"},
        {29, "Balance : R 2350.00"},
        {30, "<none>"},
    };
    for (const auto& e : secondLines)
        EXPECT_EQ(textAt(second, e.line), e.text) << "page 2, line " << e.line;
}

TEST_F(QuotePrints, the_coffin_size_and_the_receipt_numbers_follow_what_is_shown)
{
    s.pageOne.CheckBox4.click();
    // No stored row has M0500, so the lookup finds no receipt numbers.
    s.pageOne.MortNo.setText(QStringLiteral("M0500"));
    printQuote();
    EXPECT_EQ(textAt(job(0), 10), "Coffin Size : 3-7 Years");
    const std::map<int, PrintedLine> second = job(1);
    EXPECT_EQ(textAt(second, 22), "<none>");
    // rfind with position 0 tests for a prefix. Without remarks the blanket line moves up from 26
    // to 23, and the receipt line from 27 to 24.
    EXPECT_EQ(textAt(second, 23).rfind("Blanket : ", 0), 0u) << "no comments: where the first would stand";
    // The separators remain when the numbers are empty: one space after the colon and three
    // between each pair make seven.
    EXPECT_EQ(textAt(second, 24), "Receipt Nr :       ") << "no arrangement with that mortuary number";
}

/** Both documents on the test print server's "Report" queue, made the current printer. */
class ArrangementPrintsPrinted : public QuotePrints
{
protected:
    // Replaces the recorded queues with real CUPS queues after the quote's fields are filled. From
    // here on the jobs are read back from the server, and the recorded list must not be used.
    void SetUp() override
    {
        QuotePrints::SetUp();
        if (HasFatalFailure())
            return;
        form.printQueues = std::make_unique<print::CupsQueues>();
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        // Fatal, because without a current printer both clicks would only report errors and there
        // would be no jobs to read.
        ASSERT_TRUE(form.printers->SetPrinter2());
        // Lines up to 70 on the A4 page at 600 dots an inch.
        form.login.PrintSpaceRec = 100;
        // A number no other program prints under, so that only these jobs are counted.
        s.pageOne.FunId.setText(QStringLiteral("7208125800089"));
    }

    // Finds the job by its exact title and expects a single one. The text comes from the PDF
    // without blank lines, outer spaces or repeated spaces, so the expectations differ from those
    // of the recorded canvas.
    QStringList printed(const QString& title)
    {
        const std::vector<int> jobs = testsupport::jobNumbersByTitle(QStringLiteral("Report"), title);
        EXPECT_EQ(jobs.size(), 1u) << title.toStdString();
        if (jobs.empty())
            return {};
        return testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Report"), jobs.back())));
    }
};

TEST_F(ArrangementPrintsPrinted, the_confirmation_and_the_quote_arrive_as_their_lines)
{
    s.pageThree.Button62.click();
    s.pageThree.Quote.click();
    // Checked before any job is read, so that a printing error is shown with its own message
    // rather than as a missing job.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    for (int copy = 1; copy <= 2; ++copy) {
        const QStringList confirmation =
            printed(QStringLiteral("Funeral confirmation 7208125800089, copy %1 of 2").arg(copy));
        // Ensures that the twelve lines compared next exist, and that back() below is not called
        // on an empty list.
        ASSERT_GE(confirmation.size(), 12) << copy;
        EXPECT_EQ(confirmation.mid(0, 12).join("\n").toStdString(),
                  QStringList({"Quendale Dignity Mutual", "This is not a receipt.", "Condolences",
                               "Please receive herewith condolences", "from the VLM group with regards to",
                               "the late Thandi Mokoena", "Confirmation of Funeral Arrangements.",
                               "Coffin : Painted Coffin - 6ft", "Vehicle : Executive", "Transport :",
                               "No transport arrangements", "Lowering machine : 11/05/2024 11:00:00"})
                      .join("\n")
                      .toStdString());
        EXPECT_EQ(confirmation.back(), "*");
    }
    const QStringList first = printed(QStringLiteral("Funeral quote 7208125800089, page 1 of 2"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.front(), "VLM Group - QUOTE - BRANCH : Korvash");
    EXPECT_TRUE(first.contains("Tent and chairs : 10/05/2024 R : 850.00")) << first.join("\n").toStdString();
    const QStringList second = printed(QStringLiteral("Funeral quote 7208125800089, page 2 of 2"));
    ASSERT_FALSE(second.isEmpty());
    // With blank lines dropped, the balance is the last text of page 2, which shows that nothing
    // is printed after it.
    EXPECT_EQ(second.back(), "Balance : R 2350.00");
    EXPECT_TRUE(second.contains("Receipt Nr : K004417 K004418 K004419")) << second.join("\n").toStdString();
}

} // namespace
