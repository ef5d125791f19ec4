#include "platform/module.h"

#include "platform/paths.h"

#include <QDir>
#include <QLibrary>

namespace platform {

QFunctionPointer moduleEntry(const QString& name, const char* entry)
{
    const QString here = Paths::runningProgramFolder(); // a test program has no application object
    for (const QString& dir : {here, QDir(here).filePath(QStringLiteral("../src"))}) {
        auto* module = new QLibrary(QDir(dir).filePath(QStringLiteral("lib") + name));
        if (QFunctionPointer f = module->resolve(entry))
            return f; // the module stays loaded for the program's life
        delete module;
    }
    return nullptr;
}

} // namespace platform
