// Wave files as the recorders save them, read back the way a player reads
// them; the recorder of this machine without a recording.
#include "platform/soundrecorder.h"
#include "platform/soundsystem.h"
#include "support/scriptedrecorder.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::WaveFormat;
using S = WaveFormat::Samples;

class WaveFileTest : public ::testing::Test
{
protected:
    QString file(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    // QBuffer takes a pointer to a non-const array, so the samples come in by value, as a copy
    // that lives until saveWave has returned. The result is that of saveWave.
    bool save(const QString& path, const WaveFormat& format, QByteArray samples)
    {
        QBuffer b(&samples);
        b.open(QIODevice::ReadOnly);
        return platform::saveWave(path, format, b);
    }

    QTemporaryDir m_dir;
};

TEST_F(WaveFileTest, HoldsTheSamplesInTheirFormat)
{
    struct Case {
        WaveFormat format;
        int samples;       // bytes given
        int data;          // bytes kept: whole frames
        quint16 tag;
        qint64 fileSize;
    };
    // The 44 bytes before whole-number samples are 12 for RIFF and WAVE, 24 for the fmt chunk and
    // 8 for the head of the data chunk. Float adds 2 to the fmt chunk and a fact chunk of 12,
    // which makes 58. Stereo Int16 has frames of 4 bytes, so 7 bytes hold one whole frame and 4
    // are kept.
    const Case cases[] = {
        {{8000, 1, S::UInt8}, 3, 3, 1, 44 + 3 + 1},      // odd data: one pad byte
        {{44100, 2, S::Int16}, 4000, 4000, 1, 44 + 4000},
        {{44100, 2, S::Int16}, 7, 4, 1, 44 + 4},         // a partial frame is dropped
        {{48000, 1, S::Int32}, 400, 400, 1, 44 + 400},
        {{48000, 2, S::Float}, 800, 800, 3, 58 + 800},   // float: longer fmt chunk and the fact chunk
        {{16000, 1, S::Int16}, 0, 0, 1, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format.sampleRate << " Hz, " << c.format.channels << " ch, "
                                        << c.samples << " bytes");
        QByteArray samples(c.samples, '\0');
        // Steps of 7 repeat only after 256 bytes, as 7 and 256 share no factor, so a lost, swapped
        // or shifted byte shows in the comparison below.
        for (int i = 0; i < c.samples; ++i)
            samples[i] = char(i * 7);
        const QString path = file(QStringLiteral("a.wav"));
        ASSERT_TRUE(save(path, c.format, samples));
        EXPECT_EQ(QFileInfo(path).size(), c.fileSize);
        const auto wave = testsupport::readWave(path);
        // Stops here if the file could not be read back, since the lines below look inside the
        // result.
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->format, c.format);
        EXPECT_EQ(wave->formatTag, c.tag);
        // The pad byte of the 3-byte case must not come back: it follows the chunk but does not
        // count in its length.
        EXPECT_EQ(wave->data, samples.left(c.data));
    }
}

TEST_F(WaveFileTest, MakesItsFolderAndReplacesAnOlderFile)
{
    const QString path = file(QStringLiteral("c/reports/2017_3_3_9_5_7.wav"));
    ASSERT_TRUE(save(path, {8000, 1, S::Int16}, QByteArray(100, '\1')));
    // Shorter than the first recording, so that samples left over from the older file would show
    // at the end of the data.
    ASSERT_TRUE(save(path, {8000, 1, S::Int16}, QByteArray(10, '\2')));
    const auto wave = testsupport::readWave(path);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->data, QByteArray(10, '\2'));
    EXPECT_EQ(QDir(file(QStringLiteral("c/reports"))).entryList(QDir::Files), QStringList{"2017_3_3_9_5_7.wav"})
        << "no temporary file is left";
}

TEST_F(WaveFileTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    QFile blocker(file(QStringLiteral("reports")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(save(file(QStringLiteral("reports/a.wav")), {8000, 1, S::Int16}, QByteArray(10, '\0')));
    // The target itself is a folder here, whereas above it was the parent that could not be made.
    EXPECT_FALSE(save(m_dir.path(), {8000, 1, S::Int16}, QByteArray(10, '\0'))) << "a folder of that name";
    // The blocking file is the one file left, so neither failed save has dropped a temporary file
    // here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"reports"});
}

TEST(SoundModule, IsFoundBesideTheProgramOrInTheBuildsSourceFolder)
{
    // Without it the recorder and the tunes would be silent on every machine.
    EXPECT_NE(platform::soundSystem(), nullptr) << "libbrannock_sound was not found or has no entry point";
}

TEST_F(WaveFileTest, TheMachinesRecorderSavesNothingWithoutARecording)
{
    platform::QtSoundRecorder recorder; // made without a sound system: nothing is opened yet
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(recorder.capturedBytes(), 0);
    // false means no file was made, so a caller has to look at the result before using the path.
    EXPECT_FALSE(recorder.stopAndSave(file(QStringLiteral("a.wav"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("a.wav"))));
}

} // namespace

namespace {

TEST(RecordingFileName, IsTheStartTimeWithoutLeadingZerosInTheReportsFolder)
{
    // Without leading zeros the names do not sort by time: as text, 2017_12 comes before 2017_3.
    EXPECT_EQ(platform::recordingFileName(QDateTime(QDate(2017, 3, 3), QTime(9, 5, 7))),
              "c:\\reports\\2017_3_3_9_5_7.wav");
    EXPECT_EQ(platform::recordingFileName(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
              "c:\\reports\\2024_12_31_23_59_59.wav");
    // Midnight still prints a 0 for each part, and the day 10 keeps its own zero.
    EXPECT_EQ(platform::recordingFileName(QDateTime(QDate(2020, 1, 10), QTime(0, 0, 0))),
              "c:\\reports\\2020_1_10_0_0_0.wav");
}

} // namespace
