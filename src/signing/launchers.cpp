/*
 * Starts a signing from the main window: looks for a pad, sets the signing step, runs one page
 * operation of the signature window and brings that window to the front. sign_now picks the
 * operation by the name of the control that was pressed, while the other launchers pass theirs to
 * afterPause as a member pointer. The signature window must have been handed over through
 * setWindow before a launcher runs.
 */
#include "signing/launchers.h"

#include "shell/tform1.h"
#include "signing/tform3.h"

namespace signing {

namespace {
const QString kNoPads = QStringLiteral("No STU devices attached");
} // namespace

Launchers::Launchers(shell::TForm1& form) : Label2565(form, QStringLiteral("Label2565")), m_form(form)
{
    Label2565.hide();
}

Launchers::~Launchers() = default;

// The window is only pointed to, not owned. The launchers call this outside their try blocks, so a
// missing window reaches their caller as an exception and not as a message.
TForm3& Launchers::window() const
{
    if (!m_window)
        throw std::logic_error("the main window has no signature window");
    return *m_window;
}

void Launchers::hidePanels()
{
    TForm3& w = window();
    w.Panel1.hide();
    w.Panel2.hide();
    w.Panel3.hide();
}

void Launchers::sign_now(ui::Control& Sender)
{
    m_form.login.Nowlogged = 0;
    TForm3& w = window();
    // "Sign Mandate" has shown the authority of the amendment's payment method itself.
    if (Sender.name() != QLatin1String("Button555"))
        hidePanels();
    // Set ahead of the pad check, so the step reads "start" even when no pad is found; afterPause
    // sets it after that check.
    Label2565.setCaption(QStringLiteral("start"));
    // A failure to list the pads is not caught here: the standard error message.
    const std::vector<platform::PadUsbDevice> devices = w.padDriver().usbDevices();
    if (devices.empty()) {
        m_form.desktop().information(kNoPads);
        return;
    }
    try {
        const platform::PadUsbDevice device = devices.front();
        // A control with any other name, "Button555" included, ends up at the general connect.
        if (Sender.name() == QLatin1String("SaveBrNew"))
            w.connectnewm(device);
        else if (Sender.name() == QLatin1String("Button36"))
            w.connectdec(device);
        else
            w.connect(device);
        // Reached only when the page operation did not throw; after a failure the message is shown
        // and the window is not brought up here.
        w.show();
        w.BringToFront();
    } catch (const std::exception& e) {
        m_form.desktop().information(QString::fromUtf8(e.what()));
    }
}

// Unlike sign_now, shows the window before looking for a pad, so it is already visible when the
// page operation fails.
void Launchers::afterPause(PageOperation page, bool setsStep)
{
    m_form.login.Nowlogged = 0;
    TForm3& w = window();
    m_form.desktop().pause(2000);
    w.show();
    hidePanels();
    const std::vector<platform::PadUsbDevice> devices = w.padDriver().usbDevices();
    if (devices.empty()) {
        m_form.desktop().information(kNoPads); // the window stays shown
        return;
    }
    try {
        const platform::PadUsbDevice device = devices.front();
        // Has to precede the page operation, which then runs with the step at "start".
        if (setsStep)
            Label2565.setCaption(QStringLiteral("start"));
        (w.*page)(device);
        w.show();
        w.BringToFront();
    } catch (const std::exception& e) {
        m_form.desktop().information(QString::fromUtf8(e.what()));
    }
}

void Launchers::sign_now3(ui::Control&)
{
    afterPause(&TForm3::connectclaimnot, false); // the page sets the step itself
}

void Launchers::sign_now4(ui::Control&)
{
    afterPause(&TForm3::connectmansig, true);
}

void Launchers::sign_now5(ui::Control&)
{
    afterPause(&TForm3::connectdeathclaim, true);
}

void Launchers::sign_now6(ui::Control&)
{
    afterPause(&TForm3::connecttarvikdeathclaim, true);
}

} // namespace signing
