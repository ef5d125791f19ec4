/*
 * Builds the task manager screen by making its parts on one shared panel, connecting the buttons
 * and laying everything out once. Each part receives a reference to the screen and reaches the
 * other parts through it, so binding and placing wait until all of them exist. Placing runs in a
 * fixed order, because later steps override or read positions set by earlier ones. Afterwards the
 * screen mainly serves as the meeting point of its parts, whose handlers call touch() to reset the
 * idle counter.
 */
#include "tasks/taskmanagerscreen.h"

#include "shell/tform1.h"
#include "ui/layout.h"

namespace tasks {

// Members are made in the order the header declares them, whatever the order here. A part may keep
// *this but must not use members declared after it while it is being made.
TaskManagerScreen::TaskManagerScreen(shell::TForm1& form, const ui::Label& companyLongName,
                                     claims::ClaimOverviewScreen& claimOverview)
    : taskman(form, QStringLiteral("taskman"))
    , lists(*this, form, taskman)
    , editor(*this, form, taskman)
    , search(*this, form, taskman)
    , links(*this, form, taskman)
    , irPanel(*this, form, taskman)
    , ideas(*this, form, taskman)
    , reports(*this, form, taskman)
    , notes(*this, form, taskman)
    , calendar(*this, form, taskman)
    , newTaskForm(*this, form, taskman)
    , taskLog(*this, form, taskman, companyLongName)
    , m_form(form)
{
    Button147.setCaption(QStringLiteral("Reports"));
    for (ui::Label* reminder : {&Label3042, &Label3043}) {
        reminder->setBold(true);
        reminder->setFontColour(ui::colour::Red);
    }
    Button162.setCaption(QStringLiteral("New Task"));
    Button161.setCaption(QStringLiteral("Close"));
    lists.bind();
    Button161.onClick = [this] { lists.Button161Click(); };
    place();
    newTaskForm.bindForm();
    editor.bindPickers();
    editor.people.bind();
    editor.bindOpeners(claimOverview);
}

TaskManagerScreen::~TaskManagerScreen() = default;

void TaskManagerScreen::place()
{
    // The calendar stands beside the task list; the panels that open over
    // the screen start hidden, in one place.
    lists.placeList();
    calendar.place();
    // Common starting bounds, so this comes before the parts place themselves: placeNotes, for
    // one, later moves tasknote to 386, 40.
    for (ui::Panel* p : {&search.Panel178, &links.Panel189, &irPanel.Panel190, &ideas.Panel184, &taskimag,
                         &reports.taskrep, &notes.tasknote}) {
        p->setBounds(93, 48, 600, 400);
        p->hide();
    }
    newTaskForm.placeForm();
    newTaskForm.placeFormTaskTo();
    editor.placeEditor();
    editor.placeEditorFields();
    editor.placeEditorButtons();
    editor.people.placePeople();
    links.place();
    notes.placeNotes();
    irPanel.placeIrPanel();
    search.placeSearchPanel();
    taskLog.placeTaskLog();
    reports.placeTaskReports();
    // "Reports" and "My Ideas" under "Ir Numbers" and "Search".
    Button147.setBounds(Button660.left(), Button660.top() + ui::layout::ButtonHeight + 8, 90, ui::layout::ButtonHeight);
    Button639.setCaption(QStringLiteral("My Ideas"));
    // Measured from Button147, which must have its bounds first: 90 + 6 puts this button 96 to the
    // right of it.
    Button639.setBounds(Button147.left() + Button147.width() + 6, Button147.top(), 80, ui::layout::ButtonHeight);
    ideas.place();
    Button147.onClick = [this] { reports.Button147Click(); };
    Button639.onClick = [this] { ideas.Button639Click(); };
    // The pages lie over their sheet's captions, which are made after them.
    for (ui::Panel* page : {&newTaskForm.Panel116, &editor.people.Panel126, &editor.people.Panel173})
        page->bringToFront();
}

void TaskManagerScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

} // namespace tasks
