/*
 * Turns timed MIDI messages into 16-bit samples and plays them. SoundingNotes() pairs note-ons
 * with note-offs into notes that carry a start, an end and a program; RenderNotes() mixes these
 * into one buffer, with Timbre() giving the wave, and QtTuneDevice::play() hands that buffer to
 * the sound output. The current program lasts from one send() or play() to the next in m_program,
 * which is why OpenTuneDevice() selects program 0 after opening.
 */
#include "platform/tunedevice.h"
#include "platform/soundsystem.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr quint8 AlertVelocity = 127;
constexpr int AttackMs = 5;
constexpr int ReleaseMs = 10;

/** One sample of a note's timbre at this time (seconds) since it started, before its loudness. */
double Timbre(int program, double phase, double seconds)
{
    switch (program) {
    case 0: // a struck string: a few harmonics dying away
        // Dividing by the sum of the harmonics' weights (1 + 0.5 + 0.25 = 1.75) keeps the wave
        // within -1 to 1; the horn's 1.45 does the same.
        return (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase)) / 1.75
               * std::exp(-3.0 * seconds);
    case 60: // a horn: a rounder tone that swells in, kept soft
        return 0.6 * std::min(1.0, seconds / 0.06)
               * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)) / 1.45;
    // A square wave at half height.
    case 80: return 0.5 * (std::sin(phase) >= 0 ? 1.0 : -1.0);
    default: return std::sin(phase);
    }
}

} // namespace

void OpenTuneDevice(TuneDevice& device)
{
    device.open();
    device.send(MidiProgramChange(0));
}

TuneDevice::Sequence AlertTune()
{
    TuneDevice::Sequence tune;
    // The running time moves on only inside note(), so each note starts at the moment the one
    // before it ends, and a program change between them shares that moment.
    int at = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const auto note = [&](quint8 key) {
            tune.push_back({at, MidiNoteOn(key, AlertVelocity)});
            at += AlertNoteMs;
            tune.push_back({at, MidiNoteOff(key, AlertVelocity)});
        };
        // This note sounds in whatever program is current: the one set before the tune in the
        // first pass, 80 in the later ones.
        note(50);
        tune.push_back({at, MidiProgramChange(60)});
        note(60);
        tune.push_back({at, MidiProgramChange(80)});
        note(70);
    }
    return tune;
}

void PlayAlertTune(TuneDevice& device)
{
    device.play(AlertTune());
}

std::vector<SoundingNote> SoundingNotes(const TuneDevice::Sequence& sequence, int& program)
{
    TuneDevice::Sequence ordered = sequence;
    // The sort must be stable: a program change and the note-on after it can have the same time,
    // and the note gets the new program only if the change is still handled first.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TuneDevice::Timed& a, const TuneDevice::Timed& b) { return a.atMs < b.atMs; });
    std::vector<SoundingNote> notes;
    std::vector<std::size_t> on; // indexes of the notes still sounding
    for (const TuneDevice::Timed& m : ordered) {
        const quint32 statusByte = m.message & 0xFF;
        if ((statusByte & 0x0F) != 0)
            continue; // another channel than the first
        const int status = int(statusByte & 0xF0);
        // The status is in the lowest byte and the data bytes follow upward: key 50 at velocity
        // 127 has 0x32 in the second byte and 0x7F in the third.
        const int data1 = int((m.message >> 8) & 0x7F);
        const int data2 = int((m.message >> 16) & 0x7F);
        // By MIDI convention a note-on with velocity 0 is a note-off, so it falls through to the
        // next branch.
        if (status == NoteOnStatus && data2 > 0) {
            // Indexes stay valid when `notes` grows and moves its elements; pointers would not.
            on.push_back(notes.size());
            notes.push_back({m.atMs, m.atMs, data1, data2, program});
        } else if (status == NoteOffStatus || status == NoteOnStatus) {
            // When the same key sounds twice, the note that started first is ended; a note-off
            // without a sounding note is ignored.
            const auto it = std::find_if(on.begin(), on.end(), [&](std::size_t i) { return notes[i].note == data1; });
            if (it != on.end()) {
                notes[*it].toMs = m.atMs;
                on.erase(it);
            }
        } else if (status == ProgramChangeStatus) {
            program = data1;
        }
    }
    // Notes never switched off last until the final message.
    const int end = ordered.empty() ? 0 : ordered.back().atMs;
    for (std::size_t i : on)
        notes[i].toMs = end;
    return notes;
}

double NoteFrequency(int note)
{
    // Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

QByteArray RenderNotes(const std::vector<SoundingNote>& notes, int lengthMs, const WaveFormat& format)
{
    const int rate = format.sampleRate;
    const int channels = std::max(1, format.channels);
    // The product needs 64 bits: one minute at 44100 Hz is already 2646000000 before the division.
    const qint64 frames = qint64(rate) * std::max(0, lengthMs) / 1000;
    std::vector<double> mix(std::size_t(frames), 0.0);
    for (const SoundingNote& n : notes) {
        const qint64 first = std::clamp<qint64>(qint64(rate) * n.fromMs / 1000, 0, frames);
        // Clamping from `first` gives a note that ends before it starts a length of zero, and
        // `frames` keeps the writes inside the mix.
        const qint64 last = std::clamp<qint64>(qint64(rate) * n.toMs / 1000, first, frames);
        const double span = double(last - first) / rate;
        const double step = 2 * std::numbers::pi * NoteFrequency(n.note) / rate;
        const double loudness = 0.8 * n.velocity / 127.0;
        // Half the note is the most either ramp may take, so that they never overlap: a 6 ms note
        // rises for 3 ms and falls for 3 ms.
        const double attack = std::min(AttackMs / 1000.0, span / 2);
        const double release = std::min(ReleaseMs / 1000.0, span / 2);
        for (qint64 i = first; i < last; ++i) {
            const double t = double(i - first) / rate;
            // Short ramps at both ends keep the note from clicking.
            double envelope = 1.0;
            if (attack > 0 && t < attack)
                envelope = t / attack;
            if (release > 0 && span - t < release)
                envelope = std::min(envelope, (span - t) / release);
            mix[std::size_t(i)] += loudness * envelope * Timbre(n.program, step * double(i - first), t);
        }
    }
    // Two bytes a sample are written whatever format.samples says, to suit an output opened in
    // 16-bit samples.
    QByteArray pcm(qsizetype(frames) * channels * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    for (qint64 i = 0; i < frames; ++i) {
        // Overlapping notes can add up beyond 1, which would not fit 16 bits without the clamp.
        const auto sample = qint16(std::lround(std::clamp(mix[std::size_t(i)], -1.0, 1.0) * 32767.0));
        for (int c = 0; c < channels; ++c)
            *out++ = qToLittleEndian(sample);
    }
    return pcm;
}

struct QtTuneDevice::Output
{
    std::unique_ptr<SoundOutput> sound;
};

QtTuneDevice::QtTuneDevice() = default;

QtTuneDevice::~QtTuneDevice() = default;

bool QtTuneDevice::open()
{
    // The output is tried only once; later calls repeat the first result, even a failure.
    if (m_opened)
        return m_output != nullptr;
    m_opened = true;
    SoundSystem* system = soundSystem();
    std::unique_ptr<SoundOutput> sound = system ? system->openOutput() : nullptr;
    if (!sound)
        return false;
    m_output = std::make_unique<Output>(Output{std::move(sound)});
    return true;
}

void QtTuneDevice::send(quint32 message)
{
    // Only a program change is ever sent alone; a note without its end has no length to sound.
    SoundingNotes({{0, message}}, m_program);
}

void QtTuneDevice::play(const Sequence& sequence)
{
    // This runs before the output is checked, so program changes count even when nothing can be
    // played.
    const std::vector<SoundingNote> notes = SoundingNotes(sequence, m_program);
    if (!m_output || notes.empty())
        return;
    SoundOutput& o = *m_output->sound;
    // The length comes from all messages, so one after the last note adds silence.
    int lengthMs = 0;
    for (const Timed& m : sequence)
        lengthMs = std::max(lengthMs, m.atMs);
    o.play(RenderNotes(notes, lengthMs, o.format())); // silent when refused: nothing is reported
}

bool QtTuneDevice::playing() const
{
    return m_output && m_output->sound->playing();
}

} // namespace platform
