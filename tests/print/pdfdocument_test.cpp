// The PDF document read back with poppler: its text, its information
// entries, its page size, no compressed stream, images, and the canvas view
// in 1/96 inch landing where the points view puts the same things.
#include "print/bitmap.h"
#include "print/pdfdocument.h"
#include "print/printerror.h"
#include "support/pdfboxes.h"
#include "support/testhelpers.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using print::PdfDocument;

/** The boxes of pdftotext -bbox: word and its xMin, yMin (from the top, in points). */
struct Word
{
    QString text;
    double xMin = 0;
    double yMin = 0;
};

std::vector<Word> words(const QString& pdf)
{
    const QString html = testsupport::ProgramOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Word> out;
    for (const auto& m : re.globalMatch(html))
        out.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    return out;
}

/** The file's text with every decimal number rounded to two places, so drawing operators can be compared. */
QString rounded(const QByteArray& pdf)
{
    static const QRegularExpression number(QStringLiteral(R"(\d+\.\d+)"));
    QString text = QString::fromLatin1(pdf);
    QString out;
    qsizetype last = 0;
    for (const auto& m : number.globalMatch(text)) {
        out += text.mid(last, m.capturedStart() - last);
        out += QString::number(std::round(m.captured().toDouble() * 100) / 100, 'g', 12);
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

class PdfDocumentTest : public testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    const print::PdfInfo info{QStringLiteral("Signature File"), QStringLiteral("Brannock Signature"),
                              QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12), Qt::UTC)};
};

TEST_F(PdfDocumentTest, WritesTextInOrderWithItsInformationOnAnUncompressedA4Page)
{
    PdfDocument doc(info);
    doc.addPage();
    EXPECT_EQ(doc.font().name, QStringLiteral("Arial"));
    EXPECT_EQ(doc.font().size, 10);
    doc.textOut(50, 780, QStringLiteral("Claim Notification"));
    doc.setFont({QStringLiteral("Arial"), 12, true, false, true});
    doc.textOut(50, 760, QStringLiteral("Naïve café – 12 Rand"));
    print::Bitmap ink(40, 20);
    ink.fill(0x0000FF);
    doc.addImage(QStringLiteral("image1"), ink);
    doc.drawImage(QStringLiteral("image1"), 300, 60, 200, 140);
    const QByteArray bytes = doc.save(path("sub/one.pdf"));

    QFile f(path("sub/one.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_FALSE(bytes.contains("/Filter")) << "a stream was compressed";

    const QString text = testsupport::ProgramOutput(QStringLiteral("pdftotext"), {path("sub/one.pdf"), QStringLiteral("-")});
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Claim Notification"));
    EXPECT_EQ(lines[1], QStringLiteral("Naïve café – 12 Rand"));

    const QString pdfinfo = testsupport::ProgramOutput(QStringLiteral("pdfinfo"), {path("sub/one.pdf")});
    EXPECT_TRUE(pdfinfo.contains(QRegularExpression(QStringLiteral("Author:\\s+Signature File\\n"))));
    EXPECT_TRUE(pdfinfo.contains(QRegularExpression(QStringLiteral("Creator:\\s+Brannock Signature\\n"))));
    EXPECT_TRUE(pdfinfo.contains(QStringLiteral("(A4)"))) << pdfinfo.toStdString();
    EXPECT_TRUE(pdfinfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(pdfinfo.contains(QStringLiteral("2026"))) << pdfinfo.toStdString();
    // The underline: a line of 0.5 under the bold text, as wide as the text.
    EXPECT_TRUE(rounded(bytes).contains(QStringLiteral("0.5 w\n50 758.8 m\n169.3 758.8 l\nS\n")));
}

TEST_F(PdfDocumentTest, ACharacterTheFontLacksIsDrawnInAnInstalledFontThatHasItAndOnlyWithoutOneAsAQuestionMark)
{
    PdfDocument doc(info);
    doc.addPage();
    // Beyond the first plane (the G clef, an emoji) the PDF library writes no character; WenQuanYi draws the Chinese name.
    const QString clef = QStringLiteral("Clef \U0001D11E end");
    doc.textOut(50, 780, clef);
    doc.textOut(50, 760, QStringLiteral("Ntombi\u2019s Trust \u20ac, \u0141ukasz \u015eahin"));
    doc.textOut(50, 740, QStringLiteral("\u738b\u5c0f\u660e, Soweto"));
    doc.textOut(50, 720, QStringLiteral("Smile \U0001F600 end"));
    EXPECT_EQ(doc.textWidth(clef), doc.textWidth(QStringLiteral("Clef ? end"))) << "the text is measured as it is drawn";
    EXPECT_GT(doc.textWidth(QStringLiteral("\u738b\u5c0f\u660e")), doc.textWidth(QStringLiteral("???")))
        << "measured in the font that draws it";
    const QByteArray bytes = doc.save(path("marks.pdf"));

    const QStringList lines =
        testsupport::ProgramOutput(QStringLiteral("pdftotext"), {path("marks.pdf"), QStringLiteral("-")}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "Clef ? end") << "a character no font has is not left out without a sign";
    EXPECT_EQ(lines[1], QStringLiteral("Ntombi\u2019s Trust \u20ac, \u0141ukasz \u015eahin"));
    EXPECT_EQ(lines[2], QStringLiteral("\u738b\u5c0f\u660e, Soweto"));
    EXPECT_EQ(lines[3], QStringLiteral("Smile ? end"));
    const QString fonts = testsupport::ProgramOutput(QStringLiteral("pdffonts"), {path("marks.pdf")});
    EXPECT_TRUE(fonts.contains(QStringLiteral("WenQuanYi"))) << fonts.toStdString();
    // The Chinese characters stand after each other, not over one another.
    EXPECT_EQ(testsupport::pdfLayoutFaults(testsupport::pdfPageBoxes(bytes)).join('\n').toStdString(), "");
}

TEST_F(PdfDocumentTest, ALineThatWouldLeaveThePageIsCutAtItsEdgeAndALineBreakIsDrawnAsABlank)
{
    PdfDocument doc(info);
    doc.addPage();
    doc.setFont({QStringLiteral("Arial"), 14, true});
    const QString hundred = QStringLiteral("Thembeka Nokuthula Mavimbela-Khumalo ").repeated(3).left(100);
    doc.textOut(50, 780, hundred);
    doc.textOut(37, 760, QStringLiteral("   Mr ") + QString(38, 'T') + ' ' + QString(38, 'M') + ' ' + QString(38, 'K'));
    doc.canvas().textOut(66, 160, QStringLiteral("   Nomvula\r\nDlamini\tSoweto\nEast"));
    doc.textOut(50, 650, QStringLiteral("Short line"));
    const QByteArray bytes = doc.bytes();
    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(bytes);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(testsupport::pdfLayoutFaults(pages).join('\n').toStdString(), "");
    for (const testsupport::PdfWordBox& w : pages[0].words)
        EXPECT_LE(w.box.right(), PdfDocument::PageWidth - PdfDocument::TextMargin + 0.5) << w.text.toStdString();
    // The long value is cut at the edge, what fits drawn as it is.
    const testsupport::PdfWordBox* first = testsupport::pdfFindWord(pages[0], QStringLiteral("Thembeka"));
    ASSERT_NE(first, nullptr);
    // The line break and the tab are blanks: the words on one line, nothing drawn between them.
    const testsupport::PdfWordBox* nomvula = testsupport::pdfFindWord(pages[0], QStringLiteral("Nomvula"), QStringLiteral("Dlamini"));
    ASSERT_NE(nomvula, nullptr) << "a line break drawn as a word of its own";
    const testsupport::PdfWordBox* east = testsupport::pdfFindWord(pages[0], QStringLiteral("East"));
    ASSERT_NE(east, nullptr);
    EXPECT_DOUBLE_EQ(east->box.top(), nomvula->box.top());
    for (const testsupport::PdfWordBox& w : pages[0].words)
        for (const QChar c : w.text)
            EXPECT_GE(c.unicode(), 0x20) << "a control character drawn in " << w.text.toStdString();
    EXPECT_TRUE(testsupport::pdfFindWord(pages[0], QStringLiteral("Short"), QStringLiteral("line")));
    // Only the value's end is lost: the line shows as much of it as the page holds.
    QString shown;
    for (const testsupport::PdfWordBox& w : pages[0].words)
        if (std::abs(w.box.top() - first->box.top()) < 1)
            shown += (shown.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
    EXPECT_TRUE(hundred.startsWith(shown)) << shown.toStdString();
    EXPECT_GT(shown.size(), 40);
    EXPECT_LT(shown.size(), hundred.size());
}

TEST_F(PdfDocumentTest, NoControlCharacterIsDrawnTheC1OnesAmongThem)
{
    PdfDocument doc(info);
    doc.addPage();
    doc.setFont({QStringLiteral("Arial"), 12, false});
    doc.textOut(50, 700, QStringLiteral("Sipho\u0085Ndlovu\u009fKhumalo\u007fDube\u0001Zulu"));
    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(doc.bytes());
    ASSERT_EQ(pages.size(), 1u);
    QStringList drawn;
    for (const testsupport::PdfWordBox& w : pages[0].words)
        drawn << w.text;
    // Each a blank: the names as words of their own, no "?" and no box between them.
    EXPECT_EQ(drawn, (QStringList{"Sipho", "Ndlovu", "Khumalo", "Dube", "Zulu"}));
}

TEST_F(PdfDocumentTest, TheTextFlowKeepsWhatFitsInPlaceAndMovesTheRestClear)
{
    PdfDocument doc(info);
    doc.addPage();
    print::PdfTextFlow flow(doc, 20);
    flow.keepClear(QRectF(300, 40, 200, 140)); // a signature's place
    const QString longText = QStringLiteral("a long value ").repeated(20);
    const qsizetype wrapped = print::WrapText(doc, longText, PdfDocument::PageWidth - 20 - 40).size();
    ASSERT_GT(wrapped, 1);

    EXPECT_EQ(flow.line(40, 700, QStringLiteral("fits")), 700);
    EXPECT_EQ(flow.line(350, 700, QStringLiteral("right column")), 700) << "another left edge keeps its own place";
    EXPECT_EQ(flow.line(40, 680, longText), 680 - 20 * double(wrapped - 1));
    EXPECT_EQ(flow.line(40, 660, QStringLiteral("pushed")), 680 - 20 * double(wrapped)) << "a step below the wrap";
    EXPECT_EQ(flow.line(40, 190, QStringLiteral("beside")), 190) << "short enough to stand left of the place";
    // As wide as to reach into the place: down past it, a step at a time.
    EXPECT_EQ(flow.line(40, 170, QStringLiteral("reaching into the place kept clear").repeated(3)), 30);
    // Below the bottom margin: on to a new page, at its top, the next line a step under it.
    EXPECT_EQ(flow.line(40, 20, QStringLiteral("next")), 800);
    EXPECT_EQ(flow.line(40, 0, QStringLiteral("after")), 780);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(flow.pagesAdded(), 1);

    const std::vector<testsupport::PdfPageBoxes> pages = testsupport::pdfPageBoxes(doc.bytes());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(testsupport::pdfLayoutFaults(pages).join('\n').toStdString(), "");
    EXPECT_EQ(pages[1].words.front().text, "next");
}

TEST_F(PdfDocumentTest, CanvasViewLandsWhereThePointsViewPutsTheSame)
{
    PdfDocument doc(info);
    doc.addPage();
    // 96 x 192 pixels from the top left is 72 x 144 points: the same word
    // by both views must get the same box.
    doc.canvas().textOut(96, 192, QStringLiteral("Canvas"));
    doc.canvas().rectangle(QRect(96, 192, 192, 96));
    doc.canvas().line(0, 0, 96, 96);
    doc.addPage();
    const double ascent = 905.0 / 1000 * 10; // Liberation Sans, size 10
    doc.textOut(72, PdfDocument::PageHeight - 144 - ascent, QStringLiteral("Canvas"));
    const QByteArray bytes = doc.save(path("two.pdf"));

    const std::vector<Word> w = words(path("two.pdf"));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0].xMin, 72, 0.01);
    EXPECT_NEAR(w[0].xMin, w[1].xMin, 0.01);
    EXPECT_NEAR(w[0].yMin, w[1].yMin, 0.01);
    // The rectangle: bottom left 72, 841.89 - 216; 144 x 72 points, outlined.
    const QString content = rounded(bytes);
    EXPECT_TRUE(content.contains(QStringLiteral("72 625.89 144 72 re\nS\n")));
    EXPECT_TRUE(content.contains(QStringLiteral("0 841.89 m\n72 769.89 l\nS\n")));
    EXPECT_EQ(doc.canvas().pageSize(), QSize(794, 1123));
}

TEST_F(PdfDocumentTest, RegistersBitmapFilesAndRefusesWhatIsMissing)
{
    print::Bitmap logo(10, 10);
    logo.fill(0xFF0000);
    logo.save(path("logo1.bmp"));
    PdfDocument doc(info);
    EXPECT_THROW(doc.textOut(1, 1, QStringLiteral("no page")), print::PrintError);
    doc.addPage();
    doc.addImageFile(QStringLiteral("logo1"), path("logo1.bmp"));
    doc.drawImage(QStringLiteral("logo1"), 10, 10, 50, 50);
    EXPECT_THROW(doc.addImageFile(QStringLiteral("logo2"), path("none.bmp")), print::PrintError);
    EXPECT_THROW(doc.drawImage(QStringLiteral("logo2"), 0, 0, 1, 1), print::PrintError);
    const QByteArray bytes = doc.save(path("three.pdf"));
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1) << bytes.left(2000).toStdString();
    EXPECT_EQ(testsupport::ProgramOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path("three.pdf")}).count(QStringLiteral("rgb")), 1);
}

} // namespace
