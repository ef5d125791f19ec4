// The task reports panel `taskrep`: whose tasks a report covers, one
// person, one branch or one role, kept exclusive by the three pickers, and
// the report files it writes; and the operator's "My Ideas" page.
#include "tasks/taskmanagerscreen.h"

#include "app/rights.h"
#include "data/codegroup.h"
#include "platform/clock.h"
#include "shell/tform1.h"
#include "tasks/myideas.h"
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

void TaskManagerScreen::placeTaskReports()
{
    using ui::layout::RowHeight;
    caption(taskrep, "Task Reports", 8, 8, 200).setBold(true);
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
        caption(taskrep, r.text, ReportCaptionLeft, top, ReportBoxLeft - ReportCaptionLeft - 8);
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

    // "Reports" and "My Ideas" under "Ir Numbers" and "Search".
    Button147.setBounds(Button660.left(), Button660.top() + ui::layout::ButtonHeight + 8, 90,
                        ui::layout::ButtonHeight);
    Button639.setCaption(QStringLiteral("My Ideas"));
    Button639.setBounds(Button147.left() + Button147.width() + 6, Button147.top(), 80, ui::layout::ButtonHeight);
    // The ideas page: its memo and "Save and Close", no way out without saving.
    Panel184.setBounds(160, 60, 420, 330);
    caption(Panel184, "My Ideas", 8, 8, 200).setBold(true);
    Memo35.setBounds(8, 34, 404, 250);
    Button640.setCaption(QStringLiteral("Save and Close"));
    Button640.setBounds(420 - 8 - 120, 292, 120, ui::layout::ButtonHeight);

    ComboBox77.onChange = [this] { ComboBox77Change(); };
    ComboBox97.onChange = [this] { ComboBox97Change(); };
    ComboBox103.onChange = [this] { ComboBox103Change(); };
    Button147.onClick = [this] { Button147Click(); };
    Button178.onClick = [this] { Button178Click(); };
    Button179.onClick = [this] { Button179Click(); };
    Button639.onClick = [this] { Button639Click(); };
    Button640.onClick = [this] { Button640Click(); };
}

std::vector<ui::ComboBox*> TaskManagerScreen::reportPickers()
{
    return {&ComboBox77, &ComboBox97, &ComboBox98, &ComboBox103};
}

void TaskManagerScreen::ComboBox77Change()
{
    touch();
    if (ComboBox77.itemIndex() < 0)
        return;
    for (ui::ComboBox* box : {&ComboBox103, &ComboBox97, &ComboBox98})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskManagerScreen::ComboBox97Change()
{
    touch();
    if (ComboBox97.itemIndex() < 0)
        return;
    // The status narrows a branch report: it stays.
    for (ui::ComboBox* box : {&ComboBox103, &ComboBox77})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskManagerScreen::ComboBox103Change()
{
    touch();
    if (ComboBox103.itemIndex() < 0)
        return;
    for (ui::ComboBox* box : {&ComboBox77, &ComboBox97, &ComboBox98})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskManagerScreen::Button147Click()
{
    touch();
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

void TaskManagerScreen::Button178Click()
{
    taskrep.hide();
    m_form.desktop().processMessages();
}

void TaskManagerScreen::Button179Click()
{
    touch();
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

void TaskManagerScreen::Button639Click()
{
    touch();
    Memo35.setText(ReadIdeas(m_form.db(), m_form.login.UserName));
    Panel184.show();
    Panel184.bringToFront();
    Memo35.setFocus();
}

void TaskManagerScreen::Button640Click()
{
    touch();
    SaveIdeas(m_form.db(), m_form.login.UserName, Memo35.text());
    Panel184.hide();
}

} // namespace tasks
