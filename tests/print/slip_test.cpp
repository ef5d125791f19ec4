// Composing and laying out the premium slips: the lines as the cashier's
// slip prints them, the season lines, the member notices, and where and in
// which font each line goes.
#include "print/receiptslip.h"
#include "print/printercanvas.h"
#include "print/recordingcanvas.h"
#include "support/pdfboxes.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <set>

using namespace print;

namespace {

SlipValues counterValues()
{
    // The date and branch bring no season lines and no notice is set, so the counter slip of these
    // values has 25 lines and the wrong-amount slip 21. The tests below count from those numbers
    // and change just what they are about.
    SlipValues v;
    v.header = {"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100"};
    v.footer = {"Foot one", "Foot two", "Foot three", "Foot four"};
    v.branch = "Dravell";
    v.branchTel = "011 555 0199";
    v.cashier = "Ann Cashier";
    v.member = "00001234";
    v.receiptNo = "501";
    v.amount = "200";
    v.paidUntil = "2018/3/31";
    v.today = QDate(2018, 2, 5);
    v.companyName = "VLM";
    return v;
}

// The defaults describe an active child, so the age alone decides whether such a dependant is
// listed. The age is text, as in "21.9", and the initials are AB, which is why a listed one prints
// as " AB Old".
SlipDependant dependant(QString surname, QString age, QString relationship = "CHILD", QString status = "ACTIVE")
{
    return {"1", "AB", std::move(surname), std::move(relationship), std::move(status), std::move(age)};
}

TEST(CounterSlip, HasTheLinesOfTheSlipInOrder)
{
    const QStringList lines = ComposeCounterSlip(counterValues());
    const QStringList expected = {
        "VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100", " ",
        "Branch :  Dravell", "Telephone :  011 555 0199", "Cashier :  Ann Cashier",
        " Member Number : 00001234", " Receipt Number : 501", " Payment Received : R200",
        " Paid On : 05/02/2018", " Policy paid until : 2018/3/31", QString(27, ' '),
        "Thank you for your support.  ", "    ", "Underwritten by Tarvik Developing Markets", "    ",
        "Foot one", "Foot two", "Foot three", "Foot four", "    ", "    ", "       .",
    };
    // The comparison includes the blanks inside and around the texts and the lines made of blanks,
    // since DrawCounterSlip places and sizes lines by their index: one line more or less would
    // move all that follow.
    EXPECT_EQ(lines, expected);
}

TEST(CounterSlip, SeasonLinesOnlyAtTheFiveBranchesInDecember2016)
{
    struct Case { const char* branch; QDate today; bool season; };
    // Both ends of December 2016 are in, the day before and a December of another year are out,
    // and so is a branch without the season lines on a day that is otherwise right.
    const Case cases[] = {
        {"Korvash", QDate(2016, 12, 1), true},     {"Brimhollow", QDate(2016, 12, 31), true},
        {"Korvash", QDate(2016, 11, 30), false},   {"Korvash", QDate(2017, 12, 10), false},
        {"Head Office", QDate(2016, 12, 10), false},
    };
    for (const Case& c : cases) {
        SlipValues v = counterValues();
        v.branch = c.branch;
        v.today = c.today;
        const QStringList lines = ComposeCounterSlip(v);
        EXPECT_EQ(lines.contains("   wonderful festive season"), c.season) << c.branch << " " << c.today.toString().toStdString();
        // The season adds 15 lines to the 25, so 40 in all; the count also catches season lines
        // other than the one looked for above.
        EXPECT_EQ(lines.size(), c.season ? 25 + 15 : 25);
    }
}

TEST(SlipSeason, TheWishesNameTheYearTheSeasonRunsInto)
{
    struct Case { QDate today; const char* line; };
    // In November and December the year named is the next one, in January the current one, so 31
    // December 2019 and 8 January 2020 both give 2020.
    const Case cases[] = {
        {QDate(2019, 11, 25), "    and a prosperous 2020."}, {QDate(2019, 12, 31), "    and a prosperous 2020."},
        {QDate(2020, 1, 8), "    and a prosperous 2020."},   {QDate(2016, 12, 1), "    and a prosperous 2017."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print::ProsperousLine(c.today), c.line) << c.today.toString().toStdString();
    // The season of 2019 runs from 25 November to 8 January with both days in it; the dates tried
    // here are its first day and the days just outside.
    EXPECT_TRUE(print::FestiveSeason(QDate(2019, 11, 25)));
    EXPECT_FALSE(print::FestiveSeason(QDate(2019, 11, 24)));
    EXPECT_FALSE(print::FestiveSeason(QDate(2020, 1, 9)));

    // The wrong-amount slip in December 2019 names 2020, as the card and funeral slips do.
    SlipValues v = counterValues();
    v.branch = "Korvash";
    v.today = QDate(2019, 12, 10);
    const QStringList lines = ComposeWrongAmountSlip(v);
    EXPECT_TRUE(lines.contains("    and a prosperous 2020.")) << lines.join("\n").toStdString();
    // Would fail if the year were fixed in the text and not taken from the slip's date.
    EXPECT_FALSE(lines.contains("    and a prosperous 2017."));
}

TEST(CounterSlip, NoticesForShowingAlertsAndChildrenOver21ButNotAtQuellmar)
{
    SlipValues v = counterValues();
    v.notices.idNumberIncorrect = true;
    // Old and Back are to be listed. Young at 21.9 is still 21, Wed is a spouse and Gone is
    // cancelled. Back shows that the relationship is compared without regard to case and that
    // "re-joined" counts as in force.
    v.notices.dependants = {dependant("Young", "21.9"), dependant("Old", "22.1"), dependant("Wed", "30", "SPOUSE"),
                            dependant("Gone", "25", "child", "CANCELLED"), dependant("Back", "23", "Child", "re-joined")};
    // Built by hand because dependant() always fills the first field with "1", and here it is
    // empty.
    v.notices.dependants.push_back({"", "XY", "Blank", "CHILD", "ACTIVE", "40"});
    const QStringList lines = ComposeCounterSlip(v);
    // The first 25 lines are the slip itself, so what remains are the notices. An index below
    // counts from there: 0 to 4 the ID number, 5 to 9 the heading for the dependants, 10 and 11
    // their names.
    const QStringList notices = lines.mid(25);
    // Must hold before last() is called, which needs a list that is not empty.
    ASSERT_GE(notices.size(), 12);
    EXPECT_EQ(notices.mid(0, 5), (QStringList{" ", "*   *   *   *   *   *   * ", " We do not have your ",
                                              "  correct ID Number.", "*   *   *   *   *   *   *  "}));
    EXPECT_EQ(notices.mid(5, 5), (QStringList{"   ", "     Important Notice", "----------------------------------",
                                              "These dependants are older", "then 21 and are not covered :"}));
    EXPECT_EQ(notices.mid(10, 2), (QStringList{" AB Old", " AB Back"}))
        << "21 years and some months is not over 21; only children in force count";
    EXPECT_EQ(notices.last(), QString());

    // The notices in v are still set, so the 25 lines show that the branch alone keeps them off.
    v.branch = "Quellmar";
    EXPECT_EQ(ComposeCounterSlip(v).size(), 25) << "Quellmar slips carry no notices";
}

TEST(WrongAmountSlip, SeasonWindowsAndNoticeTail)
{
    struct Case { QDate today; bool season; };
    // The wrong-amount slip has windows that depend on the year: 25 November is in for 2017, while
    // 28 November 2018 is out. The window around the end of 2019 goes on until 8 January 2020.
    const Case cases[] = {
        {QDate(2017, 11, 24), false}, {QDate(2017, 11, 25), true}, {QDate(2017, 11, 30), true},
        {QDate(2018, 11, 28), false}, {QDate(2019, 12, 1), true},  {QDate(2020, 1, 8), true},
        {QDate(2020, 1, 9), false},
    };
    for (const Case& c : cases) {
        SlipValues v = counterValues();
        v.branch = "Saltrey";
        v.today = c.today;
        const QStringList lines = ComposeWrongAmountSlip(v);
        EXPECT_EQ(lines.contains("     VLM wishes you a  "), c.season) << c.today.toString().toStdString();
    }

    SlipValues v = counterValues();
    v.notices.dependants = {dependant("Old", "22")};
    QStringList lines = ComposeWrongAmountSlip(v);
    // Unlike the counter slip, this one needs checkDependants as well as a dependant over 21
    // before it prints the names.
    EXPECT_EQ(lines.size(), 21) << "dependants are listed only when the Check Dependants alert shows";
    EXPECT_EQ(lines[8], " Member Nr : 00001234");
    EXPECT_EQ(lines[14], QString(32, ' ') + QChar(0x00A4) + ' ');
    // With the alert the slip grows by the ten lines compared below, from 21 to 31, and "22"
    // without a fraction counts as over 21.
    v.notices.checkDependants = true;
    lines = ComposeWrongAmountSlip(v);
    EXPECT_EQ(lines.mid(21), (QStringList{"   ", "*   *   *   *   *   *   * ", "These dependants are older",
                                          "then 21 and are not covered :", " AB Old", "*   *   *   *   *   *   * ",
                                          " ", "Please visit our offices to", " correct this information. ", ""}));
}

TEST(SlipLayout, EachLineOnceAtItsPlaceAndSize)
{
    SlipValues v = counterValues();
    // A dependant over 21 brings the "Important Notice" heading into the lines, so that its own
    // font size can be checked below.
    v.notices.dependants = {dependant("Old", "22")};
    const QStringList lines = ComposeCounterSlip(v);
    RecordingCanvas canvas;
    DrawCounterSlip(canvas, lines, 25, QImage(10, 10, QImage::Format_RGB32));

    ASSERT_EQ(canvas.ops().front().kind, CanvasOp::Kind::Picture);
    // A QRect made from two points includes both corners, so this picture is 70 wide and 50 high,
    // whatever the size of the image given.
    EXPECT_EQ(canvas.ops().front().at, QRect(QPoint(1, 1), QPoint(70, 50)));
    const std::vector<CanvasOp> texts = canvas.texts();
    // One text more than the lines: the turned company name is drawn first, so line i is texts[i +
    // 1]. The ASSERT keeps the loop below inside the vector.
    ASSERT_EQ(texts.size(), size_t(lines.size() + 1));
    EXPECT_EQ(texts[0].text, "TARVIK DEVELOPING MARKETS");
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(400, 75));
    EXPECT_EQ(texts[0].font.angle, 270);
    EXPECT_EQ(texts[0].font.size, 9);
    for (int i = 0; i < lines.size(); ++i) {
        const CanvasOp& t = texts[size_t(i) + 1];
        EXPECT_EQ(t.text, lines[i]);
        EXPECT_EQ(t.font.name, "Arial");
        EXPECT_EQ(t.at.topLeft(), i == 0 ? QPoint(80, 10) : QPoint(10, 60 + i * 25)) << "line " << i;
        // The heading of the notices is found by its text, because its index depends on which
        // lines come before it; the other sizes go by index.
        const double size = i == 0 ? 30 : i <= 3 ? 10 : lines[i] == "     Important Notice" ? 13 : (i >= 19 && i <= 22) ? 9 : 8;
        EXPECT_EQ(t.font.size, size) << "line " << i;
    }
}

TEST(SlipLayout, WrongAmountSlipTurnsThePolicyCompanyTwice)
{
    RecordingCanvas canvas;
    const QStringList lines = ComposeWrongAmountSlip(counterValues());
    // The null image stands for a slip without a logo, and the company name comes as an argument,
    // not from the slip's values.
    DrawWrongAmountSlip(canvas, lines, 20, QImage(), "Tarvik Life");
    const std::vector<CanvasOp> texts = canvas.texts();
    EXPECT_EQ(canvas.ops().front().kind, CanvasOp::Kind::Text) << "no logo: nothing drawn for it";
    // Both turned names and at least one line must be there before texts[0] and texts[1] are
    // looked at.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(400, 5));
    EXPECT_EQ(texts[1].at.topLeft(), QPoint(400, 200));
    EXPECT_EQ(texts[1].text, "Tarvik Life");
    EXPECT_EQ(texts[1].font.size, 10);
}


TEST(SlipOnPaper, ALongOrMultiLineValueStaysOnOneLineInsideThePage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("slip.pdf"));
    SlipValues v = counterValues();
    // Three copies of 37 characters are 111, cut to 100: far longer than the other values, so the
    // line would run over the page's edge if nothing held it in.
    v.cashier = QStringLiteral("Thembeka Nokuthula Mavimbela-Khumalo ").repeated(3).left(100);
    v.branch = QStringLiteral("Dravell\r\nEast");
    {
        // The block ends the canvas and destroys the writer before the file is read, so that the
        // PDF is complete on disk. The canvas is declared after the writer it draws on and so goes
        // first.
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(203); // a slip printer's dots
        PrinterCanvas canvas(writer);
        DrawCounterSlip(canvas, ComposeCounterSlip(v), 40, QImage());
        canvas.end();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(f.readAll());
    ASSERT_EQ(pages.size(), 1u);
    // The turned company name crosses the lines by design: only the page's edge is looked at.
    EXPECT_EQ(testsupport::pdfLayoutFaults(pages).filter("runs past the page").join('\n').toStdString(), "");
    const testsupport::PdfWordBox* dravell = testsupport::pdfFindWord(pages[0], "Dravell", "East");
    ASSERT_NE(dravell, nullptr) << "the line break a blank";
    const testsupport::PdfWordBox* east = testsupport::pdfFindWord(pages[0], "East");
    // The same top edge means the same printed line: the \r\n between the two words became a blank
    // and did not start a new line.
    EXPECT_DOUBLE_EQ(east->box.top(), dravell->box.top());
    // The long value must still be on the page, since leaving it out would also keep the page free
    // of text past its edge.
    ASSERT_NE(testsupport::pdfFindWord(pages[0], "Thembeka"), nullptr);
}

} // namespace
