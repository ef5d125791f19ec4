#pragma once
// A tune output for tests: it keeps what it is given instead of sounding it.
//
//     // the main window's fixture has one in place: form.tuneDevice() is `tunes`
//     EXPECT_EQ(tunes.handOverTimes(), (QList<QDateTime>{poll.addSecs(21)}));
//     tunes.hasOutputDevice = false;   // a workstation without a tune output

#include "platform/clock.h"
#include "platform/tunedevice.h"

#include <QDateTime>
#include <QList>

#include <vector>

namespace testsupport {

/**
 * Records every message it is given: the fake-clock time of its hand-over
 * and its offset in its sequence, and the notes as a device keeping its
 * program between messages would sound them. While `hasOutputDevice` is
 * false it opens nothing and sounds nothing, but still counts the
 * hand-overs, as the caller cannot tell.
 */
class RecordingTuneDevice final : public platform::TuneDevice
{
public:
    explicit RecordingTuneDevice(const platform::Clock& clock) : m_clock(clock) {}

    bool open() override;
    void send(quint32 message) override;
    void play(const Sequence& sequence) override;

    struct Message
    {
        QDateTime handedOver;
        int atMs = 0;
        quint32 message = 0;
    };

    bool hasOutputDevice = true;
    /** Every call of open(). */
    int opens = 0;
    /** Every message sent or played, in order, while an output was open. */
    std::vector<Message> messages;
    /** The notes sounded, in order, each with the program in effect. */
    std::vector<platform::SoundingNote> notes;
    /** The program now selected. */
    int program = 0;
    /** The fake-clock time of every sequence handed over (to an open output or not). */
    QList<QDateTime> handOverTimes() const { return m_handOvers; }
    /** The messages of the sequence handed over at this index (0 first), as it was given. */
    Sequence sequence(int index) const;

private:
    const platform::Clock& m_clock;
    bool m_open = false;
    QList<QDateTime> m_handOvers;
    std::vector<int> m_sequenceOf; // per message, the index of its hand-over
};

} // namespace testsupport
