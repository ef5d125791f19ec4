#include "platform/fileerror.h"

namespace platform {

namespace {

std::string message(const QString& windowsName, const QString& action, const QString& detail)
{
    QString text = action + QStringLiteral(" \"") + windowsName + QStringLiteral("\"");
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
