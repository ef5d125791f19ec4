// The card printing screen against the real server and the private print
// server: opening with "barset.ini" and the queue, the check boxes, the
// fronts recorded on the member, in `cards` and on the requests, reprints
// within ten minutes, the back's bar code read back from the printed page,
// and what ends a print with the standard error message.

#include "memberdocs/cardprint.h"
#include "members/memberfixture.h"
#include "print/printers.h"
#include "support/barcodereader.h"
#include "support/printserver.h"
#include "support/atonce.h"

namespace {

// Drives the card printing screen through its own controls and then checks what each print leaves
// behind: rows in the tables, the queue grid, the audit log and the pages on the print server.
// SetUp prepares the bitmaps, bar settings, branches, printer and server time. A test then adds
// policies and requests, calls open(), and calls print() for one side of a card. Requests must be
// inserted before open() or a refresh, because the screen works from the queue it loaded then. A
// second fixture at the end leaves the screen out and runs the card counter from two connections
// at once.
class CardPrintTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A fatal failure in the base SetUp ends that function but not this one, so without this
        // check the set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        const QString folder = testsupport::kProgramFolder;
        writePicture(folder + "/card1.BMP", Qt::white, QSize(300, 200));
        writePicture(folder + "/card2.BMP", Qt::white, QSize(300, 200));
        writePicture(folder + "/logo.bmp", Qt::white, QSize(120, 60));
        // One setting a line: the first ends in barl and the fourth in barh. A file with two lines
        // leaves barw empty.
        writeFile(folder + "/barset.ini", {"10", "20", "300", "90"});
        insert("branch", {{"branchname", "Korvash"}, {"BranchTel", "011 555 0101"}, {"BranchFax", "011 555 0102"}});
        insert("branch", {{"branchname", "Head Office"}, {"BranchTel", "012 000 0001"}, {"BranchFax", "012 000 0002"}});
        // Known start values, so a test can tell whether the file was read: barl becomes "10"
        // after a good opening and stays "0" when the screen is refused.
        form.login.barl = form.login.bart = form.login.barw = form.login.barh = "0";
        form.login.PrintSpaceRep = 20;
        form.Members->Label46.setCaption("Tarvik Insurance");
        ASSERT_TRUE(form.printers->SetPrinter2());
        // Card rows are expected with this time, 2024-03-15 10:00, unless a test sets another.
        serverTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }

    memberdocs::CardPrintScreen& s() { return *form.CardPrinter; }

    /** The server's time of the program's session from now on. */
    void serverTime(const QDateTime& t)
    {
        // Setting the session's timestamp freezes NOW() for this one connection. It stands still
        // until the next call, so a test that needs time to pass must set it again; other
        // connections keep the real time.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(t.toSecsSinceEpoch()));
    }

    // Each request gets the same Reqdate, so the queue order the tests expect is the order of
    // insertion.
    void request(const QString& lidno, const char* op, const char* status = "Waiting", const char* receipt = "")
    {
        insert("cardrequest", {{"lidno", lidno}, {"operator", op}, {"status", status}, {"receiptNr", receipt},
                               {"Reqdate", QDateTime(QDate(2024, 3, 1), QTime(8, 30))}});
    }

    void open()
    {
        // Going through the menu keeps the rights check and the reading of the settings in the
        // path. An ASSERT here ends this helper, not the calling test, and an earlier error still
        // on the desktop would fail it too.
        form.get<ui::MenuItem>("Mem1").click();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        ASSERT_TRUE(s().CardPrint.visible());
    }

    /** Prints one side of the member typed into "Print card for member  :". */
    void print(const QString& typed, bool front)
    {
        // The number goes in first, then the side. Ticking one side unticks the other, so no tick
        // from an earlier print needs clearing. The tests look at tables and jobs as soon as the
        // click returns.
        s().Onecard.setText(typed);
        (front ? s().PrintFront : s().PrintBack).setChecked(true);
        s().PrintOne.click();
    }

    // The server may still hold jobs of the same title from earlier tests, so callers compare the
    // count before and after a print instead of expecting a fixed number.
    int jobs(const char* side, const QString& lidno)
    {
        return int(testsupport::jobNumbersByTitle("Report", QStringLiteral("Membership Card %1 %2").arg(side, lidno)).size());
    }

    // Matches the member text exactly as it was logged. A short number such as "123" and its
    // padded form "00000123" therefore have separate lists. Sorting by tranid gives the order of
    // writing, which the tests rely on.
    QStringList auditRows(const QString& member)
    {
        QStringList out;
        data::Query q(db(), "SELECT Description FROM accesslog WHERE Member = :m ORDER BY tranid");
        q.bind("m", member);
        for (q.open(); !q.eof(); q.next())
            out << q.field("Description").asString();
        return out;
    }

    // CONCAT gives NULL as soon as one column is NULL, so a row expected with nothing between two
    // bars must hold an empty string there.
    QStringList cardRows()
    {
        QStringList out;
        data::Query q(db(), "SELECT CONCAT(lidno, '|', `operator`, '|', cardNr, '|', requester, '|', "
                            "DATE_FORMAT(Printdate, '%Y-%m-%d %H:%i')) AS v FROM cards ORDER BY tranid");
        for (q.open(); !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }

    QStringList requestStates()
    {
        QStringList out;
        data::Query q(db(), "SELECT CONCAT(lidno, '|', `status`) AS v FROM cardrequest ORDER BY tranid");
        for (q.open(); !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }
};

// Member 00000150 has no policy here and is listed all the same, while 00000200 is left out
// because its request is Done.
TEST_F(CardPrintTest, OpeningReadsTheBarSettingsOnceAndShowsTheQueueInRequestOrder)
{
    policy("00000123");
    request("00000123", "bob", "Waiting", "1001");
    request("00000200", "cas", "Done");
    request("00000150", "dan");
    const QDateTime before = desktop.clock().now();
    open();
    // The opening takes exactly one second of the desktop's clock.
    EXPECT_EQ(desktop.clock().now(), before.addSecs(1));
    EXPECT_EQ(form.login.barl, "10");
    EXPECT_EQ(form.login.barh, "90");
    const ui::StringGrid& g = s().CardGrid;
    EXPECT_EQ(g.rowCells(0), QStringList({"Member", "Operator", "Date", "Receipt"}));
    EXPECT_EQ(g.rowCells(1), QStringList({"00000123", "bob", "01/03/2024", "1001"}));
    EXPECT_EQ(g.rowCells(2), QStringList({"00000150", "dan", "01/03/2024", ""}));
    EXPECT_EQ(g.rowCells(3), QStringList({"", "", "", ""}));
    // The grid keeps sixteen rows for two requests; the unused ones are blank.
    EXPECT_EQ(g.rowCount(), 16);
    EXPECT_EQ(s().CardCount.caption(), "Requested Cards : 2");
    EXPECT_FALSE(s().PrintMultiple.enabled());
    EXPECT_FALSE(s().plastic.enabled());

    // "Refresh" shows a request made since, under the count of the last opening.
    request("00000170", "eve");
    s().RefreshCard.click();
    // The column comes first and the row second: column 0 of the third row below the headings.
    EXPECT_EQ(g.cell(0, 3), "00000170");
    EXPECT_EQ(s().CardCount.caption(), "Requested Cards : 2");

    // Once read, the settings are not read again at this login.
    s().CardClose.click();
    EXPECT_FALSE(s().CardPrint.visible());
    // With the file gone a second read would end in an error, as the next test shows, and open()
    // would fail on it.
    QFile::remove(local(testsupport::kProgramFolder + "/barset.ini"));
    open();
    EXPECT_EQ(s().CardCount.caption(), "Requested Cards : 3");
}

TEST_F(CardPrintTest, WithoutTheSettingsFileOrTheRightTheScreenStaysShut)
{
    QFile::remove(local(testsupport::kProgramFolder + "/barset.ini"));
    // Clicked directly, because open() asserts that there is no error and that the screen shows.
    form.get<ui::MenuItem>("Mem1").click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(s().CardPrint.visible());

    desktop.clearMessages();
    // If this file were read, barl would become "10". That it stays "0" shows that the right is
    // checked before the settings are read.
    writeFile(testsupport::kProgramFolder + "/barset.ini", {"10"});
    withoutRights({71});
    form.get<ui::MenuItem>("Mem1").click();
    EXPECT_FALSE(s().CardPrint.visible());
    EXPECT_EQ(form.login.barl, "0");
    // A missing right is refused without a message, unlike a missing file.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(CardPrintTest, TheSidesAndTheCardKindsTickOneAnother)
{
    request("00000150", "dan");
    request("00000123", "bob");
    open();
    s().PrintBack.setChecked(true);
    // Takes the first request of the queue, 00000150, and turns the side back to the front
    // although the back was ticked.
    s().Button30.click();
    EXPECT_EQ(s().Onecard.text(), "00000150");
    EXPECT_TRUE(s().PrintFront.checked());
    EXPECT_FALSE(s().PrintBack.checked());
    s().PrintBack.setChecked(true);
    EXPECT_FALSE(s().PrintFront.checked());

    // Ticking plastic also ticks its front; ticking Paper then clears both. The box is disabled
    // after an opening, but setting it from code still works.
    s().plastic.setChecked(true);
    EXPECT_TRUE(s().PlasticFront.checked());
    s().Paper.setChecked(true);
    EXPECT_FALSE(s().plastic.checked());
    EXPECT_FALSE(s().PlasticFront.checked());
    s().plastic.setChecked(true);
    EXPECT_FALSE(s().Paper.checked());

    // Opening again unticks them all.
    open();
    for (ui::CheckBox* box : {&s().PrintFront, &s().PrintBack, &s().plastic, &s().PlasticFront, &s().PlasticBack})
        EXPECT_FALSE(box->checked()) << box->name().toStdString();
    EXPECT_EQ(s().Onecard.text(), "");
}

TEST_F(CardPrintTest, AFrontOfAQueuedMemberIsCountedRecordedAndClosesTheRequests)
{
    // One card is already counted, so this print must make it 2, in the policy and as cardNr.
    const qint64 id = policy("00000123", {{"shortname", "Mr"}, {"idno", "7804125009087"}, {"cardsprinted", "1"}});
    request("00000150", "dan");
    request("00000123", "bob", "Waiting", "1001");
    request("00000123", "cas");
    const int before = jobs("Front", "00000123");
    open();
    // Typed short on purpose: the screen pads it to eight digits before it looks for the member.
    print("123", true);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(s().Onecard.text(), "00000123");
    EXPECT_TRUE(s().PrintOne.enabled());
    EXPECT_FALSE(s().StatusNotActive.visible());

    EXPECT_EQ(policyColumn(id, "cardsprinted"), "2");
    // Two requests wait, by bob and by cas. The requester stored is the operator of the first one,
    // but both requests are closed.
    EXPECT_EQ(cardRows(), QStringList({"00000123|ann|2|bob|2024-03-15 10:00"}));
    EXPECT_EQ(requestStates(), QStringList({"00000150|Waiting", "00000123|Done", "00000123|Done"}));
    EXPECT_EQ(s().CardGrid.cell(0, 1), "00000150");
    EXPECT_EQ(s().CardGrid.cell(0, 2), "");
    EXPECT_EQ(s().CardCount.caption(), "Requested Cards : 1");
    // The first audit line is written before the number is padded, so it stands under "123" and
    // the rest under "00000123".
    EXPECT_EQ(auditRows("123"), QStringList({"Card print started 1."}));
    EXPECT_EQ(auditRows("00000123"),
              QStringList({"Card print started vlm.", "Card print done.", "Card printed, member updated.",
                           "Card printed, card inserted.", "Card printed, request updated."}));

    const std::vector<int> printed = testsupport::jobNumbersByTitle("Report", "Membership Card Front 00000123");
    // Must be fatal: printed.back() below would be undefined on an empty list. The last job is
    // taken as the one just printed.
    ASSERT_EQ(int(printed.size()), before + 1);
    const QStringList text = testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes("Report", printed.back())));
    // Telephone and fax are those of the Korvash row, not of Head Office.
    for (const char* line : {"Mr Thabo Mokoena", "I.D. No : 7804125009087", "Membership No : 00000123",
                             "Inception Date : 01/02/2015", "Tel : 011 555 0101", "Fax : 011 555 0102",
                             "Tarvik Insurance"})
        EXPECT_TRUE(text.contains(line)) << line << " in " << text.join(" / ").toStdString();
}

TEST_F(CardPrintTest, AQuellmarFrontNamesAurelonAndKeepsNoRequester)
{
    policy("00000300", {{"branch", "Quellmar"}});
    request("00000300", "bob");
    open();
    print("00000300", true);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // Quellmar takes a path of its own: the requester stays empty although bob asked for the card,
    // and the "Card printed" audit lines are missing. The card row is still stored and the request
    // still closed.
    EXPECT_EQ(cardRows(), QStringList({"00000300|ann|1||2024-03-15 10:00"}));
    EXPECT_EQ(requestStates(), QStringList({"00000300|Done"}));
    EXPECT_EQ(auditRows("00000300"), QStringList({"Card print started 1.", "Card print started quellmar."}));
    const QStringList text = testsupport::slipText(testsupport::pdfLines(
        testsupport::jobBytes("Report", testsupport::jobNumberByTitle("Report", "Membership Card Front 00000300"))));
    EXPECT_TRUE(text.contains("AURELON")) << text.join(" / ").toStdString();
}

TEST_F(CardPrintTest, ANumberNotFoundOrAStatusNotInForcePrintsNothing)
{
    policy("00000124", {{"status", "4"}});
    policy("00000125", {{"status", "6"}});
    const qint64 other = policy("12345678");
    open();
    struct Case
    {
        const char* typed;
        const char* member;
        bool notActive;
    };
    // "P12345678" is not found although 12345678 exists: the leading P is not taken off. The other
    // two are found after padding, but statuses 4 and 6 stop the print and show the label.
    const Case cases[] = {{"P12345678", "P12345678", false}, {"124", "00000124", true}, {"125", "00000125", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = jobs("Front", c.member);
        print(c.typed, true);
        EXPECT_TRUE(desktop.messages().empty());
        EXPECT_EQ(s().Onecard.text(), c.member);
        EXPECT_EQ(s().StatusNotActive.visible(), c.notActive);
        EXPECT_TRUE(s().PrintOne.enabled());
        EXPECT_EQ(jobs("Front", c.member), before);
        // The attempt is logged under the text as typed, before the member is looked up, so even a
        // number that is not found leaves this one line.
        EXPECT_EQ(auditRows(c.typed), QStringList({"Card print started 1."}));
    }
    EXPECT_EQ(rowCount("cards"), 0);
    EXPECT_EQ(policyColumn(other, "cardsprinted"), "0");
}

TEST_F(CardPrintTest, AReprintWithinTenMinutesCountsButStoresNoSecondCard)
{
    const qint64 id = policy("00000123");
    open();
    struct Step
    {
        // The server time of the print, then the member's count and the number of card rows
        // expected after it.
        QDateTime at;
        int cardsprinted, rows;
    };
    // The first print just before midnight; the reprint just after it is still within ten minutes.
    const Step steps[] = {{QDateTime(QDate(2024, 3, 14), QTime(23, 58)), 1, 1},
                          {QDateTime(QDate(2024, 3, 15), QTime(0, 5)), 2, 1},
                          {QDateTime(QDate(2024, 3, 15), QTime(0, 7)), 3, 1},
                          {QDateTime(QDate(2024, 3, 15), QTime(0, 9)), 4, 2}};
    // The ten minutes run from the last stored card, not from the last print. At 00:05 and 00:07
    // the card of 23:58 is 7 and 9 minutes old, so no row is added. At 00:09 it is 11 minutes old
    // and a row is stored, though the last print was 2 minutes before.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at.toString(Qt::ISODate).toStdString());
        serverTime(step.at);
        print("00000123", true);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        EXPECT_EQ(policyColumn(id, "cardsprinted"), QString::number(step.cardsprinted));
        EXPECT_EQ(rowCount("cards"), step.rows);
    }
    // The second row carries number 4, because the reprints in between were counted. Without a
    // request the requester is "Unknown".
    EXPECT_EQ(cardRows(), QStringList({"00000123|ann|1|Unknown|2024-03-14 23:58", "00000123|ann|4|Unknown|2024-03-15 00:09"}));
    // This audit line is written for each of the four fronts, also for the two that stored no row.
    EXPECT_EQ(auditCount("Card printed, card inserted."), 4);
}

TEST_F(CardPrintTest, AMemberNotInTheQueueKeepsItsRequests)
{
    policy("00000123");
    open();
    request("00000123", "bob"); // made after the queue was loaded
    print("00000123", true);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The requester is looked up in the table, so bob is found, but closing a request depends on
    // the member being in the loaded queue. His request therefore keeps waiting.
    EXPECT_EQ(cardRows(), QStringList({"00000123|ann|1|bob|2024-03-15 10:00"}));
    EXPECT_EQ(requestStates(), QStringList({"00000123|Waiting"}));
    EXPECT_EQ(auditCount("Card printed, request updated."), 0);
    EXPECT_EQ(s().CardCount.caption(), "Requested Cards : 0");
}

TEST_F(CardPrintTest, TheBacksBarCodeIsReadBackFromThePrintedCard)
{
    const qint64 id = policy("00000123");
    open();
    print("123", false);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // "Card print started 1." is not in this list because it was logged under the typed "123". The
    // short settings test below types the full number and finds it here.
    EXPECT_EQ(auditRows("00000123"), QStringList({"Card print started, back1.", "Card print done, back1."}));
    // A back stores no card and leaves the count alone; those belong to the front.
    EXPECT_EQ(rowCount("cards"), 0);
    EXPECT_EQ(policyColumn(id, "cardsprinted"), "0");
    const QByteArray pdf =
        testsupport::jobBytes("Report", testsupport::jobNumberByTitle("Report", "Membership Card Back 00000123"));
    const QImage page = testsupport::renderPdfPage(pdf, 300);
    // A CR80 card at 300 dots an inch: 1011 x 638, give or take the PDF's whole points.
    EXPECT_NEAR(page.width(), 1011, 3);
    // A PDF point is 300 / 72, about 4.2 dots. The card rounds to 243 x 153 points, which is
    // 1012.5 x 637.5 dots, within the 3 allowed.
    EXPECT_NEAR(page.height(), 638, 3);
    EXPECT_EQ(testsupport::readBarCodes(page).join(" "), "CODE-39:P00000123");
    // At the printer's 300 dots an inch the start character's first bar is
    // narrow (3 dots), at the left edge of the code.
    int x = 0;
    // Walks along pixel row 100 from the left to the first dark pixel. The row must cross the bars
    // and have nothing dark before them.
    while (x < page.width() && qGray(page.pixel(x, 100)) > 128)
        ++x;
    // 150 dots are half an inch at this resolution.
    EXPECT_EQ(x, 150);
    int bar = 0;
    while (x + bar < page.width() && qGray(page.pixel(x + bar, 100)) <= 128)
        ++bar;
    EXPECT_EQ(bar, 3);
    const QStringList text = testsupport::slipText(testsupport::pdfLines(pdf));
    EXPECT_TRUE(text.contains("Underwritten by BRANNOCK")) << text.join(" / ").toStdString();
}

TEST_F(CardPrintTest, AShortSettingsFileOrAMissingBitmapEndsThePrintWithTheStandardError)
{
    const qint64 id = policy("00000123");
    // Written before open(), since the settings are read once per login and a later change would
    // not be seen.
    writeFile(testsupport::kProgramFolder + "/barset.ini", {"10", "20"});
    open();
    EXPECT_EQ(form.login.barw, "");
    const int backs = jobs("Back", "00000123");
    print("00000123", false);
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(s().PrintOne.enabled());
    EXPECT_EQ(jobs("Back", "00000123"), backs);
    // The back was started but has no "done" line: the error came between the two.
    EXPECT_EQ(auditRows("00000123"), QStringList({"Card print started 1.", "Card print started, back1."}));

    // A front without its background prints nothing and counts nothing.
    desktop.clearMessages();
    QFile::remove(local(testsupport::kProgramFolder + "/card1.BMP"));
    const int fronts = jobs("Front", "00000123");
    // The missing bitmap must stop the front before the member is counted or a card is stored.
    print("00000123", true);
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(s().PrintOne.enabled());
    EXPECT_EQ(jobs("Front", "00000123"), fronts);
    EXPECT_EQ(policyColumn(id, "cardsprinted"), "0");
    EXPECT_EQ(rowCount("cards"), 0);
}

} // namespace

namespace {

class CardCountTest : public testsupport::DbTest
{
};

// Each desk adds one card to the same member through its own connection. If both read the old
// count before either wrote, one card would be lost.
TEST_F(CardCountTest, TwoDesksPrintingOneMembersCardAtOnceCountTwoCards)
{
    constexpr int Rounds = 50;
    int lost = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString lidno = QString::number(30000001 + round);
        // Odd rounds start at 3 and even rounds at an empty count, which is taken as 0. Two cards
        // must therefore give 5 or 2. A new number each round keeps the rounds apart.
        insert("lededata", {{"lidno", lidno}, {"sur", "Mkhize, Nomsa"}, {"cardsprinted", round % 2 ? "3" : ""}});
        std::atomic<int> highest{0};
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
            // An atomic maximum: a plain load-then-store lets one desk's lower count overwrite the other's.
            const int told = memberdocs::CountPrintedCard(own, lidno);
            int seen = highest.load();
            // A failed exchange puts the current value into seen, so the loop tries again only
            // while this desk's count is still the higher one.
            while (told > seen && !highest.compare_exchange_weak(seen, told)) {
            }
            return true;
        });
        data::Query q(db(), "SELECT cardsprinted AS v FROM lededata WHERE lidno = :l");
        q.bind("l", lidno).open();
        const int expected = round % 2 ? 5 : 2;
        if (q.field("v").asString() != QString::number(expected))
            ++lost;
        // The table alone is not enough: the desk that counted second must also be told the final
        // number, 5 or 2.
        EXPECT_EQ(highest.load(), expected) << "the count each desk was told";
    }
    EXPECT_EQ(lost, 0) << "rounds of " << Rounds << " in which a printed card was not counted";
}

} // namespace
