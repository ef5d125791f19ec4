#include "platform/module.h"

#include "platform/paths.h"

#include <QDir>
#include <QLibrary>

namespace platform {

namespace {

/** The folder UseModulesFrom names; empty: the program's own. */
QString& folderInstead()
{
    static QString folder;
    return folder;
}

} // namespace

QFunctionPointer moduleEntry(const QString& name, const char* entry)
{
    // Only the named folder: a library of that name anywhere else (a build
    // tree beside an installed program) is not the program's.
    const QString dir = folderInstead().isEmpty() ? Paths::runningProgramFolder() : folderInstead();
    auto* module = new QLibrary(QDir(dir).filePath(QStringLiteral("lib") + name));
    if (QFunctionPointer f = module->resolve(entry))
        return f; // the module stays loaded for the program's life
    delete module;
    return nullptr;
}

void UseModulesFrom(const QString& folder)
{
    folderInstead() = folder;
}

} // namespace platform
