/*
 * Reaches the sound system by its module's name and entry point.
 */
#include "platform/soundsystem.h"

#include "platform/module.h"

namespace platform {

SoundSystem* soundSystem()
{
    return moduleObject<SoundSystem>("brannock_sound", "brannock_sound_system");
}

} // namespace platform
