#pragma once

#include "print/canvas.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <QRectF>

#include <memory>
#include <utility>
#include <vector>

namespace print {

class Bitmap;

/** The information entries of a PDF document. */
struct PdfInfo
{
    QString author;
    QString creator;
    QDateTime created;
};

/**
 * A PDF document on libharu: A4 portrait pages, content streams written
 * uncompressed, the information entries from the caller. Fonts are
 * embedded TrueType with UTF-8 text ("Arial" is Liberation Sans, as on the
 * screen, see fontFamilyFor).
 *
 * Two ways of drawing on the current page:
 * - the calls below, in points from the bottom left of the page, text
 *   placed by its baseline;
 * - canvas(), a Canvas in 1/96 inch from the top left, text placed by its
 *   top left, for forms laid out as screens are.
 *
 * Images are registered under a name (a new one under the same name
 * replaces it) and then drawn, in points, as often as needed.
 *
 * Every failure raises PrintError; the document is then still valid and
 * can be discarded.
 */
class PdfDocument
{
public:
    /** A4 at 72 points an inch. */
    static constexpr double PageWidth = 595.276;
    static constexpr double PageHeight = 841.89;

    explicit PdfDocument(const PdfInfo& info);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    /**
     * Adds an A4 page and makes it current: font "Arial" 10 regular, the
     * leading equal to the size, line width 0.5.
     */
    void addPage();
    int pageCount() const;

    // Drawing in points from the bottom left of the current page.

    /** The font from now on; the leading follows its size. Underlined text gets a line of 0.5 under it. */
    void setFont(const Font& font);
    const Font& font() const;
    /** What a line of text keeps clear of the page's right edge: a longer one is cut there. */
    static constexpr double TextMargin = 10;

    /**
     * Text with the left end of its baseline at (x, y), on one line (a line
     * break drawn as a blank, no control character drawn: each, the C1
     * controls such as U+0085 among them, a blank), a character the
     * font lacks in an installed font that has it, cut where it would run
     * within TextMargin of the page's right edge.
     */
    void textOut(double x, double y, const QString& text);
    /** The width of the text in the current font, in points. */
    double textWidth(const QString& text) const;
    void setLineWidth(double width);
    void line(double x1, double y1, double x2, double y2);
    /** The outline of the rectangle whose bottom left is (x, y). */
    void rectangle(double x, double y, double width, double height);
    /** The same rectangle filled black, without an outline. */
    void fillRectangle(double x, double y, double width, double height);
    /** The same rectangle filled white and outlined in the line width; text stays black after it. */
    void whiteRectangle(double x, double y, double width, double height);

    /** Registers the bitmap under the name. */
    void addImage(const QString& name, const Bitmap& bitmap);
    /** Registers the BMP file at the local path under the name; PrintError when it is missing or no bitmap. */
    void addImageFile(const QString& name, const QString& localPath);
    /** Draws the registered image with its bottom left at (x, y), stretched to width x height. */
    void drawImage(const QString& name, double x, double y, double width, double height);

    /** The current page in 1/96 inch from the top left (outlines only, clear brush). */
    Canvas& canvas();

    /** The document as a file's bytes. */
    QByteArray bytes();
    /**
     * Writes the document to the local path (an existing file is
     * overwritten, the folder made) and returns the bytes written.
     */
    QByteArray save(const QString& localPath);

private:
    struct Impl;
    class PageCanvas;
    std::unique_ptr<Impl> d;
};

/**
 * The text broken into lines no wider than `width` points in the
 * document's current font: at blanks where it can, inside a word only when
 * that word alone is wider. A text that fits is its one line; an empty one
 * is one empty line.
 */
QStringList WrapText(const PdfDocument& doc, const QString& text, double width);

/**
 * Lines of a document laid down its pages in points, so that no line lies
 * over another, over a place kept clear or past the page. A line goes at
 * its own baseline, or one step below the line before it at the same left
 * edge when that one was pushed down or wrapped, and further down one step
 * at a time while it meets a line drawn before or a place kept clear; a
 * text wider than its room wraps at its left edge. A line that would end
 * below the bottom margin starts a new page at the top, and the lines after
 * it keep their distances to it there. With values that fit, every line
 * stands where it was asked.
 */
class PdfTextFlow
{
public:
    static constexpr double TopOfNextPage = 800;
    static constexpr double BottomMargin = 10;
    static constexpr double RightMargin = 20;

    PdfTextFlow(PdfDocument& doc, double step) : m_doc(doc), m_step(step) {}

    /** Keeps the rectangle (bottom left and size in points) free of text on this page and every page added. */
    void keepClear(const QRectF& place)
    {
        m_reserved.push_back(place);
        m_taken.push_back(place);
    }
    /** The box a reader finds for the text at baseline y in the current font, in points from the bottom left. */
    QRectF boxOf(double x, double y, const QString& text) const;

    /**
     * Draws the text from x at baseline y, or lower as above, in the
     * current font, wrapped to end by the right margin; returns the
     * baseline of its last line. An empty text takes its place and draws
     * nothing.
     */
    double line(double x, double y, const QString& text);
    int pagesAdded() const { return m_pagesAdded; }

private:
    bool meetsTaken(const QRectF& box) const;
    void nextPage();

    PdfDocument& m_doc;
    double m_step;
    /** The last baseline of each left edge on the current page. */
    std::vector<std::pair<double, double>> m_lastAt;
    std::vector<QRectF> m_reserved;
    std::vector<QRectF> m_taken;
    /** How far up the lines of the pages added move from where they were asked. */
    double m_shift = 0;
    double m_last = 0;
    int m_pagesAdded = 0;
};

} // namespace print
