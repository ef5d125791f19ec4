#pragma once

#include "platform/soundrecorder.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace platform {

/**
 * The workstation's tune output, in place of the Windows MIDI output device
 * 0: short messages on channel 1 (note on, note off, program change), one
 * at a time or as one timed sequence. The device keeps the current program
 * between messages and between sequences, as a MIDI device does. Nothing is
 * ever reported: without an output the tunes are silent and the caller goes
 * on.
 */
class TuneDevice
{
public:
    /** A message of a sequence: its time from the sequence's start and the short message. */
    struct Timed
    {
        int atMs = 0;
        quint32 message = 0;
        bool operator==(const Timed&) const = default;
    };
    using Sequence = std::vector<Timed>;

    virtual ~TuneDevice() = default;

    /** Opens the default output once; later calls keep it. False when there is none. */
    virtual bool open() = 0;
    /** Sends one message now. */
    virtual void send(quint32 message) = 0;
    /**
     * Hands a timed sequence over and returns at once: it plays by itself,
     * from the output's buffer, while the window goes on.
     */
    virtual void play(const Sequence& sequence) = 0;
};

/** The status bytes of the three messages, channel 1. */
inline constexpr quint8 NoteOnStatus = 0x90;
inline constexpr quint8 NoteOffStatus = 0x80;
inline constexpr quint8 ProgramChangeStatus = 0xC0;

/** A short message: status + data1 x 256 + data2 x 65 536. */
constexpr quint32 MidiShortMessage(quint8 status, quint8 data1, quint8 data2)
{
    return quint32(status) + quint32(data1) * 256u + quint32(data2) * 65536u;
}
constexpr quint32 MidiNoteOn(quint8 note, quint8 velocity)
{
    return MidiShortMessage(NoteOnStatus, note, velocity);
}
constexpr quint32 MidiNoteOff(quint8 note, quint8 velocity)
{
    return MidiShortMessage(NoteOffStatus, note, velocity);
}
constexpr quint32 MidiProgramChange(quint8 program)
{
    return MidiShortMessage(ProgramChangeStatus, program, 0);
}

/** Opens the tune output (device 0, the default output) and selects program 0; the result is not tested. */
void OpenTuneDevice(TuneDevice& device);

/** How long each note of the alert tune is held. */
inline constexpr int AlertNoteMs = 400;
/** The alert tune from its first note on to its last note off: nine notes. */
inline constexpr int AlertTuneMs = 9 * AlertNoteMs;

/**
 * The alert tune: three passes of note 50, program 60, note 60, program 80,
 * note 70, every note at velocity 127 and held 400 ms, each program change
 * right after the note before it ends.
 */
TuneDevice::Sequence AlertTune();

/** Hands the alert tune to the device and returns at once. */
void PlayAlertTune(TuneDevice& device);

/** A note as a sequence sounds it: its span, its key and loudness, and the program it sounds with. */
struct SoundingNote
{
    int fromMs = 0;
    int toMs = 0;
    int note = 0;
    int velocity = 0;
    int program = 0;
    bool operator==(const SoundingNote&) const = default;
};

/**
 * The notes a sequence sounds on a device whose current program is
 * `program`, in the order they start; `program` is left as the sequence
 * leaves it selected. A note still on at the end stops with the sequence's
 * last message; a note on with velocity 0 is a note off.
 */
std::vector<SoundingNote> SoundingNotes(const TuneDevice::Sequence& sequence, int& program);

/** A note's pitch: 440 x 2^((note - 69) / 12) Hz. */
double NoteFrequency(int note);

/**
 * The 16-bit samples (format.samples must be Int16) of these notes from 0 to
 * lengthMs, every channel alike: a note's loudness follows its velocity and
 * its timbre its program (0 a decaying piano-like tone, 60 a soft horn-like
 * tone, 80 a square wave, any other a sine).
 */
QByteArray RenderNotes(const std::vector<SoundingNote>& notes, int lengthMs, const WaveFormat& format);

/**
 * The tune output of this machine: a small synthesiser played through
 * QtMultimedia's default audio output. Nothing of QtMultimedia is touched
 * before open(), so it can be made where there is no sound system.
 */
class QtTuneDevice final : public TuneDevice
{
public:
    QtTuneDevice();
    ~QtTuneDevice() override;

    bool open() override;
    void send(quint32 message) override;
    void play(const Sequence& sequence) override;

    /** The program now selected. */
    int program() const { return m_program; }
    /** Whether a sequence is being played. */
    bool playing() const;

private:
    struct Output;
    std::unique_ptr<Output> m_output;
    bool m_opened = false;
    int m_program = 0;
};

} // namespace platform
