#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class QIODevice;

namespace platform {

/**
 * The workstation's sound input: one recording at a time (a call, a
 * statement), kept until it is stopped and saved as a wave file. It runs on
 * the main thread and goes on by itself while the window keeps working, so
 * a screen may be closed while it records. The screens ignore the results,
 * as they always ignored the wave device's: they only tell why nothing was
 * recorded or saved.
 */
class SoundRecorder
{
public:
    virtual ~SoundRecorder() = default;

    /**
     * Starts recording from the default input, in that device's own format.
     * While a recording runs it goes on as it is, and true is returned.
     * False when there is no input device or it cannot be opened.
     */
    virtual bool start() = 0;

    /** Whether a recording runs. */
    virtual bool recording() const = 0;

    /**
     * Ends the running recording and writes what it captured to the local
     * file as a wave file, replacing a file of that name and making its
     * folder. The recording is over either way. False, and no file written,
     * when nothing was recording or the file cannot be written.
     */
    virtual bool stopAndSave(const QString& localFile) = 0;
};

/**
 * The Windows name every screen that records gives a recording started at
 * this moment: "c:\reports\" + year_month_day_hour_minute_second + ".wav",
 * the numbers without leading zeros ("c:\reports\2017_3_3_9_5_7.wav").
 */
QString recordingFileName(const QDateTime& startedAt);

/** The sample layout of a wave file's data. */
struct WaveFormat
{
    enum class Samples { UInt8, Int16, Int32, Float };
    int sampleRate = 8000;
    int channels = 1;
    Samples samples = Samples::Int16;

    int bytesPerSample() const;
    int bytesPerFrame() const { return bytesPerSample() * channels; }
    bool operator==(const WaveFormat&) const = default;
};

/**
 * The largest data a wave file holds: its sizes are 32-bit. A longer
 * recording keeps its first part.
 */
inline constexpr qint64 MaxWaveData = 0xFFFFFFFFll - 64;

/**
 * The header of a RIFF wave file whose data chunk holds dataBytes (at most
 * MaxWaveData) bytes of samples: integer samples as PCM, float ones as IEEE
 * float with the fact chunk. An odd data size is followed by one pad byte in
 * the file, which the RIFF size counts.
 */
QByteArray waveHeader(const WaveFormat& format, qint64 dataBytes);

/**
 * Writes a wave file of the samples read from `samples` (a file or buffer)
 * from its position to its end (at most MaxWaveData bytes, cut to whole
 * frames), through a temporary file
 * that replaces the file only once it is complete. Makes the file's folder.
 * False when the file cannot be written; nothing is left behind then.
 */
bool saveWave(const QString& localFile, const WaveFormat& format, QIODevice& samples);

/**
 * The recorder of this machine: QtMultimedia's capture from the default
 * audio input, the samples gathered in a temporary file until they are
 * saved. Nothing of QtMultimedia is touched before start(), so the recorder
 * can be made where there is no sound system.
 */
class QtSoundRecorder final : public SoundRecorder
{
public:
    QtSoundRecorder();
    ~QtSoundRecorder() override;

    bool start() override;
    bool recording() const override { return m_run != nullptr; }
    bool stopAndSave(const QString& localFile) override;

    /** The bytes of samples the running recording has captured so far; 0 when none runs. */
    qint64 capturedBytes() const;
    /** The format of the running recording. */
    WaveFormat format() const;

private:
    struct Run;
    std::unique_ptr<Run> m_run;
};

} // namespace platform
