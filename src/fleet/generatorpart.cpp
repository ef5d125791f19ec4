/*
 * Gives the generator screen's panels their shared placing and sign-off display, and a base class
 * that supplies the selected key, the time and the operator. Each of those is read from the label,
 * the clock or the login at the moment of the call. Nothing is cached here, so a panel follows a
 * changed selection or login by itself.
 */
#include "fleet/generatorpart.h"

#include "app/rights.h"
#include "platform/clock.h"
#include "shell/tform1.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

void PlaceGeneratorBox(ui::Panel& box, ui::Label& title, const QString& text)
{
    box.hide();
    box.setBounds(GeneratorBoxLeft, GeneratorBoxTop, GeneratorBoxWidth, GeneratorBoxHeight);
    ui::layout::titleBox(box, title, text, GeneratorBoxWidth);
}

void PlaceGeneratorClose(ui::Button& close)
{
    close.setCaption(QStringLiteral("Close"));
    close.setBounds(GeneratorBoxCloseLeft, GeneratorBoxCloseTop, 80, ui::layout::ButtonHeight);
}

void TimeOfDayPicker(ui::DateTimePicker& t) { t.setMode(ui::DateTimePicker::Mode::Time); }

void ShowSignOff(ui::CheckBox& box, ui::Label& line, const QString& name, const QDateTime& when, bool mayTick)
{
    const QString shown = SignOffLine(name, when);
    line.setCaption(shown);
    TickWithoutAction(box, !shown.isEmpty());
    // A stored sign-off locks its box even for an operator who may tick; an unsigned one is open
    // only when `mayTick` holds.
    box.setEnabled(shown.isEmpty() && mayTick);
}

QString GeneratorPart::generator() const { return m_key.caption(); }

QDateTime GeneratorPart::now() const { return m_form.desktop().clock().now(); }

void GeneratorPart::touch() { m_form.login.Nowlogged = 0; }

SafetySigner GeneratorPart::signer() const
{
    return SafetySigner{m_form.login.UserName, m_form.login.UserBranch, m_form.settings()};
}

bool GeneratorPart::confirmsRuns() const { return shell::SecurePosition(m_form.login.SecureString, ConfirmGeneratorRunRight); }

} // namespace fleet
