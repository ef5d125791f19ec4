// The editor's People panel and Task To page: who holds the task's slots,
// changed by the task's creator or a supervisor (peopleassigned.h).
#include "tasks/taskeditor.h"

#include "tasks/taskmanagerscreen.h"

#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tasks/peopleassigned.h"
#include "ui/desktop.h"

namespace tasks {

namespace {

/** A People box's list is filled while it holds fewer than this. */
constexpr int PeopleListFilled = 3;
/** A name shorter than this is not selected in its list when the panel opens. */
constexpr int SelectedNameLength = 3;

} // namespace

void TaskEditor::bindPeople()
{
    Button587.onClick = [this] { Button587Click(); };
    Button588.onClick = [this] { Button588Click(); };
    Button589.onClick = [this] { Button589Click(); };
    Button310.onClick = [this] { Button310Click(); };
    Button309.onClick = [this] { Button309Click(); };
    const std::vector<ui::ComboBox*> boxes = peopleBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->onChange = [this, i] { peopleNameChange(i); };
    // The editor's box changes its own tick only: what the editor shows of
    // recurrence is set when a task is opened.
    CheckBox322.onClick = [this] { m_screen.touch(); };
    BindExclusive(editorOptions(), m_screen);
    ComboBox68.onChange = [this] { ComboBox68Change(); };
    ComboBox96.onChange = [this] { ComboBox96Change(); };
}

void TaskEditor::Button587Click()
{
    Panel173.show();
    Panel173.bringToFront();
    // Slots 6 to 15 normally hold the assignee list of the opening already.
    const std::vector<ui::ComboBox*> boxes = peopleBoxes();
    const auto addStaff = [&](std::size_t from, std::size_t to, const QStringList& staff) {
        for (std::size_t i = from; i < to; ++i)
            for (const QString& name : staff)
                boxes[i]->addItem(name);
    };
    const bool fillFirst = ComboBox264.count() < PeopleListFilled, fillRest = ComboBox285.count() < PeopleListFilled;
    if (fillFirst || fillRest) {
        const QStringList staff = LoadStaffList(m_form.db());
        if (fillFirst)
            addStaff(0, 5, staff);
        if (fillRest)
            addStaff(5, boxes.size(), staff);
    }
    const QString& me = m_form.login.UserName;
    Button589.setEnabled(m_form.settings().listContains(platform::EditionKey::TaskSupervisors, me, Qt::CaseSensitive)
                         || ReadTaskCreator(m_form.db(), Label1524.caption()) == me);
    for (ui::ComboBox* box : boxes) {
        if (box->text().size() < SelectedNameLength)
            continue;
        const int at = int(box->items().indexOf(box->text()));
        if (at >= 0)
            box->setItemIndex(at);
    }
}

void TaskEditor::Button588Click()
{
    Panel173.hide();
}

bool TaskEditor::slotNamesAccepted(const std::vector<ui::ComboBox*>& boxes, SlotBoxRule rule)
{
    bool accepted = true;
    for (ui::ComboBox* box : boxes) {
        if (SlotNameAccepted(box->text(), box->items(), rule))
            continue;
        accepted = false;
        // Each takes the focus in turn, so the last of them keeps it.
        if (BeginsLowerCase(box->text()))
            box->setFocus();
    }
    return accepted;
}

void TaskEditor::reassignChanged(const std::vector<SlotName>& names, bool followBase)
{
    std::vector<SlotName> changed;
    for (const SlotName& s : names)
        if (s.name != m_slotsAsOpened[std::size_t(s.slot - 1)])
            changed.push_back(s);
    ReassignSlots(m_form.db(), Label1524.caption(), changed);
    if (followBase)
        for (const SlotName& s : changed)
            m_slotsAsOpened[std::size_t(s.slot - 1)] = s.name;
}

void TaskEditor::Button589Click()
{
    const std::vector<ui::ComboBox*> boxes = peopleBoxes();
    if (!slotNamesAccepted(boxes, SlotBoxRule::PeoplePanel))
        return;
    // A box the operator left as it was leaves its slot to whatever
    // another workstation stored there meanwhile.
    std::vector<SlotName> names;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        names.push_back({int(i) + 1, boxes[i]->text()});
    reassignChanged(names, true);
}

void TaskEditor::peopleNameChange(std::size_t slot)
{
    editorSlotBoxes()[slot]->setText(peopleBoxes()[slot]->text());
}

void TaskEditor::Button310Click()
{
    m_screen.touch();
    Panel126.show();
    Panel126.bringToFront();
    m_form.desktop().processMessages();
}

void TaskEditor::Button309Click()
{
    m_screen.touch();
    m_form.desktop().processMessages();
    const std::vector<ui::ComboBox*> page = editorSlotBoxes();
    std::vector<ui::ComboBox*> checked{&ComboBox96};
    checked.insert(checked.end(), page.begin() + 1, page.end());
    if (!slotNamesAccepted(checked, SlotBoxRule::TaskToPage))
        return;
    // A person chosen in the people box reaches slot 1 through Save, and
    // Save reads slot 1 from its box on this page, which the role leaves as
    // it was: so the role moves no base, or Save would put the old name back.
    if (!ComboBox96.text().isEmpty())
        reassignChanged({{1, ComboBox96.text()}}, false);
    std::vector<SlotName> names;
    for (std::size_t i = 1; i < page.size(); ++i)
        names.push_back({int(i) + 1, page[i]->text()});
    reassignChanged(names, true);
    Panel126.hide();
}

void TaskEditor::ComboBox68Change()
{
    m_screen.touch();
    if (ComboBox68.itemIndex() < 0)
        return;
    ClearPicker(ComboBox96);
    ComboBox141.setText(ComboBox68.text());
}

void TaskEditor::ComboBox96Change()
{
    m_screen.touch();
    if (ComboBox96.itemIndex() < 0)
        return;
    ClearPicker(ComboBox68);
}

} // namespace tasks
