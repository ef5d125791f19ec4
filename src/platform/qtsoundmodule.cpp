// The sound module (libbrannock_sound): the recorder's capture and the tune
// output on QtMultimedia, opened by platform::soundSystem() on first use so
// that the program does not load the sound libraries at start.
#include "platform/soundsystem.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>

#include <algorithm>
#include <optional>

namespace {

using platform::WaveFormat;

// Translates Qt's capture format into the program's own. A sample type without a counterpart, or a
// rate or channel count that is not positive, gives nullopt, and startInput then returns no input
// at all.
std::optional<WaveFormat> waveFormatOf(const QAudioFormat& f)
{
    WaveFormat w;
    w.sampleRate = f.sampleRate();
    w.channels = f.channelCount();
    switch (f.sampleFormat()) {
    case QAudioFormat::UInt8: w.samples = WaveFormat::Samples::UInt8; break;
    case QAudioFormat::Int16: w.samples = WaveFormat::Samples::Int16; break;
    case QAudioFormat::Int32: w.samples = WaveFormat::Samples::Int32; break;
    case QAudioFormat::Float: w.samples = WaveFormat::Samples::Float; break;
    default: return std::nullopt;
    }
    if (w.sampleRate <= 0 || w.channels <= 0)
        return std::nullopt;
    return w;
}

class QtInput final : public platform::SoundInput
{
public:
    QtInput(const QAudioDevice& device, const QAudioFormat& format, WaveFormat wave)
        : m_wave(wave), m_source(device, format)
    {
    }
    // Capture ends before the members are destroyed, while the device behind m_input still exists.
    ~QtInput() override { m_source.stop(); }

    /** False when the device did not start. */
    bool start(std::function<void()> more)
    {
        // Started without a target, the source hands back a device of its own to read from. It
        // belongs to m_source, so m_input is never deleted here.
        m_input = m_source.start();
        if (!m_input || m_source.error() != QAudio::NoError) {
            m_source.stop();
            return false;
        }
        // With m_source as the context, the connection ends when the source is destroyed, so the
        // callback cannot fire for an input that is gone.
        QObject::connect(m_input, &QIODevice::readyRead, &m_source, std::move(more));
        return true;
    }

    WaveFormat format() const override { return m_wave; }
    // Empties what has been captured since the last call. The result is empty when nothing is
    // waiting or the source gave no device.
    QByteArray take() override { return m_input ? m_input->readAll() : QByteArray(); }

private:
    WaveFormat m_wave;
    QAudioSource m_source;
    QIODevice* m_input = nullptr;
};

class QtOutput final : public platform::SoundOutput
{
public:
    QtOutput(const QAudioDevice& device, const QAudioFormat& format) : m_device(device), m_format(format) {}
    ~QtOutput() override { stop(); }

    WaveFormat format() const override
    {
        // Int16 can be fixed here because openOutput sets that sample type on each format it
        // passes in.
        return {m_format.sampleRate(), m_format.channelCount(), WaveFormat::Samples::Int16};
    }

    bool play(const QByteArray& samples) override
    {
        // The earlier tune has to end first: QBuffer ignores setData while it is open, and the old
        // sink would still be reading from it.
        stop();
        m_buffer.setData(samples);
        if (!m_buffer.open(QIODevice::ReadOnly))
            return false;
        m_sink = std::make_unique<QAudioSink>(m_device, m_format);
        QAudioSink* sink = m_sink.get();
        // Played out: the output is let go until the next tune.
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State s) {
            if (s == QAudio::IdleState)
                sink->stop();
        });
        // The sink pulls from m_buffer as it plays, so play returns at once and the samples must
        // stay in the member until stop.
        sink->start(&m_buffer);
        if (sink->error() != QAudio::NoError) {
            stop();
            return false;
        }
        return true;
    }

    bool playing() const override { return m_sink && m_sink->state() == QAudio::ActiveState; }

    void stop() override
    {
        // The sink goes before the buffer is closed, since it reads from it. Calling this with
        // nothing playing is harmless, which play and the destructor rely on.
        if (m_sink) {
            m_sink->stop();
            m_sink.reset();
        }
        m_buffer.close();
    }

private:
    QAudioDevice m_device;
    QAudioFormat m_format;
    QBuffer m_buffer; // before the sink, so that the sink goes first
    std::unique_ptr<QAudioSink> m_sink;
};

class QtSoundSystem final : public platform::SoundSystem
{
public:
    std::unique_ptr<platform::SoundInput> startInput(std::function<void()> more) override
    {
        // The default device is looked up on each call, so a changed default takes effect with the
        // next recording.
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return nullptr;
        const QAudioFormat format = device.preferredFormat();
        const std::optional<WaveFormat> wave = waveFormatOf(format);
        if (!wave)
            return nullptr;
        auto input = std::make_unique<QtInput>(device, format, *wave);
        if (!input->start(std::move(more)))
            return nullptr;
        return input;
    }

    std::unique_ptr<platform::SoundOutput> openOutput() override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return nullptr;
        QAudioFormat format;
        const QAudioFormat preferred = device.preferredFormat();
        // Keeps the device's preferred rate and channels but asks for 16-bit samples. A device
        // preferring 48000 Hz stereo float is tried as 48000 Hz stereo Int16, then as 44100 Hz
        // mono, and after that there is no output.
        format.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : 44100);
        format.setChannelCount(std::max(1, preferred.channelCount()));
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            format.setSampleRate(44100);
            format.setChannelCount(1);
            if (!device.isFormatSupported(format))
                return nullptr;
        }
        return std::make_unique<QtOutput>(device, format);
    }
};

} // namespace

// C linkage keeps the exported name unmangled, so the library's loader can find it by that plain
// name.
extern "C" Q_DECL_EXPORT platform::SoundSystem* brannock_sound_system()
{
    // Built on the first call and shared by all later ones. The caller gets a borrowed pointer and
    // must not delete it.
    static QtSoundSystem system;
    return &system;
}
