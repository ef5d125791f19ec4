/*
 * Plays the recorder's part without a device and reads back the wave files that recorders write. A
 * successful start() sets a flag that stopAndSave() requires and clears, so each save needs its
 * own start. The save hands the preset sample bytes to platform::saveWave. readWave() shares no
 * state with the recorder: it walks the chunks of a file and returns nullopt at the first
 * mismatch.
 */
#include "support/scriptedrecorder.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace testsupport {

bool ScriptedRecorder::start()
{
    ++starts;
    if (!hasInputDevice)
        return false;
    m_recording = true;
    return true;
}

bool ScriptedRecorder::stopAndSave(const QString& localFile)
{
    if (!m_recording)
        return false;
    // Cleared before the save is tried, so a failed save ends the recording too and another try
    // needs a new start().
    m_recording = false;
    QBuffer captured(&samples);
    if (!captured.open(QIODevice::ReadOnly) || !platform::saveWave(localFile, format, captured))
        return false;
    saved << localFile;
    return true;
}

std::optional<WaveInfo> readWave(const QString& localFile)
{
    QFile f(localFile);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    QDataStream s(bytes);
    s.setByteOrder(QDataStream::LittleEndian);
    char tag[4];
    quint32 riffSize = 0;
    if (s.readRawData(tag, 4) != 4 || QByteArray(tag, 4) != "RIFF")
        return std::nullopt;
    s >> riffSize;
    // The RIFF size leaves out its own 8-byte header: a file of 16044 bytes must say 16036. A cut
    // file or stray bytes at the end fail here.
    if (qint64(riffSize) + 8 != bytes.size() || s.readRawData(tag, 4) != 4 || QByteArray(tag, 4) != "WAVE")
        return std::nullopt;

    WaveInfo info;
    bool haveFormat = false;
    while (s.status() == QDataStream::Ok && s.readRawData(tag, 4) == 4) {
        quint32 size = 0;
        s >> size;
        const qint64 at = s.device()->pos();
        if (s.status() != QDataStream::Ok || at + size > bytes.size())
            return std::nullopt;
        const QByteArray id(tag, 4);
        if (id == "fmt ") {
            quint16 channels = 0, blockAlign = 0, bits = 0;
            quint32 rate = 0, byteRate = 0;
            s >> info.formatTag >> channels >> rate >> byteRate >> blockAlign >> bits;
            info.format.channels = channels;
            info.format.sampleRate = int(rate);
            using S = platform::WaveFormat::Samples;
            if (info.formatTag == 3 && bits == 32)
                info.format.samples = S::Float;
            else if (info.formatTag == 1 && (bits == 8 || bits == 16 || bits == 32))
                info.format.samples = bits == 8 ? S::UInt8 : bits == 16 ? S::Int16 : S::Int32;
            else
                return std::nullopt;
            // Mono 16-bit sound at 8000 Hz needs blockAlign 2 and byteRate 16000.
            if (channels == 0 || blockAlign != info.format.bytesPerFrame() || byteRate != rate * blockAlign)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || size % info.format.bytesPerFrame() != 0)
                return std::nullopt;
            info.dataBytes = size;
            info.data = bytes.mid(at, size);
            return info;
        }
        // Chunks are padded to an even length, so one of 5 bytes is passed by 6. Seeking from the
        // chunk's start also skips fmt bytes not read above.
        s.device()->seek(at + size + (size & 1));
    }
    return std::nullopt;
}

} // namespace testsupport
