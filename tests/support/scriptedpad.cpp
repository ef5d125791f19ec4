/*
 * Plays the signature pads for a test, with no hardware behind them. usbConnect hands the caller a
 * Connection and keeps a plain pointer to it; scripted pen input goes through that pointer to the
 * callbacks set on the connection. In the other direction the platform calls pass through check,
 * which logs them and throws a failure set by failOn, and then read or change the records held in
 * ScriptedPad. A pad must be added and connected before pen input, else the test fails.
 */
#include "scriptedpad.h"

#include <gtest/gtest.h>

namespace testsupport {

class ScriptedPad::Connection final : public platform::PadConnection
{
public:
    // The connection works on the pads' own records by reference, so the ScriptedPad must outlive
    // it.
    Connection(ScriptedPad& pads, int device) : m_pads(pads), m_device(device) {}
    ~Connection() override
    {
        // A later usbConnect may have put a newer connection here; the end of the older one must
        // not disconnect that.
        if (m_pads.m_connection == this)
            m_pads.m_connection = nullptr;
    }

    platform::PadCapability getCapability() override
    {
        m_pads.check(Call::GetCapability, "getCapability");
        return device().capability;
    }
    platform::PadInformation getInformation() override
    {
        m_pads.check(Call::GetInformation, "getInformation");
        // The id is shown as two hex digits: 0xA3 gives "Scripted pad a3", 0 gives "Scripted pad
        // 00".
        return {QStringLiteral("Scripted pad %1").arg(device().productId, 2, 16, QLatin1Char('0')),
                QStringLiteral("1.0")};
    }
    bool supportsWrite() override
    {
        m_pads.check(Call::SupportsWrite, "supportsWrite");
        return device().supportsWrite;
    }
    void writeImage(std::uint8_t mode, const QByteArray& data) override
    {
        m_pads.check(Call::WriteImage, "writeImage");
        // An image refused below throws before anything is stored, so m_writes and m_blank stay as
        // they were.
        const bool colourModel = device().productId == 0xA3;
        if (mode != platform::padencoding::Monochrome && !colourModel)
            throw platform::PadError(QStringLiteral("This pad shows no colour."));
        if (mode == platform::padencoding::ColourBulk && !device().supportsWrite)
            throw platform::PadError(QStringLiteral("This pad takes no image in one transfer."));
        const auto& cap = device().capability;
        m_pads.m_writes.push_back({mode, platform::decodePadImage(mode, data, cap.screenWidth, cap.screenHeight)});
        m_pads.m_blank = false;
    }
    void setInkingMode(std::uint8_t mode) override
    {
        m_pads.check(Call::SetInkingMode, "setInkingMode");
        m_pads.m_inking.push_back(mode);
    }
    void setClearScreen() override
    {
        m_pads.check(Call::SetClearScreen, "setClearScreen");
        ++m_pads.m_clears;
        m_pads.m_blank = true;
    }

    int deviceIndex() const { return m_device; }

private:
    const Device& device() const { return m_pads.m_devices.at(std::size_t(m_device)); }
    ScriptedPad& m_pads;
    int m_device;
};

int ScriptedPad::addDevice(std::uint16_t productId, platform::PadCapability capability, bool supportsWrite)
{
    m_devices.push_back({productId, capability, supportsWrite});
    return int(m_devices.size()) - 1;
}

void ScriptedPad::failOn(Call call, const QString& message, bool always)
{
    m_failures[call] = {message, always};
}

void ScriptedPad::check(Call call, const char* name)
{
    // Logged before the failure is looked up, so calls() also holds the calls that threw.
    m_calls.append(QString::fromLatin1(name));
    auto it = m_failures.find(call);
    if (it == m_failures.end())
        return;
    // Copied first, as erase destroys the entry that holds it.
    const QString message = it->second.first;
    if (!it->second.second)
        m_failures.erase(it);
    throw platform::PadError(message);
}

std::vector<platform::PadUsbDevice> ScriptedPad::usbDevices()
{
    check(Call::ListDevices, "usbDevices");
    std::vector<platform::PadUsbDevice> out;
    // The path carries the index, which usbConnect compares to find the device again.
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        out.push_back({0x0000, m_devices[i].productId, QStringLiteral("scripted:%1").arg(i)});
    return out;
}

std::unique_ptr<platform::PadConnection> ScriptedPad::usbConnect(const platform::PadUsbDevice& device,
                                                                 bool exclusiveLock)
{
    check(Call::Connect, "usbConnect");
    int index = -1;
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        if (device.path == QStringLiteral("scripted:%1").arg(i))
            index = int(i);
    if (index < 0)
        throw platform::PadError(QStringLiteral("No such pad is attached."));
    // Only a connect that succeeds gets here; a failed one shows in calls() alone.
    m_connects.push_back({index, exclusiveLock});
    auto c = std::make_unique<Connection>(*this, index);
    m_connection = c.get();
    // This index outlasts the connection, so press can still lay out the buttons after a
    // disconnect, but its reports then fail the test for want of a connection.
    m_currentDevice = index;
    return c;
}

const ScriptedPad::Device& ScriptedPad::current() const
{
    return m_devices.at(std::size_t(m_currentDevice));
}

void ScriptedPad::rawReport(const platform::PenData& d)
{
    if (!m_connection) {
        ADD_FAILURE() << "ScriptedPad: a pen report with no pad connected";
        return;
    }
    // Kept even when the connection has no penData callback set.
    m_sent.push_back(d);
    if (m_connection->penData)
        m_connection->penData(d);
}

void ScriptedPad::report(const QPoint& p, bool touching, std::uint16_t pressure)
{
    if (!m_connection) {
        ADD_FAILURE() << "ScriptedPad: a pen report with no pad connected";
        return;
    }
    const auto& cap = current().capability;
    platform::PenData d;
    d.rdy = true;
    d.sw = touching ? 1 : 0;
    d.pressure = touching ? pressure : 0;
    d.x = platform::screenToTablet(p.x(), cap.screenWidth, cap.tabletMaxX);
    d.y = platform::screenToTablet(p.y(), cap.screenHeight, cap.tabletMaxY);
    rawReport(d);
}

void ScriptedPad::stroke(const std::vector<QPoint>& path, std::uint16_t pressure)
{
    if (path.empty())
        return;
    for (const QPoint& p : path)
        report(p, true, pressure);
    report(path.back(), false);
}

QRect ScriptedPad::buttonBounds(std::uint16_t productId, int w, int h, int index)
{
    // The pads' layout: a column down the right quarter on model 0xA2, else
    // a row along the bottom seventh; the first button takes the remainder.
    if (productId == 0xA2) {
        const int l = 3 * w / 4;
        const int tops[4] = {0, h - 2 * (h / 3), h - h / 3, h};
        return QRect(QPoint(l, tops[index]), QPoint(w, tops[index + 1]));
    }
    // On 800 x 480 the row starts at y 411 and the edges are 0, 268, 534 and 800: 800 / 3 is 266,
    // and the first button gets the 2 pixels left over. Neighbours share their edge, and index
    // must be 0 to 2.
    const int t = 6 * h / 7;
    const int lefts[4] = {0, w - 2 * (w / 3), w - w / 3, w};
    return QRect(QPoint(lefts[index], t), QPoint(lefts[index + 1], h));
}

void ScriptedPad::press(const QString& button)
{
    static const QStringList names = {QStringLiteral("OK"), QStringLiteral("Clear"), QStringLiteral("Cancel")};
    const int index = int(names.indexOf(button));
    if (index < 0 || m_currentDevice < 0) {
        ADD_FAILURE() << "ScriptedPad: no button " << button.toStdString() << " on a connected pad";
        return;
    }
    const Device& d = current();
    const QRect r = buttonBounds(d.productId, d.capability.screenWidth, d.capability.screenHeight, index);
    // For OK on an 800 x 480 pad with the bottom row that is (134, 445).
    tap(QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2));
}

void ScriptedPad::reportError(const QString& message)
{
    if (!m_connection) {
        ADD_FAILURE() << "ScriptedPad: a report error with no pad connected";
        return;
    }
    // The exception is passed to the callback as a value, not thrown.
    if (m_connection->reportError)
        m_connection->reportError(platform::PadReportException(message));
}

} // namespace testsupport
