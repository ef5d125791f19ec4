#pragma once
// What the GUI tests check on a shown panel: controls inside it, apart from
// one another and wide enough for their captions; and a screenshot of the
// window beside the test program.

#include "gui/mainwindowhost.h"
#include "gui/renderer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace guitest {

inline QString describe(const QWidget& w)
{
    if (!w.objectName().isEmpty())
        return w.objectName();
    if (auto* l = qobject_cast<const QLabel*>(&w))
        return QStringLiteral("label \"%1\"").arg(l->text());
    return QStringLiteral("(unnamed)");
}

/** Room a button needs beside its text: the frame, and for check and radio boxes the box. */
inline int buttonMargin(const QAbstractButton& b)
{
    return qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b) ? 22 : 8;
}

/**
 * What is untidy about the controls shown on one panel or tab page: a
 * control that reaches outside it, one too narrow for its caption, a button
 * without caption, two controls over each other, or a control over the
 * panel's own caption (drawn in its middle). Controls named in overlays are
 * panels meant to open over the others.
 */
inline QStringList layoutFaults(const QWidget& panel, const QStringList& overlays = {})
{
    QStringList faults;
    std::vector<const QWidget*> shown;
    const QLabel* caption = nullptr;
    for (const QObject* o : panel.children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || !w->isVisibleTo(&panel))
            continue;
        if (w->objectName() == panel.objectName() + QStringLiteral("_caption"))
            caption = qobject_cast<const QLabel*>(w);
        else
            shown.push_back(w);
    }
    const QString where = panel.objectName();
    for (const QWidget* w : shown) {
        const QString name = describe(*w);
        if (!panel.rect().contains(w->geometry()))
            faults << name + QStringLiteral(" reaches outside ") + where;
        if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()
                                                      && l->fontMetrics().horizontalAdvance(l->text()) > l->width())
            faults << name + QStringLiteral(" cuts its text off");
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty() && b->icon().isNull())
                faults << name + QStringLiteral(" has no caption");
            else if (b->fontMetrics().horizontalAdvance(b->text()) + buttonMargin(*b) > b->width())
                faults << name + QStringLiteral(" cuts its caption off");
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (overlays.contains(shown[i]->objectName()) || overlays.contains(shown[j]->objectName()))
                continue;
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << describe(*shown[i]) + QStringLiteral(" lies over ") + describe(*shown[j]);
        }
    }
    if (caption && !caption->text().isEmpty()) {
        const QSize size(caption->fontMetrics().horizontalAdvance(caption->text()), caption->fontMetrics().height());
        QRect text(QPoint(), size);
        text.moveCenter(panel.rect().center());
        for (const QWidget* w : shown)
            if (!overlays.contains(w->objectName()) && w->geometry().intersects(text))
                faults << describe(*w) + QStringLiteral(" covers the caption of ") + where;
    }
    return faults;
}

/** The faults, one a line, for a readable failure message. */
inline std::string lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n')).toStdString();
}

/** Shows what the model changed and grabs the window to a PNG beside the test program. */
inline void grabTo(gui::MainWindowHost& host, const QString& name)
{
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

} // namespace guitest
