// The tune output without a sound device: the short messages, the alert
// tune as a timed sequence, the programs a device keeps between tunes, and
// the synthesiser's samples measured for pitch, timbre and loudness.
#include "platform/tunedevice.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tunedevice_test {

using platform::SoundingNote;
using platform::TuneDevice;
using platform::WaveFormat;
using S = WaveFormat::Samples;

TEST(TuneMessages, AreStatusPlusFirstByteTimes256PlusSecondTimes65536OnChannelOne)
{
    struct Case {
        quint32 message;
        quint32 expected;
    };
    // Note 50 is 32 in hex and velocity 127 is 7F, so with the status 90 the note-on reads 7F 32
    // 90 from the high byte down. A program change has no second data byte and leaves the third
    // one zero. The last case fills all three bytes and must leave the top one clear.
    const Case cases[] = {
        {platform::MidiShortMessage(0x90, 50, 127), 0x90u + 50u * 256u + 127u * 65536u},
        {platform::MidiNoteOn(50, 127), 0x007F3290u},
        {platform::MidiNoteOff(70, 127), 0x007F4680u},
        {platform::MidiProgramChange(0), 0x000000C0u},
        {platform::MidiProgramChange(60), 0x00003CC0u},
        {platform::MidiProgramChange(80), 0x000050C0u},
        {platform::MidiShortMessage(0xFF, 0xFF, 0xFF), 0x00FFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.expected) << std::hex << c.expected;
}

TEST(AlertTune, IsThreePassesOfThreeNotesHeld400MsWithTheProgramChangesBetweenThem)
{
    using platform::MidiNoteOff, platform::MidiNoteOn, platform::MidiProgramChange;
    TuneDevice::Sequence expected;
    // Several messages share one time, so their order in the list matters: at 400 the program has
    // to change before note 60 starts, or that note would sound with the old program. Each pass
    // begins as the one before ends, so at 1200 the off for note 70 comes before the on for note
    // 50.
    for (int pass : {0, 1200, 2400}) {
        const TuneDevice::Sequence one = {
            {pass, MidiNoteOn(50, 127)},          {pass + 400, MidiNoteOff(50, 127)},
            {pass + 400, MidiProgramChange(60)},  {pass + 400, MidiNoteOn(60, 127)},
            {pass + 800, MidiNoteOff(60, 127)},   {pass + 800, MidiProgramChange(80)},
            {pass + 800, MidiNoteOn(70, 127)},    {pass + 1200, MidiNoteOff(70, 127)},
        };
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(platform::AlertTune(), expected);
    EXPECT_EQ(platform::AlertTune().back().atMs, platform::AlertTuneMs);
    EXPECT_EQ(platform::AlertTuneMs, 3600);
}

std::vector<int> programsOf(const std::vector<SoundingNote>& notes)
{
    std::vector<int> out;
    for (const SoundingNote& n : notes)
        out.push_back(n.program);
    return out;
}

TEST(SoundingNotes, TheFirstTuneAfterProgramZeroStartsWithItAndEveryLaterPassWithEighty)
{
    // SoundingNotes reads the program from this variable and writes the last one back, so the same
    // variable has to go into the next call for the second tune to follow on from the first.
    int program = 0; // as the opening of the device leaves it
    const std::vector<SoundingNote> first = platform::SoundingNotes(platform::AlertTune(), program);
    ASSERT_EQ(first.size(), 9u);
    // No program change comes before note 50, so it takes the program in force: 0 in the first
    // pass, then the 80 that the pass before left behind. Notes 60 and 70 have their own changes,
    // to 60 and 80.
    EXPECT_EQ(programsOf(first), (std::vector<int>{0, 60, 80, 80, 60, 80, 80, 60, 80}));
    EXPECT_EQ(program, 80);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].note, (std::array{50, 60, 70})[i % 3]) << i;
        EXPECT_EQ(first[i].velocity, 127) << i;
        EXPECT_EQ(first[i].fromMs, int(i) * 400) << i;
        EXPECT_EQ(first[i].toMs, int(i) * 400 + 400) << i;
    }
    const std::vector<SoundingNote> next = platform::SoundingNotes(platform::AlertTune(), program);
    // Nothing has put the program back to 0, so the second tune starts with 80.
    EXPECT_EQ(programsOf(next), (std::vector<int>{80, 60, 80, 80, 60, 80, 80, 60, 80}));
}

TEST(SoundingNotes, ReadNoteOffsOtherChannelsAndUnendedNotesAsADeviceDoes)
{
    int program = 5;
    // Sorted by time, note 60 runs from 0 to 200, where its velocity of 0 ends it. Note 62 starts
    // at 250 and is cut off at 500, the time of the last message. The messages on other channels
    // neither sound nor change the program.
    const std::vector<SoundingNote> notes = platform::SoundingNotes(
        {
            {300, platform::MidiNoteOn(64, 0)},               // velocity 0: an off for a note not on
            {0, platform::MidiNoteOn(60, 100)},                // given out of order: time decides
            {100, platform::MidiShortMessage(0x91, 61, 100)},  // channel 2: not ours
            {100, platform::MidiShortMessage(0xC3, 40, 0)},    // a program on channel 4
            {200, platform::MidiNoteOn(60, 0)},                // ends note 60
            {250, platform::MidiNoteOn(62, 90)},               // never ended: stops with the last message
            {500, platform::MidiProgramChange(7)},
        },
        program);
    // Both notes carry the program passed in, 5: the change to 7 comes at 500, when the last of
    // them is over, and shows just in the variable.
    EXPECT_EQ(notes, (std::vector<SoundingNote>{{0, 200, 60, 100, 5}, {250, 500, 62, 90, 5}}));
    EXPECT_EQ(program, 7);
}

/** The 16-bit samples of channel `channel` of PCM data. */
std::vector<double> channelOf(const QByteArray& pcm, int channels, int channel = 0)
{
    // Starts at the channel's own sample in the first frame and steps over those of the other
    // channels. Half of size() is the number of samples, at two bytes each, and dividing by 32768
    // brings them into the range from -1 to just below 1.
    std::vector<double> out;
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    for (qsizetype i = channel; i < pcm.size() / 2; i += channels)
        out.push_back(qFromLittleEndian(s[i]) / 32768.0);
    return out;
}

/** The strength of one frequency in samples (Goertzel). */
double power(const std::vector<double>& x, std::size_t from, std::size_t count, double hz, int rate)
{
    // Each step feeds one sample into a resonator tuned to hz, which needs just its last two
    // states; the closing expression turns these into the squared strength. The caller keeps from
    // + count within x. Strengths compare fairly between runs of equal length.
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / rate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const double s0 = x[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

/** The strongest frequency between 80 and 1 000 Hz, in steps of 0.25 Hz. */
double strongest(const std::vector<double>& x, std::size_t from, std::size_t count, int rate)
{
    // Starting below zero lets the first frequency be taken even in silence, where each strength
    // is 0 and the answer is therefore 80. Of equal strengths the lower frequency stays.
    double best = 0, bestPower = -1;
    for (double hz = 80; hz <= 1000; hz += 0.25)
        if (const double p = power(x, from, count, hz, rate); p > bestPower) {
            bestPower = p;
            best = hz;
        }
    return best;
}

// The root of the mean square, a measure of loudness whatever the wave's shape. count must be
// above zero, as the sum is divided by it.
double rms(const std::vector<double>& x, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / double(count));
}

TEST(TuneSynthesiser, RendersTheAlertTuneAs3point6SecondsWithEachNotesPitch)
{
    const WaveFormat formats[] = {{48000, 1, S::Int16}, {44100, 2, S::Int16}, {8000, 1, S::Int16}};
    for (const WaveFormat& f : formats) {
        SCOPED_TRACE(f.sampleRate);
        int program = 0;
        const QByteArray pcm =
            platform::RenderNotes(platform::SoundingNotes(platform::AlertTune(), program), platform::AlertTuneMs, f);
        const qint64 frames = pcm.size() / f.bytesPerFrame();
        // Rounding to whole frames may cost one frame and no more.
        EXPECT_NEAR(double(frames) / f.sampleRate, 3.6, 1.0 / f.sampleRate);
        ASSERT_EQ(pcm.size() % f.bytesPerFrame(), 0);
        if (f.channels == 2) {
            EXPECT_EQ(channelOf(pcm, 2, 0), channelOf(pcm, 2, 1)) << "every channel alike";
        }

        const std::vector<double> x = channelOf(pcm, f.channels);
        // The length of one note in frames: 19200 at 48000 Hz, 17640 at 44100 and 3200 at 8000.
        // The tune has no gaps, so piece i holds exactly note i.
        const std::size_t piece = std::size_t(f.sampleRate) * 400 / 1000;
        // Notes 50, 60 and 70 by 440 * 2^((note - 69) / 12); note 60 lies nine semitones below 440
        // Hz, which gives 261.63.
        const double expected[] = {146.83, 261.63, 466.16};
        for (std::size_t i = 0; i < 9; ++i) {
            const double hz = strongest(x, i * piece, piece, f.sampleRate);
            // Semitones lie about 6 percent apart, so a margin of 1 percent still tells a note
            // from its neighbours.
            EXPECT_NEAR(hz, expected[i % 3], expected[i % 3] * 0.01) << "piece " << i;
        }
    }
    EXPECT_NEAR(platform::NoteFrequency(69), 440.0, 1e-9);
    EXPECT_NEAR(platform::NoteFrequency(50), 146.832, 0.001);
}

TEST(TuneSynthesiser, GivesEachProgramItsTimbreAndEachVelocityItsLoudness)
{
    const WaveFormat f{16000, 1, S::Int16};
    // One note 60 that fills the whole 400 ms, so that just the program and the velocity differ
    // between the calls below.
    const auto render = [&](int program, int velocity) {
        return channelOf(platform::RenderNotes({{0, 400, 60, velocity, program}}, 400, f), 1);
    };
    const std::size_t tenth = 1600; // 100 ms
    // Early and late in the note, away from its ramps.
    const auto earlyLate = [&](const std::vector<double>& x) {
        // Early is 50 to 150 ms and late is 250 to 350 ms, so both windows stay 50 ms clear of the
        // ends of the note.
        return std::pair{rms(x, tenth / 2, tenth), rms(x, 2 * tenth + tenth / 2, tenth)};
    };

    const auto [pianoEarly, pianoLate] = earlyLate(render(0, 127));
    EXPECT_LT(pianoLate, 0.6 * pianoEarly) << "the piano-like tone dies away";

    const auto [squareEarly, squareLate] = earlyLate(render(80, 127));
    EXPECT_NEAR(squareLate, squareEarly, 0.01) << "the square wave holds";
    std::vector<double> square = render(80, 127);
    const double peak = *std::max_element(square.begin(), square.end());
    // A pure square wave has a root mean square equal to its peak, a sine one of about 0.71 of it,
    // so 0.95 tells the two apart.
    EXPECT_GT(squareEarly, 0.95 * peak) << "a square wave is at its peak nearly all the time";

    const auto [hornEarly, hornLate] = earlyLate(render(60, 127));
    EXPECT_LT(hornLate, squareLate) << "the horn is soft";
    EXPECT_NEAR(hornLate, hornEarly, 0.1 * hornEarly) << "and holds once it has swelled in";

    const std::vector<double> sine = render(33, 127);
    // A sine's root mean square is its peak divided by the root of 2, so a peak of 0.8 gives about
    // 0.566. The window of 100 ms holds some 26 cycles, so a part cycle at its edge hardly counts.
    EXPECT_NEAR(rms(sine, tenth, tenth), 0.8 / std::sqrt(2.0), 0.01) << "any other program: a sine";

    const std::vector<double> quiet = render(33, 64);
    // Loudness follows velocity in a straight line: 64 gives about 0.504 of what 127 gives.
    EXPECT_NEAR(rms(quiet, tenth, tenth) / rms(sine, tenth, tenth), 64.0 / 127.0, 0.01);

    // A first sample away from zero would be heard as a click.
    EXPECT_EQ(render(33, 127).front(), 0.0) << "a note starts from silence";
}

TEST(QtTuneDevice, UnopenedItIsSilentReturnsAtOnceAndStillKeepsTheProgram)
{
    platform::QtTuneDevice device; // nothing of the sound system touched
    platform::PlayAlertTune(device);
    EXPECT_FALSE(device.playing());
    // 80 is the last program change in the tune: the messages are still followed with no output
    // open, so the next tune would start with it.
    EXPECT_EQ(device.program(), 80);
    device.send(platform::MidiProgramChange(0));
    EXPECT_EQ(device.program(), 0);
}

} // namespace tunedevice_test
