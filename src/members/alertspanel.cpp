#include "members/alertspanel.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "members/memberrules.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace members {

namespace {

/** Right 11 "Issue Alerts" and right 127 "Other Alerts". */
constexpr int IssueAlerts = 11;
constexpr int OtherAlerts = 127;

/** The alerts that carry a date (`aldate1` to `aldate7`). */
constexpr int DatedAlerts = 7;

const QString AuditPrefix = QStringLiteral("Alerts Updated : ");

/** The history grid's size at its smallest: a heading row and seven data rows. */
constexpr int HistoryRows = 8;

} // namespace

AlertsPanel::AlertsPanel(shell::TForm1& form, MemberScreen& screen)
    : Alert(form, QStringLiteral("Alert"), 400, 350)
    , m_form(form)
    , m_screen(screen)
    , m_boxes{&CheckPost, &CheckID, &CheckCell, &CheckHome, &CheckBox18, &CheckBox19, &CheckBox20, &CheckBox546,
              &CheckBox586}
{
    const char* const captions[AlertCount] = {"Postal Address Incorrect", "ID Nr Incorrect", "CellPhone Nr Incorrect",
                                              "Contact Head Office",      "Check Dependants", "Check Premiums",
                                              "Read Notes",               "Stop Order Premium", "Check Express Post"};
    for (int k = 1; k <= AlertCount; ++k)
        box(k).setCaption(QString::fromLatin1(captions[k - 1]));
    AlertOk.setCaption(QStringLiteral("Save"));
    AlertCancel.setCaption(QStringLiteral("Cancel"));
    AlHist.setCaption(QStringLiteral("History"));
    HistoryCaption.setCaption(QStringLiteral("Alert History"));
    HistoryCaption.setBold(true);
    AlClose.setCaption(QStringLiteral("Close"));
    stg6.setColCount(3);
    stg6.setFixedCols(0);
    stg6.setRowCount(HistoryRows);
    stg6.setRowCells(0, {QStringLiteral("User"), QStringLiteral("Date"), QStringLiteral("Alerts")});
    Label1995.hide();
    Panel33.hide();
    Alert.hide();
    place();

    AlertOk.onClick = [this] { AlertOkClick(); };
    AlertCancel.onClick = [this] { AlertCancelClick(); };
    AlHist.onClick = [this] { AlHistClick(); };
    AlClose.onClick = [this] { AlCloseClick(); };
    form.get<ui::MenuItem>(QStringLiteral("BranchAlert1")).onClick = [this] { AlertsClick(); };
}

void AlertsPanel::place()
{
    // The 400 x 350 dialog: the nine boxes in a column, the buttons at the
    // foot; the history box opens over the whole dialog.
    using namespace ui::layout;
    constexpr int Pitch = 25;
    for (int k = 1; k <= AlertCount; ++k)
        box(k).setBounds(40, 16 + (k - 1) * Pitch, 240, RowHeight);
    Label1995.setBounds(290, 16, 80, RowHeight);
    AlHist.setBounds(40, 310, 80, ButtonHeight);
    AlertOk.setBounds(196, 310, 80, ButtonHeight);
    AlertCancel.setBounds(284, 310, 80, ButtonHeight);

    Panel33.setBounds(8, 8, 384, 334);
    HistoryCaption.setBounds(Margin, Margin, 200, RowHeight);
    stg6.setBounds(Margin, 36, 368, 254);
    stg6.setColWidth(0, 110);
    stg6.setColWidth(1, 140);
    stg6.setColWidth(2, 90);
    AlClose.setBounds(296, 300, 80, ButtonHeight);
}

ui::Label& AlertsPanel::label(int k)
{
    MemberScreen& m = m_screen;
    ui::Label* const labels[AlertCount] = {&m.Label165, &m.Label166, &m.Label167, &m.Label168,  &m.Label827,
                                           &m.Label828, &m.Label829, &m.Label2650, &m.Label2851};
    return *labels[k - 1];
}

void AlertsPanel::AlertsClick()
{
    m_form.login.Nowlogged = 0;
    // Login shows the menu item only with the right; reached otherwise, the opener does nothing without it.
    if (!shell::SecurePosition(m_form.login.SecureString, IssueAlerts))
        return;
    Label1995.setCaption(QString());
    Alert.show();
    Panel33.hide();
    Alert.bringToFront();
    QString opening;
    for (int k = 1; k <= AlertCount; ++k) {
        const bool shown = label(k).visible();
        box(k).setChecked(shown);
        opening += shown ? QLatin1Char('1') : QLatin1Char('0');
    }
    Label1995.setCaption(opening);
    // The boxes are this member's: Save writes them onto this member only.
    m_openedFor = m_form.member.cmemb;
    m_openedForNumber = m_form.member.CurrentMem;
    const bool others = shell::SecurePosition(m_form.login.SecureString, OtherAlerts);
    for (ui::CheckBox* guarded : {&CheckHome, &CheckBox18, &CheckBox19, &CheckBox20})
        guarded->setEnabled(others);
    m_form.desktop().processMessages();
}

void AlertsPanel::AlertOkClick()
{
    m_form.login.Nowlogged = 0;
    if (!shell::SecurePosition(m_form.login.SecureString, IssueAlerts))
        return;
    const shell::CurrentMember& cm = m_form.member;
    // Without a member there is no policy row: nothing is stored, not even the audit row.
    if (cm.cmemb.isEmpty()) {
        m_form.desktop().warning(QStringLiteral("No member is loaded: the alerts were not saved."));
        Alert.hide();
        return;
    }
    // Another member looked up since the dialog opened: its boxes are not this member's alerts.
    if (cm.cmemb != m_openedFor) {
        m_form.desktop().warning(QStringLiteral("The alerts were opened for member %1, not for member %2 now shown: "
                                                "they were not saved. Open Branch Alert again.")
                                     .arg(m_openedForNumber, cm.CurrentMem));
        Alert.hide();
        return;
    }

    QString flags;
    for (int k = 1; k <= AlertCount; ++k) {
        const bool set = box(k).checked();
        flags += set ? QLatin1Char('Y') : QLatin1Char('N');
        label(k).setVisible(set);
    }
    data::Connection& db = m_form.db();
    data::Query store(db, QStringLiteral("UPDATE lededata SET newprelidno = :flags WHERE tranid = :id"));
    store.bind("flags", flags).bind("id", cm.rowId());
    store.execSql();
    data::WriteAuditRow(db, {m_form.login.UserName, m_form.login.mymac, cm.CurrentMem}, AuditPrefix + flags);

    // Each date follows its own alert: stamped when it was raised here, set to 1960 when it was cleared here.
    const QString opening = Label1995.caption();
    for (int k = 1; k <= DatedAlerts; ++k) {
        const bool wasSet = opening.mid(k - 1, 1) == QLatin1String("1");
        const bool set = box(k).checked();
        if (set == wasSet)
            continue;
        // The column name comes from the alert's position, never from input.
        data::Query date(db, set ? QStringLiteral("UPDATE lededata SET aldate%1 = CURRENT_TIMESTAMP WHERE tranid = :id").arg(k)
                                 : QStringLiteral("UPDATE lededata SET aldate%1 = :cleared WHERE tranid = :id").arg(k));
        if (!set)
            date.bind("cleared", QDate(1960, 1, 1));
        date.bind("id", cm.rowId());
        date.execSql();
    }
    Alert.hide();
}

void AlertsPanel::AlertCancelClick()
{
    m_form.login.Nowlogged = 0;
    Alert.hide();
}

void AlertsPanel::AlHistClick()
{
    m_form.login.Nowlogged = 0;
    Panel33.show();
    Panel33.bringToFront();
    stg6.setRowCount(HistoryRows);
    stg6.setRowCells(0, {QStringLiteral("User"), QStringLiteral("Date"), QStringLiteral("Alerts")});
    for (int r = 1; r < HistoryRows; ++r)
        stg6.setRowCells(r, {QString(), QString(), QString()});

    data::Query q(m_form.db(), QStringLiteral("SELECT `User`, `Date`, `Description` FROM accesslog "
                                              "WHERE `Member` = :member AND `Description` LIKE :prefix ORDER BY tranid"));
    q.bind("member", m_form.member.CurrentMem).bind("prefix", QStringLiteral("Alerts%"));
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        if (row >= stg6.rowCount())
            stg6.setRowCount(row + 1);
        // Characters 18 to 24: the first seven letters after "Alerts Updated : ".
        stg6.setRowCells(row, {r.field("User").asString(),
                               r.field("Date").asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                               r.field("Description").asString().mid(17, 7)});
        ++row;
    }
}

void AlertsPanel::AlCloseClick()
{
    m_form.login.Nowlogged = 0;
    Panel33.hide();
}

} // namespace members
