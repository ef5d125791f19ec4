/*
 * Shows a titled hint over a control and takes it away when its timer fires; showOn stores the
 * content before announcing the balloon to the desktop.
 */
#include "ui/balloon.h"

#include "ui/desktop.h"
#include "ui/form.h"

namespace ui {

BalloonHint::BalloonHint(Control& parent, QString name)
    : Control(parent, std::move(name))
    , m_timer(*this, QString())
{
    setVisible(false);
    m_timer.setEnabled(false);
    m_timer.setInterval(ShownMilliseconds);
    m_timer.onTimer = [this] { hideBalloon(); };
}

void BalloonHint::showOn(Control& target, const QString& title, const QStringList& lines)
{
    m_target = &target;
    m_title = title;
    m_lines = lines;
    // A balloon shown again counts its time from now.
    m_timer.setEnabled(false);
    m_timer.setEnabled(true);
    changed(Change::Text);
    setVisible(true);
    form().desktop().balloonShown(*this);
}

void BalloonHint::hideBalloon()
{
    // Stopping the timer here keeps it from firing again after the balloon has gone.
    m_timer.setEnabled(false);
    setVisible(false);
}

} // namespace ui
