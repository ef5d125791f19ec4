// Diary entries: the log texts, a new entry saved into the diary shown, the
// staff flags, a stored entry's save with and without a time change, the
// owner's and the invitee's views, the marks an opening writes, the people
// and notes panels, two workstations adding notes at once, the list fillers
// and input that must arrive as typed.
#include "diary/diaryentries.h"
#include "diary/diaryscreen.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/** Wednesday 14 March 2018, 09:07:03. */
const QDateTime DiaryNow(QDate(2018, 3, 14), QTime(9, 7, 3));
// Written out as a literal, so the expected logs below do not follow a change in
// diary::DiaryRule(). In the log a ~ stands for a line break: the first one puts the underscores
// on a line of their own and the last one ends that line.
const QString DiaryClose = QStringLiteral("~______________________~");

using testsupport::Cell;

// ---------------------------------------------------------------- texts

TEST(DiaryTexts, the_time_change_block_and_the_note_end_with_the_signature_and_22_underscores)
{
    // The two comparisons work together: the function must give this literal, and the literal is
    // counted, so a wrong length cannot hide on both sides.
    EXPECT_EQ(diary::DiaryRule(), DiaryClose);
    EXPECT_EQ(DiaryClose.count(QLatin1Char('_')), 22);

    // Only the end moves, from 10:30 to 10:31, yet the block still names all four times, with
    // 09:00:00 as both the previous and the new start.
    const QDateTime s1(QDate(2018, 3, 5), QTime(9, 0)), e1(QDate(2018, 3, 5), QTime(10, 30));
    const QDateTime s2(QDate(2018, 3, 5), QTime(9, 0)), e2(QDate(2018, 3, 5), QTime(10, 31));
    EXPECT_EQ(diary::TimeChangeBlock("Ann Smith", s1, e1, s2, e2, DiaryNow),
              "~Diary time updated by Ann Smith"
              "~Previous start time 05/03/2018 09:00:00"
              "~Previous end time 05/03/2018 10:30:00"
              "~New start time 05/03/2018 09:00:00"
              "~New end time 05/03/2018 10:31:00"
              "~Diary time 14/03/2018 09:07:03"
                  + DiaryClose);

    // The second note holds an empty line, which gives two ~ in a row, and a ~ of its own, which
    // goes into the log unchanged beside the ones that separate lines.
    const struct
    {
        QStringList lines;
        QString expected;
    } notes[] = {
        {{"Called the family"}, "~Called the family~Ann Smith 14/03/2018 09:07:03" + DiaryClose},
        {{"First", "", "It's \"quoted\" ~ split"}, "~First~~It's \"quoted\" ~ split~Ann Smith 14/03/2018 09:07:03" + DiaryClose},
    };
    for (const auto& n : notes)
        EXPECT_EQ(diary::DiaryNoteBlock(n.lines, "Ann Smith", DiaryNow), n.expected);
}

TEST(DiaryTexts, staff_flags_and_times_to_the_minute)
{
    const QStringList staff{"Ann Smith", "Ben Dube"};
    // The match is exact: another case or one trailing space is enough to turn "Y" into "N", so a
    // name must reach the flag just as the list spells it.
    const struct
    {
        const char* name;
        const char* flag;
    } flags[] = {{"Ben Dube", "Y"}, {"ben dube", "N"}, {"Ben Dube ", "N"}, {"Outside Caterer", "N"}, {"", "N"}};
    for (const auto& f : flags)
        EXPECT_EQ(diary::StaffFlag(f.name, staff), f.flag) << f.name;
    // The list itself holds an empty name here, so a plain look-up would answer "Y"; the empty
    // name has to be ruled out separately.
    EXPECT_EQ(diary::StaffFlag("", {""}), "N") << "an empty box is never staff";

    // 59.5 seconds past 09:07 must still give 09:07: the seconds are cut off, not rounded up to
    // 09:08.
    const QDateTime at(QDate(2018, 3, 5), QTime(9, 7, 59, 500));
    EXPECT_EQ(diary::ToTheMinute(at), QDateTime(QDate(2018, 3, 5), QTime(9, 7)));
    // 09:07:59.5 and 09:07:01 are 58 seconds apart but share their minute, so they count as equal.
    // The next pair is half a second apart and differs, because the minute changes to 09:08.
    EXPECT_FALSE(diary::DifferByTheMinute(at, QDateTime(QDate(2018, 3, 5), QTime(9, 7, 1))));
    EXPECT_TRUE(diary::DifferByTheMinute(at, QDateTime(QDate(2018, 3, 5), QTime(9, 8))));
    // Same hour and minute, a year apart: the comparison has to include the date.
    EXPECT_TRUE(diary::DifferByTheMinute(at, QDateTime(QDate(2019, 3, 5), QTime(9, 7))));
}

// ---------------------------------------------------------------- the screen

class DiaryEntries : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up returns from that function only, so it is checked
        // here before the rest relies on what the base prepares.
        if (HasFatalFailure())
            return;
        // The clock is set before anything is opened or saved, since the default times of a new
        // entry and the signatures in the log are compared with this moment.
        desktop.fakeClock().set(DiaryNow);
        // LidNo "1" makes these four appear in the name lists and count as staff.
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        // With LidNo "0" Eve stays out of the name lists, and an entry naming her gets the staff
        // flag "N".
        insert("users", {{"Name", "Eve Former"}, {"Code", "Eve Former"}, {"LidNo", "0"}});
        as("Ann Smith");
    }

    /** Signed in as this operator, the diary panel in front showing the operator's diary. */
    void as(const QString& name)
    {
        signIn(params(), name, "Korvash");
        d().diary.show();
        d().diary.bringToFront();
        // The chooser is filled by hand, so the names passed to showDiary() do not depend on how
        // the screen fills it.
        d().ComboBox412.setItems({"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo"});
        showDiary(name);
    }

    // The text of this box decides whose diary is shown, apart from who is signed in. Tests use
    // the difference: Ann can be signed in while Ben's diary is shown, and marks, answers and the
    // owner of a new entry follow the box.
    void showDiary(const QString& name) { d().ComboBox412.setText(name); }

    diary::DiaryScreen& d() { return *form.Diary; }

    /** A stored entry of Ann's on 5 March 2018 from 09:00 to 10:30, unless the cells say otherwise. */
    qint64 entry(std::vector<Cell> cells = {})
    {
        // Notes which columns the caller gave, so that a default never names the same column a
        // second time. With {"user", "Ben Dube"} passed in, the default owner is skipped and the
        // other four defaults are added.
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        const std::vector<Cell> defaults = {{"user", "Ann Smith"},
                                            {"doneby", "Ann Smith"},
                                            {"desc1", "Family visit"},
                                            {"sdate", QDateTime(QDate(2018, 3, 5), QTime(9, 0))},
                                            {"edate", QDateTime(QDate(2018, 3, 5), QTime(10, 30))}};
        for (const Cell& c : defaults)
            if (!named.count(c.column))
                cells.push_back(c);
        return insertAll("diary", cells);
    }

    QString column(qint64 id, const QString& name)
    {
        // A column name cannot be a bound parameter, so it is put into the text of the statement;
        // callers pass fixed names from the tests. The entry number is bound.
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM diary WHERE tranid = :id").arg(name));
        q.bind("id", id);
        q.open();
        // NULL comes back as "(null)" to keep it apart from an empty string. The tests need the
        // difference: an untouched response stays NULL, while an empty invitee slot of a new entry
        // is stored as "".
        return q.field(name).isNull() ? QStringLiteral("(null)") : q.field(name).asString();
    }

    // Position 0 is the owner's mark and position n is the mark of slot n, so marks(id)[4] is
    // user4upd. Expected lists are changed by the same positions.
    QStringList marks(qint64 id)
    {
        QStringList m{column(id, "userupd")};
        for (int n = 1; n <= 10; ++n)
            m << column(id, QStringLiteral("user%1upd").arg(n));
        return m;
    }

    qint64 onlyEntry()
    {
        data::Query q(db(), QStringLiteral("SELECT tranid FROM diary"));
        q.open();
        // A function that returns a value cannot use ASSERT_EQ, so a wrong count is reported here
        // and the function still goes on to read the first row.
        EXPECT_EQ(q.recordCount(), 1);
        return q.field("tranid").asInt64();
    }

    // Needs an entry open in the form. It returns void because ASSERT_TRUE requires it, and a
    // failure there leaves this helper only, not the test that called it.
    void people()
    {
        d().Button595.click();
        ASSERT_TRUE(d().Panel195.visible());
    }

    // Eleven values: the owner's mark and the ten slots, in the order marks() gives them.
    const QStringList allY = QStringList(11, QStringLiteral("Y"));
    const QStringList allNull = QStringList(11, QStringLiteral("(null)"));
};

TEST_F(DiaryEntries, a_new_entry_made_in_another_diary_belongs_to_it_and_names_the_operator_as_maker)
{
    // Counted after signing in, so only rows written by the steps of this test can change the
    // number.
    const qint64 audits = rowCount("accesslog");
    // The diary is chosen before the new entry is started, as the entry takes its owner from the
    // diary shown and its maker from the operator signed in.
    showDiary("Ben Dube");
    d().Button662.click();
    EXPECT_TRUE(d().Panel196.visible());
    EXPECT_EQ(d().Label2953.caption(), "This diary entry is for Ben Dube");
    EXPECT_EQ(d().Label2953.fontColour(), ui::colour::Red);
    EXPECT_EQ(d().Label2951.caption(), "0");
    EXPECT_EQ(d().Button183.caption(), "Save");
    // The notes and the images hang on a stored entry, so their buttons stay hidden until there is
    // one.
    EXPECT_FALSE(d().Button619.visible());
    EXPECT_FALSE(d().Button676.visible());
    // The start is spread over two boxes, the date in dt430 and the time in dt431; dt432 and dt433
    // do the same for the end.
    EXPECT_EQ(d().dt430.date(), DiaryNow.date());
    EXPECT_EQ(d().dt431.time(), DiaryNow.time());

    d().Edit816.type("Meet the Dlamini family");
    d().ComboBox391.type("Chapel");
    d().Edit817.type("42");
    d().RichEdit25.type("Bring the brochures\nand the price list");
    d().Button183.click();

    EXPECT_FALSE(d().Panel196.visible());
    const qint64 id = onlyEntry();
    EXPECT_EQ(column(id, "user"), "Ben Dube");
    EXPECT_EQ(column(id, "doneby"), "Ann Smith");
    // The box held 09:07:03, and the save drops the seconds. The end was not touched and gets the
    // same minute.
    EXPECT_EQ(column(id, "sdate"), "14/03/2018 09:07:00") << "to the minute";
    EXPECT_EQ(column(id, "edate"), "14/03/2018 09:07:00");
    EXPECT_EQ(column(id, "desc1"), "Meet the Dlamini family");
    EXPECT_EQ(column(id, "locat"), "Chapel");
    EXPECT_EQ(column(id, "taskid"), "42");
    // The line break typed as \n is stored as \r\n.
    EXPECT_EQ(column(id, "notes"), "Bring the brochures\r\nand the price list");
    EXPECT_NE(column(id, "datedone"), "(null)");
    // These columns are left NULL by the first save, not filled with "N" or an empty text.
    for (const char* none : {"complete", "comm", "user1ans", "user1new", "user10new"})
        EXPECT_EQ(column(id, none), "(null)") << none;
    // The first save sets no marks, even with the entry in somebody else's diary; the marks come
    // with later saves, notes and answers.
    EXPECT_EQ(marks(id), allNull);
    EXPECT_EQ(rowCount("accesslog"), audits) << "the diary writes no audit row";

    showDiary("Ann Smith");
    d().Button662.click();
    EXPECT_EQ(d().Label2953.caption(), "") << "one's own diary: no note";
}

TEST_F(DiaryEntries, invitees_in_slots_one_and_three_leave_slot_two_empty_and_staff_flags_follow_the_list)
{
    d().Button662.click();
    people();
    EXPECT_FALSE(d().Button648.visible()) << "a new entry's names are stored by its own save";
    EXPECT_EQ(d().ComboBox392.items(), (QStringList{"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo"}))
        << "the operators whose login is enabled, by name";
    // Slot 2 is passed over on purpose: the names must stay in the slots they were given and not
    // move up to close the gap.
    d().nameBox(1).choose("Ben Dube");
    d().nameBox(3).type("Outside Caterer");
    d().nameBox(4).type("cara nkosi");
    d().nameBox(5).type("Eve Former");
    d().nameBox(6).type("Dan Moyo");
    // Closes the panel but keeps the names in their boxes, where the save of the new entry picks
    // them up.
    d().Button647.click();
    EXPECT_FALSE(d().Panel195.visible());
    d().Button183.click();

    const qint64 id = onlyEntry();
    // "cara nkosi" differs from the listed name by case and Eve is not in the list, so both get
    // "N". An empty slot is stored as an empty name with the flag "N", not as NULL.
    const struct
    {
        int slot;
        const char* name;
        const char* staff;
    } cases[] = {{1, "Ben Dube", "Y"},   {2, "", "N"},   {3, "Outside Caterer", "N"}, {4, "cara nkosi", "N"},
                 {5, "Eve Former", "N"}, {6, "Dan Moyo", "Y"}, {7, "", "N"},        {10, "", "N"}};
    for (const auto& s : cases) {
        EXPECT_EQ(column(id, QStringLiteral("user%1").arg(s.slot)), s.name) << s.slot;
        EXPECT_EQ(column(id, QStringLiteral("user%1sys").arg(s.slot)), s.staff) << s.slot;
    }

    // The lists are filled once: a later "People" leaves a shorter list alone.
    exec("DELETE FROM users WHERE Name = 'Dan Moyo'");
    d().Button662.click();
    people();
    EXPECT_EQ(d().ComboBox392.count(), 4);
}

TEST_F(DiaryEntries, a_stored_entry_saved_unchanged_writes_no_block_and_one_minute_later_writes_it)
{
    const qint64 id = entry({{"user2", "Ben Dube"}, {"user2sys", "Y"}});
    d().OpenDiaryEntry(id);
    EXPECT_EQ(d().Button183.caption(), "Update");
    EXPECT_EQ(d().Label2955.caption(), "Ann Smith");
    // The form holds the stored times unchanged, so this save has no time change to log but still
    // writes the entry and its marks.
    d().Button183.click();
    EXPECT_FALSE(d().Panel196.visible());
    EXPECT_EQ(column(id, "comm"), "(null)");
    // The save sets all eleven marks, including those of slots without an invitee and the owner's,
    // which the opening just before had cleared.
    EXPECT_EQ(marks(id), allY) << "the owner's own mark too";
    // The column was NULL; an unticked box turns it into "N".
    EXPECT_EQ(column(id, "complete"), "N");

    // One minute later, so the log must show 09:08:03: the signature takes the time of the save,
    // not that of the first opening.
    desktop.fakeClock().set(DiaryNow.addSecs(60));
    d().OpenDiaryEntry(id);
    // Only the time box of the end is changed, and the date comes from the box beside it: 10:30
    // becomes 10:31, the smallest change that counts.
    d().dt433.choose(QDateTime(QDate(2018, 3, 5), QTime(10, 31)));
    d().CheckBox613.toggle();
    d().Button183.click();
    EXPECT_EQ(column(id, "comm"),
              "~Diary time updated by Ann Smith"
              "~Previous start time 05/03/2018 09:00:00"
              "~Previous end time 05/03/2018 10:30:00"
              "~New start time 05/03/2018 09:00:00"
              "~New end time 05/03/2018 10:31:00"
              "~Diary time 14/03/2018 09:08:03"
                  + DiaryClose);
    EXPECT_EQ(column(id, "edate"), "05/03/2018 10:31:00");
    EXPECT_EQ(column(id, "complete"), "Y");
    EXPECT_EQ(marks(id), allY);
    EXPECT_EQ(column(id, "user2"), "Ben Dube") << "the invitees stay";

    d().OpenDiaryEntry(id);
    EXPECT_TRUE(d().CheckBox613.checked());
    EXPECT_EQ(d().Label2982.fontColour(), ui::colour::Red);
    // The log starts with ~, so splitting it gives an empty first line before the text.
    EXPECT_EQ(d().RichEdit26.lines().mid(0, 3),
              (QStringList{"", "Diary time updated by Ann Smith", "Previous start time 05/03/2018 09:00:00"}));
}

TEST_F(DiaryEntries, the_owner_sees_staff_responses_as_labels_and_answers_for_outsiders)
{
    // One slot for each case: staff with an answer, staff without one, and an outsider. For the
    // owner the stored staff flag decides whether a slot shows a label or a box to type in.
    const qint64 id = entry({{"user1", "Ben Dube"}, {"user1sys", "Y"}, {"user1ans", "Accepted"},
                             {"user2", "Cara Nkosi"}, {"user2sys", "Y"},
                             {"user3", "Outside Caterer"}, {"user3sys", "N"}, {"user3ans", "Maybe"},
                             {"complete", "N"}, {"comm", "~Earlier note~Ben Dube 01/03/2018 08:00:00" + DiaryClose}});
    d().OpenDiaryEntry(id);
    EXPECT_TRUE(d().Button183.visible());
    EXPECT_TRUE(d().CheckBox613.enabled());
    EXPECT_EQ(d().Label2982.fontColour(), ui::colour::Black);
    EXPECT_TRUE(d().Button619.visible());
    EXPECT_TRUE(d().Button676.visible());
    EXPECT_EQ(d().nameBox(1).text(), "Ben Dube");
    EXPECT_TRUE(d().responseLabel(1).visible());
    EXPECT_FALSE(d().responseBox(1).visible());
    EXPECT_EQ(d().responseLabel(1).caption(), "Accepted");
    // user2ans is NULL, and the label shows this text in its place.
    EXPECT_EQ(d().responseLabel(2).caption(), "Waiting for response");
    EXPECT_TRUE(d().responseLabel(2).visible());
    EXPECT_TRUE(d().responseBox(3).visible());
    EXPECT_FALSE(d().responseLabel(3).visible());
    EXPECT_EQ(d().responseBox(3).text(), "Maybe");
    EXPECT_TRUE(d().responseBox(4).visible()) << "an empty slot is no staff member's";
    // The ~ at the end adds no empty line after the underscores, unlike the one at the start.
    EXPECT_EQ(d().RichEdit26.lines(),
              (QStringList{"", "Earlier note", "Ben Dube 01/03/2018 08:00:00", QString(22, '_')}));

    // "Update" as owner: names, flags and responses in one go, no marks.
    insertCodes(45, 1, {"Accepted", "Declined"});
    people();
    EXPECT_TRUE(d().Button648.visible());
    EXPECT_EQ(d().nameBox(1).text(), "Ben Dube") << "filling the lists keeps the names shown";
    // The focus is what fills the list of responses, so the codes had to be inserted before it.
    // "Maybe" is not among them and still stays in the box.
    d().responseBox(3).focus();
    EXPECT_EQ(d().responseBox(3).items(), (QStringList{"Accepted", "Declined"}));
    EXPECT_EQ(d().responseBox(3).text(), "Maybe");
    d().responseBox(3).choose("Declined");
    // Slot 4 was empty when the entry was opened, so it has a response box; Dan can be entered
    // there with an answer at once, and the update works out his flag "Y" from the staff list.
    d().nameBox(4).choose("Dan Moyo");
    d().responseBox(4).type("Will call");
    d().Button648.click();
    EXPECT_TRUE(d().Panel195.visible()) << "the panel stays open";
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(column(id, "user3ans"), "Declined");
    EXPECT_EQ(column(id, "user4"), "Dan Moyo");
    EXPECT_EQ(column(id, "user4sys"), "Y");
    EXPECT_EQ(column(id, "user4ans"), "Will call");
    // Slot 1 shows a label and its box is hidden, so this guards against the update overwriting
    // Ben's answer with the content of an unused box.
    EXPECT_EQ(column(id, "user1ans"), "Accepted");
    EXPECT_EQ(column(id, "user1sys"), "Y");
    EXPECT_EQ(marks(id)[0], "(null)") << "storing people marks nothing";
}

TEST_F(DiaryEntries, an_invitee_answers_in_the_slot_naming_the_diary_shown_and_update_sets_every_mark)
{
    const qint64 id = entry({{"user1", "Ben Dube"}, {"user1sys", "Y"},
                             {"user4", "Cara Nkosi"}, {"user4sys", "Y"},
                             {"complete", "Y"}});
    as("Cara Nkosi");
    d().OpenDiaryEntry(id);
    EXPECT_FALSE(d().Button183.visible()) << "an invitee cannot save the entry";
    EXPECT_FALSE(d().CheckBox613.enabled());
    EXPECT_EQ(d().Label2982.fontColour(), ui::colour::Red);
    // For an invitee only the slot with the name of the diary shown can be answered. Even empty
    // slots show labels here, where the owner would get boxes.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(d().responseBox(n).visible(), n == 4) << n;
        EXPECT_EQ(d().responseLabel(n).visible(), n != 4) << n;
    }
    // The opening itself writes "N" into the invitee's own slot; no button was pressed yet.
    EXPECT_EQ(column(id, "user4new"), "N");

    people();
    d().responseBox(4).type("Accepted");
    d().Button648.click();
    EXPECT_EQ(column(id, "user4ans"), "Accepted");
    // The answer goes into the invitee's own column only, while the marks are set for the owner
    // and all ten slots.
    EXPECT_EQ(column(id, "user1ans"), "(null)");
    EXPECT_EQ(marks(id), allY);

    // Cara looking at Ben's diary answers for Ben, in Ben's slot.
    showDiary("Ben Dube");
    d().OpenDiaryEntry(id);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(d().responseBox(n).visible(), n == 1) << n;
    people();
    d().responseBox(1).type("Declined");
    d().Button648.click();
    EXPECT_EQ(column(id, "user1ans"), "Declined");
    EXPECT_EQ(column(id, "user4ans"), "Accepted");
}

TEST_F(DiaryEntries, opening_clears_the_marks_of_the_diary_shown_only)
{
    // Ben stands in two slots, so an opening that stopped at the first match would leave slot 7
    // marked. All eleven marks start as "Y" to make each cleared one visible.
    std::vector<Cell> cells{{"user4", "Ben Dube"}, {"user7", "Ben Dube"}, {"userupd", "Y"}};
    for (int n = 1; n <= 10; ++n)
        cells.push_back({QStringLiteral("user%1upd").arg(n), "Y"});
    const qint64 id = entry(cells);

    d().OpenDiaryEntry(id);
    QStringList expected = allY;
    expected[0] = "(null)";
    EXPECT_EQ(marks(id), expected) << "as owner";
    // Opening as owner clears userupd and leaves the columns of the invitees alone.
    EXPECT_EQ(column(id, "user4new"), "(null)");

    // Ann is still signed in; only the diary shown changes, and that alone decides which marks are
    // cleared.
    showDiary("Ben Dube");
    d().OpenDiaryEntry(id);
    // Positions equal slot numbers because the owner holds position 0, which stays cleared from
    // the first opening.
    expected[4] = expected[7] = "(null)";
    EXPECT_EQ(marks(id), expected) << "as the invitee of slots 4 and 7";
    EXPECT_EQ(column(id, "user4new"), "N");
    EXPECT_EQ(column(id, "user7new"), "N");
    EXPECT_EQ(column(id, "user1new"), "(null)");

    showDiary("Dan Moyo");
    d().OpenDiaryEntry(id);
    EXPECT_EQ(marks(id), expected) << "a diary the entry is not in marks nothing";

    // Hidden first, since the panel is still open from the last entry and would otherwise hide the
    // result. The table holds a single row, so id + 100 cannot exist.
    d().Panel196.hide();
    d().OpenDiaryEntry(id + 100);
    EXPECT_FALSE(d().Panel196.visible()) << "no such entry: nothing opens";
}

TEST_F(DiaryEntries, names_changed_on_the_people_panel_are_stored_only_by_its_update_and_an_empty_note_is_none)
{
    const qint64 id = entry({{"user1", "Ben Dube"}, {"user1sys", "Y"}});
    d().OpenDiaryEntry(id);
    people();
    d().nameBox(1).choose("Cara Nkosi");
    d().nameBox(2).type("Outside Caterer");
    d().Button647.click();
    d().Button183.click();
    // The form's save leaves the invitee columns of a stored entry alone: user2 is still NULL,
    // where a write of the empty slots would have left "".
    EXPECT_EQ(column(id, "user1"), "Ben Dube");
    EXPECT_EQ(column(id, "user2"), "(null)");

    d().OpenDiaryEntry(id);
    d().Button619.click();
    EXPECT_TRUE(d().Panel197.visible());
    EXPECT_TRUE(d().RichEdit26.readOnly());
    EXPECT_FALSE(d().RichEdit27.visible());
    EXPECT_EQ(d().Button667.caption(), "Update");
    // One button does two jobs. The first press shows the note box and turns the caption to
    // "Save"; the second stores the note, closes the panel and turns the caption back to "Update".
    d().Button667.click();
    EXPECT_TRUE(d().RichEdit27.visible());
    EXPECT_TRUE(d().RichEdit27.focused());
    EXPECT_EQ(d().Button667.caption(), "Save");
    // Taken after the opening, which clears marks itself, so a difference can only come from
    // saving the empty note.
    const QStringList before = marks(id);
    d().Button667.click();
    EXPECT_FALSE(d().Panel197.visible());
    EXPECT_EQ(d().Button667.caption(), "Update");
    EXPECT_EQ(column(id, "comm"), "(null)");
    EXPECT_EQ(marks(id), before) << "nothing written";

    d().Button619.click();
    d().Button667.click();
    d().RichEdit27.type("Venue booked\nQuote: \"R 1,200\" ~ paid");
    d().Button667.click();
    EXPECT_EQ(column(id, "comm"),
              "~Venue booked~Quote: \"R 1,200\" ~ paid~Ann Smith 14/03/2018 09:07:03" + DiaryClose);
    EXPECT_EQ(marks(id), allY);
    d().Button619.click();
    // The view splits at each ~, also at the one typed in the note: one typed line comes back as
    // two, with the spaces around the ~ kept.
    EXPECT_EQ(d().RichEdit26.lines(), (QStringList{"", "Venue booked", "Quote: \"R 1,200\" ", " paid",
                                                   "Ann Smith 14/03/2018 09:07:03", QString(22, '_')}));
    d().Button666.click();
    EXPECT_FALSE(d().Panel197.visible());
    d().Button664.click();
    EXPECT_FALSE(d().Panel196.visible()) << "Cancel";
}

TEST_F(DiaryEntries, two_workstations_adding_notes_to_one_entry_at_once_both_keep_them)
{
    const qint64 id = entry({{"comm", "~Start~"}});
    const QString notes[] = {diary::DiaryNoteBlock({"From the first"}, "Ann Smith", DiaryNow),
                             diary::DiaryNoteBlock({"From the second"}, "Ben Dube", DiaryNow)};
    // Each of the two runs appends over its own connection. The new text has to be added to the
    // log as it stands on the server; a log read first and written back whole could drop the other
    // note.
    const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        return diary::AppendToDiaryLog(own, id, notes[i]);
    });
    EXPECT_EQ(stored, 2);
    const QString log = column(id, "comm");
    // Either order is right. What counts is that the start and both blocks are there, complete and
    // not mixed.
    EXPECT_TRUE(log == "~Start~" + notes[0] + notes[1] || log == "~Start~" + notes[1] + notes[0]) << log.toStdString();
    EXPECT_EQ(marks(id), allY);
}

TEST_F(DiaryEntries, the_location_box_is_refilled_at_every_focus_and_keeps_its_text)
{
    insertCodes(44, 1, {"Chapel", "Office"});
    d().Button662.click();
    d().ComboBox391.focus();
    EXPECT_EQ(d().ComboBox391.items(), (QStringList{"Chapel", "Office"}));
    // A place that is not in the list, to show that refilling does not replace free text.
    d().ComboBox391.type("Graveside");
    insert("generics", {{"GenGroupID", 44}, {"GenericDescriptionENG", "Boardroom"}});
    // The focus has to leave the box first; otherwise the next call would not be a new focus and
    // the list would not be read again.
    d().Edit816.focus();
    d().ComboBox391.focus();
    EXPECT_EQ(d().ComboBox391.items(), (QStringList{"Chapel", "Office", "Boardroom"})) << "in the server's order";
    EXPECT_EQ(d().ComboBox391.text(), "Graveside");
    d().Button183.click();
    EXPECT_EQ(column(onlyEntry(), "locat"), "Graveside");
}

TEST_F(DiaryEntries, an_end_before_the_start_an_empty_summary_and_odd_text_are_stored_as_given)
{
    d().Button662.click();
    // Both boxes get the full value, as the date is read from one and the time from the other. The
    // 30 seconds are gone after the save: 15:45:00.
    d().dt430.choose(QDateTime(QDate(2018, 3, 20), QTime(15, 45, 30)));
    d().dt431.choose(QDateTime(QDate(2018, 3, 20), QTime(15, 45, 30)));
    d().dt432.choose(QDateTime(QDate(2018, 3, 19), QTime(8, 0)));
    d().dt433.choose(QDateTime(QDate(2018, 3, 19), QTime(8, 0)));
    // Holds characters with a meaning in SQL and the ~ of the log. Finding it unchanged in the
    // columns shows that the text travels as a value and not as part of the statement.
    const QString odd = QStringLiteral("O'Brien \"the elder\" 100% \\ ~ '; DROP TABLE diary; --");
    d().RichEdit25.type(odd);
    people();
    d().nameBox(2).type(odd);
    d().Button183.click();

    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("\n").toStdString();
    const qint64 id = onlyEntry();
    EXPECT_EQ(column(id, "sdate"), "20/03/2018 15:45:00");
    EXPECT_EQ(column(id, "edate"), "19/03/2018 08:00:00");
    // An empty summary is stored as an empty string, not as NULL, and does not stop the save.
    EXPECT_EQ(column(id, "desc1"), "");
    EXPECT_EQ(column(id, "notes"), odd);
    EXPECT_EQ(column(id, "user2"), odd);
    EXPECT_EQ(column(id, "user2sys"), "N");

    // A failing statement leaves the form open with what was typed.
    d().OpenDiaryEntry(id);
    d().Edit816.type("Not lost");
    // Renaming a column that the save writes makes its statement fail on the server while the form
    // works as usual.
    exec("ALTER TABLE diary CHANGE complete complete_gone VARCHAR(1) NULL DEFAULT NULL");
    d().Button183.click();
    // Renamed back before the checks, so the table is whole again whatever they find.
    exec("ALTER TABLE diary CHANGE complete_gone complete VARCHAR(1) NULL DEFAULT NULL");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(d().Panel196.visible());
    EXPECT_EQ(d().Edit816.text(), "Not lost");
}

} // namespace
