#pragma once
// What an operator does in the window, on the real widgets: typing into a
// box, picking an entry of a drop-down list from its popup, pressing a
// button. Each lets the renderer bring the window up to date after it.

#include "gui/mainwindowhost.h"
#include "gui/renderer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace guitest {

inline void settle(gui::MainWindowHost& host)
{
    host.renderer().flush();
    QCoreApplication::processEvents();
}

/** Gives the box the focus and types the text over what it held. */
inline void typeInto(gui::MainWindowHost& host, const QString& box, const QString& text)
{
    QWidget* w = host.widgetOf(box);
    ASSERT_NE(w, nullptr) << box.toStdString();
    w->setFocus();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->selectAll();
    QTest::keyClicks(w, text);
    settle(host);
}

/** Drops the list down and clicks its entry with this text. */
inline void pickFrom(gui::MainWindowHost& host, const QString& box, const QString& entry)
{
    auto* cb = qobject_cast<QComboBox*>(host.widgetOf(box));
    ASSERT_NE(cb, nullptr) << box.toStdString();
    const int i = cb->findText(entry);
    ASSERT_GE(i, 0) << box.toStdString() << " has no entry " << entry.toStdString();
    cb->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* view = cb->view();
    view->scrollTo(view->model()->index(i, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(i, 0)).center());
    settle(host);
}

/** Clicks the button (or any control) with the mouse. */
inline void press(gui::MainWindowHost& host, const QString& control)
{
    QWidget* w = host.widgetOf(control);
    ASSERT_NE(w, nullptr) << control.toStdString();
    QTest::mouseClick(w, Qt::LeftButton);
    settle(host);
}

} // namespace guitest
