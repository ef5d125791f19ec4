#pragma once

#include "platform/signaturepad.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace signing {

/** One pen report as the signature window keeps it. */
struct TMyPenData
{
    TMyPenData() = default;
    /** Copies the five fields of a report; the report itself is not kept. */
    explicit TMyPenData(const platform::PenData& d) : rdy(d.rdy), sw(d.sw), pressure(d.pressure), x(d.x), y(d.y) {}

    bool rdy = false;
    std::uint8_t sw = 0;
    std::uint16_t pressure = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    friend bool operator==(const TMyPenData&, const TMyPenData&) = default;
};

/** A rectangle as the pad's buttons give it: left, top, right, bottom in pad-screen pixels. */
struct PadRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const PadRect&, const PadRect&) = default;
};

/** A point on the pad's screen. */
struct PadPoint
{
    int x = 0;
    int y = 0;

    friend bool operator==(const PadPoint&, const PadPoint&) = default;
};

/** One on-pad button. */
struct TMyButton
{
    PadRect Bounds;
    QString Text;
    /** Runs when the pen is lifted over the button it went down on. */
    std::function<void()> Click;
};

} // namespace signing
