#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

/** A failed call of the signature-pad layer; the message says what failed. */
class PadError : public std::runtime_error
{
public:
    explicit PadError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/** One attached pad as the device list gives it. */
struct PadUsbDevice
{
    std::uint16_t idVendor = 0;
    std::uint16_t idProduct = 0; ///< the model: 0xA2 has its buttons in a column, 0xA3 has a colour screen
    QString path;                ///< which device of its driver this is
};

/** What a pad can do: its screen in pixels and the range of its tablet coordinates. */
struct PadCapability
{
    int screenWidth = 0;
    int screenHeight = 0;
    int tabletMaxX = 0;
    int tabletMaxY = 0;

    friend bool operator==(const PadCapability&, const PadCapability&) = default;
};

/** What a pad says of itself. Kept by the program, never read by it. */
struct PadInformation
{
    QString modelName;
    QString firmware;
};

/** One pen report of a pad. */
struct PenData
{
    bool rdy = false;           ///< the pen is in range
    std::uint8_t sw = 0;        ///< non-zero while the pen touches the screen
    std::uint16_t pressure = 0;
    std::uint16_t x = 0;        ///< tablet units, 0 to the tablet's maximum x
    std::uint16_t y = 0;

    friend bool operator==(const PenData&, const PenData&) = default;
};

/** The error a pad reported on its own (a broken report, the cable pulled); raise() throws it. */
class PadReportException
{
public:
    explicit PadReportException(const QString& message) : m_error(std::make_exception_ptr(PadError(message))) {}
    /** Throws the reported error. */
    [[noreturn]] void raise() const { std::rethrow_exception(m_error); }

private:
    std::exception_ptr m_error;
};

/** Image encodings that writeImage takes: what the bytes of resizeAndFlatten are drawn with. */
namespace padencoding {
inline constexpr std::uint8_t Monochrome = 0x00; ///< one bit a pixel
inline constexpr std::uint8_t Colour = 0x02;     ///< three bytes a pixel
inline constexpr std::uint8_t ColourBulk = 0x12; ///< three bytes a pixel in one transfer (pads that supportsWrite)
} // namespace padencoding

/**
 * One open pad. Every call fails with PadError when the pad does not answer
 * or refuses it. Events come on the main thread, one at a time, in the
 * order the pad sends them.
 */
class PadConnection
{
public:
    virtual ~PadConnection() = default;

    virtual PadCapability getCapability() = 0;
    virtual PadInformation getInformation() = 0;
    /** Whether the pad takes a colour image in one transfer (encoding ColourBulk). */
    virtual bool supportsWrite() = 0;
    /** Shows an image made by resizeAndFlatten for this pad, in that encoding. */
    virtual void writeImage(std::uint8_t encodingMode, const QByteArray& data) = 0;
    /** 1: the pad draws the pen's ink on its own screen; 0: it does not. */
    virtual void setInkingMode(std::uint8_t mode) = 0;
    /** Blanks the pad's screen. */
    virtual void setClearScreen() = 0;

    /** Set by the tablet that opened the connection. */
    std::function<void(const PenData&)> penData;
    std::function<void(const PadReportException&)> reportError;
};

/** A kind of pad the program can drive: lists its pads and opens one. */
class PadDriver
{
public:
    virtual ~PadDriver() = default;
    /** The attached pads; PadError when they cannot be listed. */
    virtual std::vector<PadUsbDevice> usbDevices() = 0;
    /** Opens one of the listed pads; exclusive keeps every other program off it. */
    virtual std::unique_ptr<PadConnection> usbConnect(const PadUsbDevice& device, bool exclusiveLock) = 0;
};

/** The driver of a workstation without a pad: it lists none. */
class NoPads final : public PadDriver
{
public:
    std::vector<PadUsbDevice> usbDevices() override { return {}; }
    std::unique_ptr<PadConnection> usbConnect(const PadUsbDevice& device, bool exclusiveLock) override;
};

/**
 * The tablet the program talks to: made once, connected to one pad, then
 * the calls go to that pad. A call before a successful usbConnect fails with
 * PadError. The events of the pad reach onPenData and onGetReportException.
 */
class PadTablet
{
public:
    explicit PadTablet(PadDriver& driver) : m_driver(driver) {}
    PadTablet(const PadTablet&) = delete;
    PadTablet& operator=(const PadTablet&) = delete;

    /** Opens the pad; on failure the tablet stays unconnected and PadError is raised. */
    void usbConnect(const PadUsbDevice& device, bool exclusiveLock);
    bool connected() const { return m_connection != nullptr; }

    PadCapability getCapability() { return open().getCapability(); }
    PadInformation getInformation() { return open().getInformation(); }
    bool supportsWrite() { return open().supportsWrite(); }
    void writeImage(std::uint8_t encodingMode, const QByteArray& data) { open().writeImage(encodingMode, data); }
    void setInkingMode(std::uint8_t mode) { open().setInkingMode(mode); }
    void setClearScreen() { open().setClearScreen(); }

    std::function<void(PadTablet&, const PenData&)> onPenData;
    std::function<void(PadTablet&, const PadReportException&)> onGetReportException;

private:
    PadConnection& open();
    PadDriver& m_driver;
    std::unique_ptr<PadConnection> m_connection;
};

/**
 * A page image as a pad shows it: width x height pixels, three bytes a
 * pixel (red, green, blue), rows from the top. A monochrome page holds only
 * black and white.
 */
struct PadPage
{
    int width = 0;
    int height = 0;
    QByteArray rgb;

    /** The pixel as 0xRRGGBB. */
    std::uint32_t pixel(int x, int y) const;
};

/**
 * Resizes and flattens a 24-bit BMP file for a pad's screen: the area of the
 * bitmap from (offsetX, offsetY) of bitmapWidth x bitmapHeight is fitted into
 * screenWidth x screenHeight keeping its proportions (scaleMode 1), centred,
 * the rest of the screen in backgroundColour (0xRRGGBB); clipMode 0. With
 * colour the result has three bytes a pixel (encodings Colour and
 * ColourBulk), else one bit a pixel, dark pixels set (encoding Monochrome).
 * PadError for a file that is not an uncompressed 24-bit BMP, an area outside
 * it, or another scale or clip mode.
 */
QByteArray resizeAndFlatten(const QByteArray& bitmapFile, int offsetX, int offsetY, int bitmapWidth,
                            int bitmapHeight, int screenWidth, int screenHeight, bool colour, int scaleMode,
                            std::uint32_t backgroundColour, int clipMode);

/**
 * The page that a pad with this screen shows for image data in that
 * encoding; PadError when the data does not fit the encoding and the screen.
 */
PadPage decodePadImage(std::uint8_t encodingMode, const QByteArray& data, int screenWidth, int screenHeight);

/**
 * The tablet coordinate of a screen pixel: the smallest one that a pad's
 * program scales back to that pixel (screen * tablet div maximum).
 */
std::uint16_t screenToTablet(int pixel, int screenSize, int tabletMax);

} // namespace platform
