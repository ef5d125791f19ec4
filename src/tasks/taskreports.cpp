// The task reports panel `taskrep`: whose tasks a report covers, one
// person, one branch or one role, kept exclusive by the three pickers, and
// the report files it writes.
#include "tasks/taskreportspanel.h"

#include "tasks/taskmanagerscreen.h"

#include "app/rights.h"
#include "data/codegroup.h"
#include "platform/clock.h"
#include "shell/tform1.h"
#include "tasks/taskreportfile.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/shownwhilebusy.h"

namespace tasks {

namespace {

constexpr int ReportCaptionLeft = 16, ReportBoxLeft = 136, ReportBoxWidth = 260, ReportRowTop = 40,
              ReportRowStep = 28;
/** Rights positions "Task Reports" and "Report own only". */
constexpr int TaskReportsRight = 76, ReportOwnOnlyRight = 83;
/** A box's text of this length or less runs no report. */
constexpr int ShortestReportName = 5;
/** The people list is loaded while it holds fewer than this; the role and branch lists while fewer than two. */
constexpr int PeopleLoaded = 3, RolesLoaded = 2, BranchesLoaded = 2;

} // namespace

TaskReportsPanel::TaskReportsPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskReportsPanel::~TaskReportsPanel() = default;

void TaskReportsPanel::placeTaskReports()
{
    using ui::layout::RowHeight;
    m_captions.add(taskrep, "Task Reports", 8, 8, 200).setBold(true);
    ComboBox98.setItems({QStringLiteral("All"), QStringLiteral("In Progress"), QStringLiteral("Completed"),
                         QStringLiteral("Not Started"), QStringLiteral("Deferred"),
                         QStringLiteral("Waiting On Someone Else")});
    ComboBox97.setItems({QStringLiteral("Korvash"), QStringLiteral("Finance"), QStringLiteral("Head Office"),
                         QStringLiteral("Dravell"), QStringLiteral("Brimhollow"), QStringLiteral("Saltrey"),
                         QStringLiteral("Fenrock"), QStringLiteral("Workshop")});
    const struct
    {
        ui::ComboBox& box;
        const char* text;
    } rows[] = {{ComboBox98, "Tasks for :"},
                {ComboBox77, "Select People"},
                {ComboBox97, "Select Branch"},
                {ComboBox103, "Select Role :"}};
    int top = ReportRowTop;
    for (const auto& r : rows) {
        m_captions.add(taskrep, r.text, ReportCaptionLeft, top, ReportBoxLeft - ReportCaptionLeft - 8);
        r.box.setBounds(ReportBoxLeft, top, ReportBoxWidth, RowHeight);
        top += ReportRowStep;
    }
    const int width = ReportBoxLeft + ReportBoxWidth + 16;
    Label1551.setBounds(ReportCaptionLeft, top, width - 2 * ReportCaptionLeft, RowHeight);
    Label1551.setBold(true);
    Label1551.hide();
    top += ReportRowStep;
    // The operator's roles, which login leaves here for the lists to read; never shown.
    Label1569.setBounds(ReportCaptionLeft, top, 90, RowHeight);
    Label1570.setBounds(ReportCaptionLeft + 94, top, 90, RowHeight);
    Label1569.hide();
    Label1570.hide();
    Button179.setCaption(QStringLiteral("Run"));
    Button178.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button179, &Button178}, width - 16 - 80 - 6 - 80, top, 80);
    taskrep.setBounds(160, 60, width, top + ui::layout::ButtonHeight + 12);

    ComboBox77.onChange = [this] { ComboBox77Change(); };
    ComboBox97.onChange = [this] { ComboBox97Change(); };
    ComboBox103.onChange = [this] { ComboBox103Change(); };
    Button178.onClick = [this] { Button178Click(); };
    Button179.onClick = [this] { Button179Click(); };
}

std::vector<ui::ComboBox*> TaskReportsPanel::reportPickers()
{
    return {&ComboBox77, &ComboBox97, &ComboBox98, &ComboBox103};
}

void TaskReportsPanel::ComboBox77Change()
{
    m_screen.touch();
    if (ComboBox77.itemIndex() < 0)
        return;
    for (ui::ComboBox* box : {&ComboBox103, &ComboBox97, &ComboBox98})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskReportsPanel::ComboBox97Change()
{
    m_screen.touch();
    if (ComboBox97.itemIndex() < 0)
        return;
    // The status narrows a branch report: it stays.
    for (ui::ComboBox* box : {&ComboBox103, &ComboBox77})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskReportsPanel::ComboBox103Change()
{
    m_screen.touch();
    if (ComboBox103.itemIndex() < 0)
        return;
    for (ui::ComboBox* box : {&ComboBox77, &ComboBox97, &ComboBox98})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskReportsPanel::Button147Click()
{
    m_screen.touch();
    const shell::LoginState& login = m_form.login;
    if (!shell::SecurePosition(login.SecureString, TaskReportsRight))
        return;
    taskrep.show();
    Label1551.hide();
    taskrep.bringToFront();
    for (ui::ComboBox* box : reportPickers())
        box->setText(QString());
    data::Connection& db = m_form.db();
    if (ComboBox77.count() < PeopleLoaded)
        for (const QString& name : TaskReportPeople(db))
            ComboBox77.addItem(name);
    // The next operator at this workstation may not have the right: the boxes open again for them.
    const bool ownOnly = shell::SecurePosition(login.SecureString, ReportOwnOnlyRight);
    if (ownOnly)
        ComboBox77.setText(login.UserName);
    for (ui::ComboBox* box : reportPickers())
        box->setEnabled(!ownOnly);
    if (ComboBox103.count() < RolesLoaded)
        for (const data::CodeRow& role : data::LoadCodeGroup(db, {TaskRoleGroup}, data::CodeOrder::TableOrder))
            ComboBox103.addItem(role.description);
    if (ComboBox97.count() < BranchesLoaded)
        for (const QString& branch : TaskReportBranches(db))
            ComboBox97.addItem(branch);
}

void TaskReportsPanel::Button178Click()
{
    taskrep.hide();
    m_form.desktop().processMessages();
}

void TaskReportsPanel::Button179Click()
{
    m_screen.touch();
    const struct
    {
        ui::ComboBox& box;
        TaskReportKind kind;
    } reports[] = {{ComboBox103, TaskReportKind::PersonOrRole},
                   {ComboBox77, TaskReportKind::PersonOrRole},
                   {ComboBox97, TaskReportKind::Branch}};
    for (const auto& r : reports) {
        if (r.box.text().size() <= ShortestReportName)
            continue;
        const ui::ShownWhileBusy running(Label1551, QStringLiteral("Please Wait !"), ui::colour::Red);
        m_form.desktop().processMessages();
        WriteTaskReport(m_form.db(), m_form.paths(), r.kind, r.box.text(),
                        r.kind == TaskReportKind::Branch ? ComboBox98.text() : QString(),
                        m_form.desktop().clock().now().time());
    }
    Label1551.setCaption(QStringLiteral("Done ! New Report ?"));
    Label1551.setFontColour(ui::colour::Green);
    Label1551.show();
}

} // namespace tasks
