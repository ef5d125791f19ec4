// Signing under Qt's offscreen platform: "Sign Declaration" on a member in
// arrears opens the signature window, and the on-screen pad shows the page
// with its three buttons.
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "gui/renderer.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimscreens.h"
#include "members/memberscreen.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "receipts/receiptscreen.h"
#include "support/mainwindowfixture.h"
#include "operatorinput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/** The signature window and the pad side by side in one picture beside the test program. */
void grabBoth(QWidget& signWindow, QWidget& padWindow, const QString& name)
{
    const QPixmap window = signWindow.grab(), padShot = padWindow.grab();
    QPixmap both(window.width() + padShot.width() + 10, std::max(window.height(), padShot.height()));
    both.fill(Qt::darkGray);
    QPainter p(&both);
    p.drawPixmap(0, 0, window);
    p.drawPixmap(window.width() + 10, 0, padShot);
    p.end();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(both.save(file)) << file.toStdString();
}

/**
 * The display as the signer sees it: the windows drawn where they lie, the
 * first at the bottom, each with a thin frame.
 */
void grabDisplay(const QSize& display, const std::vector<QWidget*>& windows, const QString& name)
{
    QPixmap screen(display);
    screen.fill(QColor(0x30, 0x50, 0x70));
    QPainter p(&screen);
    for (QWidget* w : windows) {
        if (!w->isVisible())
            continue;
        p.drawPixmap(w->geometry().topLeft(), w->grab());
        p.setPen(Qt::black);
        p.drawRect(w->frameGeometry().adjusted(0, 0, -1, -1));
    }
    p.end();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(screen.save(file)) << file.toStdString();
}

/** What of a widget can be seen: its rectangle on the screen, cut to the window's visible part. */
QRect seen(const QWidget& w)
{
    QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
    for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
}

/** The signer drags the pen (the mouse) along the path on the pad's screen and lifts it. */
void sign(QWidget& pad, const std::vector<QPoint>& path)
{
    const auto send = [&pad](QEvent::Type type, const QPoint& at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), pad.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&pad, &e);
    };
    send(QEvent::MouseButtonPress, path.front(), Qt::LeftButton);
    for (std::size_t i = 1; i < path.size(); ++i)
        send(QEvent::MouseMove, path[i], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
}

/** The on-screen pad, made before the windows so that the signature window's connection goes first. */
struct OnScreenPadFirst
{
    gui::OnScreenPad pad;
};

class SigningGui : public testsupport::DbTest, protected OnScreenPadFirst, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        insertCodes(3, 1, {"Cash", "Direct deposit", "Debit Order"});
        insertCodes(32, 1, {"VLM", "Tarvik"});
        insertCodes(33, 1, {"VLM Family", "VLM Single Economy 21", "VLM Single Luxury 21"});
        for (const char* branch : {"Korvash", "Head Office"})
            insert("branch", {{"branchname", branch}, {"NextRec", "1000"}});
        insert("install", {{"Inst_Id", "HQ1"}, {"canrecauth", "4711-Q"}});
        // Paid until the end of February, on 20 March: a premium is late.
        insert("lededata", {{"lidno", "00005001"}, {"sur", "Mokoena"}, {"ini", "T"}, {"status", "3"},
                            {"branch", "Korvash"}, {"initialpayment", "100"}, {"premie", "100"}, {"mndagter", "12"},
                            {"orgid", "1"}, {"lidtipe", "1"}, {"bettot", QDate(2024, 2, 29)},
                            {"gebdat", QDate(1970, 1, 1)}, {"datadr", QDate(2030, 1, 1)}});
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        signIn(params(), "ann", "Korvash");
        showMemberScreen();
        signatureWindow.setPadDriver(pad);
    }
};

TEST_F(SigningGui, sign_declaration_opens_the_signature_window_and_the_pad_shows_its_buttons)
{
    gui::MainWindowHost host(form);
    gui::MainWindowHost signHost(signatureWindow);
    host.show();
    members::MemberScreen& m = *form.Members;
    receipts::ReceiptScreen& r = *form.Receipts;
    m.EditFind.type("00005001");
    m.Pages.choose(m.ReceiptsTab);
    m.NewRec.click();
    ASSERT_TRUE(r.Panel191.visible());
    r.Edit139.type("Bea Payer");
    r.ComboBox337.choose("Child");
    EXPECT_FALSE(signHost.isVisible());
    r.Button36.click();
    host.renderer().flush();
    signHost.renderer().flush();
    QCoreApplication::processEvents();

    EXPECT_TRUE(desktop.messages().empty()) << desktop.messages().front().text.toStdString();
    ASSERT_TRUE(signHost.isVisible());
    EXPECT_EQ(signHost.windowTitle(), "Sign");
    auto* title = qobject_cast<QLabel*>(signHost.widgetOf("Label7"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "VLM GROUP Policy Declaration");
    auto* image = qobject_cast<QLabel*>(signHost.widgetOf("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(800, 480));
    // The window holds the whole picture of the pad, "Cancel" at its right end included.
    EXPECT_TRUE(signHost.centralWidget()->rect().contains(image->geometry()))
        << signHost.centralWidget()->width() << " x " << signHost.centralWidget()->height();
    // The document's lines stand above the picture, clear of the page's own lines and buttons.
    for (const char* name : {"Label7", "Label1", "Label2", "Label3", "Label4", "Label8", "Label9", "Label10",
                             "Label5", "Label6", "Label11", "Label12", "Label13", "Label14", "Label15", "Label91",
                             "Label92", "Label93", "Label94", "Label95", "Label96", "Label97"}) {
        const QWidget* line = signHost.widgetOf(QString::fromLatin1(name));
        ASSERT_NE(line, nullptr) << name;
        EXPECT_FALSE(line->geometry().intersects(image->geometry())) << name;
    }

    ASSERT_TRUE(pad.window().isVisible());
    const QImage& screen = pad.window().screen();
    // The outlines of the three buttons along the bottom seventh.
    for (int x : {100, 400, 700})
        EXPECT_EQ(screen.pixelColor(x, 411), QColor(Qt::black)) << x;
    for (int x : {0, 268, 534, 799})
        EXPECT_EQ(screen.pixelColor(x, 440), QColor(Qt::black)) << x;
    EXPECT_EQ(screen.pixelColor(400, 200), QColor(Qt::white));

    grabBoth(signHost, pad.window(), QStringLiteral("signing"));
}

TEST_F(SigningGui, the_declaration_page_shows_its_lines_and_the_payers_ink)
{
    gui::MainWindowHost host(form);
    gui::MainWindowHost signHost(signatureWindow);
    host.show();
    members::MemberScreen& m = *form.Members;
    receipts::ReceiptScreen& r = *form.Receipts;
    m.EditFind.type("00005001");
    m.Pages.choose(m.ReceiptsTab);
    m.NewRec.click();
    ASSERT_TRUE(r.Panel191.visible());
    r.Edit139.type("Bea Payer");
    r.ComboBox337.choose("Child");
    r.Button36.click();
    ASSERT_TRUE(signHost.isVisible());
    sign(pad.window(), {{120, 230}, {180, 190}, {240, 240}, {300, 200}, {380, 235}, {460, 205}});
    signHost.renderer().flush();
    QCoreApplication::processEvents();

    // A double premium is due: the declaration of kind "2".
    auto* body = qobject_cast<QLabel*>(signHost.widgetOf("Label6"));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->text().startsWith("The policy is currently in arrears")) << body->text().toStdString();
    EXPECT_FALSE(signatureWindow.PadStrokes.empty());
    // The ink in the window's picture of the page: blue where the pen went.
    auto* image = qobject_cast<QLabel*>(signHost.widgetOf("Image1"));
    ASSERT_NE(image, nullptr);
    const QImage shown = image->pixmap().toImage();
    bool blue = false;
    for (int x = 180; x < 300 && !blue; ++x)
        for (int y = 190; y < 240 && !blue; ++y)
            blue = shown.pixelColor(x, y).blue() > 200 && shown.pixelColor(x, y).red() < 100;
    EXPECT_TRUE(blue);
    grabBoth(signHost, pad.window(), QStringLiteral("signing-declaration-ink"));
}

/** The signing windows at one display class, each opening over the middle of the main window as the program places them. */
class SigningAtDisplay : public SigningGui, public testing::WithParamInterface<QSize>
{
};

TEST_P(SigningAtDisplay, the_claim_notifications_document_lies_within_the_screen_under_the_pad_whose_keys_press_its_buttons)
{
    const QSize display = GetParam();
    desktop.setDisplaySize(display);
    gui::MainWindowHost host(form);
    gui::MainWindowHost signHost(signatureWindow);
    signHost.setPlacedOver(&host);
    pad.setPlacedOver(&host);
    pad.setDocument(&signHost); // as the program places them
    host.show();
    form.Members->EditFind.type("00005001");
    claims::ClaimNotificationScreen& n = form.claimScreens->ClaimNot;
    n.DecName.setText("Lerato Mokoena-O'Neill");
    n.Claimant.setText("Kagiso Mokoena, son");
    form.Launchers->sign_now3(n.DecName);
    signHost.renderer().flush();
    QCoreApplication::processEvents();
    ASSERT_TRUE(signHost.isVisible());
    QWidget& padWindow = pad.window();
    ASSERT_TRUE(padWindow.isVisible());
    grabBoth(signHost, padWindow,
             QStringLiteral("signing-claimnotification-%1x%2").arg(display.width()).arg(display.height()));
    grabDisplay(display, {&host, &signHost, &padWindow},
                QStringLiteral("signing-claimnotification-display-%1x%2").arg(display.width()).arg(display.height()));
    // The notification's lines clear of the pad.
    for (const ui::Control* c : signatureWindow.children())
        if (const auto* label = dynamic_cast<const ui::Label*>(c); label && label->visible()
                                                                    && !label->caption().trimmed().isEmpty()) {
            const QWidget* w = signHost.widgetOf(label->name());
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(padWindow.frameGeometry()))
                << label->name().toStdString() << " under the pad";
        }

    // Both windows whole within the display, wherever the main window lies.
    const QRect screen(QPoint(0, 0), display);
    EXPECT_TRUE(screen.contains(signHost.frameGeometry())) << signHost.frameGeometry().width() << " x "
                                                          << signHost.frameGeometry().height();
    EXPECT_TRUE(screen.contains(padWindow.frameGeometry()))
        << padWindow.frameGeometry().x() << "," << padWindow.frameGeometry().y() << " "
        << padWindow.frameGeometry().width() << " x " << padWindow.frameGeometry().height();
    // The document scrolls where it is larger than the display: all of it can be seen.
    auto* image = signHost.widgetOf("Image1");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->parentWidget()->rect().contains(image->geometry()));
    // The pad lies above the document and has the keyboard: its buttons are the signer's.
    EXPECT_TRUE(padWindow.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(QApplication::activeWindow(), &padWindow);

    // Enter without ink leaves the page; Escape is "Cancel", which closes the document.
    QTest::keyClick(&padWindow, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(signatureWindow.visible()) << "OK without a signature keeps the page";
    QTest::keyClick(&padWindow, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(signatureWindow.visible());
    EXPECT_FALSE(signHost.isVisible());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, SigningAtDisplay,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& p) {
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

} // namespace

namespace {

/** The arrears declaration started as the cashier starts it: New Rec, the payer, "Sign Declaration". */
class DeclarationAtDisplay : public SigningGui, public testing::WithParamInterface<QSize>
{
protected:
    void openDeclaration(gui::MainWindowHost& host, gui::MainWindowHost& signHost)
    {
        host.show();
        host.activateWindow();
        QCoreApplication::processEvents();
        members::MemberScreen& m = *form.Members;
        m.EditFind.type("00005001");
        m.Pages.choose(m.ReceiptsTab);
        guitest::press(host, "NewRec");
        ASSERT_TRUE(form.Receipts->Panel191.visible());
        // The arrears panel lies over New Rec, which had the focus: its first box takes it.
        EXPECT_EQ(QApplication::focusWidget(), host.widgetOf("Edit139"));
        guitest::typeInto(host, "Edit139", QStringLiteral("Bea Payer-O'Neill"));
        guitest::pickFrom(host, "ComboBox337", QStringLiteral("Child"));
        guitest::press(host, "Button36");
        signHost.renderer().flush();
        QCoreApplication::processEvents();
        ASSERT_TRUE(signHost.isVisible());
        ASSERT_TRUE(pad.window().isVisible());
    }
};

TEST_P(DeclarationAtDisplay, the_pad_lies_under_the_declarations_text_and_the_window_beneath_has_the_keyboard_after)
{
    const QSize display = GetParam();
    desktop.setDisplaySize(display);
    gui::MainWindowHost host(form);
    gui::MainWindowHost signHost(signatureWindow);
    signHost.setPlacedOver(&host);
    pad.setPlacedOver(&host);
    pad.setDocument(&signHost);
    openDeclaration(host, signHost);
    if (HasFatalFailure())
        return;
    QWidget& padWindow = pad.window();
    grabDisplay(display, {&host, &signHost, &padWindow},
                QStringLiteral("signing-declaration-%1x%2").arg(display.width()).arg(display.height()));

    // Both windows whole on the display, neither over the other; the pad in front, with the keyboard.
    const QRect screen(QPoint(0, 0), display);
    EXPECT_TRUE(screen.contains(signHost.frameGeometry()));
    EXPECT_TRUE(screen.contains(padWindow.frameGeometry()));
    EXPECT_FALSE(signHost.frameGeometry().intersects(padWindow.frameGeometry()));
    EXPECT_EQ(QApplication::activeWindow(), &padWindow);
    EXPECT_GE(padWindow.width(), 300) << "a pad the signer can still write on";
    // Every line of the declaration the payer confirms is seen whole, clear of the pad.
    int lines = 0;
    for (const ui::Control* c : signatureWindow.children()) {
        const auto* label = dynamic_cast<const ui::Label*>(c);
        if (!label || !label->visible() || label->caption().trimmed().isEmpty())
            continue;
        auto* w = qobject_cast<QLabel*>(signHost.widgetOf(label->name()));
        ASSERT_NE(w, nullptr) << label->name().toStdString();
        const QRect text(w->mapToGlobal(QPoint(0, 0)), QSize(std::min(w->width(), w->sizeHint().width()), w->height()));
        EXPECT_EQ(seen(*w) & text, text) << label->name().toStdString() << " is cut off: "
                                         << label->caption().toStdString();
        EXPECT_FALSE(text.intersects(padWindow.frameGeometry())) << label->name().toStdString() << " under the pad";
        ++lines;
    }
    EXPECT_GE(lines, 14) << "the title, the member, the notice and the declaration's items";

    // The payer signs with the mouse on the pad as drawn, and presses OK (Enter).
    const double scale = double(padWindow.width()) / 800;
    std::vector<QPoint> path;
    for (const QPoint& at : std::vector<QPoint>{{120, 230}, {180, 190}, {240, 240}, {300, 200}, {380, 235}})
        path.push_back(QPoint(int(at.x() * scale), int(at.y() * scale)));
    sign(padWindow, path);
    QTest::keyClick(&padWindow, Qt::Key_Return);
    host.renderer().flush();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_FALSE(signHost.isVisible());
    EXPECT_FALSE(padWindow.isVisible());
    ASSERT_TRUE(form.Members->PanNewRec.visible());
    // The main window is the active one again, the cashier's keys in the amount.
    EXPECT_EQ(QApplication::activeWindow(), &host);
    EXPECT_EQ(QApplication::focusWidget(), host.widgetOf("Payment"));
}

TEST_P(DeclarationAtDisplay, cancelled_on_the_pad_the_focus_is_back_on_sign_declaration)
{
    const QSize display = GetParam();
    desktop.setDisplaySize(display);
    gui::MainWindowHost host(form);
    gui::MainWindowHost signHost(signatureWindow);
    signHost.setPlacedOver(&host);
    pad.setPlacedOver(&host);
    pad.setDocument(&signHost);
    openDeclaration(host, signHost);
    if (HasFatalFailure())
        return;
    QTest::keyClick(&pad.window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(signHost.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &host);
    EXPECT_EQ(QApplication::focusWidget(), host.widgetOf("Button36"));
    // Tab goes round the arrears panel; never to the member behind it.
    QWidget* panel = host.widgetOf("Panel191");
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget()))
            << i << ": " << QApplication::focusWidget()->objectName().toStdString();
    }
    // The panel's Cancel: the focus goes back to New Rec, which opened it.
    guitest::press(host, "Button56");
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.Receipts->Panel191.visible());
    EXPECT_EQ(QApplication::focusWidget(), host.widgetOf("NewRec"));
}

INSTANTIATE_TEST_SUITE_P(DisplayClasses, DeclarationAtDisplay,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         [](const testing::TestParamInfo<QSize>& p) {
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

} // namespace
