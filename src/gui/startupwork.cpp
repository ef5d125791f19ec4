#include "gui/startupwork.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <fontconfig/fontconfig.h>

namespace gui {

FontSetUp::FontSetUp()
    : m_thread([font = m_font.get_future()]() mutable {
        FcInit(); // the configuration the toolkit's font database reads
        const std::optional<QFont> applicationFont = font.get();
        if (!applicationFont)
            return; // the program ended before its application was made
        QFontDatabase::families(); // the database filled
        QFontMetrics(*applicationFont).horizontalAdvance(QStringLiteral("Brannock")); // the window font's face found
    })
{
}

FontSetUp::~FontSetUp()
{
    if (!m_told) {
        m_told = true;
        m_font.set_value(std::nullopt); // the thread ends without the toolkit's part
    }
    wait();
}

void FontSetUp::applicationStarted()
{
    if (m_told)
        return;
    m_told = true;
    m_font.set_value(QApplication::font());
}

void FontSetUp::wait()
{
    applicationStarted();
    if (m_thread.joinable())
        m_thread.join();
}

namespace {

/** A value's bytes as the pixmap cache's keys write them: each byte low digit first. */
template <typename T>
QString keyDigits(T value)
{
    static const char digits[] = "0123456789abcdef";
    QString out;
    const auto* b = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        out += QLatin1Char(digits[b[i] & 0xf]);
        out += QLatin1Char(digits[b[i] >> 4]);
    }
    return out;
}

} // namespace

void preloadStylePictures()
{
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo info(file);
    if (!info.exists())
        return;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false); // the built-in reader, no plug-in asked
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // The key QPixmap::load gives a file: its path, time, size and pixmap type (0, a pixmap).
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath()
                      + keyDigits<uint>(uint(info.lastModified().toSecsSinceEpoch()))
                      + keyDigits<quint64>(quint64(info.size())) + keyDigits<uint>(0);
    QPixmapCache::insert(key, QPixmap::fromImage(image));
}

} // namespace gui
