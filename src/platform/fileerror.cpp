#include "platform/fileerror.h"

namespace platform {

namespace {

/** The name an operator knows the file by: a file outside the drive root ("\\localhost\tmp\x") by its own path. */
QString shownName(const QString& windowsName)
{
    static const QString outside = QStringLiteral("\\\\localhost\\");
    if (!windowsName.startsWith(outside, Qt::CaseInsensitive))
        return windowsName;
    return QLatin1Char('/') + windowsName.mid(outside.size()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

std::string message(const QString& windowsName, const QString& action, const QString& detail)
{
    QString text = action + QStringLiteral(" \"") + shownName(windowsName) + QStringLiteral("\"");
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    return text.toStdString();
}

} // namespace

FileError::FileError(const QString& windowsName, const QString& action, const QString& detail)
    : std::runtime_error(message(windowsName, action, detail))
    , m_fileName(windowsName)
{
}

} // namespace platform
