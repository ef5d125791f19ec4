#pragma once

#include <QFunctionPointer>
#include <QString>

namespace platform {

/**
 * The entry point of one of the program's own modules (a shared library of
 * the build, "lib<name>.so"), opened on the first call for it and kept open:
 * what it brings (a toolkit library and the libraries that one needs) is
 * then loaded only by the first screen or device that uses it, not at start.
 * Looked for only beside the running program (or in the folder
 * UseModulesFrom names). Null when the module or its entry is missing.
 */
QFunctionPointer moduleEntry(const QString& name, const char* entry);

/**
 * For the programs that are not beside the modules, the tests and
 * benchmarks: the folder the modules not yet opened are opened from (empty:
 * the running program's own).
 */
void UseModulesFrom(const QString& folder);

/**
 * The object a module's entry point gives (a function of no arguments that
 * returns an Interface*), the module opened by the first call; null when it
 * is missing. One module per interface.
 */
template <typename Interface>
Interface* moduleObject(const char* name, const char* entry)
{
    static Interface* const object = [&]() -> Interface* {
        using Entry = Interface* (*)();
        const auto f = reinterpret_cast<Entry>(moduleEntry(QString::fromLatin1(name), entry));
        return f ? f() : nullptr;
    }();
    return object;
}

} // namespace platform
