// The recorder of this machine on its default sound input: a wave file a
// player reads, or, without an input device, nothing started and nothing
// written.
#include "platform/soundrecorder.h"
#include "support/scriptedrecorder.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool hasInputDevice()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

TEST(SoundRecorder, RecordsAReadableWaveFileFromTheDefaultInput)
{
    if (!hasInputDevice())
        GTEST_SKIP() << "This machine has no sound input device: the recorder was not tried on one.";
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/c/reports/2017_3_3_9_5_7.wav");
    platform::QtSoundRecorder recorder;
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(recorder.start()) << "a second start carries on with the same recording";
    const platform::WaveFormat format = recorder.format();
    // Sound comes in real time: wait for a tenth of a second of it, at most five seconds.
    const qint64 tenth = qint64(format.sampleRate / 10) * format.bytesPerFrame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.capturedBytes() >= tenth; }, 5000))
        << "the input gave " << recorder.capturedBytes() << " bytes";
    ASSERT_TRUE(recorder.stopAndSave(file));
    EXPECT_FALSE(recorder.recording());

    const auto wave = testsupport::readWave(file);
    ASSERT_TRUE(wave) << "not a whole wave file";
    EXPECT_EQ(wave->format, format);
    EXPECT_GE(wave->dataBytes, tenth);
}

TEST(SoundRecorder, WithoutAnInputDeviceNothingStartsAndNothingIsWritten)
{
    if (hasInputDevice())
        GTEST_SKIP() << "This machine has a sound input device.";
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/a.wav");
    platform::QtSoundRecorder recorder;
    EXPECT_FALSE(recorder.start());
    EXPECT_FALSE(recorder.recording());
    EXPECT_FALSE(recorder.stopAndSave(file));
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
