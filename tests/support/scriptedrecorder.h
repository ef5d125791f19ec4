#pragma once
// A sound recorder for tests, and a reader of the wave files recorders write.
//
//     testsupport::ScriptedRecorder recorder;   // a machine with an input device
//     form.setRecorder(recorder);
//     ... "Start Record", "Stop Record" ...
//     EXPECT_EQ(recorder.saved, QStringList{local("c/reports/2017_3_3_9_5_7.wav")});

#include "platform/soundrecorder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

/**
 * Records nothing audible: a start succeeds while `hasInputDevice` holds,
 * and a save writes a wave file of `samples` (a second of silence by
 * default) in `format`, as the real recorder saves what it captured.
 */
class ScriptedRecorder final : public platform::SoundRecorder
{
public:
    bool start() override;
    bool recording() const override { return m_recording; }
    bool stopAndSave(const QString& localFile) override;

    bool hasInputDevice = true;
    platform::WaveFormat format{8000, 1, platform::WaveFormat::Samples::Int16};
    QByteArray samples = QByteArray(16000, '\0');

    /** Every call of start(), successful or not. */
    int starts = 0;
    /** The local files of the saves that wrote one, in order. */
    QStringList saved;

private:
    bool m_recording = false;
};

/** What a wave file says of itself. */
struct WaveInfo
{
    platform::WaveFormat format;
    quint16 formatTag = 0; ///< 1 PCM, 3 IEEE float
    qint64 dataBytes = 0;
    QByteArray data;
};

/**
 * Reads a wave file as a player does: the RIFF header, its chunks in turn
 * (the fmt chunk before the data chunk) and the data. Nothing when the
 * file is missing or is not a whole, consistent wave file.
 */
std::optional<WaveInfo> readWave(const QString& localFile);

} // namespace testsupport
