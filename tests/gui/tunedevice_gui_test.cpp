// The tune output of this machine on its default audio output: the alert
// tune played through it while the caller goes on, or, without an output,
// nothing played and nothing reported.
#include "platform/tunedevice.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTest>

#include <gtest/gtest.h>

namespace tunedevice_gui_test {

bool hasOutputDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

TEST(TuneDevice, PlaysTheAlertTuneThroughTheDefaultOutputWhileTheCallerGoesOn)
{
    if (!hasOutputDevice())
        GTEST_SKIP() << "This machine has no sound output device: the tune was not played on one.";
    platform::QtTuneDevice device;
    platform::OpenTuneDevice(device);
    EXPECT_EQ(device.program(), 0);
    QElapsedTimer handOver;
    handOver.start();
    platform::PlayAlertTune(device);
    EXPECT_LT(handOver.elapsed(), platform::AlertTuneMs) << "the hand-over does not wait for the tune";
    EXPECT_EQ(device.program(), 80);
    // Sound goes out in real time: the tune plays and ends by itself within twice its length.
    EXPECT_TRUE(QTest::qWaitFor([&] { return device.playing(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !device.playing(); }, 2 * platform::AlertTuneMs));
}

TEST(TuneDevice, WithoutAnOutputDeviceNothingOpensAndTheTuneIsSilent)
{
    if (hasOutputDevice())
        GTEST_SKIP() << "This machine has a sound output device.";
    platform::QtTuneDevice device;
    EXPECT_FALSE(device.open());
    platform::PlayAlertTune(device);
    EXPECT_FALSE(device.playing());
}

} // namespace tunedevice_gui_test
