#include "platform/soundsystem.h"

#include "platform/module.h"

#include <mutex>

namespace platform {

SoundSystem* soundSystem()
{
    static std::once_flag opened;
    static SoundSystem* system = nullptr;
    std::call_once(opened, [] {
        using Entry = SoundSystem* (*)();
        if (auto entry = reinterpret_cast<Entry>(moduleEntry(QStringLiteral("brannock_sound"), "brannock_sound_system")))
            system = entry();
    });
    return system;
}

} // namespace platform
