/*
 * Gathers captured sound in a temporary file and turns it into a RIFF wave file when the recording
 * ends. start() builds a Run whose callback drains the input into the samples file; stopAndSave()
 * takes that Run over, drains it once more, destroys the input and hands the samples to
 * saveWave(), which writes the header and then the bytes. Whether m_run is set is the whole
 * recording state.
 */
#include "platform/soundrecorder.h"
#include "platform/soundsystem.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace platform {

namespace {

constexpr quint16 WavePcm = 1, WaveFloat = 3;

/** Copies up to `limit` bytes from one device to another in pieces; false on a failed write. */
bool copySamples(QIODevice& from, QIODevice& to, qint64 limit)
{
    QByteArray piece;
    while (limit > 0) {
        // Pieces of at most 64 KiB keep memory use flat however long the recording is.
        piece = from.read(std::min<qint64>(limit, 1 << 16));
        if (piece.isEmpty())
            break;
        if (to.write(piece) != piece.size())
            return false;
        limit -= piece.size();
    }
    return true;
}

} // namespace

QString recordingFileName(const QDateTime& startedAt)
{
    const QDate d = startedAt.date();
    const QTime t = startedAt.time();
    return QStringLiteral("c:\\reports\\%1_%2_%3_%4_%5_%6.wav")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

int WaveFormat::bytesPerSample() const
{
    switch (samples) {
    case Samples::UInt8: return 1;
    case Samples::Int16: return 2;
    case Samples::Int32:
    case Samples::Float: return 4;
    }
    return 2;
}

QByteArray waveHeader(const WaveFormat& format, qint64 dataBytes)
{
    // Outside the data the RIFF size counts at most 51 bytes (4 + 26 + 12 + 8 + 1, for a float
    // file), so the 64 that MaxWaveData leaves free keep the sum within 32 bits.
    dataBytes = std::clamp<qint64>(dataBytes, 0, MaxWaveData);
    const bool isFloat = format.samples == WaveFormat::Samples::Float;
    const quint32 frame = quint32(format.bytesPerFrame());
    const quint32 fmtSize = isFloat ? 18 : 16;
    // RIFF size: "WAVE", the fmt chunk, the fact chunk of a float file, the data chunk and its pad byte.
    const quint32 riffSize = quint32(4 + (8 + fmtSize) + (isFloat ? 12 : 0) + 8 + dataBytes + (dataBytes & 1));

    QByteArray h;
    QDataStream s(&h, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << riffSize;
    s.writeRawData("WAVEfmt ", 8);
    // For 8000 Hz mono Int16 a frame is 2 bytes, so this writes 16000 bytes a second, a frame size
    // of 2 and 16 bits a sample.
    s << fmtSize << quint16(isFloat ? WaveFloat : WavePcm) << quint16(format.channels)
      << quint32(format.sampleRate) << quint32(format.sampleRate) * frame << quint16(frame)
      << quint16(format.bytesPerSample() * 8);
    if (isFloat) {
        s << quint16(0); // no extension
        s.writeRawData("fact", 4);
        // The fact chunk counts frames, not bytes; a format without channels has a frame of 0 and
        // must not be divided by.
        s << quint32(4) << quint32(frame ? dataBytes / frame : 0);
    }
    s.writeRawData("data", 4);
    s << quint32(dataBytes);
    return h;
}

bool saveWave(const QString& localFile, const WaveFormat& format, QIODevice& samples)
{
    if (samples.isSequential())
        return false; // the header names the size before the samples
    qint64 dataBytes = std::min(samples.size() - samples.pos(), MaxWaveData);
    // A partial frame at the end is dropped: 10 bytes of 4-byte frames become 8. This comes before
    // the header is made, so that both agree on the size.
    dataBytes -= dataBytes % std::max(1, format.bytesPerFrame());
    if (!QDir().mkpath(QFileInfo(localFile).absolutePath()))
        return false;
    QSaveFile out(localFile);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = waveHeader(format, dataBytes);
    if (out.write(header) != header.size() || !copySamples(samples, out, dataBytes))
        return false; // the unfinished temporary file goes with `out`
    // 8-bit mono samples can come to an odd size; waveHeader() has already counted this byte in
    // the RIFF size.
    if (dataBytes & 1)
        out.putChar('\0');
    return out.commit();
}

struct QtSoundRecorder::Run
{
    QTemporaryFile samples;
    WaveFormat format;
    bool writeFailed = false;
    // After the samples file, so that the capture stops first.
    std::unique_ptr<SoundInput> input;

    /** Moves what the device has captured into the samples file. */
    void drain()
    {
        // The callback may run before start() has stored the input; nothing is taken then.
        if (!input)
            return;
        const QByteArray got = input->take();
        // A short write is only remembered here, and stopAndSave() then refuses to save samples
        // with a gap.
        if (!got.isEmpty() && samples.write(got) != got.size())
            writeFailed = true;
    }
};

QtSoundRecorder::QtSoundRecorder() = default;

QtSoundRecorder::~QtSoundRecorder() = default;

bool QtSoundRecorder::start()
{
    if (m_run)
        return true;
    SoundSystem* sound = soundSystem();
    if (!sound)
        return false;
    auto run = std::make_unique<Run>();
    if (!run->samples.open())
        return false;
    // The callback keeps this plain pointer. Moving the unique_ptr into m_run leaves the Run
    // itself at the same address, and the Run owns the input, so the pointer lasts as long as the
    // capture.
    Run* r = run.get();
    run->input = sound->startInput([r] { r->drain(); });
    if (!run->input)
        return false;
    run->format = run->input->format();
    m_run = std::move(run);
    return true;
}

bool QtSoundRecorder::stopAndSave(const QString& localFile)
{
    if (!m_run)
        return false;
    // Taking the Run out of m_run first ends the recording on every path below, failed ones
    // included.
    const std::unique_ptr<Run> run = std::move(m_run);
    // The last samples must be taken before the input is destroyed, or the end of the recording is
    // lost.
    run->drain();
    run->input.reset(); // stopped
    if (run->writeFailed || !run->samples.seek(0))
        return false;
    return saveWave(localFile, run->format, run->samples);
}

// Counts what drain() has moved to the file; samples still waiting in the input are not included.
qint64 QtSoundRecorder::capturedBytes() const
{
    return m_run ? m_run->samples.size() : 0;
}

WaveFormat QtSoundRecorder::format() const
{
    return m_run ? m_run->format : WaveFormat{};
}

} // namespace platform
