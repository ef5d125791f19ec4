#include "platform/soundsystem.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace platform {

SoundSystem* soundSystem()
{
    static std::once_flag opened;
    static SoundSystem* system = nullptr;
    std::call_once(opened, [] {
        // The running program's folder, known without an application object (a test program has none).
        const QString here = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
        // Beside the program; a test or benchmark program of the build finds it in the build's src/.
        for (const QString& dir : {here, QDir(here).filePath(QStringLiteral("../src"))}) {
            auto* module = new QLibrary(QDir(dir).filePath(QStringLiteral("libbrannock_sound"))); // kept open
            using Entry = SoundSystem* (*)();
            if (auto entry = reinterpret_cast<Entry>(module->resolve("brannock_sound_system"))) {
                system = entry();
                return;
            }
            delete module;
        }
    });
    return system;
}

} // namespace platform
