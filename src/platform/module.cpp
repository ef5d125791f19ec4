#include "platform/module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

QFunctionPointer moduleEntry(const QString& name, const char* entry)
{
    // The running program's folder, known without an application object (a test program has none).
    const QString here = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    for (const QString& dir : {here, QDir(here).filePath(QStringLiteral("../src"))}) {
        auto* module = new QLibrary(QDir(dir).filePath(QStringLiteral("lib") + name));
        if (QFunctionPointer f = module->resolve(entry))
            return f; // the module stays loaded for the program's life
        delete module;
    }
    return nullptr;
}

} // namespace platform
