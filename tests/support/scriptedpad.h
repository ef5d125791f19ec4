#pragma once
// A signature-pad driver for tests: pads of chosen models, pen input
// scripted in screen pixels, chosen failures, and a record of every call.
//
//     testsupport::ScriptedPad pads;
//     pads.addDevice(0x00);                         // 800 x 480, tablet 9600 x 5760
//     window.setPadDriver(pads);
//     ... run the page ...
//     pads.stroke({{100, 100}, {150, 120}});        // touching reports, then one lifting report
//     pads.press("OK");

#include "platform/signaturepad.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QString>

#include <map>
#include <vector>

namespace testsupport {

class ScriptedPad final : public platform::PadDriver
{
public:
    /** The calls a test can make fail. */
    enum class Call { ListDevices, Connect, GetCapability, GetInformation, SupportsWrite, WriteImage,
                      SetInkingMode, SetClearScreen };

    /** What one scripted pad is. */
    struct Device
    {
        std::uint16_t productId = 0x00;
        platform::PadCapability capability{800, 480, 9600, 5760};
        bool supportsWrite = true;
    };

    /** Attaches a pad; returns its index in the device list. */
    int addDevice(std::uint16_t productId, platform::PadCapability capability = {800, 480, 9600, 5760},
                  bool supportsWrite = true);
    int addDevice(const Device& d) { return addDevice(d.productId, d.capability, d.supportsWrite); }

    /** The next call of this kind fails with PadError(message); it fails every time when `always`. */
    void failOn(Call call, const QString& message, bool always = false);

    // Pen input on the pad connected last, in its screen pixels.
    /** Touching reports at every point of the path, then one lifting report at its last point. */
    void stroke(const std::vector<QPoint>& path, std::uint16_t pressure = 512);
    /** A touching and a lifting report at one point. */
    void tap(const QPoint& p) { stroke({p}); }
    /** A tap in the middle of an on-pad button ("OK", "Clear", "Cancel") as the pad's model lays them out. */
    void press(const QString& button);
    /** One report as given, in screen pixels. */
    void report(const QPoint& p, bool touching, std::uint16_t pressure = 512);
    /** One report as given, in tablet units. */
    void rawReport(const platform::PenData& d);
    /** The pad reports an error of its own. */
    void reportError(const QString& message);

    /** Where a button of a pad with this model and screen lies (left, top, right, bottom). */
    static QRect buttonBounds(std::uint16_t productId, int width, int height, int index);

    // What happened.
    struct Connected
    {
        int device = -1;
        bool exclusive = false;
    };
    struct Written
    {
        std::uint8_t mode = 0;
        platform::PadPage page; ///< the page as the pad shows it
    };
    const std::vector<Connected>& connects() const { return m_connects; }
    const std::vector<Written>& writes() const { return m_writes; }
    const std::vector<std::uint8_t>& inkingModes() const { return m_inking; }
    int clears() const { return m_clears; }
    /** Every call of the pads in order ("usbDevices", "usbConnect", "getCapability", ...). */
    const QStringList& calls() const { return m_calls; }
    /** The pen reports sent, in order. */
    const std::vector<platform::PenData>& sent() const { return m_sent; }
    /** Whether the screen of the pad connected last is blank (cleared and nothing written since). */
    bool blank() const { return m_blank; }

    // platform::PadDriver
    std::vector<platform::PadUsbDevice> usbDevices() override;
    std::unique_ptr<platform::PadConnection> usbConnect(const platform::PadUsbDevice& device,
                                                        bool exclusiveLock) override;

private:
    class Connection;
    friend class Connection;
    void check(Call call, const char* name);
    const Device& current() const;

    std::vector<Device> m_devices;
    std::map<Call, std::pair<QString, bool>> m_failures;
    std::vector<Connected> m_connects;
    std::vector<Written> m_writes;
    std::vector<std::uint8_t> m_inking;
    std::vector<platform::PenData> m_sent;
    QStringList m_calls;
    int m_clears = 0;
    bool m_blank = true;
    Connection* m_connection = nullptr;
    int m_currentDevice = -1;
};

/** The pads, made before the windows: a fixture lists it as its first base, so
 * that the signature window's connection to the pads goes first. */
struct Pads
{
    ScriptedPad pads;
};

} // namespace testsupport
