// The editor's People panel and Task To page: who holds the task's slots,
// changed by the task's creator or a supervisor (peopleassigned.h).
#include "tasks/peoplepanel.h"

#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "tasks/peopleassigned.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** The People panel's rows stand 22 pixels apart. */
constexpr int PeopleRowsTop = 36, PeopleRowStep = 22;
/** A People box's list is filled while it holds fewer than this. */
constexpr int PeopleListFilled = 3;
/** A name shorter than this is not selected in its list when the panel opens. */
constexpr int SelectedNameLength = 3;

} // namespace

TaskPeoplePanel::TaskPeoplePanel(TaskEditor& editor, TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& Panel79)
    : m_editor(editor)
    , m_screen(screen)
    , m_form(form)
    , Panel79(Panel79)
{
}

TaskPeoplePanel::~TaskPeoplePanel() = default;

void TaskPeoplePanel::bind()
{
    m_editor.Button587.onClick = [this] { Button587Click(); };
    Button588.onClick = [this] { Button588Click(); };
    Button589.onClick = [this] { Button589Click(); };
    m_editor.Button310.onClick = [this] { Button310Click(); };
    Button309.onClick = [this] { Button309Click(); };
    const std::vector<ui::ComboBox*> boxes = peopleBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->onChange = [this, i] { peopleNameChange(i); };
}

void TaskPeoplePanel::Button587Click()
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
                         || ReadTaskCreator(m_form.db(), m_editor.Label1524.caption()) == me);
    for (ui::ComboBox* box : boxes) {
        if (box->text().size() < SelectedNameLength)
            continue;
        const int at = int(box->items().indexOf(box->text()));
        if (at >= 0)
            box->setItemIndex(at);
    }
}

void TaskPeoplePanel::Button588Click()
{
    Panel173.hide();
}

bool TaskPeoplePanel::slotNamesAccepted(const std::vector<ui::ComboBox*>& boxes, SlotBoxRule rule)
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

void TaskPeoplePanel::reassignChanged(const std::vector<SlotName>& names, bool followBase)
{
    std::vector<SlotName> changed;
    for (const SlotName& s : names)
        if (s.name != m_editor.m_slotsAsOpened[std::size_t(s.slot - 1)])
            changed.push_back(s);
    ReassignSlots(m_form.db(), m_editor.Label1524.caption(), changed);
    if (followBase)
        for (const SlotName& s : changed)
            m_editor.m_slotsAsOpened[std::size_t(s.slot - 1)] = s.name;
}

void TaskPeoplePanel::Button589Click()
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

void TaskPeoplePanel::peopleNameChange(std::size_t slot)
{
    editorSlotBoxes()[slot]->setText(peopleBoxes()[slot]->text());
}

void TaskPeoplePanel::Button310Click()
{
    m_screen.touch();
    Panel126.show();
    Panel126.bringToFront();
    m_form.desktop().processMessages();
}

void TaskPeoplePanel::Button309Click()
{
    m_screen.touch();
    m_form.desktop().processMessages();
    const std::vector<ui::ComboBox*> page = editorSlotBoxes();
    std::vector<ui::ComboBox*> checked{&m_editor.ComboBox96};
    checked.insert(checked.end(), page.begin() + 1, page.end());
    if (!slotNamesAccepted(checked, SlotBoxRule::TaskToPage))
        return;
    // A person chosen in the people box reaches slot 1 through Save, and
    // Save reads slot 1 from its box on this page, which the role leaves as
    // it was: so the role moves no base, or Save would put the old name back.
    if (!m_editor.ComboBox96.text().isEmpty())
        reassignChanged({{1, m_editor.ComboBox96.text()}}, false);
    std::vector<SlotName> names;
    for (std::size_t i = 1; i < page.size(); ++i)
        names.push_back({int(i) + 1, page[i]->text()});
    reassignChanged(names, true);
    Panel126.hide();
}

std::vector<ui::Label*> TaskPeoplePanel::peopleStatusLabels()
{
    return {&Label2641, &Label2642, &Label2643, &Label2644, &Label2645, &Label2658, &Label2659, &Label2660,
            &Label2661, &Label2662, &Label2680, &Label2681, &Label2682, &Label2683, &Label2684};
}

std::vector<ui::Label*> TaskPeoplePanel::peopleAssignedLabels()
{
    return {&Label2825, &Label2826, &Label2827, &Label2828, &Label2829, &Label2830, &Label2831, &Label2832,
            &Label2833, &Label2834, &Label2835, &Label2836, &Label2837, &Label2838, &Label2839};
}

void TaskPeoplePanel::placePeople()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    const std::vector<ui::ComboBox*> names = peopleBoxes();
    const std::vector<ui::Label*> statuses = peopleStatusLabels(), assigned = peopleAssignedLabels();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int top = PeopleRowsTop + PeopleRowStep * int(i);
        names[i]->setBounds(8, top, 200, RowHeight);
        statuses[i]->setBounds(212, top, 150, RowHeight);
        assigned[i]->setBounds(366, top, 130, RowHeight);
    }
    const int below = PeopleRowsTop + PeopleRowStep * int(names.size()) + 4;
    constexpr int PeopleWidth = 504;
    Label2936.setBounds(8, below, 300, RowHeight);
    Button589.setCaption(QStringLiteral("Update"));
    Button588.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button589, &Button588}, PeopleWidth - 8 - 80 - 6 - 80, below + 26, 80);
    Panel173.setBounds(200, 8, PeopleWidth, below + 26 + ButtonHeight + 8);

    // The Task To page's own way back, under its boxes.
    const int closeTop = Panel126.height() - 2;
    Button309.setCaption(QStringLiteral("Close"));
    Button309.setBounds(Panel126.width() - 8 - 80, closeTop, 80, ButtonHeight);
    Panel126.setHeight(closeTop + ButtonHeight + 8);
}

std::vector<ui::ComboBox*> TaskPeoplePanel::editorSlotBoxes()
{
    return {&ComboBox141, &ComboBox142, &ComboBox143, &ComboBox144, &ComboBox145,
            &ComboBox280, &ComboBox281, &ComboBox282, &ComboBox283, &ComboBox284,
            &ComboBox298, &ComboBox299, &ComboBox300, &ComboBox301, &ComboBox302};
}

std::vector<ui::ComboBox*> TaskPeoplePanel::peopleBoxes()
{
    return {&ComboBox264, &ComboBox265, &ComboBox266, &ComboBox267, &ComboBox268,
            &ComboBox285, &ComboBox286, &ComboBox287, &ComboBox288, &ComboBox289,
            &ComboBox293, &ComboBox294, &ComboBox295, &ComboBox296, &ComboBox297};
}

} // namespace tasks
