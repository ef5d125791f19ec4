#include "signing/tform3.h"

#include <algorithm>

#include "shell/tform1.h"
#include "signing/amendmentdocuments.h"
#include "signing/amendmentpages.h"
#include "signing/applicationdocuments.h"
#include "signing/claimdocuments.h"
#include "signing/claimnotification.h"
#include "signing/declaration.h"
#include "signing/launchers.h"
#include "signing/newpolicypages.h"
#include "signing/postreceipt.h"

namespace signing {

namespace {
constexpr print::Rgb kInk = 0x0000FF; // blue
// Each segment is drawn five times, shifted, to give the ink its width.
constexpr std::array<PadPoint, 5> kInkOffsets{{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}}};
constexpr std::uint16_t kColumnModel = 0xA2; // buttons in a column down the right quarter
constexpr std::uint16_t kColourModel = 0xA3;
constexpr print::Rgb kSilver = 0xC0C0C0;
const QString kPadFont = QStringLiteral("Courier New");
/** The page's own text keeps this far from the pad's right edge, and is drawn no smaller than this. */
constexpr int kPadMargin = 8;
constexpr double kPadSmallestText = 8;
constexpr int kLabelHeight = 13;
// The margin the window keeps right of and below the pad's picture.
constexpr int kImageMargin = 8;
} // namespace

TForm3::TForm3(ui::Desktop& desktop)
    : ui::Form(desktop, QStringLiteral("Form3"))
    , m_noPads(std::make_unique<platform::NoPads>())
    , m_driver(m_noPads.get())
{
    layOut();
    m_padEventTimer.setInterval(0);
    m_padEventTimer.setCarriesInput(true); // pen events are the operator's: other input meanwhile is refused
    m_padEventTimer.onTimer = [this] { runPadEvent(); };
    onClose = [this] { FormClose(); };
    hide();
}

TForm3::~TForm3()
{
    FormDestroy();
}

void TForm3::layOut()
{
    setCaption(QStringLiteral("Sign"));
    setFontName(QStringLiteral("Tahoma"));
    setFontSize(8);
    // The pad's picture under the text lines, not beneath them: the page's own
    // lines and buttons would otherwise show through the document's.
    constexpr int BodyTop = 151, BodyLines = 12, LineStep = 21;
    constexpr int ImageTop = BodyTop + (BodyLines - 1) * LineStep + kLabelHeight + kImageMargin;
    Image1.setBounds(96, ImageTop, 465, 329);
    setBounds(0, 0, 784, std::max(542, ImageTop + 329 + kImageMargin));
    Label7.setBounds(24, 16, 588, kLabelHeight);
    Label7.setCaption(QStringLiteral("VLM Policy Amendment"));
    // The member lines in the box at the right; the heading lines beside them.
    ui::Label* member[] = {&Label1, &Label2, &Label3, &Label4};
    ui::Label* heading[] = {&Label8, &Label9, &Label10, &Label5};
    for (int i = 0; i < 4; ++i) {
        member[i]->setBounds(620, 16 + 21 * i, 160, kLabelHeight);
        heading[i]->setBounds(32, 37 + 21 * i, 580, kLabelHeight);
    }
    Label6.setBounds(32, 130, 740, kLabelHeight);
    Label6.setCaption(QStringLiteral("Please amend my policy as follows : "));
    ui::Label* body[] = {&Label11, &Label12, &Label13, &Label14, &Label15, &Label91,
                         &Label92, &Label93, &Label94, &Label95, &Label96, &Label97};
    for (int i = 0; i < BodyLines; ++i)
        body[i]->setBounds(32, BodyTop + LineStep * i, 740, kLabelHeight);

    // The authority templates: an image of the form, and the fields a page fills.
    struct Template
    {
        ui::Panel& panel;
        ui::Image& image;
        std::vector<ui::Label*> fields;
    };
    const Template templates[] = {
        {Panel1, Image2, {&Label34, &Label36, &Label38, &Label40, &Label42, &Label46}},
        {Panel2, Image3,
         {&Label60, &Label62, &Label66, &Label73, &Label75, &Label84, &Label85, &Label86, &Label87, &Label88,
          &Label90}},
        {Panel3, Image4, {}},
    };
    for (const Template& t : templates) {
        t.panel.setBounds(788, 0, 769, 526);
        t.image.setBounds(8, 8, 380, 510);
        int y = 16;
        for (ui::Label* l : t.fields) {
            l->setBounds(400, y, 350, kLabelHeight);
            y += 21;
        }
        t.panel.hide();
    }
}

void TForm3::attach(shell::TForm1& mainWindow, Launchers& launchers, const SignedScreens& screens)
{
    m_main = &mainWindow;
    m_screens.emplace(screens);
    launchers.setWindow(*this);
    registerBlock(SignedBlock::InsurerDeathClaim, CompleteInsurerClaim);
    registerBlock(SignedBlock::DeathClaimEmployee, CompleteDeathClaimEmployee);
    registerBlock(SignedBlock::DeathClaimClaimant, CompleteDeathClaimClaimant);
    registerBlock(SignedBlock::DeathClaimAccountHolder, CompleteDeathClaimAccountHolder);
    registerBlock(SignedBlock::ManagementCommentsManager, CompleteManagementCommentsManager);
    registerBlock(SignedBlock::ManagementCommentsClient, CompleteManagementCommentsClient);
    registerBlock(SignedBlock::ClaimNotification, CompleteClaimNotification);
    registerBlock(SignedBlock::ClientDeclaration, CompleteClientDeclaration);
    registerBlock(SignedBlock::BranchApplication, CompleteApplicationSigning);
    registerBlock(SignedBlock::ExpressPlanAmendment, CompleteExpressPlanAmendment);
    registerBlock(SignedBlock::PostReceipt, CompletePostReceipt);
    registerBlock(SignedBlock::AmendmentStopOrder, CompleteAmendmentStopOrder);
    registerBlock(SignedBlock::AmendmentDebitOrder, CompleteAmendmentDebitOrder);
    registerBlock(SignedBlock::AmendmentPensioners, CompleteAmendmentPensioners);
    registerBlock(SignedBlock::AmendmentRequest, CompleteAmendmentRequest);
}

shell::TForm1& TForm3::main() const
{
    if (!m_main)
        throw std::logic_error("the signature window is not attached to a main window");
    return *m_main;
}

const SignedScreens& TForm3::screens() const
{
    if (!m_screens)
        throw std::logic_error("the signature window is not attached to a main window");
    return *m_screens;
}

ui::Label& TForm3::stepLabel() const
{
    return main().get<ui::Label>(QStringLiteral("Label2565"));
}

void TForm3::preparePage(const platform::PadUsbDevice& usbDevice, const QString& title)
{
    // The page before is gone from the pad, whatever becomes of this one.
    PadPageShown = {};
    Label7.setCaption(title);
    bool& writecon = main().login.writecon;
    if (!writecon) {
        PadTablet = std::make_unique<platform::PadTablet>(*m_driver);
        PadPressedButton = 0;
        ClearStrokes();
        // A failed connect raises; the flag stays down and the next page connects again.
        PadTablet->usbConnect(usbDevice, true);
    }
    PadCapability = PadTablet->getCapability();
    PadInformation = PadTablet->getInformation();
    writecon = true;

    const int w = PadCapability.screenWidth, h = PadCapability.screenHeight;
    Image1.setBounds(Image1.left(), Image1.top(), w, h);
    // The design's 784 x 542 holds a small pad's picture only: the window
    // grows to hold the whole picture, its buttons included.
    setBounds(left(), top(), std::max(width(), Image1.left() + w + kImageMargin),
              std::max(height(), Image1.top() + h + kImageMargin));
    BindPadEvents();

    const bool column = usbDevice.idProduct == kColumnModel;
    const bool colour = usbDevice.idProduct == kColourModel;
    const int captionSize = column ? 15 : 25;
    if (column) {
        const int l = 3 * w / 4;
        PadButtons[0].Bounds = {l, 0, w, h - 2 * (h / 3)};
        PadButtons[1].Bounds = {l, h - 2 * (h / 3), w, h - h / 3};
        PadButtons[2].Bounds = {l, h - h / 3, w, h};
    } else {
        const int t = 6 * h / 7;
        PadButtons[0].Bounds = {0, t, w - 2 * (w / 3), h};
        PadButtons[1].Bounds = {w - 2 * (w / 3), t, w - w / 3, h};
        PadButtons[2].Bounds = {w - w / 3, t, w, h};
    }
    PadButtons[0].Text = QStringLiteral("OK");
    PadButtons[1].Text = QStringLiteral("Clear");
    PadButtons[2].Text = QStringLiteral("Cancel");
    PadButtons[0].Click = [this] { PadOkClick(); };
    PadButtons[1].Click = [this] { PadClearClick(); };
    PadButtons[2].Click = [this] { PadCancelClick(); };

    if (colour)
        PadEncodingMode = PadTablet->supportsWrite() ? platform::padencoding::ColourBulk : platform::padencoding::Colour;
    else
        PadEncodingMode = platform::padencoding::Monochrome;

    PadScreenBitmap = print::Bitmap(w, h);
    PadScreenBitmap.fill(0xFFFFFF);
    const print::Font captionFont{kPadFont, double(captionSize)};
    for (const TMyButton& b : PadButtons) {
        const PadRect& r = b.Bounds;
        // The toolkit's rectangle leaves out the right and bottom edges it is given.
        PadScreenBitmap.rectangle(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), 0x000000,
                                  colour ? kSilver : 0xFFFFFF);
        PadScreenBitmap.drawCentred(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), b.Text, captionFont,
                                    0x000000);
    }
}

void TForm3::handOverPage(const platform::PadUsbDevice& usbDevice)
{
    Image1.setPictureData(PadScreenBitmap.toBmp());
    const int w = PadScreenBitmap.width(), h = PadScreenBitmap.height();
    PadScreenData = platform::resizeAndFlatten(PadScreenBitmap.toBmp(), 0, 0, w, h, PadCapability.screenWidth,
                                               PadCapability.screenHeight, usbDevice.idProduct == kColourModel, 1,
                                               0, 0);
    ShowPadScreen();
    PadTablet->setInkingMode(1);
}

void TForm3::ShowPage(const platform::PadUsbDevice& usbDevice, const QString& title, const QString& finalTitle,
                      const PageText& text, const std::function<void()>& windowLines)
{
    preparePage(usbDevice, title);
    Label7.setCaption(finalTitle);
    print::BitmapCanvas page(PadScreenBitmap);
    for (const PageLine& line : text) {
        // A line too long for the pad's page (a long name) is drawn smaller, whole inside its right edge.
        print::Font font{kPadFont, 20};
        const int room = PadScreenBitmap.width() - line.x - kPadMargin;
        while (font.size > kPadSmallestText && print::Bitmap::textWidth(line.text, font) > room)
            font.size -= 1;
        for (print::Canvas* canvas : {static_cast<print::Canvas*>(&page), pageRecorder}) {
            if (!canvas)
                continue;
            canvas->setFont(font);
            canvas->textOut(line.x, line.y, line.text);
        }
    }
    if (windowLines)
        windowLines();
    handOverPage(usbDevice);
}

// The pages' own text and window lines come with their documents; a page
// whose document has none yet shows its title and its buttons.

void TForm3::connect(const platform::PadUsbDevice& usbDevice)
{
    // The document is decided before the screens run: a payment kind's screen moves the payment step on.
    const PadPage shown = amendmentPage();
    const AmendmentPage page = PrepareAmendmentPage(*this, main());
    ShowPage(usbDevice, QString::fromLatin1(AmendmentPageTitle), page.title, page.pad);
    PadPageShown = shown;
}

void TForm3::connectnewm(const platform::PadUsbDevice& usbDevice)
{
    const QString title = QStringLiteral("VLM GROUP New Policy");
    // A step that names no page keeps the window's lines and shows the buttons only.
    const std::optional<NewPolicyPage> page = PrepareNewPolicyPage(*this, main());
    ShowPage(usbDevice, title, page ? page->title : title, page ? page->pad : PageText{});
    const ui::Label* step = main().find<ui::Label>(QStringLiteral("Label2796"));
    PadPageShown = {PadDocument::NewPolicyPage, step ? step->caption() : QString()};
}

// The claim and declaration pages are in claimpages.cpp.

void TForm3::PadOkClick()
{
    if (PadStrokes.empty())
        return;
    CompleteSignedDocument();
    FormClose();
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
