#pragma once

#include "platform/signaturepad.h"
#include "print/bitmap.h"
#include "signing/padtypes.h"
#include "ui/ui.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace signing {

/**
 * The signature window: a second window that exists from start-up, hidden,
 * and serves only the signature pad. It holds the pad state of the program
 * run (one pad, connected once), shows the page on the pad in `Image1` and
 * draws the ink there while the signer writes. The signature launchers show
 * it.
 *
 * Pen reports and the pad's report errors are handled one at a time, in
 * the order the pad sent them: one that arrives while an action runs (the
 * window repainting inside a completion, a message on screen) waits until
 * that action has ended.
 */
class TForm3 : public ui::Form
{
public:
    /** The window, hidden, with a workstation without a pad. */
    explicit TForm3(ui::Desktop& desktop);
    ~TForm3() override;

    /** The pads of this workstation; the driver must outlive the window. */
    void setPadDriver(platform::PadDriver& driver) { m_driver = &driver; }
    platform::PadDriver& padDriver() const { return *m_driver; }

    ui::Image Image1{*this, QStringLiteral("Image1")};

    // The pad state of the program run.
    std::unique_ptr<platform::PadTablet> PadTablet;
    platform::PadCapability PadCapability;
    platform::PadInformation PadInformation;
    std::array<TMyButton, 3> PadButtons; ///< 0 "OK", 1 "Clear", 2 "Cancel"
    std::uint8_t PadEncodingMode = 0;
    print::Bitmap PadScreenBitmap;  ///< the page: its text and buttons
    QByteArray PadScreenData;       ///< the page flattened for the pad
    int PadPressedButton = 0;       ///< 0 pen up, -1 inking, 1 to 3 the pen went down on that button
    std::vector<TMyPenData> PadStrokes;

    /** The ink drawn on `Image1`: the page with the strokes written so far. */
    const print::Bitmap& inkCanvas() const { return m_ink; }

    /** Routes the tablet's pen reports to PenDataReceived and its report errors to PadReportError. */
    void BindPadEvents();

    /** One pen report of the pad. */
    void PenDataReceived(platform::PadTablet& sender, const platform::PenData& penData);
    /** The report's point on the pad's screen (unsigned products, remainder dropped). */
    PadPoint PenToScreen(const TMyPenData& report) const;
    /** Whether the point lies in the bounds, all four edges included. */
    static bool PointInBounds(const PadRect& bounds, const PadPoint& point);
    /** Writes the page to the pad and shows it clean in `Image1`; the strokes are dropped. */
    void ShowPadScreen();
    /** Drops every recorded pen report. */
    void ClearStrokes();
    /** The on-pad "Clear": with ink, the clean page again; without, nothing. */
    void PadClearClick();
    /** The on-pad "Cancel": blanks the pad, drops the strokes and hides the window. */
    void PadCancelClick();
    /** A report error of the pad: the window is hidden, nothing is shown. */
    void PadReportError(platform::PadTablet& sender, const platform::PadReportException& error);
    /** The window's close: blanks the pad and drops the strokes, then hides it; a failure is shown as its message. */
    void FormClose();
    /** The window's destroy event: nothing. */
    void FormDestroy();

private:
    /** Runs a pad event now, or after the running action when one runs. */
    void deliver(std::function<void()> event);
    void runPadEvent();
    /** The button under a point: 1 to 3, or 0. */
    int buttonAt(const PadPoint& p) const;
    /** Shows the ink canvas in Image1. */
    void showInk();

    std::unique_ptr<platform::PadDriver> m_noPads;
    platform::PadDriver* m_driver = nullptr;
    print::Bitmap m_ink;
    std::deque<std::function<void()>> m_padEvents;
    // Never falls due by itself: its tick is posted to run a pad event after the running action.
    ui::Timer m_padEventTimer{*this, QString()};
};

} // namespace signing
