// The membership card's two sides as drawn: every text at its place in its
// font, the background and logo, and the bar code of the member number.
#include "print/code39.h"
#include "print/membershipcard.h"
#include "print/printercanvas.h"
#include "print/printqueues.h"
#include "print/recordingcanvas.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using print::CanvasOp;
using print::CardLayout;

// One drawn text reduced to what the tables below compare. Boldness has no field here because
// textsOf checks it while collecting.
struct Text
{
    int x, y;
    QString text;
    QString font;
    double size;
};

// Turns the recorded texts into plain rows, in the order the canvas gives them. A text that is not
// bold fails the test but is still returned, so its place and wording are compared too.
std::vector<Text> textsOf(const print::RecordingCanvas& canvas)
{
    std::vector<Text> out;
    for (const CanvasOp& op : canvas.texts()) {
        EXPECT_TRUE(op.font.bold) << op.text.toStdString();
        out.push_back({op.at.left(), op.at.top(), op.text, op.font.name, op.font.size});
    }
    return out;
}

// Compares row by row, so the order of drawing counts: two right texts swapped fail.
void expectTexts(const std::vector<Text>& got, const std::vector<Text>& expected)
{
    // Stops before the loop can read past the shorter list. The assertion leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(got[i].x, expected[i].x);
        EXPECT_EQ(got[i].y, expected[i].y);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].font, expected[i].font);
        EXPECT_EQ(got[i].size, expected[i].size);
    }
}

// Shared by the layout test and the Chinese name test, which changes the name in a copy.
const print::CardFront kFront{"Mr T Mokoena", "7804125009087", "00000123", "01/02/2015", "011 555 0101",
                              "011 555 0102", "Tarvik Insurance"};

TEST(MembershipCard, TheFrontsTwoLayouts)
{
    struct Case
    {
        CardLayout layout;
        const char* particulars; // font of the member's lines
        QString companyLine;
    };
    // The layouts differ in the font of the member's lines and in the company line. The leading
    // blanks belong to the text, so its left edge stays at 50. Quellmar's line does not come from
    // kFront's company.
    const Case cases[] = {{CardLayout::General, "Arial", QString(9, ' ') + "Tarvik Insurance"},
                          {CardLayout::Quellmar, "times", QString(15, ' ') + "AURELON"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.particulars);
        print::RecordingCanvas canvas;
        // The pixels are never set: the canvas is asked only where the picture went and how large
        // it is.
        QImage background(300, 200, QImage::Format_RGB32);
        print::DrawCardFront(canvas, c.layout, background, kFront);
        // Calling front() on an empty list is undefined, so the test stops here if nothing was
        // drawn.
        ASSERT_FALSE(canvas.ops().empty());
        const CanvasOp& first = canvas.ops().front();
        EXPECT_EQ(first.kind, CanvasOp::Kind::Picture);
        // Drawn first, so the texts lie over it, and at its own size, one dot a pixel.
        EXPECT_EQ(first.at, QRect(20, 20, 300, 200));
        expectTexts(textsOf(canvas), {{400, 75, "Mr T Mokoena", c.particulars, 8},
                                      {400, 120, "I.D. No   : 7804125009087", c.particulars, 8},
                                      {400, 165, "Membership No   : 00000123", c.particulars, 8},
                                      {400, 210, "Inception Date   : 01/02/2015", c.particulars, 8},
                                      {20, 375, " Tel : 011 555 0101", "times", 10},
                                      {20, 420, " Fax : 011 555 0102", "times", 10},
                                      {50, 570, c.companyLine, "times", 12}});
    }
}

TEST(MembershipCard, TheBackCarriesTheMemberNumbersBarCode)
{
    struct Case
    {
        CardLayout layout;
        Text provider;
        int logoTop;
    };
    const QString provider = "Authorised Financial Services Provider";
    // Both the provider's line and the logo move with the layout: tops 390 and 460 for General,
    // 338 and 20 * 30 - 20 = 580 for Quellmar.
    const Case cases[] = {{CardLayout::General, {150, 390, QString(7, ' ') + provider, "Arial", 8}, 460},
                          {CardLayout::Quellmar, {150, 338, QString(6, ' ') + provider, "Arial", 8}, 20 * 30 - 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logoTop);
        print::RecordingCanvas canvas; // 300 dots an inch
        QImage logo(120, 60, QImage::Format_RGB32);
        print::DrawCardBack(canvas, c.layout, "00000123", logo, 20);
        EXPECT_EQ(print::CardBarCodeText("00000123"), "P00000123");
        // The expected bars come from Code39Bars itself, so this checks the text, place and size
        // the card asks for, not the coding of the bars. The 300 must match the canvas's dots an
        // inch.
        EXPECT_EQ(canvas.fills(), print::Code39Bars("P00000123", print::Code39ModulesAt(300), 150, 40, 6000, 150,
                                                    print::BarAlign::Left));
        expectTexts(textsOf(canvas), {c.provider, {200, 570, "Underwritten by BRANNOCK", "Arial", 10}});
        const CanvasOp& last = canvas.ops().back();
        EXPECT_EQ(last.kind, CanvasOp::Kind::Picture);
        EXPECT_EQ(last.at, QRect(200, c.logoTop, 120, 60));
    }
}

} // namespace

namespace {

TEST(RepCard, TheFrontWithAndWithoutPhotoAndSupervisionInsideTheCard)
{
    // Each case changes a copy of this card, so no case sees another's values.
    const print::RepCard base{"Tarvik Insurance", "Tarvik", "011 555 0100", "011 555 0199", "Lerato Dube",
                              "8001015009087", false};
    struct Case
    {
        bool underSupervision;
        bool photo;
        QString installation;
        QString fais;
    };
    const Case cases[] = {
        {false, true, "Tarvik", "Qualified FAIS Representetive for Tarvik Group"},
        {true, false, "Tarvik", "FAIS Representative Under Supervision for Tarvik"},
        {false, true, "Tarvik Developing Markets Funeral Insurance",
         "Qualified FAIS Representetive for Tarvik Developing Markets Funeral Insurance Group"},
    };
    // Millimetres to inches to dots, cut to a whole dot: 50.8 mm at 300 dots an inch would give
    // 600.
    const int cardWidth = int(print::CardPage.widthMm / 25.4 * print::CardPage.dotsPerInch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fais.toStdString());
        print::RepCard card = base;
        card.underSupervision = c.underSupervision;
        card.installation = c.installation;
        print::RecordingCanvas canvas;
        const QImage background(200, 120, QImage::Format_RGB32);
        // A null image stands for a card without a photo, which must leave the background as the
        // one picture.
        const QImage photo = c.photo ? QImage(90, 120, QImage::Format_RGB32) : QImage();
        print::DrawRepCardFront(canvas, background, photo, card);
        std::vector<CanvasOp> pictures;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Kind::Picture)
                pictures.push_back(op);
        ASSERT_EQ(pictures.size(), c.photo ? 2u : 1u);
        EXPECT_EQ(pictures[0].at, QRect(10, 10, 200, 120));
        if (c.photo) {
            // The photo's place shrunk in proportion (3 to 2) to end inside the card.
            const QRect at = pictures[1].at;
            EXPECT_EQ(at.topLeft(), QPoint(650, 140));
            // QRect::right() is the last column inside the rectangle, left + width - 1.
            EXPECT_LE(at.right(), cardWidth - 10);
            // The ratio is that of the photo's place, not of the image, which at 90 by 120 would
            // give 0.75. The tolerance allows for whole dots.
            EXPECT_NEAR(double(at.width()) / at.height(), 1.5, 0.01);
        }
        std::vector<Text> texts = textsOf(canvas);
        ASSERT_GE(texts.size(), 6u);
        // The FAIS line ending at (60, 520), 45 dots a line, its words as they were.
        QStringList fais;
        for (std::size_t i = 5; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].x, 60);
            // Counted up from the last line: with seven texts, the sixth stands at 520 - 45 = 475
            // and the seventh at 520. The cast keeps the sum signed.
            EXPECT_EQ(texts[i].y, 520 - 45 * int(texts.size() - 1 - i));
            fais << texts[i].text;
        }
        // Joining with one blank gives the sentence back only if the wrap broke between words and
        // lost none.
        EXPECT_EQ(fais.join(' '), c.fais);
        // The names have 6 and 43 characters, so 20 merely separates the case that must wrap from
        // those that must not.
        EXPECT_EQ(fais.size() > 1, c.installation.size() > 20);
        // The FAIS lines are checked by now; what remains is the five lines with fixed places.
        texts.resize(5);
        expectTexts(texts, {{240, 15, "Tarvik Insurance", "times", 10},
                            {260, 60, "Tel : 011 555 0100", "times", 10},
                            {260, 105, "Fax : 011 555 0199", "times", 10},
                            {30, 280, "Name  : Lerato Dube", "times", 10},
                            {30, 325, "Id No : 8001015009087", "times", 10}});
    }
}

TEST(RepCard, TheBackNamesTheProvider)
{
    print::RecordingCanvas canvas;
    print::DrawRepCardBack(canvas);
    expectTexts(textsOf(canvas), {{90, 520, "Authorized Financial Service Provider", "times", 10}});
    // Nothing but that one text is drawn, neither picture nor bars.
    EXPECT_EQ(canvas.ops().size(), 1u);
}


// Goes through a real PDF instead of the recording canvas, because the choice of a substitute font
// shows only there. It needs pdftotext, pdffonts and a WenQuanYi font installed.
TEST(MembershipCard, AChineseNameIsPrintedInAnInstalledFontThatHasIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("card.pdf"));
    print::CardFront front = kFront;
    front.name = QStringLiteral("Mr \u738b\u5c0f\u660e");
    {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300); // the card printer's dots
        print::PrinterCanvas canvas(writer);
        print::DrawCardFront(canvas, CardLayout::General, QImage(300, 200, QImage::Format_RGB32), front);
        // Painting must end, and the writer go out of scope, before the tools below read the file.
        canvas.end();
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // False also when the program could not be started, so a missing tool fails here and not as a
    // wrong text.
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("\u738b\u5c0f\u660e")))
        << "no empty boxes for the name";
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {file});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("WenQuanYi")));
}

} // namespace
