#pragma once

#include "ui/controls.h"

#include <QStringList>

namespace ui {

/**
 * A balloon hint: a title and one or two lines of text shown over a
 * control, which goes by itself once ShownMilliseconds have passed on the
 * desktop's clock (its own timer, so a test's fake clock moves it). It is
 * not the control's tooltip `hint()`. Declared on a screen like any
 * control; hidden until showOn.
 *
 * The desktop hears of each balloon shown (Desktop::balloonShown); the GUI
 * draws it over its target.
 */
class BalloonHint : public Control
{
public:
    static constexpr int ShownMilliseconds = 4000;

    BalloonHint(Control& parent, QString name);
    const char* kind() const override { return "BalloonHint"; }

    /** Shows the balloon over `target` (replacing one still shown) and starts its count again. */
    void showOn(Control& target, const QString& title, const QStringList& lines);
    /** Hides it at once. */
    void hideBalloon();

    /** The control it was last shown over, or null. */
    Control* target() const { return m_target; }
    const QString& title() const { return m_title; }
    const QStringList& lines() const { return m_lines; }

private:
    Timer m_timer;
    Control* m_target = nullptr;
    QString m_title;
    QStringList m_lines;
};

} // namespace ui
