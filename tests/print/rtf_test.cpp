// The stored procedures' rich text: what the writer makes is read back by
// LibreOffice Writer and by unrtf as the same lines and styles, and the
// reader gives the plain lines of documents from LibreOffice, of the
// Windows editing area's kind, and of anything malformed without failing.

#include "print/rtf.h"
#include "support/calcreadback.h"
#include "support/styledlineprint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using print::LineStyle;
using print::ReadRtfLines;
using print::StyledLine;
using print::WriteRtf;

/** Lines with every character the writer must escape or encode. */
const std::vector<StyledLine>& awkwardLines()
{
    // The empty line stands in the middle because linesOfHtml drops empty lines at the end, so a
    // last one could not be compared there. Some letters, such as U+0141 and U+03A9, have no place
    // in code page 1252, the page the writer's header names, so a hex escape of that page cannot
    // carry them.
    static const std::vector<StyledLine> lines = {
        {QStringLiteral("Branch opening"), LineStyle::Bold},
        {QStringLiteral("Keys and alarm"), LineStyle::BoldUnderlined},
        {QStringLiteral("Open {the} safe"), LineStyle::Normal},
        {QStringLiteral("Path c:\\reports\\ok"), LineStyle::Normal},
        {QString(), LineStyle::Normal},
        {QStringLiteral("Caf\u00e9 costs \u20ac 12"), LineStyle::Normal},
        {QStringLiteral("\u0141\u00f3d\u017a and \u03a9"), LineStyle::Normal},
        {QStringLiteral("Col 1\tCol 2"), LineStyle::Normal},
    };
    return lines;
}

QStringList textsOf(const std::vector<StyledLine>& lines)
{
    // ReadRtfLines gives plain text, so the styles are left out before its result is compared with
    // the list.
    QStringList out;
    for (const StyledLine& l : lines)
        out << l.text;
    return out;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    // An EXPECT and not an ASSERT, since an ASSERT returns without a value and cannot stand in a
    // function that returns one. The bytes are flushed when f is closed at the end of the
    // function, before a caller starts another program on the path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QString runUnrtf(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--nopict"), QStringLiteral("--html"), file});
    // waitForFinished is also false when the program could not be started, so a machine without
    // unrtf fails here with a message. The empty page returned then gives no lines, and the
    // caller's comparison fails too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "unrtf failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

/**
 * The lines of an HTML page and the style each begins with, as Qt's own
 * HTML reader takes them: a line ends at a paragraph or a line break.
 * A tab comes out of unrtf as blanks, so every run of blanks and tabs is
 * one blank here.
 */
std::vector<StyledLine> linesOfHtml(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    std::vector<StyledLine> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Each paragraph starts with one line, so a paragraph without fragments still gives an
        // empty line and the blank line of the list is kept.
        std::vector<StyledLine> inBlock(1);
        bool styled = false;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Qt keeps a line break inside a paragraph as U+2028 in the fragment's text. A
            // fragment "a", U+2028, "b" gives two parts: "a" goes on with the current line and "b"
            // starts the next.
            const QStringList parts = f.text().split(QChar(QChar::LineSeparator));
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0) {
                    inBlock.emplace_back();
                    styled = false;
                }
                // The style comes from the first fragment of the line with something other than
                // blanks in it. Blanks before the text, which a converter may leave unstyled,
                // decide nothing, and later fragments add their text without changing the style.
                if (!styled && !parts[i].trimmed().isEmpty()) {
                    const bool bold = f.charFormat().fontWeight() >= QFont::Bold;
                    const bool underlined = f.charFormat().fontUnderline();
                    // Underlined without bold is a style no expected line has. The value -1 makes
                    // the comparison fail, where falling back to Normal would hide a lost bold.
                    inBlock.back().style = bold && underlined ? LineStyle::BoldUnderlined
                                           : bold             ? LineStyle::Bold
                                           : underlined       ? LineStyle(-1)
                                                              : LineStyle::Normal;
                    styled = true;
                }
                inBlock.back().text += parts[i];
            }
        }
        // A break that ends a paragraph ("<p><br/></p>") makes no line of its own.
        if (inBlock.size() > 1 && inBlock.back().text.isEmpty())
            inBlock.pop_back();
        // The blanks are joined here, after all the fragments of a line are together, so that a
        // run split between two fragments also becomes one blank.
        for (StyledLine& l : inBlock)
            lines.push_back({l.text.simplified(), l.style});
    }
    // Empty paragraphs a converter puts after the last line are dropped; those between lines stay
    // and are compared.
    while (!lines.empty() && lines.back().text.isEmpty())
        lines.pop_back();
    return lines;
}

// The list is taken by value, so the shared one of awkwardLines() stays as it is. The expected
// texts get the same treatment as those of linesOfHtml: "Col 1\tCol 2" becomes "Col 1 Col 2" on
// both sides.
std::vector<StyledLine> simplified(std::vector<StyledLine> lines)
{
    for (StyledLine& l : lines)
        l.text = l.text.simplified();
    return lines;
}

TEST(RtfWriter, libreoffice_and_unrtf_read_the_lines_back_with_their_styles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray rtf = WriteRtf(awkwardLines());
    // The cast matters where char is signed: a byte 0xE9 would be negative there and pass as less
    // than 0x80.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "an RTF document is plain ASCII";
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    const QString file = writeFile(dir, QStringLiteral("procedure.rtf"), rtf);

    // This comparison is exact, tab included, but knows no styles. The two HTML comparisons below
    // add the styles and give up the exact blanks.
    EXPECT_EQ(testsupport::readBackWithWriter(file), textsOf(awkwardLines()));
    const QString fromWriter =
        QString::fromUtf8(testsupport::convertWithLibreOffice(file, QStringLiteral("html"), QStringLiteral("html")));
    EXPECT_EQ(linesOfHtml(fromWriter), simplified(awkwardLines()));
    EXPECT_EQ(linesOfHtml(runUnrtf(file)), simplified(awkwardLines()));
}

TEST(RtfWriter, the_reader_gives_back_every_line_the_writer_wrote)
{
    EXPECT_EQ(ReadRtfLines(QString::fromLatin1(WriteRtf(awkwardLines()))), textsOf(awkwardLines()));
    // No lines, one empty line and two empty lines must stay different after the round trip. Text
    // that looks like a style mark or like RTF itself, such as "\\par", must come back letter for
    // letter instead of being acted on.
    const QStringList cases[] = {{}, {QString()}, {QString(), QString()}, {QStringLiteral(" leading blank")},
                                 {QStringLiteral("/.b Heading"), QStringLiteral("/.b/.u Sub"), QStringLiteral("/.x")},
                                 {QStringLiteral("\\par"), QStringLiteral("{\\rtf1 }"), QStringLiteral("\\'e9 \\u8364?")}};
    for (const QStringList& lines : cases)
        EXPECT_EQ(ReadRtfLines(QString::fromLatin1(WriteRtf(lines))), lines) << lines.join('|').toStdString();
}

TEST(RtfReader, a_document_written_by_libreoffice_gives_its_plain_lines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ours = writeFile(dir, QStringLiteral("ours.rtf"), WriteRtf(awkwardLines()));
    // Rewritten as LibreOffice's own RTF: its style sheet, generator, page
    // styles and "\u233\'e9" pairs.
    const QByteArray theirs = testsupport::convertWithLibreOffice(ours, QStringLiteral("rtf"), QStringLiteral("rtf"));
    // Stops here when the conversion gave nothing or something without a style sheet, as the
    // comparison below would then not show that such a group is passed over.
    ASSERT_TRUE(theirs.contains("\\stylesheet")) << theirs.left(400).toStdString();
    EXPECT_EQ(ReadRtfLines(QString::fromLatin1(theirs)), textsOf(awkwardLines()));
}

TEST(RtfReader, windows_style_documents_give_their_plain_lines)
{
    const struct
    {
        const char* what;
        const char* rtf;
        QStringList lines;
    } cases[] = {
        {"the editing area's own stream",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang7177{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fswiss "
         "Tahoma;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Msftedit 5.41.21.2510;}"
         "\\viewkind4\\uc1\\pard\\lang1033\\b\\f0\\fs20 1.1 Opening\\b0\\par\r\nCaf\\'e9 and \\u8364? "
         "now\\par\r\n\\cf1 red\\cf0\\tab tabbed\\par\r\n}\r\n",
         {"1.1 Opening", "Caf\u00e9 and \u20ac now", "red\ttabbed"}},
        {"a picture, the information group and a starred group leave nothing",
         "{\\rtf1\\ansi{\\info{\\author Clerk}{\\title T}}{\\pict\\wmetafile8\\picw10 0a0b0c0d}before"
         "{\\*\\bkmkstart x}{\\*\\unknown hidden {\\b deeper}} after\\par}",
         {"before after"}},
        {"\\line and \\par both end a line; the text after the last mark is a line",
         "{\\rtf1 one\\line two\\par three}", {"one", "two", "three"}},
        {"\\uc2 skips two fallback characters, \\uc0 none, and a group ends the count",
         "{\\rtf1 {\\uc2\\u8364\\'80\\'80x}{\\uc0\\u8364 y}{\\u-4064?z}\\par}", {"\u20acx\u20acy\uf020z"}},
        {"escaped braces and backslashes, symbols and unknown words",
         "{\\rtf1 a\\{b\\}c\\\\d\\~e\\-f\\_g\\emdash\\lquote h\\rquote\\zzz99 i\\par}",
         {"a{b}c\\d\u00a0ef-g\u2014\u2018h\u2019i"}},
        {"a control word with a space delimiter keeps the blanks that follow it",
         "{\\rtf1\\b  x \\b0\\par}", {" x "}},
        {"\\bin data is passed over", "{\\rtf1 a\\bin4 {}\\\\b\\par}", {"ab"}},
        {"text after the outermost group is not read", "{\\rtf1 a\\par}b\\par", {"a"}},
        {"an unclosed document stops at the end of the text", "{\\rtf1 a\\par b{\\b c", {"a", "bc"}},
        {"a backslash and a hex escape cut short", "{\\rtf1 a\\'e", {"a"}},
        {"plain text that is not RTF is read as its lines", "first\r\nsecond\nthird\r\n", {"first", "second", "third"}},
        {"nothing at all", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRtfLines(QString::fromUtf8(c.rtf)), c.lines) << c.what;
}

/**
 * Seeded random documents: cuts and mutations of a real one, runs of the
 * characters RTF gives meaning to and deep nesting. Each is read from a heap
 * buffer of exactly its length, so under the sanitizers a read beyond the
 * end, or any undefined behaviour, stops the program.
 */
TEST(RtfReader, never_fails_on_malformed_input)
{
    // The two negative numbers are a surrogate pair: -10179 is 0xD83D and -8694 is 0xDE0A,
    // together one character beyond 16 bits. Cuts and mutations can leave half of it.
    const QString good = QString::fromLatin1(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\uc1\\b 1.1\\b0\\par \\'e9\\u8364?\\u-10179?"
        "\\u-8694?{\\*\\x y}{\\pict 00ff}\\bin3 abc\\tab\\line\\uc3\\u1 abc\\par}");
    const std::u16string alphabet = u"{}\\'*0123456789abcdefuc-bin par\r\n?";
    // The fixed seed gives the same documents on each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    const auto read = [](const std::u16string& chars) {
        const std::unique_ptr<char16_t[]> buffer(new char16_t[std::max<size_t>(chars.size(), 1)]);
        std::copy(chars.begin(), chars.end(), buffer.get());
        const QStringList lines = ReadRtfLines(QStringView(buffer.get(), qsizetype(chars.size())));
        // A line longer than the whole document would hold text that is not from it. A failed
        // ASSERT leaves just this lambda, and the loops go on with the next document.
        for (const QString& l : lines)
            ASSERT_LE(l.size(), qsizetype(chars.size()));
    };
    const std::u16string whole(reinterpret_cast<const char16_t*>(good.utf16()), size_t(good.size()));
    // Runs from the empty document to the whole one, so there is a cut at each position, also
    // inside a control word, a number or a hex escape.
    for (size_t n = 0; n <= whole.size(); ++n)
        read(whole.substr(0, n));
    for (int k = 0; k < 4000; ++k) {
        std::u16string doc;
        switch (k % 4) {
        case 0:
            doc = whole;
            // Counts down to 0 inclusive, so one to six characters are replaced. The cast to int
            // is needed because an unsigned m would always be >= 0.
            for (int m = int(random() % 6); m >= 0; --m)
                doc[random() % doc.size()] = alphabet[random() % alphabet.size()];
            // Cut after the replacements; the + 1 lets the full length come up as well as 0.
            doc.resize(random() % (doc.size() + 1));
            break;
        case 1:
            doc = u"{\\rtf1 ";
            for (int m = int(random() % 200); m >= 0; --m)
                doc += alphabet[random() % alphabet.size()];
            break;
        case 2:
            doc = u"{\\rtf1 ";
            // Any UTF-16 unit may come, also a null character or half a surrogate pair.
            for (int m = int(random() % 200); m >= 0; --m)
                doc += char16_t(random() % 0x10000);
            break;
        default:
            // Up to 4999 groups are opened and none is closed, which tries the reader's handling
            // of depth. 2147483647 is the largest signed 32-bit number, so adding it to a position
            // or count held in an int would overflow, and \bin claims far more data than the one
            // character left.
            doc = u"{\\rtf1 " + std::u16string(random() % 5000, u'{') + u"\\u65535\\uc2147483647\\bin2147483647 x";
            break;
        }
        read(doc);
    }
}

} // namespace
