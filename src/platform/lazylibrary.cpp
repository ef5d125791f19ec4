/*
 * Opens a shared library at the first symbol lookup and returns its functions' addresses, turning
 * a missing library or symbol into a std::runtime_error that says what cannot start.
 */
#include "platform/lazylibrary.h"

namespace platform {

QFunctionPointer LazyLibrary::function(const char* symbol)
{
    // A failed load does not throw in here, so the flag is spent: later calls on this object
    // report the failure without loading again.
    std::call_once(m_opened, [this] {
        if (m_version == WholeFileName)
            m_library.setFileName(QString::fromLatin1(m_name));
        else
            m_library.setFileNameAndVersion(QString::fromLatin1(m_name), m_version);
        m_library.load();
    });
    if (!m_library.isLoaded())
        throw std::runtime_error(QStringLiteral("%1 cannot start: the library %2 is missing (%3).")
                                     .arg(QString::fromLatin1(m_what), m_library.fileName(), m_library.errorString())
                                     .toStdString());
    if (QFunctionPointer f = m_library.resolve(symbol))
        return f;
    throw std::runtime_error(QStringLiteral("%1 cannot start: the library %2 has no %3.")
                                 .arg(QString::fromLatin1(m_what), m_library.fileName(), QString::fromLatin1(symbol))
                                 .toStdString());
}

} // namespace platform
