/*
 * Runs the scrolling reminder line and the box in which an operator edits two reminder texts. The
 * constructor wires the menu items and buttons to the methods here. Opening the box reads both
 * texts from the operator's users row, and Button710 writes them back through SaveReminderLines().
 */
#include "program/taskreminders.h"

#include "program/mainwindow.h"

#include "data/data.h"
#include "shell/menubar.h"
#include "shell/taskreminderspanel.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/scrollingtext.h"

namespace program {

qint64 SaveReminderLines(data::Connection& db, const QString& name, const QString& first, const QString& second)
{
    // One statement for both lines: two desks of one operator saving at once
    // each leave a whole save, never one line of each.
    data::Query save(db, QStringLiteral("UPDATE users SET remind1 = :remind1, remind2 = :remind2 WHERE `Name` = :name"));
    save.bind("remind1", first).bind("remind2", second).bind("name", name);
    // Returns the statement's result; Button710Click() does not look at it.
    return save.execSql();
}

// The marquee, menu and reminder box must exist by now; Tasks is only reached when the marquee is
// clicked.
TaskReminders::TaskReminders(MainWindow& form) : m_form(form)
{
    setUpMarquee(*form.ALScrollingText1);
    form.ALScrollingText1->onClick = [&form] { form.Tasks->lists.ALScrollingText1Click(); };
    form.Menu->item("Reminders1").onClick = [this] { Reminders1Click(); };
    form.Menu->item("MyTaskReminders1").onClick = [this] { MyTaskReminders1Click(); };
    box().Button710.onClick = [this] { Button710Click(); };
    box().Button709.onClick = [this] { Button709Click(); };
}

void TaskReminders::setUpMarquee(ui::ScrollingText& marquee)
{
    marquee.setBounds(56, 496, 681, 25);
    marquee.setText(QStringLiteral("Text"));
    marquee.setSpeed(80);
    marquee.setTextDirection(ui::TextDirection::RightToLeft);
    marquee.setPixelJump(2);
    marquee.setVisible(false);
    marquee.setFontName(QStringLiteral("Arial"));
    marquee.setBold(true);
    marquee.setFontHeight(16);
    marquee.setFontColour(ui::colour::Teal);
    // Called last, once all the properties are set.
    marquee.loaded();
}

shell::TaskRemindersPanel& TaskReminders::box() const
{
    return *m_form.ReminderBox;
}

void TaskReminders::Reminders1Click()
{
    m_form.login.Nowlogged = 0;
    ui::MenuItem& item = m_form.Menu->item("Reminders1");
    // The tick also governs the seven-second timer, which does nothing while it is off.
    const bool on = !item.checked();
    item.setChecked(on);
    m_form.ALScrollingText1->setVisible(on);
}

void TaskReminders::MyTaskReminders1Click()
{
    m_form.login.Nowlogged = 0;
    data::Query user(m_form.db(), QStringLiteral("SELECT remind1, remind2 FROM users WHERE `Name` = :name"));
    user.bind("name", m_form.login.UserName).open();
    shell::TaskRemindersPanel& b = box();
    // With no row for the name, both fields are blanked, so no earlier text remains.
    b.Edit848.setText(user.eof() ? QString() : user.field("remind1").asString());
    b.Edit849.setText(user.eof() ? QString() : user.field("remind2").asString());
    b.Panel211.show();
    b.Panel211.bringToFront();
}

void TaskReminders::Button710Click()
{
    m_form.login.Nowlogged = 0;
    shell::TaskRemindersPanel& b = box();
    // Saved before hiding, so an exception here would leave the box open with its text.
    SaveReminderLines(m_form.db(), m_form.login.UserName, b.Edit848.text(), b.Edit849.text());
    b.Panel211.hide();
}

void TaskReminders::Button709Click()
{
    m_form.login.Nowlogged = 0;
    // Nothing is stored; the next opening reads the saved texts again.
    box().Panel211.hide();
}

} // namespace program
