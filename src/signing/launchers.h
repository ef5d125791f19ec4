#pragma once

#include "platform/signaturepad.h"
#include "ui/ui.h"

namespace shell {
class TForm1;
}

namespace signing {

class TForm3;

/**
 * The signature launchers of the main window: each checks that a pad is
 * attached, runs the page operation of its document on the signature window
 * with the first pad and shows that window in front. They write nothing to
 * the database. `Label2565` is the main window's hidden signing step.
 */
class Launchers
{
public:
    explicit Launchers(shell::TForm1& form);
    ~Launchers();

    /** The signing step of the document being signed ("start" when a signing begins). */
    ui::Label Label2565;

    /** New application (Sender `SaveBrNew`), declaration (`Button36`), or an amendment or the post hand-over. */
    void sign_now(ui::Control& Sender);
    /** The claim notification. */
    void sign_now3(ui::Control& Sender);
    /** The management comments. */
    void sign_now4(ui::Control& Sender);
    /** The company's death claim. */
    void sign_now5(ui::Control& Sender);
    /** The insurer's claim form. */
    void sign_now6(ui::Control& Sender);

    /** The signature window made at start-up, once it has joined the main window. */
    TForm3& window() const;
    /** The signature window the launchers show: TForm3::attach sets it. */
    void setWindow(TForm3& window) { m_window = &window; }

private:
    using PageOperation = void (TForm3::*)(const platform::PadUsbDevice&);
    /** sign_now3 to sign_now6: the pause, then the page with the step label set when `setsStep`. */
    void afterPause(PageOperation page, bool setsStep);
    void hidePanels();
    shell::TForm1& m_form;
    TForm3* m_window = nullptr;
};

} // namespace signing
