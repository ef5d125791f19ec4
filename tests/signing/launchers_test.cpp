// The signature window's pages and the signature launchers with a scripted
// pad: the buttons by model, the encoding, one connection a run, the on-pad
// OK and the pad's report error, and each launcher's steps in their order.
#include "receipts/receiptscreen.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "print/recordingcanvas.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

namespace {

using signing::PadRect;
using testsupport::ScriptedPad;

using testsupport::Pads;

/** The main window and its signature window on a workstation with scripted pads. */
class Signing : public testing::Test, protected Pads, protected testsupport::MainWindow
{
protected:
    // The bases are constructed in the order they are listed, so the scripted pads exist before
    // the signature window that is pointed at them, and they are destroyed after it. A test that
    // gives the window another driver has to put this one back itself.
    Signing()
    {
        signatureWindow.setPadDriver(pads);
        Button555.setCaption("Sign Mandate");
    }

    signing::Launchers& launch() { return *form.Launchers; }
    ui::Label& step() { return form.get<ui::Label>("Label2565"); }
    // Only the information messages, in the order they were shown. They pile up over a test, so a
    // second launch adds to what the first one left. A failure shown as an error is not here but
    // in desktop.errors(), which lets the tests tell the two apart.
    QStringList infos() const
    {
        QStringList out;
        for (const auto& m : desktop.messages())
            if (m.kind == ui::MessageKind::Information)
                out << m.text;
        return out;
    }
    /** A launcher run as the click of its button runs it. */
    void click(const std::function<void()>& launcher) { desktop.dispatcher().fire(launcher); }
    // The run has ended when this returns, so a test can look at the window, the step label and
    // the recorded pad calls on its next line.
    void signNow(ui::Control& sender) { click([&] { launch().sign_now(sender); }); }

    // "Sign Mandate" of the amendment screen, whose name the launcher tests.
    ui::Button& Button555 = form.get<ui::Button>("Button555");
    // "Save" of the amendment screen's add-dependant panel, an ordinary amendment sender.
    ui::Button& Button531 = form.get<ui::Button>("Button531");
};

// The three buttons by model and screen size (left, top, right, bottom).
struct LayoutCase
{
    const char* name;
    // The product id and the screen size are the whole input of a case; the rectangles and the
    // caption range are what the window has to make of them.
    std::uint16_t product;
    int w, h;
    PadRect ok, clear, cancel;
    // Both ends are allowed: 18 to 28 rows of ink in the two row layouts, 9 to 16 on the small
    // screen. A button without ink measures 0 and so fails the lower end.
    int captionLow, captionHigh; // the height of the caption's ink: size 25 or size 15
};

class ButtonLayout : public Signing, public testing::WithParamInterface<LayoutCase>
{
};

/** The height of the dark pixels inside a button (its outline left out) on a written page. */
int inkHeight(const platform::PadPage& page, const PadRect& r)
{
    // -1 means that no ink has been met yet. Zero could not serve, because the buttons of the
    // column layout start at row 0 of the page.
    int top = -1, bottom = -1;
    // Two pixels are left out on each side so that the black outline is not taken for ink. For the
    // button {0, 411, 268, 480} the scan covers rows 413 to 477 and columns 2 to 265.
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
        for (int x = r.Left + 2; x < r.Right - 2; ++x)
            if ((page.pixel(x, y) & 0xFF) < 0x80) {
                // Rows are scanned downwards, so the first dark pixel fixes the top once, while
                // the bottom is overwritten until the last dark row. Ink on rows 436 to 455 gives
                // 455 - 436 + 1 = 20.
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_P(ButtonLayout, FollowsTheModel)
{
    const LayoutCase& c = GetParam();
    // The last two figures are the screen size times twelve: 800 by 480 gives 9600 and 5760, the
    // pair the colour test writes out in full.
    pads.addDevice(c.product, {c.w, c.h, c.w * 12, c.h * 12});
    signNow(Button531);
    const auto& b = signatureWindow.PadButtons;
    EXPECT_EQ(b[0].Bounds, c.ok);
    EXPECT_EQ(b[1].Bounds, c.clear);
    EXPECT_EQ(b[2].Bounds, c.cancel);
    EXPECT_EQ(b[0].Text, "OK");
    EXPECT_EQ(b[1].Text, "Clear");
    EXPECT_EQ(b[2].Text, "Cancel");
    // An ASSERT, since the checks below read the first written page and must not run when nothing
    // was written.
    ASSERT_EQ(pads.writes().size(), 1u);
    const platform::PadPage& page = pads.writes()[0].page;
    // The rectangle's left top corner belongs to the outline, and two pixels further in the
    // button's own colour has begun. inkHeight leaves out the same two pixels.
    EXPECT_EQ(page.pixel(c.ok.Left, c.ok.Top), 0x000000u) << "the outline";
    EXPECT_EQ(page.pixel(c.ok.Left + 2, c.ok.Top + 2), 0xFFFFFFu) << "white buttons";
    const int h = inkHeight(page, c.ok);
    EXPECT_GE(h, c.captionLow);
    EXPECT_LE(h, c.captionHigh);
    EXPECT_EQ(pads.writes()[0].mode, 0x00);
    // The window's own picture has to match the pad's screen pixel for pixel, whatever the model.
    EXPECT_EQ(signatureWindow.Image1.width(), c.w);
    EXPECT_EQ(signatureWindow.Image1.height(), c.h);
}

// The expected edges follow one division: two buttons get a third of the length rounded down and
// the first gets the rest. For 800 that is 266, 266 and 800 - 532 = 268, hence the edges 268 and
// 534; for 640 it is 214, 213 and 213. The column divides its height of 200 the same way into 68,
// 66 and 66. Neighbours share an edge, so no gap is left between them.
INSTANTIATE_TEST_SUITE_P(
    Models, ButtonLayout,
    testing::Values(LayoutCase{"Row800x480", 0x00, 800, 480, {0, 411, 268, 480}, {268, 411, 534, 480},
                               {534, 411, 800, 480}, 18, 28},
                    LayoutCase{"Column320x200", 0xA2, 320, 200, {240, 0, 320, 68}, {240, 68, 320, 134},
                               {240, 134, 320, 200}, 9, 16},
                    LayoutCase{"RowOnAnotherModel", 0xA1, 640, 480, {0, 411, 214, 480}, {214, 411, 427, 480},
                               {427, 411, 640, 480}, 18, 28}),
    [](const testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST_F(Signing, TheColourModelGetsSilverButtonsAndAColourEncodingBySupportsWrite)
{
    // The same pad with and without the capability given as the last argument of addDevice. The
    // expected modes 0x12 and 0x02 differ in the bit 0x10 alone.
    for (bool bulk : {true, false}) {
        SCOPED_TRACE(bulk);
        ScriptedPad colour;
        colour.addDevice(0xA3, {800, 480, 9600, 5760}, bulk);
        signatureWindow.setPadDriver(colour);
        // The flag says that a connection is already open. Left true by the first round, it would
        // keep the second round from connecting to its own new pad.
        form.login.writecon = false;
        signNow(Button531);
        // The messages are added to the failure text because a page that could not be shown tells
        // its reason there.
        ASSERT_EQ(colour.writes().size(), 1u) << infos().join(", ").toStdString();
        EXPECT_EQ(colour.writes()[0].mode, bulk ? 0x12 : 0x02);
        // The point (5, 415) lies inside the OK button, which starts at row 411, and shows the
        // silver. The point (400, 100) is above the buttons, where the page stays white.
        EXPECT_EQ(colour.writes()[0].page.pixel(5, 415), 0xC0C0C0u);
        EXPECT_EQ(colour.writes()[0].page.pixel(400, 100), 0xFFFFFFu);
        signatureWindow.PadTablet.reset(); // before its pad goes
    }
    // The last colour pad is gone with its round of the loop, so the window goes back to the
    // fixture's pads, which outlive it.
    signatureWindow.setPadDriver(pads);
}

TEST_F(Signing, TheSecondPageOfARunReadsTheCapabilityAgainWithoutConnecting)
{
    pads.addDevice(0x00);
    // The first page makes the connection and leaves writecon true. The second comes from a button
    // of another screen, so the connection belongs to the run of the program and not to one
    // sender.
    signNow(Button531);
    EXPECT_TRUE(form.login.writecon);
    signNow(form.Receipts->Button36);
    ASSERT_EQ(pads.connects().size(), 1u);
    EXPECT_TRUE(pads.connects()[0].exclusive);
    // Capability and information are asked for once a page, unlike the connection, so two pages
    // give two of each.
    EXPECT_EQ(pads.calls().count("getCapability"), 2);
    EXPECT_EQ(pads.calls().count("getInformation"), 2);
    EXPECT_EQ(pads.writes().size(), 2u);
    // One entry for each page: inking was switched on with mode 1 both times.
    EXPECT_EQ(pads.inkingModes(), (std::vector<std::uint8_t>{1, 1}));
    EXPECT_TRUE(infos().isEmpty());
}

TEST_F(Signing, AFailedConnectIsShownAndTheNextLaunchConnects)
{
    pads.addDevice(0x00);
    // The scripted failure hits one call only. The second launch below succeeds without anything
    // being reset.
    pads.failOn(ScriptedPad::Call::Connect, "The pad is in use by another program.");
    signNow(Button531);
    EXPECT_EQ(infos(), QStringList{"The pad is in use by another program."});
    // The flag must stay false after a failed connect, otherwise the next launch would skip
    // connecting and write to a pad it does not hold.
    EXPECT_FALSE(form.login.writecon);
    EXPECT_FALSE(signatureWindow.visible());
    EXPECT_TRUE(pads.writes().empty());

    signNow(Button531);
    // connects() counts the connection that was made, while calls() counts the attempts as well:
    // one success out of two calls.
    EXPECT_EQ(pads.connects().size(), 1u);
    EXPECT_EQ(pads.calls().count("usbConnect"), 2);
    EXPECT_TRUE(form.login.writecon);
    EXPECT_TRUE(signatureWindow.visible());
}

TEST_F(Signing, AFailingPadCallEndsThePageAndIsShownAsItsMessage)
{
    pads.addDevice(0x00);
    pads.failOn(ScriptedPad::Call::WriteImage, "The pad did not take the image.");
    signNow(Button531);
    EXPECT_EQ(infos(), QStringList{"The pad did not take the image."});
    EXPECT_FALSE(signatureWindow.visible());
    // Inking is switched on only after the image has been taken, so a page that fails at the image
    // never lets the pad draw.
    EXPECT_TRUE(pads.inkingModes().empty());
}

TEST_F(Signing, OkWithoutInkLeavesThePageAndWithInkCompletesAndCloses)
{
    pads.addDevice(0x00);
    int completed = 0;
    // Stands in for the work done when a declaration is signed; the counter shows whether and how
    // often the window reports a completed signature.
    signatureWindow.registerBlock(signing::SignedBlock::ClientDeclaration,
                                  [&](signing::SignedCompletion&) { ++completed; });
    // The panel is made here only if the form has none of that name. The pointer keeps it alive to
    // the end of the test, and afterwards get finds a panel in either case.
    std::unique_ptr<ui::Panel> arrears;
    if (!form.find<ui::Panel>("Panel191"))
        arrears = std::make_unique<ui::Panel>(form, "Panel191");
    form.get<ui::Panel>("Panel191").show();
    signNow(form.Receipts->Button36);
    ASSERT_TRUE(signatureWindow.visible());
    // No stroke has been made yet. The press must leave everything as it is: nothing completed,
    // the window open, the page still on the pad and no clearing of the screen.
    pads.press("OK");
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_FALSE(pads.blank());
    EXPECT_EQ(pads.clears(), 0);

    pads.stroke({{100, 100}, {200, 150}});
    pads.press("OK");
    // One and not two: the press without ink did not count. Completing also blanks the pad and
    // drops the strokes, so that the next page starts without this signature.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(signatureWindow.visible());
    EXPECT_TRUE(pads.blank());
    EXPECT_TRUE(signatureWindow.PadStrokes.empty());
}

TEST_F(Signing, AReportErrorHidesTheWindowWithoutAMessage)
{
    pads.addDevice(0x00);
    signNow(Button531);
    ASSERT_TRUE(signatureWindow.visible());
    pads.reportError("The pad's report was broken.");
    EXPECT_FALSE(signatureWindow.visible());
    // Checks the messages of every kind, not just the information ones, because the window has to
    // close silently here.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(Signing, WithoutAPadSignNowShowsTheMessageAndLeavesTheWindowHidden)
{
    signNow(form.Receipts->Button36);
    EXPECT_EQ(infos(), QStringList{"No STU devices attached"});
    EXPECT_FALSE(signatureWindow.visible());
    // The label moves to "start" although no page was shown. sign_now sets it before it looks for
    // a pad, which the claim launchers do not.
    EXPECT_EQ(step().caption(), "start");
}

TEST_F(Signing, WithoutAPadTheClaimLaunchersShowTheWindowThenTheMessage)
{
    // -1 means that the window was never shown, which keeps that case apart from 0, shown while no
    // message was up yet.
    int messagesWhenShown = -1;
    signatureWindow.observe([&](ui::Control&, ui::Change c) {
        // Only the first change to visible is recorded. A later one would find the message already
        // shown and hide the order the test is after.
        if (c == ui::Change::Visible && signatureWindow.visible() && messagesWhenShown < 0)
            messagesWhenShown = int(desktop.messages().size());
    });
    click([&] { launch().sign_now3(Button531); });
    // The observer refers to a local variable, so it is taken off as soon as the launch is over.
    signatureWindow.observe({});
    EXPECT_EQ(messagesWhenShown, 0);
    EXPECT_EQ(infos(), QStringList{"No STU devices attached"});
    EXPECT_TRUE(signatureWindow.visible());
}

TEST_F(Signing, TwoPadsAttachedTheFirstIsUsed)
{
    pads.addDevice(0xA2, {320, 200, 3840, 2400});
    pads.addDevice(0x00);
    signNow(Button531);
    ASSERT_EQ(pads.connects().size(), 1u);
    EXPECT_EQ(pads.connects()[0].device, 0);
    // The rectangle is the one of the 320 by 200 column, which shows that the page was laid out
    // for the first pad and not for the 800 wide second one.
    EXPECT_EQ(signatureWindow.PadButtons[0].Bounds, (PadRect{240, 0, 320, 68}));
}

TEST_F(Signing, SignMandateKeepsTheAuthorityPanelItsCallerShowed)
{
    pads.addDevice(0x00);
    // Shown before the launch, as the caller of the mandate does. Panel1 stays hidden, so sign_now
    // neither chooses a panel nor shows one for this sender.
    signatureWindow.Panel2.show();
    signNow(Button555);
    EXPECT_TRUE(signatureWindow.Panel2.visible());
    EXPECT_FALSE(signatureWindow.Panel1.visible());

    // An ordinary sender hides the three panels, including the one left over from the mandate.
    signNow(Button531);
    EXPECT_FALSE(signatureWindow.Panel1.visible());
    EXPECT_FALSE(signatureWindow.Panel2.visible());
    EXPECT_FALSE(signatureWindow.Panel3.visible());

    signatureWindow.Panel3.show();
    click([&] { launch().sign_now4(Button555); });
    EXPECT_FALSE(signatureWindow.Panel3.visible()) << "only sign_now keeps the panels for Sign Mandate";
}

// Each launcher's page, pause and step label.
struct LauncherCase
{
    const char* name;
    // A pointer to the member function, so that one test body can run the four launchers with the
    // same signature.
    void (signing::Launchers::*launcher)(ui::Control&);
    const char* sender;
    // The title left in the window after the run.
    const char* title;
    bool pauses;
    bool stepWithoutPad;  // the step label is "start" even when no pad is attached
};

class EachLauncher : public Signing, public testing::WithParamInterface<LauncherCase>
{
protected:
    ui::Control& sender() { return form.get<ui::Control>(QString::fromLatin1(GetParam().sender)); }
    void run()
    {
        // The parentheses around launch().*launcher are needed because a call binds tighter than
        // the .* operator.
        click([this] { (launch().*GetParam().launcher)(sender()); });
    }
};

TEST_P(EachLauncher, RunsItsPageAfterItsPauseAndShowsTheWindowInFront)
{
    const LauncherCase& c = GetParam();
    pads.addDevice(0x00);
    // A value other than 0, so that the reset of the counter by the launcher can be seen. The
    // "end" on the step label serves the same purpose.
    form.login.Nowlogged = 7;
    step().setCaption("end");
    int raised = 0;
    signatureWindow.observe([&](ui::Control&, ui::Change ch) { raised += ch == ui::Change::Order; });
    const QDateTime before = desktop.clock().now();
    run();
    signatureWindow.observe({});
    // The pause shows as time passed on the desktop's clock: exactly 2000 ms for the claim
    // launchers and none for sign_now.
    EXPECT_EQ(before.msecsTo(desktop.clock().now()), c.pauses ? 2000 : 0);
    EXPECT_EQ(signatureWindow.Label7.caption(), c.title);
    EXPECT_EQ(step().caption(), "start");
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_GE(raised, 1);
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(pads.writes().size(), 1u);
    EXPECT_EQ(pads.inkingModes().size(), 1u);
    EXPECT_TRUE(infos().isEmpty());
}

TEST_P(EachLauncher, SetsTheStepLabelBeforeOrAfterThePadCheckAsItShould)
{
    const LauncherCase& c = GetParam();
    step().setCaption("end");
    // The first run has no pad. Of the cases below, those that pause stop before the label is
    // touched and leave it at "end"; those of sign_now have already set it.
    run();
    EXPECT_EQ(step().caption(), c.stepWithoutPad ? "start" : "end");
    EXPECT_EQ(infos(), QStringList{"No STU devices attached"});

    // With a pad whose page fails, the step was set after taking the pad (the claim notification's page sets it first).
    pads.addDevice(0x00);
    pads.failOn(ScriptedPad::Call::GetCapability, "The pad does not answer.");
    step().setCaption("end");
    run();
    EXPECT_EQ(step().caption(), "start");
    // The last message is looked at, since the one of the run without a pad is still in front of
    // it.
    EXPECT_EQ(infos().last(), "The pad does not answer.");
}

TEST_P(EachLauncher, AFailureToListThePadsEndsWithTheStandardErrorMessage)
{
    pads.failOn(ScriptedPad::Call::ListDevices, "The pad driver is not installed.");
    run();
    // A driver that cannot list its pads is an error, whereas an empty list is only the
    // information "No STU devices attached".
    EXPECT_EQ(desktop.errors(), QStringList{"The pad driver is not installed."});
    EXPECT_TRUE(infos().isEmpty());
}

// sign_now takes its title from the sender, as its three rows show. The other launchers have their
// own: three of them run with the same Button531 and still end with different titles.
INSTANTIATE_TEST_SUITE_P(
    Launchers, EachLauncher,
    testing::Values(
        LauncherCase{"Declaration", &signing::Launchers::sign_now, "Button36", "VLM GROUP Policy Declaration", false,
                     true},
        LauncherCase{"NewApplication", &signing::Launchers::sign_now, "SaveBrNew", "VLM GROUP New Policy", false, true},
        LauncherCase{"Amendment", &signing::Launchers::sign_now, "Button531", "VLM GROUP Policy Amendment", false, true},
        LauncherCase{"ClaimNotification", &signing::Launchers::sign_now3, "SaveNot", "VLM GROUP Claim Notification",
                     true, false},
        LauncherCase{"ManagementComments", &signing::Launchers::sign_now4, "Button531",
                     "VLM GROUP Management Comments", true, false},
        LauncherCase{"DeathClaim", &signing::Launchers::sign_now5, "Button531", "VLM GROUP Death Claim", true, false},
        LauncherCase{"InsurerClaimForm", &signing::Launchers::sign_now6, "Button531", "Tarvik Death Claim", true,
                     false}),
    [](const testing::TestParamInfo<LauncherCase>& i) { return std::string(i.param.name); });

TEST_F(Signing, ThePageTextGoesThroughTheCanvasAtSize20AfterTheButtons)
{
    pads.addDevice(0x00);
    print::RecordingCanvas recorded;
    signatureWindow.pageRecorder = &recorded;
    // Calls ShowPage directly, without a launcher, with two titles and two lines given as left,
    // top and text.
    click([&] {
        signatureWindow.ShowPage(pads.usbDevices()[0], "First", "Final",
                                 {{20, 260, QString(36, QLatin1Char('_'))}, {50, 290, "Please sign on the above line"}});
    });
    // Two texts for two lines: the captions of the buttons do not pass through the recorder.
    ASSERT_EQ(recorded.texts().size(), 2u);
    EXPECT_EQ(recorded.texts()[1].text, "Please sign on the above line");
    EXPECT_EQ(recorded.texts()[1].at.topLeft(), QPoint(50, 290));
    EXPECT_EQ(recorded.texts()[1].font.name, "Courier New");
    EXPECT_EQ(recorded.texts()[1].font.size, 20);
    EXPECT_EQ(signatureWindow.Label7.caption(), "Final");
    // The signature line is on the page the pad shows.
    ASSERT_EQ(pads.writes().size(), 1u);
    // The recorder only notes what is drawn. Counting black pixels on the written page proves that
    // the text reached the pad's image too.
    int dark = 0;
    for (int x = 20; x < 400; ++x)
        for (int y = 260; y < 300; ++y)
            dark += pads.writes()[0].page.pixel(x, y) == 0;
    EXPECT_GT(dark, 100);
}

TEST_F(Signing, ALongNameOnThePadsPageIsDrawnSmallerAndWholeInsideItsRightEdge)
{
    pads.addDevice(0x00);
    print::RecordingCanvas recorded;
    signatureWindow.pageRecorder = &recorded;
    const QString name = QStringLiteral("Nomvula Thandeka Dlamini-Van der Merwe, \"Noms\" (mother of the deceased)");
    click([&] {
        signatureWindow.ShowPage(pads.usbDevices()[0], "First", "Final",
                                 {{50, 290, "Please sign on the above line"}, {50, 370, name}});
    });
    ASSERT_EQ(recorded.texts().size(), 2u);
    EXPECT_EQ(recorded.texts()[0].font.size, 20) << "a line that fits keeps its size";
    const print::Font drawn = recorded.texts()[1].font;
    EXPECT_LT(drawn.size, 20);
    ASSERT_EQ(pads.writes().size(), 1u);
    const platform::PadPage& page = pads.writes()[0].page;
    ASSERT_EQ(page.width, signatureWindow.PadScreenBitmap.width());
    // Measured with the font the recorder saw, not with the size asked for. On a page 800 wide, a
    // line starting at 50 has 750 pixels for the whole name.
    EXPECT_LE(50 + print::Bitmap::textWidth(name, drawn), page.width) << "the whole name on the page";
    // Nothing of it in the last columns of the page above the buttons: it stops short of the edge.
    int dark = 0, darkAtEdge = 0;
    for (int y = 370; y < 400; ++y)
        for (int x = 50; x < page.width; ++x)
            if (page.pixel(x, y) == 0)
                ++(x >= page.width - 4 ? darkAtEdge : dark);
    // Proves that the name was drawn in this band at all; without it the empty edge columns would
    // prove nothing.
    EXPECT_GT(dark, 100);
    EXPECT_EQ(darkAtEdge, 0);
}

TEST_F(Signing, TheWindowIsTheSignWindowOfItsDesign)
{
    EXPECT_EQ(signatureWindow.caption(), "Sign");
    EXPECT_EQ(signatureWindow.width(), 784);
    // Taller than its design, to hold the pad's picture below the text lines.
    EXPECT_EQ(signatureWindow.height(), 740);
    EXPECT_FALSE(signatureWindow.visible());
    const struct
    {
        const char* name;
        int left, top;
    } places[] = {{"Image1", 96, 403},  {"Label7", 24, 16},  {"Label1", 620, 16}, {"Label4", 620, 79},
                  {"Label8", 32, 37},  {"Label5", 32, 100}, {"Label6", 32, 130}, {"Label11", 32, 151},
                  {"Label15", 32, 235}, {"Label91", 32, 256}, {"Label97", 32, 382}, {"Panel1", 788, 0}};
    // The names are looked up in the signature window itself, and a wrong place is reported with
    // the name of its control.
    for (const auto& p : places) {
        const ui::Control& c = signatureWindow.get<ui::Control>(p.name);
        EXPECT_EQ(QPoint(c.left(), c.top()), QPoint(p.left, p.top)) << p.name;
    }
    // The panels lie over each other in turn, so they share one size and start hidden until a
    // caller shows the one it needs.
    for (const char* panel : {"Panel1", "Panel2", "Panel3"}) {
        const auto& p = signatureWindow.get<ui::Panel>(panel);
        EXPECT_EQ(QSize(p.width(), p.height()), QSize(769, 526)) << panel;
        EXPECT_FALSE(p.visible()) << panel;
    }
    for (const char* name : {"Image2", "Image3", "Image4"})
        EXPECT_NE(signatureWindow.find<ui::Image>(name), nullptr) << name;
    for (const char* name : {"Label34", "Label36", "Label38", "Label40", "Label42", "Label46", "Label60", "Label62",
                             "Label66", "Label73", "Label75", "Label84", "Label85", "Label86", "Label87", "Label88",
                             "Label90"})
        EXPECT_NE(signatureWindow.find<ui::Label>(name), nullptr) << name;
    // The signature window's Label46 is its own: the main window keeps the company's name in another.
    EXPECT_NE(static_cast<ui::Control*>(&signatureWindow.Label46), form.findControl("Label46"));
}

TEST_F(Signing, SignDeclarationOnTheArrearsPanelOpensThePage)
{
    pads.addDevice(0x00);
    receipts::ReceiptScreen& r = *form.Receipts;
    // Takes the receipt screen's own sign_now, not the launcher, and has to arrive at the same
    // page.
    click([&] { r.sign_now(r.Button36); });
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Policy Declaration");
}

} // namespace
