/*
 * Polls for the operator's urgent unseen tasks and draws attention to them from one timer. The
 * counter login.tasktimer drives everything: it decides when the query runs, when the tune plays
 * and when the task manager opens. The ids in tasknoti carry the last poll's answer through the
 * ticks that follow.
 */
#include "program/sevensecondtick.h"

#include "program/mainwindow.h"

#include "app/loginpanel.h"
#include "data/data.h"
#include "platform/tunedevice.h"
#include "shell/menubar.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskrules.h"

namespace program {

QString UrgentUnseenSql()
{
    // AnySlotSql() receives the condition for one assignee slot, with %N standing for the slot's
    // number.
    return QStringLiteral("SELECT tranid FROM tasks WHERE (taskprior = 'Very Urgent' OR urgentn = 'Y') AND ")
           + tasks::AnySlotSql(QStringLiteral("taskto%N = :me AND (comadd%N IS NULL OR newt%N IS NULL)"))
           + QStringLiteral(" ORDER BY tranid");
}

std::vector<qint64> UrgentUnseenTasks(data::Connection& db, const QString& userName)
{
    data::Query q(db, UrgentUnseenSql());
    q.bind("me", userName).open();
    std::vector<qint64> ids;
    for (; !q.eof(); q.next())
        ids.push_back(q.field("tranid").asInt64());
    return ids;
}

SevenSecondTick::SevenSecondTick(MainWindow& form)
    : Timer2(form, QStringLiteral("Timer2"))
    , m_form(form)
{
    Timer2.setInterval(SevenSecondTickMs);
    Timer2.onTimer = [this] { Timer2Timer(); };
}

void SevenSecondTick::Timer2Timer()
{
    shell::LoginState& s = m_form.login;
    // While this holds the counter stands still rather than restarting, so the cycle later resumes
    // where it stopped.
    if (m_form.Login->Login.showing() || !m_form.Menu->item("Reminders1").checked())
        return;
    ++s.tasktimer;
    // Counting from 0, the eleventh tick reaches 11 and polls, about 77 seconds on.
    if (s.tasktimer > UrgentPollAbove) {
        // A failing poll ends the tick here, the counter still above 10: the next tick asks again.
        tasknoti = UrgentUnseenTasks(m_form.db(), s.UserName);
        s.tasktimer = 0;
    }
    if (tasknoti.empty())
        return;
    if (s.tasktimer == TaskManagerAt && !m_form.Tasks->taskman.showing())
        openTaskManager();
    if (s.tasktimer == 3 || s.tasktimer == 6 || s.tasktimer == 9)
        platform::PlayAlertTune(m_form.tuneDevice());
}

void SevenSecondTick::openTaskManager()
{
    tasks::TaskManagerScreen& t = *m_form.Tasks;
    t.taskman.show();
    for (ui::Panel* p : {&t.search.Panel178, &t.links.Panel189, &t.irPanel.Panel190, &t.ideas.Panel184, &t.taskimag,
                         &t.Panel180, &t.editor.people.Panel126, &t.editor.people.Panel173, &t.editor.Panel79})
        p->hide();
    t.lists.CheckBox320.setChecked(true);
    t.taskman.bringToFront();
    // Called outright, so it runs even if the box was already ticked.
    t.lists.CheckBox320Click();
}

} // namespace program
