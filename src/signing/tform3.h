#pragma once

#include "platform/signaturepad.h"
#include "print/bitmap.h"
#include "signing/completion.h"
#include "signing/padtypes.h"
#include "signing/signedscreens.h"
#include "ui/ui.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace shell {
class TForm1;
}

namespace signing {

/** One line of a page's own text on the pad: its top left in pad pixels. */
struct PageLine
{
    int x = 0;
    int y = 0;
    QString text;
};
using PageText = std::vector<PageLine>;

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
class Launchers;

class TForm3 : public ui::Form
{
public:
    /** The window, hidden, with a workstation without a pad. */
    explicit TForm3(ui::Desktop& desktop);
    ~TForm3() override;

    /**
     * Joins the main window, whose connection flag, step label and member the
     * pages use: the launchers show this window from then on, and the pages
     * and the signed documents work on the screens handed over.
     */
    void attach(shell::TForm1& main, Launchers& launchers, const SignedScreens& screens);

    /** The screens of the subsystems below that the pages and the signed documents read and fill. */
    const SignedScreens& screens() const;

    /** The pads of this workstation; the driver must outlive the window. */
    void setPadDriver(platform::PadDriver& driver) { m_driver = &driver; }
    platform::PadDriver& padDriver() const { return *m_driver; }

    // Below the text lines.
    ui::Image Image1{*this, QStringLiteral("Image1")};
    ui::Label Label7{*this, QStringLiteral("Label7")};
    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::Label Label2{*this, QStringLiteral("Label2")};
    ui::Label Label3{*this, QStringLiteral("Label3")};
    ui::Label Label4{*this, QStringLiteral("Label4")};
    ui::Label Label8{*this, QStringLiteral("Label8")};
    ui::Label Label9{*this, QStringLiteral("Label9")};
    ui::Label Label10{*this, QStringLiteral("Label10")};
    ui::Label Label5{*this, QStringLiteral("Label5")};
    ui::Label Label6{*this, QStringLiteral("Label6")};
    ui::Label Label11{*this, QStringLiteral("Label11")};
    ui::Label Label12{*this, QStringLiteral("Label12")};
    ui::Label Label13{*this, QStringLiteral("Label13")};
    ui::Label Label14{*this, QStringLiteral("Label14")};
    ui::Label Label15{*this, QStringLiteral("Label15")};
    ui::Label Label91{*this, QStringLiteral("Label91")};
    ui::Label Label92{*this, QStringLiteral("Label92")};
    ui::Label Label93{*this, QStringLiteral("Label93")};
    ui::Label Label94{*this, QStringLiteral("Label94")};
    ui::Label Label95{*this, QStringLiteral("Label95")};
    ui::Label Label96{*this, QStringLiteral("Label96")};
    ui::Label Label97{*this, QStringLiteral("Label97")};

    // The payment authority templates, outside the client area.
    /** Salary deduction (stop order) authority. */
    ui::Panel Panel1{*this, QStringLiteral("Panel1")};
    ui::Image Image2{Panel1, QStringLiteral("Image2")};
    ui::Label Label34{Panel1, QStringLiteral("Label34")};
    ui::Label Label36{Panel1, QStringLiteral("Label36")};
    ui::Label Label38{Panel1, QStringLiteral("Label38")};
    ui::Label Label40{Panel1, QStringLiteral("Label40")};
    ui::Label Label42{Panel1, QStringLiteral("Label42")};
    ui::Label Label46{Panel1, QStringLiteral("Label46")};
    /** Debit order authority. */
    ui::Panel Panel2{*this, QStringLiteral("Panel2")};
    ui::Image Image3{Panel2, QStringLiteral("Image3")};
    ui::Label Label60{Panel2, QStringLiteral("Label60")};
    ui::Label Label62{Panel2, QStringLiteral("Label62")};
    ui::Label Label66{Panel2, QStringLiteral("Label66")};
    ui::Label Label73{Panel2, QStringLiteral("Label73")};
    ui::Label Label75{Panel2, QStringLiteral("Label75")};
    ui::Label Label84{Panel2, QStringLiteral("Label84")};
    ui::Label Label85{Panel2, QStringLiteral("Label85")};
    ui::Label Label86{Panel2, QStringLiteral("Label86")};
    ui::Label Label87{Panel2, QStringLiteral("Label87")};
    ui::Label Label88{Panel2, QStringLiteral("Label88")};
    ui::Label Label90{Panel2, QStringLiteral("Label90")};
    /** Pension deduction authority. */
    ui::Panel Panel3{*this, QStringLiteral("Panel3")};
    ui::Image Image4{Panel3, QStringLiteral("Image4")};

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
    /** What the last page operation drew: the completion runs only the block of that document. */
    PadPage PadPageShown;
    /** The key of the request the last amendment signed recorded: the mandate signed after it names it. */
    qint64 AmendmentNumber = 0;

    /** The ink drawn on `Image1`: the page with the strokes written so far. */
    const print::Bitmap& inkCanvas() const { return m_ink; }

    // The page operations, each given the pad the launcher chose.
    /** An amendment, an authority or the post hand-over. */
    void connect(const platform::PadUsbDevice& usbDevice);
    /** A page of a branch's new-policy application. */
    void connectnewm(const platform::PadUsbDevice& usbDevice);
    /** The arrears declaration. */
    void connectdec(const platform::PadUsbDevice& usbDevice);
    /** The claim notification; it sets the step label itself. */
    void connectclaimnot(const platform::PadUsbDevice& usbDevice);
    /** The management comments. */
    void connectmansig(const platform::PadUsbDevice& usbDevice);
    /** The company's death claim. */
    void connectdeathclaim(const platform::PadUsbDevice& usbDevice);
    /** The insurer's claim form. */
    void connecttarvikdeathclaim(const platform::PadUsbDevice& usbDevice);

    /**
     * One page on the pad: the preparation with its title (the pad connected
     * on the first page of the run, the capability read, the buttons laid
     * out for the model, the white page with the buttons), the title again
     * as finalTitle, the page's own text in "Courier New" 20, the window's
     * lines (windowLines, when given), then the hand-over (flattened for
     * the pad, written, inking on).
     */
    void ShowPage(const platform::PadUsbDevice& usbDevice, const QString& title, const QString& finalTitle,
                  const PageText& text, const std::function<void()>& windowLines = {});
    /** Also draws every page's own text here, as the pad's page gets it (tests read it back). */
    print::Canvas* pageRecorder = nullptr;

    /** The on-pad "OK": with ink, the completion and then the window's close; without, nothing. */
    void PadOkClick();
    /**
     * Turns the signed page into its documents and records: with the step
     * label at "start", renders the signature and makes the tests of the
     * blocks in their order, running each block whose test holds while its
     * document is the one on the pad; then the step label becomes "end" and
     * the amendment screen's "Upload Docs" is shown. A failure leaves it
     * where it stands (the window stays open, the page on the pad).
     */
    void CompleteSignedDocument();
    /** Sets the block of a document (replacing one set before); a test without a block does nothing. */
    void registerBlock(SignedBlock block, SignedBlockFunction run);
    /** The signature bitmap of the strokes recorded, as the completion renders it. */
    print::Bitmap RenderSignature() const;

    /** Shows the window in front of the main window. */
    void BringToFront() { changed(ui::Change::Order); }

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
    void layOut();
    /** A page made ready: the title, the pad, the buttons and the white page with them. */
    void preparePage(const platform::PadUsbDevice& usbDevice, const QString& title);
    /** The page to the pad: shown in Image1, flattened, written, inking on. */
    void handOverPage(const platform::PadUsbDevice& usbDevice);
    shell::TForm1& main() const;
    /** The main window's signing step. */
    ui::Label& stepLabel() const;
    /** Runs a pad event now, or after the running action when one runs. */
    void deliver(std::function<void()> event);
    void runPadEvent();
    /** The button under a point: 1 to 3, or 0. */
    int buttonAt(const PadPoint& p) const;
    /** Shows the ink canvas in Image1. */
    void showInk();
    /** What connect draws, by its tests in order. */
    PadPage amendmentPage() const;
    /** Whether the block's test holds, its document being the one on the pad. */
    bool blockTestHolds(SignedBlock block) const;

    // The claim and declaration pages (claimpages.cpp).
    /** `Label1` to `Label4`: the member shown on the member screen. */
    void writeMemberLines();
    /**
     * A death claim or the management comments: the page with the role line
     * (none when empty), and in the window the branch, the deceased and the
     * policy, then lines[0] into `Label5` and lines[1..5] into `Label11` to
     * `Label15`.
     */
    void claimPage(const platform::PadUsbDevice& usbDevice, const QString& title, const QString& role,
                   const std::array<QString, 6>& lines);
    std::array<QString, 6> deathClaimLines(const QString& company) const;

    shell::TForm1* m_main = nullptr;
    std::optional<SignedScreens> m_screens;
    std::unique_ptr<platform::PadDriver> m_noPads;
    platform::PadDriver* m_driver = nullptr;
    print::Bitmap m_ink;
    std::deque<std::function<void()>> m_padEvents;
    // Never falls due by itself: its tick is posted to run a pad event after the running action.
    ui::Timer m_padEventTimer{*this, QString()};
    std::array<SignedBlockFunction, SignedBlockCount> m_blocks;
};

} // namespace signing
