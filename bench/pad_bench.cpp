// Pen reports per second with live ink on an 800 x 480 page: every report
// draws its segment (five anti-aliased lines) on the window's image and
// shows it. A pad reports about every 5 ms; one report must take far less.
//
//   cmake -S . -B build -DBRANNOCK_BUILD_BENCH=ON && cmake --build build --target bench_pad
//   QT_QPA_PLATFORM=offscreen build/bench/bench_pad
#include "platform/signaturepad.h"
#include "quietdesktop.h"
#include "signing/tform3.h"
#include "ui/desktop.h"


#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using bench::QuietDesktop;

/** A pad of 800 x 480 that takes every call and sends what the benchmark gives it. */
class BenchPad final : public platform::PadDriver
{
public:
    std::vector<platform::PadUsbDevice> usbDevices() override { return {{0, 0x00, QStringLiteral("bench")}}; }
    std::unique_ptr<platform::PadConnection> usbConnect(const platform::PadUsbDevice&, bool) override
    {
        struct Forward final : platform::PadConnection
        {
            explicit Forward(BenchPad& p) : pad(p) { pad.m_forward = this; }
            platform::PadCapability getCapability() override { return {800, 480, 9600, 5760}; }
            platform::PadInformation getInformation() override { return {}; }
            bool supportsWrite() override { return true; }
            void writeImage(std::uint8_t, const QByteArray&) override {}
            void setInkingMode(std::uint8_t) override {}
            void setClearScreen() override {}
            BenchPad& pad;
        };
        return std::make_unique<Forward>(*this);
    }
    void send(const platform::PenData& d) { m_forward->penData(d); }

private:
    platform::PadConnection* m_forward = nullptr;
};

void PenReportsWithLiveInk(benchmark::State& state)
{
    QuietDesktop desktop;
    BenchPad pad;
    signing::TForm3 window(desktop);
    window.setPadDriver(pad);
    window.PadTablet = std::make_unique<platform::PadTablet>(pad);
    window.PadTablet->usbConnect(pad.usbDevices().front(), true);
    window.PadCapability = window.PadTablet->getCapability();
    window.BindPadEvents();
    window.PadScreenBitmap = print::Bitmap(800, 480);
    window.PadScreenBitmap.fill(0xFFFFFF);
    window.ShowPadScreen();

    // A signature-like loop across the page, a few pixels a report.
    long i = 0;
    for (auto _ : state) {
        const double t = double(i++) * 0.05;
        platform::PenData d;
        d.rdy = true;
        d.sw = 1;
        d.pressure = 500;
        d.x = std::uint16_t(4800 + 3600 * std::sin(t));
        d.y = std::uint16_t(2400 + 1800 * std::sin(2.3 * t));
        pad.send(d);
        if (window.PadStrokes.size() > 2000) // a page holds one signature, not an endless one
            window.ClearStrokes();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PenReportsWithLiveInk)->Unit(benchmark::kMicrosecond);

} // namespace
