/*
 * Takes new incident reports and, for holders of right 110, lists the stored ones and opens them
 * in the same form, Panel139. Label1988 holds the key of the opened report and decides what Save
 * does: empty inserts a new report, filled writes only the management comment. emptyReport
 * prepares the form for a new report and sg47SelectCell fills it from a stored one, each setting
 * that label. Save and Cancel end through leaveReport, which returns holders to the list and takes
 * everyone else off the screen.
 */
#include "fleet/incidentscreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "platform/clock.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "shell/toplevelpanels.h"
#include "ui/desktop.h"
#include "ui/layout.h"
#include "ui/screenparts.h"

namespace fleet {

namespace {

/** Right 110 "View Incidents". */
constexpr int ViewIncidentsRight = 110;

} // namespace

// The last column has no heading but carries the report's key, which sg47SelectCell reads from
// column 4. The order must match the cells added in IncidentReport1Click.
const QStringList IncidentScreen::Headings = {QStringLiteral("User"), QStringLiteral("Branch"),
                                              QStringLiteral("Start Date"), QStringLiteral("Report date"), QString()};

IncidentScreen::IncidentScreen(shell::TForm1& form)
    : m_form(form)
    , accidentrep(form, QStringLiteral("accidentrep"))
{
    using namespace ui::layout;
    using shell::toplevel::ScreenHeight, shell::toplevel::ScreenWidth;
    accidentrep.setCaptionApart(QStringLiteral("Incident Reports"));
    heading(Heading, accidentrep.caption(), ScreenWidth);
    sg47.setBounds(16, 44, ScreenWidth - 32, 396);
    listGrid(sg47, Headings, {160, 130, 150, 150, 60});

    // The report lies over the list, the screen's New and Close below both.
    Panel139.setCaptionApart(QStringLiteral("New Incident Report"));
    constexpr int FormWidth = ScreenWidth - 32, FormHeight = 396;
    // The same rectangle as the list, so the open form covers it completely.
    Panel139.setBounds(16, 44, FormWidth, FormHeight);
    Panel139.hide();
    NewTitle.setCaption(Panel139.caption());
    NewTitle.setBold(true);
    NewTitle.setBounds(Margin, Margin, 300, RowHeight);
    constexpr int CaptionWidth = 210, Left = Margin, BoxLeft = Left + CaptionWidth + 4, BoxWidth = 500;
    Label1987.setBounds(Left, 34, FormWidth - 2 * Margin, RowHeight);
    Label1988.setBounds(320, Margin, 100, RowHeight);
    WhereCaption.setCaption(QStringLiteral("Where did this happen :"));
    WhoCaption.setCaption(QStringLiteral("Who was present there :"));
    const int below = fields({{&WhereCaption, &Edit546}, {&WhoCaption, &Edit547}}, Left, 60, CaptionWidth, BoxWidth);
    DetailsCaption.setCaption(QStringLiteral("Explain in detail what happened :"));
    DetailsCaption.setBounds(Left, below + 2, CaptionWidth, RowHeight);
    Memo7.setBounds(BoxLeft, below, BoxWidth, 70);
    WhyCaption.setCaption(QStringLiteral("Why Did this incident occur :"));
    StartCaption.setCaption(QStringLiteral("Start Time :"));
    EndCaption.setCaption(QStringLiteral("End Time :"));
    // Starts 76 below the top of Memo7, which is 70 high, leaving a gap of 6.
    const int times = fields({{&WhyCaption, &Edit548}, {&StartCaption, &dt126}, {&EndCaption, &dt127}}, Left,
                             below + 76, CaptionWidth, 120);
    // The call above gives its three boxes the width of a date, 120, so the text box is widened
    // afterwards; set earlier, the width would be overwritten.
    Edit548.setWidth(BoxWidth);
    for (ui::DateTimePicker* t : {&dt128, &dt129})
        t->setMode(ui::DateTimePicker::Mode::Time);
    // Each time box stands beside its date, 130 from the left of a box 120 wide, and takes its top
    // from the date, so this has to follow the placing of the fields.
    dt128.setBounds(BoxLeft + 130, dt126.top(), 100, RowHeight);
    dt129.setBounds(BoxLeft + 130, dt127.top(), 100, RowHeight);
    Label1986.setCaption(QStringLiteral("Management Comments"));
    Label1986.setBounds(Left, times + 2, CaptionWidth, RowHeight);
    Memo8.setBounds(BoxLeft, times, BoxWidth, 60);
    Button349.setCaption(QStringLiteral("Save"));
    Button350.setCaption(QStringLiteral("Cancel"));
    buttonRow({&Button349, &Button350}, BoxLeft, FormHeight - Margin - ButtonHeight);
    // These belong to an opened report. The first three are shown again by sg47SelectCell, while
    // Label1988 stays hidden and only stores the key.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1986, &Memo8, &Label1987, &Label1988})
        c->hide();

    Button352.setCaption(QStringLiteral("New"));
    Button352.setBounds(16, ScreenHeight - ButtonHeight - 14, 90, ButtonHeight);
    closeAtFoot(Button351, ScreenWidth, ScreenHeight);
    Button351.onClick = [this] { Button351Click(); };
    Button352.onClick = [this] { Button352Click(); };
    Button349.onClick = [this] { Button349Click(); };
    Button350.onClick = [this] { Button350Click(); };
    sg47.onSelectCell = [this](int col, int row, bool&) { sg47SelectCell(col, row); };
}

// Shows the form blank for a new report, with both moments preset to the present. It serves the
// opening of the screen as well as New.
void IncidentScreen::emptyReport()
{
    accidentrep.show();
    accidentrep.bringToFront();
    Panel139.show();
    Panel139.bringToFront();
    for (ui::Edit* e : {&Edit546, &Edit547, &Edit548})
        e->setText(QString());
    Memo7.clear();
    // Read once for all four boxes, so that the dates and times cannot fall on different sides of
    // midnight.
    const QDateTime now = m_form.desktop().clock().now();
    for (ui::DateTimePicker* d : {&dt126, &dt127})
        d->setDate(now.date());
    for (ui::DateTimePicker* t : {&dt128, &dt129})
        t->setTime(now.time());
    // Without a key Save inserts. Left filled, it would send the new report's Save to the
    // previously opened record.
    Label1988.setCaption(QString());
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1986, &Memo8, &Label1987})
        c->hide();
}

void IncidentScreen::IncidentReport1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Runs for every user, since anyone may write a report. Holders of the right then have the
    // form hidden again and find the list beneath it.
    emptyReport();

    if (shell::SecurePosition(login.SecureString, ViewIncidentsRight)) {
        Panel139.hide();
        // Row 1 emptied too, so that an empty register shows no report of the last opening.
        GridListFill fill(sg47, Headings);
        data::Query q(m_form.db(), QStringLiteral("SELECT tranid, `user`, branch, whenst, repdate FROM incident"));
        q.open();
        for (data::Query& r : q.rows())
            fill.add(ui::gridRow(r.field("user").asString(), r.field("branch").asString(),
                                 login.aformat.dateTimeText(r.field("whenst")),
                                 login.aformat.dateTimeText(r.field("repdate")), r.field("tranid").asString()));
    }
    m_form.desktop().processMessages();
}

void IncidentScreen::Button352Click()
{
    m_form.login.Nowlogged = 0;
    emptyReport();
}

namespace {

/** A report's moment as typed: the picked day and the hour and minute, as the report keeps them. */
QDateTime reportMoment(const ui::DateTimePicker& date, const ui::DateTimePicker& time)
{
    // Seconds are dropped: a picked time of 14:35:52 is stored as 14:35:00.
    return QDateTime(date.date(), QTime(time.time().hour(), time.time().minute()));
}

/** A report's text of this length or shorter is refused. */
constexpr qsizetype LongestRefusedText = 5;

} // namespace

void IncidentScreen::Button349Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // The key, not the user's right, tells an opened report from a new one.
    const QString key = Label1988.caption();
    if (!key.isEmpty()) {
        // Only holders of the right reach an opened report; the comment is
        // theirs to write, whoever else finds the form filled.
        if (shell::SecurePosition(login.SecureString, ViewIncidentsRight)) {
            // The comment is the only column written; changes made in the other boxes of an opened
            // report are not saved.
            data::Query q(m_form.db(), QStringLiteral("UPDATE incident SET repcomm = :comment WHERE tranid = :id"));
            q.bind("comment", Memo8.text()).bind("id", key).execSql();
        }
        leaveReport();
        return;
    }
    // All four texts must be longer than five characters: "Depot" is refused, "Garage" passes. A
    // refusal gives no message and leaves the form open with what was typed.
    for (const QString& text : {Edit546.text(), Edit547.text(), Edit548.text(), Memo7.text()})
        if (text.size() <= LongestRefusedText)
            return;
    // The report date is the database server's own time, while start and end come from the boxes,
    // which were preset from the desktop's clock. The column user is quoted because USER is an SQL
    // keyword.
    data::Query q(m_form.db(), QStringLiteral(
        "INSERT INTO incident (`user`, branch, repdate, whenst, whenfi, repwho, repwhere, repwhat, repwhy) "
        "VALUES (:user, :branch, NOW(), :start, :end, :who, :where, :what, :why)"));
    q.bind("user", login.UserName)
        .bind("branch", login.UserBranch)
        .bind("start", reportMoment(dt126, dt128))
        .bind("end", reportMoment(dt127, dt129))
        .bind("who", Edit547.text())
        .bind("where", Edit546.text())
        .bind("what", Memo7.text())
        .bind("why", Edit548.text());
    q.execSql();
    // The list is not filled again here, so a holder sees the new report in it after the next
    // opening from the menu.
    leaveReport();
}

void IncidentScreen::Button350Click()
{
    m_form.login.Nowlogged = 0;
    leaveReport();
}

void IncidentScreen::leaveReport()
{
    Panel139.hide();
    // Without the right there is only an empty list behind the form, so the whole screen goes with
    // it.
    if (!shell::SecurePosition(m_form.login.SecureString, ViewIncidentsRight))
        accidentrep.hide();
    m_form.desktop().processMessages();
}

void IncidentScreen::Button351Click() { m_form.navigation->closeScreen(accidentrep); }

void IncidentScreen::sg47SelectCell(int, int row)
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    const QString key = sg47.cell(4, row);
    // Needs no separate test for the header or for the blank row of an empty register: column 4 is
    // empty in both, and an empty key is refused.
    if (!GridListKey(key))
        return;
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT `user`, branch, repdate, whenst, whenfi, repwho, repwhere, repwhat, repwhy, repcomm "
        "FROM incident WHERE tranid = :id"));
    q.bind("id", key).open();
    // A report deleted since the list was filled leaves the screen as it is.
    if (q.eof())
        return;
    // Brings back what emptyReport hides, since the reporter line and the management comment are
    // only for stored reports.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label1987, &Label1986, &Memo8})
        c->show();
    Label1987.setCaption(QStringLiteral("Reported By : ") + q.field("user").asString() + QStringLiteral(" , from ") +
                         q.field("branch").asString() + QStringLiteral(" branch, on ") +
                         login.aformat.dateTimeText(q.field("repdate")));
    Edit546.setText(q.field("repwhere").asString());
    Edit547.setText(q.field("repwho").asString());
    Edit548.setText(q.field("repwhy").asString());
    Memo7.setText(q.field("repwhat").asString());
    // Splits one stored moment over its date and time boxes, the reverse of reportMoment. A null
    // column is skipped, as it has no moment to show.
    const auto moment = [&](const char* column, ui::DateTimePicker& date, ui::DateTimePicker& time) {
        if (q.field(column).isNull())
            return;
        const QDateTime t = q.field(column).asDateTime();
        date.setDate(t.date());
        time.setTime(t.time());
    };
    moment("whenst", dt126, dt128);
    moment("whenfi", dt127, dt129);
    Memo8.setText(q.field("repcomm").asString());
    // From here on Save updates this report instead of inserting one. The key is set only after
    // the record was found and its texts are in the boxes.
    Label1988.setCaption(key);
    Panel139.show();
    Panel139.bringToFront();
    m_form.desktop().processMessages();
}

} // namespace fleet
