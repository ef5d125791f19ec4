// Incident reports against the real server: a new report with its length
// rule, stored as typed with the reporter and the server's time; operators
// without the right to view reports; a report opened from the list, whose
// "Save" writes only the management comment.

#include "app/rights.h"
#include "fleet/incidentscreen.h"
#include "fleetscreentest.h"

namespace incidents {

// Types, opens and saves incident reports through the screen and compares the stored rows as text.
// The default operator holds right 110 and works from the list; a second fixture leaves that right
// out and lands directly on an empty report. Label1988 links the two ways of saving: with a
// report's key in it Save concerns that report's comment, and when it is empty Save inserts a new
// report. The desktop clock is fixed at this time, while a report's own date comes from the
// server.
const QDateTime Now(QDate(2024, 6, 3), QTime(14, 20, 45));

class Incidents : public testsupport::FleetScreenTest
{
protected:
    // The rights are handed over at construction, before the operator signs in, so a test needing
    // others derives a fixture instead of changing them later.
    explicit Incidents(std::initializer_list<int> rights = {1, 110})
        : FleetScreenTest(Now, rights, QStringLiteral("Sipho"), QStringLiteral("Dravell"))
    {
    }

    fleet::IncidentScreen& i = *form.Incidents;

    void openScreen() { form.get<ui::MenuItem>(QStringLiteral("IncidentReport1")).click(); }

    /** "New" and a report typed in: "Why" as given, the others long enough; it started at 07:30 and ended at 06:10. */
    void typeReport(const QString& why)
    {
        // "New" comes first because it clears the key of a report opened before; without that,
        // Save would be about the old report.
        i.Button352.click();
        i.Edit546.setText("Fenrock cemetery");
        i.Edit547.setText("Driver and family");
        i.Memo7.setLines({"The coffin slipped", "off the trolley"});
        i.Edit548.setText(why);
        i.dt126.setDate(QDate(2024, 6, 1));
        // The 59 seconds show that times are stored to the minute: the row holds 07:30:00.
        i.dt128.setTime(QTime(7, 30, 59));
        i.dt127.setDate(QDate(2024, 6, 1));
        i.dt129.setTime(QTime(6, 10));
    }

    QStringList reports()
    {
        // repdate is left out because the server sets it and its value cannot be written down
        // beforehand.
        return all("SELECT `user`, branch, whenst, whenfi, repwhere, repwho, repwhat, repwhy, repcomm FROM incident "
                   "ORDER BY tranid");
    }

    qint64 stored()
    {
        // Written straight into the table by another reporter at another branch, so what the
        // screen shows cannot come from the signed-in operator.
        return insert("incident", {{"user", "Lebo"},
                                   {"branch", "Saltrey"},
                                   {"repdate", QDateTime(QDate(2024, 5, 30), QTime(16, 5, 9))},
                                   {"whenst", QDateTime(QDate(2024, 5, 29), QTime(9, 0))},
                                   {"whenfi", QDateTime(QDate(2024, 5, 29), QTime(9, 45))},
                                   {"repwhere", "Korvash yard"},
                                   {"repwho", "Two drivers"},
                                   {"repwhat", "A hearse reversed\r\ninto the gate"},
                                   {"repwhy", "No one guided it"},
                                   {"repcomm", "Gate to be repaired"}});
    }
};

TEST_F(Incidents, a_new_report_needs_more_than_five_characters_in_each_text_and_is_stored_as_typed)
{
    openScreen();
    // Five characters are one too few; the same text with a sixth is accepted at the end of the
    // test.
    typeReport("Wet.."); // five
    i.Button349.click();
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(i.Panel139.visible());

    // The report is typed afresh each time, so the shortened box is the only one that can cause
    // the refusal.
    for (ui::Edit* e : {&i.Edit546, &i.Edit547}) {
        typeReport("Wet ground");
        e->setText("short");
        i.Button349.click();
        EXPECT_TRUE(reports().isEmpty()) << e->name().toStdString();
    }
    typeReport("Wet ground");
    i.Memo7.setText("Fell.");
    i.Button349.click();
    EXPECT_TRUE(reports().isEmpty());

    typeReport("Wet..."); // six
    i.Button349.click();
    // The end before the start is kept as typed.
    EXPECT_EQ(reports(), QStringList{"Sipho|Dravell|01/06/2024 07:30:00|01/06/2024 06:10:00|Fenrock cemetery|"
                                     "Driver and family|The coffin slipped\r\noff the trolley|Wet...|"});
    // The desktop clock stands in June 2024, so a repdate within a minute of NOW() can only be the
    // server's time.
    EXPECT_EQ(one("SELECT TIMESTAMPDIFF(SECOND, repdate, NOW()) < 60 FROM incident"), "1");
    EXPECT_FALSE(i.Panel139.visible());
    EXPECT_TRUE(i.accidentrep.visible()); // the holder of the right stays at the list
}

class IncidentsWithoutTheRight : public Incidents
{
protected:
    IncidentsWithoutTheRight()
        : Incidents({1})
    {
    }
};

TEST_F(IncidentsWithoutTheRight, an_operator_lands_on_an_empty_report_and_leaves_the_screen_after_save_or_cancel)
{
    // A report is in the table on purpose: the empty list cell below then shows that it is
    // withheld, not that there is nothing to list.
    stored();
    // The first round saves and the second cancels. Either way the screen closes, so it is opened
    // again each time.
    for (ui::Button* leave : {&i.Button349, &i.Button350}) {
        openScreen();
        EXPECT_EQ(form.topPanel(), &i.accidentrep);
        EXPECT_TRUE(i.Panel139.visible());
        EXPECT_EQ(i.sg47.cell(0, 1), QString());
        EXPECT_FALSE(i.Memo8.visible());
        typeReport("Nobody looked");
        leave->click();
        EXPECT_FALSE(i.accidentrep.visible()) << leave->caption().toStdString();
    }
    EXPECT_EQ(reports().size(), 2); // the one stored before and the one saved
}

TEST_F(IncidentsWithoutTheRight, a_report_key_left_in_the_form_writes_no_comment)
{
    const qint64 id = stored();
    openScreen();
    // The key and the comment are put in by hand, as if a report had been opened. Hiding the
    // comment box is not enough: Save itself has to respect the missing right.
    i.Label1988.setCaption(QString::number(id));
    i.Memo8.setText("Not mine to write");
    i.Button349.click();
    EXPECT_EQ(one("SELECT repcomm FROM incident"), "Gate to be repaired");
    EXPECT_FALSE(i.accidentrep.visible());
}

TEST_F(Incidents, a_report_opened_from_the_list_shows_its_reporter_and_fields_and_saves_only_the_comment)
{
    const qint64 id = stored();
    openScreen();
    // Column 4 holds the key that opening a row relies on, so the test stops here if the row is
    // not the stored report.
    ASSERT_EQ(i.sg47.cell(4, 1), QString::number(id));
    i.sg47.selectCell(0, 1);
    EXPECT_TRUE(i.Panel139.visible());
    EXPECT_EQ(form.topPanel(), &i.accidentrep);
    EXPECT_TRUE(i.Label1987.visible());
    EXPECT_EQ(i.Label1987.caption(), "Reported By : Lebo , from Saltrey branch, on 30/05/2024 16:05:09");
    EXPECT_TRUE(i.Label1986.visible());
    EXPECT_EQ(i.Label1986.caption(), "Management Comments");
    EXPECT_TRUE(i.Memo8.visible());
    EXPECT_EQ(i.Memo8.text(), "Gate to be repaired");
    EXPECT_EQ(i.Edit546.text(), "Korvash yard");
    EXPECT_EQ(i.Edit547.text(), "Two drivers");
    EXPECT_EQ(i.Edit548.text(), "No one guided it");
    // The stored line break, carriage return and line feed, must split into two lines without
    // leaving a stray character.
    EXPECT_EQ(i.Memo7.lines(), (QStringList{"A hearse reversed", "into the gate"}));
    EXPECT_EQ(i.dt126.date(), QDate(2024, 5, 29));
    EXPECT_EQ(i.dt128.time(), QTime(9, 0));
    EXPECT_EQ(i.dt129.time(), QTime(9, 45));
    EXPECT_EQ(i.Label1988.caption(), QString::number(id));

    const QStringList before = reports();
    i.Edit546.setText("Somewhere else entirely");
    // One character would fail the length rule of a new report. Saving still succeeds, since an
    // opened report's texts are neither checked nor written.
    i.Edit548.setText("x");
    i.Memo8.setLines({"Gate repaired", "on 31/05"});
    i.Button349.click();
    QStringList after = before;
    // The expected row is the earlier one with just the comment exchanged, so a write to another
    // listed column would show as a difference.
    after[0].replace("Gate to be repaired", "Gate repaired\r\non 31/05");
    EXPECT_EQ(reports(), after);
    EXPECT_FALSE(i.Panel139.visible());

    // "New" after an opened report inserts a report of its own.
    typeReport("Nobody looked");
    // A key left behind here would turn the next Save into a comment on the old report instead of
    // a second row.
    EXPECT_TRUE(i.Label1988.caption().isEmpty());
    EXPECT_FALSE(i.Memo8.visible());
    i.Button349.click();
    EXPECT_EQ(reports().size(), 2);
}

TEST_F(Incidents, a_row_without_a_key_or_with_an_unknown_one_opens_nothing)
{
    const qint64 id = stored();
    openScreen();
    // The keys are an empty one, a number no row has, and a text that is no number but, placed
    // unquoted in a condition, would hold for every row.
    for (const QString& key : {QString(), QString::number(id + 100), QStringLiteral("1 OR 1=1")}) {
        i.sg47.setCell(4, 1, key);
        i.sg47.selectCell(0, 1);
        EXPECT_FALSE(i.Panel139.visible()) << key.toStdString();
        EXPECT_TRUE(i.Label1988.caption().isEmpty());
    }
}

} // namespace incidents
