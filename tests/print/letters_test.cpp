// The list letters: their value rules, the letterhead and the letters'
// texts where each medium puts them, the PDF read back with poppler, and a
// printed letter as the test print server's "Report" queue receives it.
#include "support/pdfboxes.h"
#include "support/printserver.h"
#include "support/testhelpers.h"

#include "platform/editionsettings.h"
#include "print/bitmap.h"
#include "print/letters.h"
#include "print/pdfdocument.h"
#include "print/policyletters.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <map>

using namespace print;

namespace {

// Checks that the list letters put the right words in the right font at the right place, for print
// and for PDF. The tests share one set of sample values and one letterhead. Drawing on a
// RecordingCanvas gives texts with positions, which the helpers look up by top left corner, and
// literal strings there pin the wording. The same values also go through real output: a PDF is
// read back into lines and word boxes, and a printed letter is fetched from its queue by job
// title. For those, expectedLines rebuilds the wanted lines from the letter's own table of texts.
constexpr LetterMedium Printed = LetterMedium::Printed, Pdf = LetterMedium::Pdf;

// The settings text carries the edge cases the tests count on: blanks around some bars, an empty
// fourth head-office entry, a comma inside an entry, seven Brimhollow entries where six are drawn,
// and blocks such as Fenrock with no setting. Changing a line here changes the text total in the
// letterhead test.
Letterhead sampleLetterhead()
{
    return LetterheadFromSettings(platform::EditionSettings::parse(QStringLiteral(
        "LetterheadHeadOffice=12 Main Road, Korvash | Korvash | 1200 | | Tel 011 555 0100 | Fax 011 555 0101\n"
        "LetterheadBrimhollow=3 Dam Street|Brimhollow|1300|Tel 013 1|Fax 013 2|Open Saturdays|ignored\n"
        "LetterheadPostal=PO Box 77|Korvash|1201\n"
        "LetterheadDravell=8 Hill Road|Dravell|1500|Tel 015|Fax 016\n")));
}

/** The member 00001234 of the list line 1234,1 March,February,15 March,March on 5 March 2024. */
ListLetterValues sampleValues()
{
    ListLetterValues v;
    v.title = "Mr";
    v.initials = "T";
    v.surname = "Mokoena";
    v.pobox = "PO Box 12";
    v.street = "4 Long Street";
    v.city = "Korvash";
    v.zip = "1200";
    v.lidno = "00001234";
    // This is a payment code, not the words shown: WayOfPayment turns "3" into "Debit Order",
    // which the double deduct test then expects beside its label.
    v.betmet = "3";
    v.premium = "150";
    v.paidUntil = QDate(2024, 1, 31);
    // These are the list line's fields after the member number; the number itself is held apart in
    // lidno, padded to eight digits.
    v.listFields = {"1 March", "February", "15 March", "March"};
    v.today = QDate(2024, 3, 5);
    return v;
}

/** The texts drawn, by their top left. */
std::map<std::pair<int, int>, CanvasOp> textsByPlace(const RecordingCanvas& canvas)
{
    std::map<std::pair<int, int>, CanvasOp> at;
    // emplace keeps the first text drawn at a place, so a second one at the same corner would not
    // show up in lookups.
    for (const CanvasOp& op : canvas.texts())
        at.emplace(std::pair{op.at.x(), op.at.y()}, op);
    return at;
}

// Returns a marker text when nothing was drawn at the place, so that a missing text can be told
// from an empty one that was drawn. Both occur: an empty letterhead entry draws nothing, while an
// empty payment method draws "".
QString textAt(const RecordingCanvas& canvas, int x, int y)
{
    const auto at = textsByPlace(canvas);
    const auto it = at.find({x, y});
    return it == at.end() ? QStringLiteral("<nothing>") : it->second.text;
}

// Draws on a fresh canvas each time, so positions from one letter or medium cannot mix with those
// of another. The letterhead is drawn with the letter, so its texts are on the canvas too.
RecordingCanvas drawn(ListLetter letter, LetterMedium medium, const ListLetterValues& v = sampleValues())
{
    RecordingCanvas canvas;
    DrawListLetter(canvas, medium, letter, v, sampleLetterhead());
    return canvas;
}

/** The letter's lines as a reader sees them: the texts of one height joined left to right, blanks simplified. */
QStringList expectedLines(ListLetter letter, LetterMedium medium, const ListLetterValues& v)
{
    // Nested maps sort by height and then by left edge, which gives reading order whatever the
    // order of the table. A label at x 300 and its value at x 1340 on one height become one line.
    std::map<int, std::map<int, QString>> rows;
    for (const LetterText& t : ListLetterTexts(letter, medium))
        rows[t.y][t.x] = ComposeLetterText(t.text, ListLetterFields(v));
    QStringList lines;
    for (const auto& [y, row] : rows) {
        QStringList parts;
        for (const auto& [x, text] : row)
            parts << text;
        // Heights with only blanks are dropped, because an empty value leaves no line of text to
        // find in the PDF.
        if (!parts.join(' ').simplified().isEmpty())
            lines << parts.join(' ').simplified();
    }
    return lines;
}

// Brings lines read from a PDF to the same form as expectedLines, so that runs of blanks and
// leading blanks do not decide a comparison.
QStringList simplifiedLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << l.simplified();
    return out;
}

Bitmap sampleLogo()
{
    Bitmap logo(60, 40);
    logo.fill(0x1B3A5C);
    return logo;
}

// Codes do not share one fallback: "2" and "9" give an empty text, while "12" comes back as
// itself. PlainDate writes day and month without leading zeros and gives an empty text for an
// invalid date.
TEST(LetterValues, WayOfPaymentPaidUntilAndToday)
{
    const std::pair<const char*, const char*> payments[] = {
        {"1", "CASH"}, {"2", ""},  {"3", "Debit Order"}, {"6", "Stop Order"}, {"9", ""},
        {"10", "Pensioners"}, {"12", "12"}, {"", ""},
    };
    for (const auto& [code, shown] : payments)
        EXPECT_EQ(WayOfPayment(code), shown) << code;

    EXPECT_EQ(PlainDate(QDate(2024, 1, 31)), "31/1/2024");
    EXPECT_EQ(PlainDate(QDate(2024, 3, 5)), "5/3/2024");
    EXPECT_EQ(PlainDate(QDate()), "");

    // English month names whatever the workstation's language.
    const QLocale before;
    // The default locale belongs to the whole process, so it must be put back before the test
    // ends. The checks in between are EXPECTs, which carry on after a failure; an ASSERT would
    // return early and leave Afrikaans set for later tests.
    QLocale::setDefault(QLocale(QLocale::Afrikaans, QLocale::SouthAfrica));
    EXPECT_EQ(LetterDate(QDate(2024, 3, 5)), "5 March 2024");
    EXPECT_EQ(LetterDate(QDate(2023, 12, 25)), "25 December 2023");
    QLocale::setDefault(before);
}

// Entries are trimmed but empty ones are kept, since an entry's index decides its height on the
// page. Only bars separate: "12 Main Road, Korvash" stays one entry. A block without a setting
// gives an empty list.
TEST(LetterValues, LetterheadLinesAreSeparatedByBars)
{
    const Letterhead head = sampleLetterhead();
    EXPECT_EQ(head.of(LetterheadBlock::HeadOffice),
              (QStringList{"12 Main Road, Korvash", "Korvash", "1200", "", "Tel 011 555 0100", "Fax 011 555 0101"}));
    EXPECT_EQ(head.of(LetterheadBlock::AllBranches), (QStringList{"PO Box 77", "Korvash", "1201"}));
    EXPECT_TRUE(head.of(LetterheadBlock::Fenrock).isEmpty());
}

TEST(Letterhead, HeadingsAndLinesOfTwoBlocksInBothMedia)
{
    struct Case
    {
        LetterMedium medium;
        int titleX, titleY;
        int headX, headY, headLineY, headStep;   // "HEAD OFFICE"
        int postX, postY, postLineY, postStep;   // "ALL BRANCHES"
    };
    // Line n of a block is expected at its first line plus n steps. For the sixth head-office line
    // that is 360 + 5 * 80 = 760 in print and 62 + 5 * 12 = 122 in the PDF.
    const Case cases[] = {
        {Printed, 720, 50, 950, 280, 360, 80, 3670, 280, 360, 80},
        {Pdf, 125, 10, 145, 50, 62, 12, 595, 50, 62, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medium == Printed ? "printed" : "pdf");
        RecordingCanvas canvas;
        DrawLetterhead(canvas, c.medium, sampleLetterhead());
        const auto at = textsByPlace(canvas);

        // at() throws when no text lies at that place, which fails the test, so the references
        // below always name a recorded text.
        const CanvasOp& title = at.at({c.titleX, c.titleY});
        EXPECT_EQ(title.text, "VLM Group");
        EXPECT_EQ(title.font, (Font{"times", 28, true, false, false}));

        const CanvasOp& head = at.at({c.headX, c.headY});
        EXPECT_EQ(head.text, "HEAD OFFICE");
        EXPECT_EQ(head.font, (Font{"times", 8, true, false, true})) << "bold underlined";
        EXPECT_EQ(textAt(canvas, c.headX, c.headLineY), "12 Main Road, Korvash");
        EXPECT_EQ(textAt(canvas, c.headX, c.headLineY + 2 * c.headStep), "1200");
        // The empty entry draws nothing but still uses up its step: the telephone entry comes
        // after it, and the fax line is found at step five, not four.
        EXPECT_EQ(textAt(canvas, c.headX, c.headLineY + 3 * c.headStep), "<nothing>") << "an empty line";
        EXPECT_EQ(textAt(canvas, c.headX, c.headLineY + 5 * c.headStep), "Fax 011 555 0101");
        EXPECT_EQ(at.at({c.headX, c.headLineY}).font, (Font{"times", 8, true, false, false}));

        const CanvasOp& post = at.at({c.postX, c.postY});
        EXPECT_EQ(post.text, "ALL BRANCHES");
        EXPECT_EQ(post.font, (Font{"times", 8, true, false, false})) << "bold, not underlined";
        EXPECT_EQ(textAt(canvas, c.postX, c.postLineY), "POSTAL ADDRESS");
        // The subheading takes the first line's place, so the postal entries start one step lower.
        // In print "PO Box 77" is at 360 + 80 = 440 and "1201" at 360 + 3 * 80 = 600.
        EXPECT_EQ(textAt(canvas, c.postX, c.postLineY + c.postStep), "PO Box 77");
        EXPECT_EQ(textAt(canvas, c.postX, c.postLineY + 3 * c.postStep), "1201");
    }
    // A block holds as many lines as it has places: the seventh Brimhollow line is left out.
    RecordingCanvas canvas;
    DrawLetterhead(canvas, Pdf, sampleLetterhead());
    EXPECT_EQ(textAt(canvas, 445, 134), "Open Saturdays");
    for (const CanvasOp& op : canvas.texts())
        EXPECT_NE(op.text, "ignored");
    // Blocks without settings draw their headings only: 1 title + 7 headings + the lines set.
    EXPECT_EQ(canvas.texts().size(), 1u + 7u + 5u + 6u + 4u + 5u);
}

TEST(ListLetters, DoubleDeductMergesTheListLine)
{
    struct Case
    {
        LetterMedium medium;
        int x, thirdY, lastY;
        const char* third;
    };
    // The two media differ in more than position: the printed third line ends in a blank and the
    // PDF one does not. Texts are compared exactly, so that blank matters.
    const Case cases[] = {
        {Printed, 300, 3850, 5770,
         "The unpaid February premium will again be requested on the 15 March together with the "},
        {Pdf, 50, 650, 1030, "The unpaid February premium will again be requested on the 15 March together with the"},
    };
    for (const Case& c : cases) {
        const RecordingCanvas canvas = drawn(ListLetter::DoubleDeduct2, c.medium);
        EXPECT_EQ(textAt(canvas, c.x, c.thirdY), c.third);
        const CanvasOp last = textsByPlace(canvas).at({c.x, c.lastY}); // a copy: the map is a temporary
        EXPECT_EQ(last.text, "IN YOUR March PREMIUM.");
        EXPECT_EQ(last.font, (Font{"times", 11, true, false, false}));
    }
    const RecordingCanvas printed = drawn(ListLetter::DoubleDeduct2, Printed);
    EXPECT_EQ(textAt(printed, 300, 3550),
              "The amount R150 as requested by debit order on the 1 March against your account has not");
    EXPECT_EQ(textAt(printed, 1340, 3172), "Debit Order");
    EXPECT_EQ(textAt(printed, 300, 3280), "Re: Funeral Policy Nr ");
    EXPECT_EQ(textAt(printed, 1340, 3280), "00001234");
    EXPECT_EQ(textAt(printed, 250, 2050), "   Mr T Mokoena");
    EXPECT_EQ(textAt(printed, 1800, 6600), "Authorised Financial Services Provider");
}

// Leading and trailing blanks are part of the expected texts, as the media differ in them: the
// date has three leading blanks in the PDF and none in print. The address block also moves between
// letters, with the PDF name at 350 for Cancellation and 330 for DoubleDeduct2.
TEST(ListLetters, DateSalutationAndSignatureDifferByMedium)
{
    const RecordingCanvas printed = drawn(ListLetter::Arrears2, Printed);
    const RecordingCanvas pdf = drawn(ListLetter::Arrears2, Pdf);
    EXPECT_EQ(textAt(printed, 3500, 1650), "5 March 2024");
    EXPECT_EQ(textAt(pdf, 600, 250), "   5 March 2024");
    EXPECT_EQ(textsByPlace(pdf).at({600, 250}).font, (Font{"times", 14, false, false, false}));
    EXPECT_EQ(textAt(printed, 300, 2900), " Dear Sir or Madam");
    EXPECT_EQ(textAt(pdf, 50, 490), "Dear Sir or Madam ");
    EXPECT_EQ(textAt(printed, 300, 5260), "Administrative Department");
    EXPECT_EQ(textAt(pdf, 50, 920), "   Administrative Department");
    EXPECT_EQ(textAt(pdf, 50, 670), "Our system indicates last payment was for, 31/1/2024 this means your premiums");
    EXPECT_EQ(textAt(printed, 300, 3274), "Re: Funeral Policy Nr");

    const RecordingCanvas cancel = drawn(ListLetter::Cancellation, Pdf);
    EXPECT_EQ(textAt(cancel, 50, 630), "us as from 1 March in terms of the scheme.");
    EXPECT_EQ(textAt(cancel, 50, 350), "   Mr T Mokoena");
    EXPECT_EQ(textAt(drawn(ListLetter::DoubleDeduct2, Pdf), 50, 330), "   Mr T Mokoena");
}

// Missing data must not stop a letter or shift its lines. Payment code "2" gives an empty text, an
// empty box number leaves the three leading blanks, and with no list fields the month's place
// closes up to two blanks.
TEST(ListLetters, EmptyValuesStillDrawTheirLine)
{
    ListLetterValues v = sampleValues();
    v.betmet = "2";
    v.pobox.clear();
    v.listFields = {};
    const RecordingCanvas canvas = drawn(ListLetter::DoubleDeduct2, Printed, v);
    EXPECT_EQ(textAt(canvas, 1340, 3172), "");
    EXPECT_EQ(textAt(canvas, 250, 2180), "   ");
    EXPECT_EQ(textAt(canvas, 300, 5770), "IN YOUR  PREMIUM.");
}

// Placeholders are filled in one pass, so braces that come in with a value are printed as they
// are. A placeholder name that is not among the fields is an error and throws, unlike a known
// field whose value is empty.
TEST(ListLetters, AValueIsNotReadAgainForBraces)
{
    EXPECT_EQ(ComposeLetterText("us as from {field2}.", {{"field2", "{lidno}"}}), "us as from {lidno}.");
    EXPECT_THROW(ComposeLetterText("{nothing}", {}), std::logic_error);
}

// GoogleTest builds a new fixture for each test, so every test gets its own directory, which
// QTemporaryDir removes with its content when the fixture goes.
class LetterPdfTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(LetterPdfTest, EachLetterIsOneUncompressedA4PageWithItsLines)
{
    for (const ListLetter letter : {ListLetter::DoubleDeduct2, ListLetter::Cancellation, ListLetter::Arrears2}) {
        SCOPED_TRACE(ListLetterName(letter).toStdString());
        PdfDocument doc({"Signature File", "Brannock Signature", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))});
        DrawListLetterPdf(doc, sampleLogo(), letter, sampleValues(), sampleLetterhead());
        const QString file = path(ListLetterName(letter) + ".pdf");
        // save writes the file that pdfinfo opens and also returns the bytes, which the searches
        // below use directly. Searching raw bytes for the image entry works only while the objects
        // are not packed into compressed streams.
        const QByteArray bytes = doc.save(file);

        const QString info = testsupport::ProgramOutput("pdfinfo", {file});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
        EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Signature File\\n")));
        EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Brannock Signature\\n")));
        EXPECT_FALSE(bytes.contains("/FlateDecode")) << "no compressed stream";
        EXPECT_EQ(bytes.count("/Subtype /Image"), 1) << "the logo";

        const QStringList lines = simplifiedLines(testsupport::pdfLines(bytes));
        const QStringList expected = expectedLines(letter, Pdf, sampleValues());
        // The search resumes after the last line found, which checks order and lets other lines,
        // such as the letterhead, stand in between. When a line is not found the start stays where
        // it was, so one miss does not make the following lines fail too.
        qsizetype from = 0;
        for (const QString& e : expected) {
            const qsizetype found = lines.indexOf(e, from);
            EXPECT_GE(found, 0) << "missing or out of order: " << e.toStdString() << "\nin:\n"
                                << lines.join('\n').toStdString();
            if (found >= 0)
                from = found + 1;
        }
        EXPECT_TRUE(lines.contains("VLM Group"));
    }
}

/** Each word past its page's edge, and any word whose text holds a control character (a line break drawn as a box). */
QStringList filedLetterFaults(const QByteArray& pdf)
{
    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(pdf);
    // Keeps only faults about the page edge; other layout faults the helper may report do not
    // count here.
    QStringList faults = testsupport::pdfLayoutFaults(pages).filter(QStringLiteral("runs past the page"));
    // Without this, a PDF with no readable page would give an empty list and pass as having no
    // faults.
    if (pages.empty())
        faults << "no page";
    for (const testsupport::PdfPageBoxes& page : pages)
        for (const testsupport::PdfWordBox& w : page.words)
            if (std::any_of(w.text.begin(), w.text.end(), [](QChar c) { return c.unicode() < 0x20; }))
                faults << QStringLiteral("a control character drawn in \"%1\"").arg(w.text);
    return faults;
}

// Title, initials and surname at 38 characters each make a name of 3 * 38 + 2 = 116 characters,
// and the address adds lines of 100. The same values go into the list, welcome and take-over
// letters.
TEST_F(LetterPdfTest, FiledLettersKeepLongAndMultiLineNamesAndAddressesOnTheirPage)
{
    const QString hundred = QStringLiteral("Thembeka Nokuthula Mavimbela-Khumalo ").repeated(3).left(100);
    const QString thirtyEight = QStringLiteral("Nokuthula Mavimbela-Khumalo Dlamini ").repeated(2).left(38);
    ListLetterValues v = sampleValues();
    v.title = thirtyEight;
    v.initials = thirtyEight;
    v.surname = thirtyEight;
    v.pobox = hundred;
    v.street = QStringLiteral("12 Long St,\r\nOrlando East");
    v.city = QStringLiteral("Soweto\nGauteng");
    v.zip = hundred;
    for (const ListLetter letter : {ListLetter::DoubleDeduct2, ListLetter::Cancellation, ListLetter::Arrears2}) {
        SCOPED_TRACE(ListLetterName(letter).toStdString());
        PdfDocument doc({"Signature File", "Brannock Signature", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))});
        DrawListLetterPdf(doc, sampleLogo(), letter, v, sampleLetterhead());
        const QByteArray bytes = doc.bytes();
        EXPECT_EQ(filedLetterFaults(bytes).join('\n').toStdString(), "");
        const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(bytes);
        // An ASSERT, because the lookups below read pages[0].
        ASSERT_EQ(pages.size(), 1u);
        // A line break in a value is a blank: both parts on the value's one line.
        const testsupport::PdfWordBox* orlando = testsupport::pdfFindWord(pages[0], "Orlando", "East");
        const testsupport::PdfWordBox* street = testsupport::pdfFindWord(pages[0], "St,", "Orlando");
        ASSERT_TRUE(orlando && street);
        // Equal tops show that the CR LF between "St," and "Orlando" did not start a new line.
        EXPECT_DOUBLE_EQ(orlando->box.top(), street->box.top());
        ASSERT_TRUE(testsupport::pdfFindWord(pages[0], "Soweto", "Gauteng"));
    }

    MemberLetterValues m;
    m.title = thirtyEight;
    m.initials = thirtyEight;
    m.surname = thirtyEight;
    m.postal = {hundred, QStringLiteral("12 Long St,\r\nOrlando East"), QStringLiteral("Soweto\nGauteng"), hundred};
    m.lidno = "00001234";
    m.today = QDate(2024, 3, 5);
    PdfDocument welcome({"Signature File", "Brannock Signature", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))});
    DrawWelcomeLetterPdf(welcome, sampleLogo(), m, sampleLetterhead());
    EXPECT_EQ(filedLetterFaults(welcome.bytes()).join('\n').toStdString(), "") << "the welcome letter";

    PolicyLetterSettings settings;
    settings.letterhead = sampleLetterhead();
    const PolicyLetterMember member{"00001234", thirtyEight, thirtyEight, thirtyEight, hundred,
                                    QStringLiteral("12 Long St,\r\nOrlando East"), QStringLiteral("Soweto\nGauteng"), hundred};
    PdfDocument move({"Signature File", "Brannock Signature", QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7))});
    DrawPolicyLetter(move, sampleLogo(), PolicyLetter::Move, member, settings, ContractClauses{});
    EXPECT_EQ(filedLetterFaults(move.bytes()).join('\n').toStdString(), "") << "the take-over letter";
}

TEST(PrintedLetters, DoubleDeductOnTheReportQueueReadsAsItsLines)
{
    CupsQueues queues;
    Printers printers(queues);
    // The letter is printed only once the printer has been selected; an ASSERT stops here, before
    // the job lookup could fail for a less clear reason.
    ASSERT_TRUE(printers.SetPrinter2());
    ListLetterValues v = sampleValues();
    // Eight hex digits from a UUID make the job title unique, so the lookup cannot pick up a job
    // left on the queue by an earlier run. The same v later builds the expected lines, so the
    // number matches there too.
    v.lidno = QUuid::createUuid().toString(QUuid::Id128).left(8); // a title of this run's own
    PrintListLetter(printers, sampleLogo(), ListLetter::DoubleDeduct2, v, sampleLetterhead());

    const int job = testsupport::jobNumberByTitle("Report", "Double deduct 2 " + v.lidno);
    ASSERT_GT(job, 0);
    const QStringList lines = simplifiedLines(testsupport::pdfLines(testsupport::jobBytes("Report", job)));
    // Only presence is checked, not order as in the PDF test.
    for (const QString& e : expectedLines(ListLetter::DoubleDeduct2, Printed, v))
        EXPECT_TRUE(lines.contains(e)) << "missing: " << e.toStdString() << "\nin:\n"
                                       << lines.join('\n').toStdString();
}

} // namespace
