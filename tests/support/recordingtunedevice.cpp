/*
 * Keeps the messages and, in step with them, the hand-over each came from, so that sequence() can
 * pick one hand-over's messages out of the single list.
 */
#include "support/recordingtunedevice.h"

namespace testsupport {

bool RecordingTuneDevice::open()
{
    ++opens;
    m_open = m_open || hasOutputDevice;
    return m_open;
}

void RecordingTuneDevice::send(quint32 message)
{
    if (!m_open)
        return;
    messages.push_back({m_clock.now(), 0, message});
    // -1 stands for no hand-over, as these are counted from 0.
    m_sequenceOf.push_back(-1);
    platform::SoundingNotes({{0, message}}, program);
}

void RecordingTuneDevice::play(const Sequence& sequence)
{
    m_handOvers << m_clock.now();
    if (!m_open)
        return;
    for (const Timed& m : sequence) {
        messages.push_back({m_clock.now(), m.atMs, m.message});
        // m_handOvers already holds this hand-over, so the first one gets index 0.
        m_sequenceOf.push_back(int(m_handOvers.size()) - 1);
    }
    const std::vector<platform::SoundingNote> sounded = platform::SoundingNotes(sequence, program);
    notes.insert(notes.end(), sounded.begin(), sounded.end());
}

platform::TuneDevice::Sequence RecordingTuneDevice::sequence(int index) const
{
    Sequence out;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (m_sequenceOf[i] == index)
            out.push_back({messages[i].atMs, messages[i].message});
    return out;
}

} // namespace testsupport
