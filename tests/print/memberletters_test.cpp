// The welcome and amendment letters of the member shown: where the amendment
// letters put their rows for each way of payment and number of dependants,
// their plan names, frames and headings, the dependant's age, and the welcome
// letter as a PDF page and as a job on the test print server's "Report" queue.
#include "support/printserver.h"

#include "platform/editionsettings.h"
#include "print/bitmap.h"
#include "print/letters.h"
#include "print/pdfdocument.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"

#include <QUuid>

#include <map>

using namespace print;

namespace {

// Checks the letters drawn for a single member: the two amendment letters on a recording canvas,
// and the welcome letter as a PDF and as a print job. memberValues builds a member with a chosen
// payment method and number of dependants, amendment draws it with a fixed letterhead and picture,
// and the lookup helpers search the recorded operations by position or kind. Because rows move
// with the data, the layout tests compare whole lists of heights. The welcome letter tests read
// text back from the finished output, and the last one needs the test print server.
Letterhead memberLetterhead()
{
    return LetterheadFromSettings(platform::EditionSettings::parse(QStringLiteral(
        "LetterheadHeadOffice=12 Main Road|Korvash|1200|Tel 011 555 0100|Fax 011 555 0101|Sixth line\n"
        "LetterheadPostal=PO Box 77|Korvash|1201\n")));
}

// Only the name and birth date vary. The fixed last date is the one the letter shows in the
// dependant's row as 1/4/2023.
LetterDependant dependant(const char* ini, const char* sur, QDate born)
{
    return {ini, sur, "0003015800085", born, "25", "ACTIVE", QDate(2023, 4, 1)};
}

// payMethod is the text shown, such as "Debit Order", not a code. dependants must be from 0 to 2,
// because kids holds two entries and the loop indexes it without a check.
MemberLetterValues memberValues(const char* payMethod, int dependants)
{
    MemberLetterValues v;
    v.title = "Mrs";
    v.initials = "N";
    v.surname = "Dlamini";
    v.postal = {"PO Box 5", "Saltrey", "SALTREY", "1380"};
    v.lidno = "00012345";
    v.id = "7001015800081";
    v.gender = "Female";
    v.plan = "AA Plan A Economy";
    v.status = "ACTIVE";
    v.statusDay = QDate(2020, 2, 1);
    v.benName = "Sipho Dlamini";
    v.payMethod = payMethod;
    v.paidTo = QDate(2024, 2, 29);
    v.premium = "180";
    v.accName = "N Dlamini";
    v.accNr = "62000000001";
    v.employer1 = "Saltrey Mills";
    v.amendment = "417";
    v.companyTel = "013 555 0100";
    v.slogan = "Caring for your family since 1952";
    v.today = QDate(2024, 3, 5);
    const LetterDependant kids[] = {dependant("Lindi", "Dlamini", QDate(2000, 3, 1)),
                                    dependant("Themba", "Dlamini", QDate(2010, 7, 9))};
    for (int i = 0; i < dependants; ++i)
        v.dependants.push_back(kids[i]);
    return v;
}

// The size is deliberate test data: the Amendment letter must record the picture at 40 by 60,
// while the QuorelAmend letter stretches the same picture to 250 by 420.
Bitmap heading()
{
    Bitmap b(40, 60);
    b.fill(0x224466);
    return b;
}

RecordingCanvas amendment(AmendmentLetter letter, const MemberLetterValues& v)
{
    RecordingCanvas canvas;
    DrawAmendmentLetter(canvas, letter, v, memberLetterhead(), heading());
    return canvas;
}

/** The tops of the texts that start with prefix, at x. */
std::vector<int> topsOf(const RecordingCanvas& canvas, int x, const QString& prefix)
{
    // Tops are kept in drawing order with repeats, so comparing with a one-element list also
    // proves that the text was drawn once.
    std::vector<int> tops;
    for (const CanvasOp& op : canvas.texts())
        if (op.at.x() == x && op.text.startsWith(prefix))
            tops.push_back(op.at.y());
    return tops;
}

// Returns the first text drawn at the place, or a marker that no letter text equals, so an empty
// text and no text give different results.
QString memberTextAt(const RecordingCanvas& canvas, int x, int y)
{
    for (const CanvasOp& op : canvas.texts())
        if (op.at.x() == x && op.at.y() == y)
            return op.text;
    return QStringLiteral("<nothing>");
}

Font fontAt(const RecordingCanvas& canvas, int x, int y)
{
    for (const CanvasOp& op : canvas.texts())
        if (op.at.x() == x && op.at.y() == y)
            return op.font;
    // With no text at the place the result is a default Font, not an error.
    return {};
}

std::vector<CanvasOp> opsOf(const RecordingCanvas& canvas, CanvasOp::Kind kind)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

TEST(AmendmentLetters, RowsFollowTheDependantsAndTheWayOfPayment)
{
    struct Case
    {
        const char* payMethod;
        int dependants;
        std::vector<int> rows; ///< the dependant rows, or the no-dependants line
        int beneficiary, payment;
        std::vector<int> accountLines, stopLines;
        int notice, admin, frameBottom;
    };
    // Everything after the dependants moves with them. Beneficiary comes 200 below the last row
    // and payment 100 below that. Two account or employer lines push the notice to 500 below
    // payment, where CASH has it at 200. So Debit Order with two dependants gives 3900, 4100, 4200
    // and 4700. The frame ends 50 above the notice, and the department line is 700 below it.
    const Case cases[] = {
        {"Debit Order", 2, {3800, 3900}, 4100, 4200, {4300, 4400}, {}, 4700, 5400, 4650},
        {"CASH", 0, {3800}, 4000, 4100, {}, {}, 4300, 5000, 4250},
        {"Stop Order", 1, {3800}, 4000, 4100, {}, {4200, 4300}, 4600, 5300, 4550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payMethod);
        const RecordingCanvas canvas = amendment(AmendmentLetter::Amendment, memberValues(c.payMethod, c.dependants));
        if (c.dependants == 0) {
            EXPECT_EQ(memberTextAt(canvas, 100, 3800), " No dependants on this policy.");
        } else {
            std::vector<int> rows;
            // Dependants are recognised by the shared surname at the left margin; the height limit
            // keeps the search to the lower part of the letter.
            for (const CanvasOp& op : canvas.texts())
                if (op.at.x() == 100 && op.text.endsWith(" Dlamini") && op.at.y() > 3700)
                    rows.push_back(op.at.y());
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(memberTextAt(canvas, 100, c.rows.front()), "Lindi Dlamini");
            EXPECT_TRUE(fontAt(canvas, 100, c.rows.front()).bold);
        }
        EXPECT_EQ(topsOf(canvas, 100, "Beneficiary:"), std::vector<int>{c.beneficiary});
        EXPECT_EQ(topsOf(canvas, 100, "Pay Method:"), std::vector<int>{c.payment});
        EXPECT_EQ(topsOf(canvas, 200, " Acc"), c.accountLines);
        // The two lines have different labels, so their tops are gathered one after the other.
        // This gives the expected order only because the employer line stands above the payer
        // line.
        std::vector<int> stop = topsOf(canvas, 100, "Employer Name 1:");
        for (int y : topsOf(canvas, 100, "Payer Name:"))
            stop.push_back(y);
        EXPECT_EQ(stop, c.stopLines);
        EXPECT_EQ(topsOf(canvas, 100, "Please notify us in writing"), std::vector<int>{c.notice});
        EXPECT_EQ(topsOf(canvas, 100, "Administrative Department"), std::vector<int>{c.admin});

        const std::vector<CanvasOp> frames = opsOf(canvas, CanvasOp::Kind::WhiteRectangle);
        ASSERT_EQ(frames.size(), 1u);
        // The third and fourth numbers are width and height, so the bottom edge is turned into a
        // height: 4650 - 2850 = 1800 in the first case.
        EXPECT_EQ(frames[0].at, QRect(50, 2850, 4600, c.frameBottom - 2850));
        EXPECT_EQ(frames[0].lineWidth, 1);
    }
}

TEST(AmendmentLetters, LabelLinesValuesAndClosingLines)
{
    const RecordingCanvas canvas = amendment(AmendmentLetter::Amendment, memberValues("Debit Order", 2));
    // The three labels are one text, held apart by runs of blanks, and the values are drawn
    // separately over the gaps. The number of blanks therefore decides where "ID:" and "Gender: "
    // appear.
    const QString member = QStringLiteral("Member:") + QString(54, ' ') + "ID:" + QString(47, ' ') + "Gender: ";
    EXPECT_EQ(memberTextAt(canvas, 100, 2900), member);
    EXPECT_EQ(memberTextAt(canvas, 500, 2900), "Mrs N Dlamini");
    EXPECT_EQ(memberTextAt(canvas, 150, 2400), " REF: Policy No: 00012345 - AMENDMENT: 417");
    EXPECT_EQ(memberTextAt(canvas, 3300, 3000), "1/2/2020");
    // The four postal lines are joined into one text with three blanks between them.
    EXPECT_EQ(memberTextAt(canvas, 800, 3200), "PO Box 5   Saltrey   SALTREY   1380");
    EXPECT_EQ(memberTextAt(canvas, 2670, 3800), "24") << "born 1 March 2000, on 5 March 2024";
    EXPECT_EQ(memberTextAt(canvas, 4050, 3800), "1/4/2023");
    EXPECT_EQ(memberTextAt(canvas, 2000, 4200), "29/2/2024");
    EXPECT_EQ(memberTextAt(canvas, 3550, 4200), "R 180");
    EXPECT_EQ(memberTextAt(canvas, 650, 4400), "62000000001");
    EXPECT_EQ(memberTextAt(canvas, 100, 4900),
              "Feel free to contact us on 013 555 0100 if you require any information regarding the above policy.");
    EXPECT_EQ(memberTextAt(canvas, 1700, 6600), "Authorised Financial Services Provider");
    EXPECT_EQ(memberTextAt(canvas, 350, 2010), "5 March 2024");

    // Labels plain, values bold; the dependants and after in 10 points.
    for (const CanvasOp& op : canvas.texts()) {
        // Compares the whole recorded rectangle, so the font check applies to a text recorded at
        // exactly this place with no width or height.
        if (op.at == QRect(100, 2900, 0, 0)) {
            EXPECT_EQ(op.font, (Font{"times", 12, false, false, false}));
        }
        if (op.at == QRect(500, 2900, 0, 0)) {
            EXPECT_EQ(op.font, (Font{"times", 12, true, false, false}));
        }
        if (op.at == QRect(1750, 3800, 0, 0)) {
            EXPECT_EQ(op.font, (Font{"times", 10, true, false, false}));
        }
        if (op.at == QRect(100, 4100, 0, 0)) {
            EXPECT_EQ(op.font, (Font{"times", 10, false, false, false}));
        }
    }
    // The "Amendment" heading is the letter logo and the letterhead.
    const std::vector<CanvasOp> pictures = opsOf(canvas, CanvasOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].at, QRect(10, 230, 40, 60));
    EXPECT_EQ(memberTextAt(canvas, 720, 50), "VLM Group");
}

// The two letters cut the plan name differently. The QuorelAmend results fit taking up to ten
// characters after the first ten and adding " Plan": "C24 Pensioners" leaves "ners", and "AB Plan
// B Standard Cover" leaves "Standard C". The Amendment letter keeps "Pensioners" and "Luxury"
// whole. An empty plan still gets the added word, with its blank.
TEST(AmendmentLetters, PlanNamesOfEachLetter)
{
    const std::tuple<const char*, const char*, const char*> plans[] = {
        {"1B Luxury Plan", "Luxury Plan", "Plan Plan"},
        {"C24 Pensioners", "Pensioners Plan", "ners Plan"},
        {"C12 Pensioners", "Pensioners Plan", "ners Plan"},
        {"AA Plan A Economy", "Economy Plan", "Economy Plan"},
        {"AB Plan B Standard Cover", "Standard C Plan", "Standard C Plan"},
        {"", " Plan", " Plan"},
    };
    for (const auto& [plan, amendmentName, quorelName] : plans) {
        EXPECT_EQ(AmendmentPlanName(AmendmentLetter::Amendment, plan), amendmentName) << plan;
        EXPECT_EQ(AmendmentPlanName(AmendmentLetter::QuorelAmend, plan), quorelName) << plan;
    }
    MemberLetterValues v = memberValues("CASH", 0);
    v.plan = "C24 Pensioners";
    EXPECT_EQ(memberTextAt(amendment(AmendmentLetter::Amendment, v), 370, 3000), "Pensioners Plan");
    EXPECT_EQ(memberTextAt(amendment(AmendmentLetter::QuorelAmend, v), 370, 3000), "ners Plan");
}

TEST(AmendmentLetters, QuorelHeadingAndItsWideOutline)
{
    const RecordingCanvas canvas = amendment(AmendmentLetter::QuorelAmend, memberValues("CASH", 0));
    const std::vector<CanvasOp> pictures = opsOf(canvas, CanvasOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].at, QRect(250, 400, 250, 420)) << "quorel1.bmp stretched";
    const std::vector<CanvasOp> lines = opsOf(canvas, CanvasOp::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // A line is recorded with its two end points as the rectangle's corners. QRect counts both
    // corners as inside, so this upright line has a width of 1, not 0.
    EXPECT_EQ(lines[0].at, QRect(QPoint(510, 100), QPoint(510, 1100)));
    EXPECT_EQ(lines[0].lineWidth, 30);
    EXPECT_EQ(lines[1].at, QRect(QPoint(100, 850), QPoint(4200, 850)));
    EXPECT_EQ(lines[1].lineWidth, 10);
    const std::vector<CanvasOp> frames = opsOf(canvas, CanvasOp::Kind::WhiteRectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].lineWidth, 10);
    // Adds y and height because QRect::bottom() is one less than their sum.
    EXPECT_EQ(frames[0].at.y() + frames[0].at.height(), 4250);

    EXPECT_EQ(memberTextAt(canvas, 2020, 100), "QUOREL");
    EXPECT_EQ(memberTextAt(canvas, 1320, 400), "(Administrated by VLM Group)");
    EXPECT_EQ(memberTextAt(canvas, 750, 870), "PO Box 77");
    EXPECT_EQ(memberTextAt(canvas, 750, 1050), "1201");
    EXPECT_EQ(memberTextAt(canvas, 2040, 870), "Head Office");
    EXPECT_EQ(memberTextAt(canvas, 2040, 960), "12 Main Road");
    EXPECT_EQ(memberTextAt(canvas, 2040, 1320), "Fax 011 555 0101");
    // The letterhead has six head-office entries, and "Sixth line" would fall here at 960 + 5 * 90
    // = 1410. Five are drawn, the last at 1320.
    EXPECT_EQ(memberTextAt(canvas, 2040, 1410), "<nothing>") << "five head-office lines";
    EXPECT_EQ(memberTextAt(canvas, 720, 50), "<nothing>") << "no VLM letterhead";
    EXPECT_EQ(memberTextAt(canvas, 100, 2600),
              "We thank you for being a member of Quorel / VLM Group. After the last changes made to your");
}

// The results fit the days divided by 365.25 and cut towards zero. From 1 March 2000 to 1 March
// 2024 is 8766 days, exactly 24 years, and two days fewer give 23. A birth date 88 days ahead
// gives 0, and one 731 days ahead gives -2, where rounding down would give -3. An invalid birth
// date gives an empty text.
TEST(AmendmentLetters, AgeInWholeYearsOf365AndAQuarterDays)
{
    const std::tuple<QDate, QDate, const char*> ages[] = {
        {QDate(2000, 3, 1), QDate(2024, 2, 28), "23"},
        {QDate(2000, 3, 1), QDate(2024, 3, 1), "24"},
        {QDate(2024, 3, 5), QDate(2024, 3, 5), "0"},
        {QDate(2024, 6, 1), QDate(2024, 3, 5), "0"},
        {QDate(2026, 3, 6), QDate(2024, 3, 5), "-2"},
        {QDate(), QDate(2024, 3, 5), ""},
    };
    for (const auto& [born, today, age] : ages)
        EXPECT_EQ(AgeInYears(born, today), age) << born.toString().toStdString() << " " << today.toString().toStdString();
}

TEST(WelcomeLetter, PdfPageReadsAsItsLinesWithTheSlogan)
{
    PdfDocument doc({"Signature File", "Brannock Signature", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))});
    DrawWelcomeLetterPdf(doc, heading(), memberValues("CASH", 0), memberLetterhead());
    const QStringList lines = testsupport::pdfLines(doc.bytes());
    // The lines are joined so that each expected text may be found inside a longer line; order is
    // not checked.
    const QString all = lines.join('\n');
    for (const char* expected :
         {"Mrs N Dlamini", "5 March 2024", "POLICY NUMBER : 00012345", "Dear Mrs N Dlamini",
          "YOUR PERSONAL VLM Group ASSOCIATION SCHEME", "Thank you for your loyal support.",
          "Caring for your family since 1952", "Administrative Department", "Authorised Financial Services Provider"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(expected))) << expected << "\nin:\n" << all.toStdString();
    EXPECT_EQ(doc.bytes().count("/Subtype /Image"), 1) << "the logo";
}

TEST(WelcomeLetter, OnTheReportQueueReadsAsItsLines)
{
    CupsQueues queues;
    Printers printers(queues);
    ASSERT_TRUE(printers.SetPrinter2());
    MemberLetterValues v = memberValues("Debit Order", 0);
    // The job is looked up by title, and the title ends in this number, so a fresh one keeps
    // earlier jobs from matching.
    v.lidno = QUuid::createUuid().toString(QUuid::Id128).left(8); // a title of this run's own
    PrintWelcomeLetter(printers, heading(), v, memberLetterhead());

    const int job = testsupport::jobNumberByTitle("Report", "Welcome Letter " + v.lidno);
    ASSERT_GT(job, 0);
    QStringList lines;
    for (const QString& l : testsupport::pdfLines(testsupport::jobBytes("Report", job)))
        lines << l.simplified();
    // Texts of one height read as one line; each printed text is found whole.
    std::map<int, QStringList> rows;
    // Texts are grouped by height but not joined, unlike the list letters, so a failure names the
    // single text that was not found.
    for (const LetterText& t : WelcomeLetterTexts(LetterMedium::Printed))
        rows[t.y] << ComposeLetterText(t.text, WelcomeLetterFields(v)).simplified();
    for (const auto& [y, texts] : rows)
        for (const QString& t : texts)
            EXPECT_FALSE(lines.filter(t).isEmpty()) << "missing: " << t.toStdString() << "\nin:\n"
                                                    << lines.join('\n').toStdString();
}

} // namespace
