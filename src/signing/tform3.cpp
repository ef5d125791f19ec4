#include "signing/tform3.h"

namespace signing {

namespace {
constexpr print::Rgb kInk = 0x0000FF; // blue
// Each segment is drawn five times, shifted, to give the ink its width.
constexpr std::array<PadPoint, 5> kInkOffsets{{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}};
} // namespace

TForm3::TForm3(ui::Desktop& desktop)
    : ui::Form(desktop, QStringLiteral("Form3"))
    , m_noPads(std::make_unique<platform::NoPads>())
    , m_driver(m_noPads.get())
{
    setBounds(0, 0, 640, 480);
    m_padEventTimer.setInterval(0);
    m_padEventTimer.onTimer = [this] { runPadEvent(); };
    onClose = [this] { FormClose(); };
    hide();
}

TForm3::~TForm3()
{
    FormDestroy();
}

void TForm3::BindPadEvents()
{
    if (!PadTablet)
        return;
    PadTablet->onPenData = [this](platform::PadTablet& sender, const platform::PenData& d) {
        deliver([this, &sender, d] { PenDataReceived(sender, d); });
    };
    PadTablet->onGetReportException = [this](platform::PadTablet& sender, const platform::PadReportException& e) {
        deliver([this, &sender, e] { PadReportError(sender, e); });
    };
}

void TForm3::deliver(std::function<void()> event)
{
    m_padEvents.push_back(std::move(event));
    // Idle: the tick runs at once as an action of its own. During an action
    // it waits, as a timer's tick does, until that action has ended.
    desktop().dispatcher().tick(m_padEventTimer);
}

void TForm3::runPadEvent()
{
    if (m_padEvents.empty())
        return;
    std::function<void()> event = std::move(m_padEvents.front());
    m_padEvents.pop_front();
    if (!m_padEvents.empty())
        desktop().dispatcher().tick(m_padEventTimer); // the next one, once this one has ended
    event();
}

PadPoint TForm3::PenToScreen(const TMyPenData& report) const
{
    const auto w = std::uint32_t(PadCapability.screenWidth), h = std::uint32_t(PadCapability.screenHeight);
    const auto mx = std::uint32_t(PadCapability.tabletMaxX), my = std::uint32_t(PadCapability.tabletMaxY);
    // A pad without a tablet size has no point to give; 0 instead of a division by zero.
    return {mx ? int(w * report.x / mx) : 0, my ? int(h * report.y / my) : 0};
}

bool TForm3::PointInBounds(const PadRect& bounds, const PadPoint& point)
{
    return bounds.Left <= point.x && point.x <= bounds.Right && bounds.Top <= point.y && point.y <= bounds.Bottom;
}

int TForm3::buttonAt(const PadPoint& p) const
{
    for (std::size_t i = 0; i < PadButtons.size(); ++i)
        if (PointInBounds(PadButtons[i].Bounds, p))
            return int(i) + 1;
    return 0;
}

void TForm3::PenDataReceived(platform::PadTablet&, const platform::PenData& penData)
{
    const TMyPenData report(penData);
    const PadPoint p = PenToScreen(report);
    const int hit = buttonAt(p);
    if (report.sw != 0) {
        if (PadPressedButton == 0)
            PadPressedButton = hit > 0 ? hit : -1;
        if (PadPressedButton == -1 && !PadStrokes.empty()) {
            const PadPoint from = PenToScreen(PadStrokes.back());
            for (const PadPoint& o : kInkOffsets)
                print::DrawInkLine(m_ink, kInk, from.x + o.x, from.y + o.y, p.x + o.x, p.y + o.y);
            showInk();
        }
        if (PadPressedButton == -1)
            PadStrokes.push_back(report);
        return;
    }
    if (PadPressedButton != 0) {
        const int pressed = PadPressedButton;
        // The pen is up before the action runs, so that an action that fails
        // leaves the pad ready for the next stroke.
        PadPressedButton = 0;
        if (hit > 0 && hit == pressed) {
            // The action may replace the buttons (a new page): run a copy.
            const std::function<void()> click = PadButtons[std::size_t(hit - 1)].Click;
            if (click)
                click();
        }
    }
    if (!PadStrokes.empty())
        PadStrokes.push_back(report);
}

void TForm3::showInk()
{
    Image1.setPictureData(m_ink.toBmp());
}

void TForm3::ShowPadScreen()
{
    if (!PadTablet)
        throw platform::PadError(QStringLiteral("The signature pad is not connected."));
    PadTablet->writeImage(PadEncodingMode, PadScreenData);
    m_ink = PadScreenBitmap;
    showInk();
    ClearStrokes();
}

void TForm3::ClearStrokes()
{
    PadStrokes.clear();
}

void TForm3::PadClearClick()
{
    if (!PadStrokes.empty())
        ShowPadScreen();
}

void TForm3::PadCancelClick()
{
    if (PadTablet)
        PadTablet->setClearScreen();
    ClearStrokes();
    hide();
}

void TForm3::PadReportError(platform::PadTablet&, const platform::PadReportException& error)
{
    try {
        error.raise();
    } catch (...) {
        hide();
    }
}

void TForm3::FormClose()
{
    try {
        show();
        // Shown before a pad was connected (no pad attached): nothing to blank.
        if (PadTablet)
            PadTablet->setClearScreen();
        ClearStrokes();
    } catch (const std::exception& e) {
        desktop().information(QString::fromUtf8(e.what()));
    }
    hide();
}

void TForm3::FormDestroy() {}

} // namespace signing
