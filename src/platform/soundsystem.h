#pragma once

#include "platform/soundrecorder.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace platform {

/**
 * The sound system's side of the recorder and the tune output: QtMultimedia
 * and the sound server's libraries, about twenty of them, built into a
 * module of their own (qtsoundmodule.cpp) that the program opens when it
 * first records or plays, so that none of them is loaded before the login
 * window. The recorder and the tune device keep their files and samples
 * themselves; the module only captures and plays.
 */

/** A capture from the default input, running until it is destroyed. */
class SoundInput
{
public:
    virtual ~SoundInput() = default;
    /** The device's own format, in which the samples come. */
    virtual WaveFormat format() const = 0;
    /** The samples captured since the last call. */
    virtual QByteArray take() = 0;
};

/** The default output, opened in a format of 16-bit samples. */
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual WaveFormat format() const = 0;
    /** Plays the samples from their start, in place of what plays; returns at once. False when the output refuses them. */
    virtual bool play(const QByteArray& samples) = 0;
    virtual bool playing() const = 0;
    /** Stops what plays and lets the output go until the next play(). */
    virtual void stop() = 0;
};

class SoundSystem
{
public:
    virtual ~SoundSystem() = default;
    /**
     * Starts capturing from the default input in its preferred format; `more`
     * is called on the main thread whenever there are samples to take. Null
     * when there is no input, its format is not one a wave file holds or it
     * cannot be started.
     */
    virtual std::unique_ptr<SoundInput> startInput(std::function<void()> more) = 0;
    /** The default output in 16-bit samples at its own rate and channels (44 100 Hz mono when those are refused); null when there is none. */
    virtual std::unique_ptr<SoundOutput> openOutput() = 0;
};

/**
 * The module's sound system, the module opened on the first call (from the
 * program's folder: moduleEntry); null when it cannot be opened, as on a
 * machine without a sound system.
 */
SoundSystem* soundSystem();

} // namespace platform

/** The module's one entry point. */
extern "C" platform::SoundSystem* brannock_sound_system();
