// The notes operators add to the alerts of the member screen's Home tab.

#include "data/query.h"
#include "members/memberrecords.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"

namespace members {

namespace {

/** "2017/3/5  9:5": the time of an alert note as the list of notes shows it. */
QString alertNoteTime(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return QStringLiteral("%1/%2/%3  %4:%5").arg(d.year()).arg(d.month()).arg(d.day()).arg(h.hour()).arg(h.minute());
}

} // namespace

void MemberScreen::setUpAlerts()
{
    // Each alert label opens the notes under its own key text, which is not
    // always its caption: the over-21 and almost-21 keys are crossed, and
    // the notes stored under them belong to the label that wrote them.
    const struct
    {
        ui::Label& label;
        // This text is also what the alert table stores in its what column, so changing a key here
        // cuts the label off from the notes already stored under the old one.
        const char* key;
        // Whether the notes are read in order of time; without it the database's own order decides
        // which note ends on top.
        bool byTime;
    } alerts[] = {
        {Label165, "Postal Address Incorrect", true},
        {Label166, "ID Number Incorrect", true},
        {Label167, "Cell Phone Nr Incorrect", false},
        {Label168, "Please Contact Head Office", false},
        {Label827, "Check Dependants", true},
        {Label828, "Check Premiums", false},
        {Label829, "Read Notes", false},
        {Label2650, "Stop Order Premium", false},
        {Label2607, "Dependent allmost 21", false},
        {Label2608, "Dependent over 21", false},
        {Label2609, "Dependent id wrong", false},
        {Label2619, "Confirm beneficiary details", false},
    };
    for (const auto& a : alerts) {
        const QString key = QString::fromLatin1(a.key);
        // The table and its entries end with this method while the click handlers live on, so the
        // key and the flag are copied into each handler.
        const bool byTime = a.byTime;
        a.label.onClick = [this, key, byTime] { AlertLabelClick(key, byTime); };
    }

    Label1255.setCaption(QStringLiteral("Alert Notification Notes"));
    Label1255.setBold(true);
    AddCommAler.setCaption(QStringLiteral("Add"));
    CanCommAler.setCaption(QStringLiteral("Cancel"));
    Label1254.setCaption(QStringLiteral("Alerts Accepted"));
    Label1254.setBold(true);
    CloseAlerts.setCaption(QStringLiteral("Close"));
    CheckAlerts.setCaption(QStringLiteral("View Alerts Accepted"));
    SG11.setColCount(4);
    SG11.setRowCount(6);

    // Both open over the Home tab. A note may run over two lines.
    constexpr int Row = 21;
    Panel43.setBounds(100, 6, 580, 250);
    Label1255.setBounds(8, 8, 564, Row);
    Label1256.setBounds(8, 31, 564, Row);
    // Each note takes 42 in height and a gap of 2, so the three start at 56, 100 and 144 and end
    // at 186, just above the edit box at 190.
    int y = 56;
    for (ui::Label* note : {&Label1613, &Label1614, &Label1615}) {
        note->setBounds(8, y, 564, 2 * Row);
        note->setWordWrap(true);
        y += 2 * Row + 2;
    }
    Edit260.setBounds(8, 190, 564, Row);
    AddCommAler.setBounds(404, 218, 80, 24);
    CanCommAler.setBounds(492, 218, 80, 24);
    Panel42.setBounds(20, 6, 740, 250);
    Label1254.setBounds(8, 8, 300, Row);
    SG11.setBounds(8, 32, 724, 180);
    // They add up to 700 of the grid's 724.
    const int widths[] = {110, 110, 180, 300};
    for (int c = 0; c < 4; ++c)
        SG11.setColWidth(c, widths[c]);
    CloseAlerts.setBounds(652, 218, 80, 24);

    AddCommAler.onClick = [this] { AddCommAlerClick(); };
    CanCommAler.onClick = [this] { CanCommAlerClick(); };
    CheckAlerts.onClick = [this] { CheckAlertsClick(); };
    CloseAlerts.onClick = [this] { CloseAlertsClick(); };
}

void MemberScreen::AlertLabelClick(const QString& key, bool byTime)
{
    touch();
    // While the panel is open a click on another label does nothing; otherwise its key would
    // replace the one that the note being typed belongs to.
    if (Panel43.visible())
        return;
    Panel43.show();
    Panel43.bringToFront();
    Edit260.setText(QString());
    // The caption is the panel's memory of its key: the query below and AddCommAlerClick both read
    // it from here.
    Label1256.setCaption(key);
    Edit260.setFocus();

    data::Query q(m_form.db(), QStringLiteral("SELECT whena, `user`, comments FROM alert WHERE lidno = :lidno "
                                              "AND what = :what")
                                   + (byTime ? QStringLiteral(" ORDER BY whena") : QString()));
    q.bind("lidno", m_form.member.CurrentMem).bind("what", Label1256.caption()).open();
    // Emptied first, because a key with fewer than three notes fills only some of the labels.
    for (ui::Label* l : {&Label1613, &Label1614, &Label1615})
        l->setCaption(QString());
    // The last note read ends on top, the two before it beneath.
    for (bool first = true; !q.eof(); q.next(), first = false) {
        // The lowest label is moved first, or the middle text would be lost. Notes A, B, C, D read
        // in that order end as D, C, B from the top, and A drops out.
        if (!first) {
            Label1615.setCaption(Label1614.caption());
            Label1614.setCaption(Label1613.caption());
        }
        Label1613.setCaption(dateText(q.field("whena").asDateTime().date()) + QStringLiteral(" - ")
                             + q.field("user").asString() + QStringLiteral(" - ") + q.field("comments").asString());
    }
}

void MemberScreen::AddCommAlerClick()
{
    touch();
    // Three characters or fewer are not stored; the panel stays open with the text, so the
    // operator can go on typing.
    if (Edit260.text().size() <= 3)
        return;
    // The statement does not name whena, so the time of the note comes from the table's own
    // definition.
    data::Query q(m_form.db(), QStringLiteral("INSERT INTO alert (lidno, `user`, what, comments) "
                                              "VALUES (:lidno, :user, :what, :comments)"));
    q.bind("lidno", m_form.member.CurrentMem)
        .bind("user", m_form.login.UserName)
        .bind("what", Label1256.caption())
        .bind("comments", Edit260.text());
    q.execSql();
    // Reached only after the insert, so if that throws, the panel and the typed text are still
    // there.
    Panel43.hide();
}

void MemberScreen::CanCommAlerClick()
{
    touch();
    // The typed text may stay in the box, since AlertLabelClick empties it at the next opening.
    Panel43.hide();
}

void MemberScreen::CheckAlertsClick()
{
    touch();
    Panel42.show();
    Panel42.bringToFront();
    SG11.setRowCells(0, {QStringLiteral("User"), QStringLiteral("Date"), QStringLiteral("What"),
                         QStringLiteral("Comments")});
    // Back to the heading and five rows, which are then blanked, so that a longer list shown
    // before leaves nothing behind.
    SG11.setRowCount(6);
    for (int r = 1; r < SG11.rowCount(); ++r)
        SG11.setRowCells(r, QStringList(4, QString()));

    // Reads the member's notes under all keys, unlike the panel of a single label.
    data::Query q(m_form.db(), QStringLiteral("SELECT `user`, whena, what, comments FROM alert WHERE lidno = :lidno"));
    q.bind("lidno", m_form.member.CurrentMem).open();
    for (int r = 1; !q.eof(); q.next(), ++r) {
        // Row 0 is the heading, so the sixth note is the first to need a new row: r is 6, the
        // count is 6, and it grows to 7.
        if (r >= SG11.rowCount())
            SG11.setRowCount(r + 1);
        SG11.setRowCells(r, {q.field("user").asString(), alertNoteTime(q.field("whena").asDateTime()),
                             q.field("what").asString(), q.field("comments").asString()});
    }
}

void MemberScreen::CloseAlertsClick()
{
    touch();
    Panel42.hide();
}

} // namespace members
