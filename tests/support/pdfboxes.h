#pragma once
// The words of a PDF as a real reader places them (pdftotext -bbox of
// poppler), page by page, and what lies wrong on a page: two words over
// each other, a word past the page's edge.

#include <QByteArray>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

/** A word and its box in points from the top left of its page. */
struct PdfWordBox
{
    QString text;
    QRectF box;
};

/** One page: its size in points and its words in reading order. */
struct PdfPageBoxes
{
    double width = 0;
    double height = 0;
    std::vector<PdfWordBox> words;
};

/** The pages of the PDF as pdftotext -bbox reads them. */
inline std::vector<PdfPageBoxes> pdfPageBoxes(const QByteArray& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfPageBoxes> pages;
    for (const auto& m : item.globalMatch(html)) {
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
            pages.back().words.push_back({m.captured(7), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

/**
 * What lies wrong on the pages, one line each: two words whose boxes
 * overlap by more than `tolerance` points either way, a word outside its
 * page. Empty when every word stands clear and inside.
 */
inline QStringList pdfLayoutFaults(const std::vector<PdfPageBoxes>& pages, double tolerance = 0.5)
{
    QStringList faults;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const PdfPageBoxes& page = pages[n];
        const QRectF sheet(0, 0, page.width, page.height);
        for (std::size_t i = 0; i < page.words.size(); ++i) {
            const PdfWordBox& a = page.words[i];
            if (!sheet.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(a.box))
                faults << QStringLiteral("page %1: \"%2\" runs past the page").arg(n + 1).arg(a.text);
            const QRectF inner = a.box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
            for (std::size_t j = i + 1; j < page.words.size(); ++j)
                if (inner.intersects(page.words[j].box))
                    faults << QStringLiteral("page %1: \"%2\" lies over \"%3\"").arg(n + 1).arg(a.text, page.words[j].text);
        }
    }
    return faults;
}

/** The first word that reads `text` and, when given, is followed by `next`; null without one. */
inline const PdfWordBox* pdfFindWord(const PdfPageBoxes& page, const QString& text, const QString& next = {})
{
    for (std::size_t i = 0; i < page.words.size(); ++i)
        if (page.words[i].text == text && (next.isEmpty() || (i + 1 < page.words.size() && page.words[i + 1].text == next)))
            return &page.words[i];
    return nullptr;
}

/**
 * Where the signature of a signed page's foot lies, in points from the top
 * left: its place (bottom left x, y from the page's bottom), raised as far
 * as the footer's "Signed at" line stands above its 36 points over the
 * "end page." line. An empty box when the page has no such foot.
 */
inline QRectF signatureOfFoot(const PdfPageBoxes& page, double x, double y, double width, double height)
{
    const PdfWordBox* signedAt = pdfFindWord(page, QStringLiteral("Signed"), QStringLiteral("at"));
    const PdfWordBox* end = pdfFindWord(page, QStringLiteral("end"), QStringLiteral("page."));
    if (!signedAt || !end)
        return {};
    const double rise = end->box.top() - signedAt->box.top() - 36;
    return QRectF(x, page.height - y - rise - height, width, height);
}

} // namespace testsupport
