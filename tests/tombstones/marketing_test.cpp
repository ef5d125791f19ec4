// The tombstone marketing follow-up against the real server: which
// funerals the list offers, the follow-up row made once and read back by its
// own key, the contact log newest first, the do-not-contact mark, the right
// and the empty list.

#include "support/mainwindowfixture.h"
#include "tombstones/marketing.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Cell;

/** The tombstone screen of Ann Smith at head office, every right, on 15 March 2024 at 9:00. */
class TombstoneMarketing : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The signed-in name heads each note in the contact log, so the log texts expected below
        // depend on it.
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
        ASSERT_TRUE(s.TombPan.visible());
    }

    /** A funeral without a tombstone, its death this many months before today. */
    qint64 funeral(const char* deceased, int monthsBack, std::initializer_list<Cell> more = {})
    {
        // The defaults describe a funeral the list accepts at 7 months back: an empty stone and a
        // DecId made from the name, which matches no tombstone. Counting back 7 months from 15
        // March 2024 gives 15 August 2023. The date here is fixed and does not follow the fake
        // clock.
        std::vector<Cell> cells{{"DecName", deceased}, {"DecId", QStringLiteral("id ") + QString::fromUtf8(deceased)},
                                {"StoneDesc", ""}, {"DeathDate", QDate(2024, 3, 15).addMonths(-monthsBack)},
                                {"ReportName", "Lindiwe Dube"}, {"ReportRel", "Daughter"}, {"Branch", "Korvash"},
                                {"ReportPhone", "0821234567"}};
        // An override replaces the default cell of the same column. A column that has no default
        // above is dropped without a word, so add it there first.
        for (const Cell& c : more)
            for (Cell& d : cells)
                if (d.column == c.column)
                    d = c;
        return insertAll("funeral", cells);
    }

    /** The deceased listed, in order. */
    QStringList listed()
    {
        QStringList out;
        // Row 0 is the heading. A row whose column 7, the funeral's key, is empty is the blank row
        // of an empty list and is skipped.
        for (int row = 1; row < m.sg31.rowCount(); ++row)
            if (!m.sg31.cell(7, row).isEmpty())
                out << m.sg31.cell(4, row);
        return out;
    }

    // A missing name records a failure but does not stop the test; row 1 is returned so that the
    // caller still has a row to work with.
    int rowOf(const QString& deceased)
    {
        for (int row = 1; row < m.sg31.rowCount(); ++row)
            if (m.sg31.cell(4, row) == deceased)
                return row;
        ADD_FAILURE() << "not listed: " << deceased.toStdString();
        return 1;
    }

    // Keeps three cases apart that would otherwise look alike: no such row, a null column and an
    // empty text.
    QString mark(qint64 tranid, const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombmark WHERE tranid = :id").arg(QString::fromLatin1(column)));
        q.bind("id", tranid).open();
        if (q.eof())
            return QStringLiteral("<no row>");
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
    // Initialised through `s`, so it has to stay declared after it.
    tombstones::MarketingPanel& m = *s.Marketing;
};

TEST_F(TombstoneMarketing, the_list_holds_funerals_without_a_stone_of_6_to_18_months_back)
{
    // Both limits are exclusive: a death exactly 6 or exactly 18 months back is left out, while 7
    // and 17 are listed.
    funeral("Exactly six", 6);
    const qint64 seven = funeral("Seven months", 7);
    funeral("Seventeen months", 17);
    funeral("Exactly eighteen", 18);
    // A single space already counts as a stone, and so this funeral is left out; a null StoneDesc
    // below is left out as well. Only the empty text passes.
    funeral("A blank stone", 7, {{"StoneDesc", " "}});
    funeral("A chosen stone", 7, {{"StoneDesc", "Granite ST003"}});
    funeral("No stone column", 7, {{"StoneDesc", data::null}});
    funeral("Ordered", 7, {{"DecId", "8001015009087"}});
    // The funeral itself has an empty stone; the tombstone row with the same ID is what removes it
    // from the list.
    insert("tombstone", {{"decid", "8001015009087"}, {"Deceased", "Ordered"}});
    // Shown beforehand so that the checks can see the opening hide it and the closing bring it
    // back.
    s.Label1689.show();

    s.Button291.click();
    EXPECT_TRUE(s.Panel120.visible());
    EXPECT_FALSE(m.Panel121.visible());
    EXPECT_FALSE(s.Label1689.visible());
    EXPECT_EQ(listed(), (QStringList{"Seven months", "Seventeen months"}));
    EXPECT_EQ(m.sg31.rowCells(0), (QStringList{"", "Report", "Relation", "Death Date", "Deceased", "Branch", "Tel", ""}));
    // Column 0 holds the follow-up's key, "0" while there is none, and column 7 holds the
    // funeral's key.
    EXPECT_EQ(m.sg31.rowCells(1), (QStringList{"0", "Lindiwe Dube", "Daughter", "15/08/2023", "Seven months", "Korvash",
                                               "0821234567", QString::number(seven)}));
    // The two key columns are not for the operator, yet their cells stay readable, and choosing a
    // row relies on them.
    EXPECT_EQ(m.sg31.colWidth(0), -1);
    EXPECT_EQ(m.sg31.colWidth(7), -1);
    data::Query audit(db(), QStringLiteral("SELECT Member FROM accesslog WHERE Description = 'Tombstone marketing open'"));
    audit.open();
    ASSERT_EQ(audit.recordCount(), 1);
    EXPECT_EQ(audit.field(0).asString(), "");

    m.Button292.click();
    EXPECT_FALSE(s.Panel120.visible());
    EXPECT_TRUE(s.Label1689.visible());
}

TEST_F(TombstoneMarketing, the_months_back_are_calendar_months_clamped_to_the_month_end)
{
    desktop.fakeClock().set(QDateTime(QDate(2024, 8, 31), QTime(9, 0)));
    // Six months back is 29 February 2024, eighteen 28 February 2023: both left out.
    for (const auto& [deceased, death] : {std::pair{"29 Feb 2024", QDate(2024, 2, 29)}, std::pair{"28 Feb 2024", QDate(2024, 2, 28)},
                                          std::pair{"28 Feb 2023", QDate(2023, 2, 28)}, std::pair{"1 Mar 2023", QDate(2023, 3, 1)}})
        funeral(deceased, 0, {{"DeathDate", death}});
    s.Button291.click();
    // These two lie one day inside the limits: 28 February 2024 is a day before the later limit,
    // and 1 March 2023 a day after the earlier one.
    EXPECT_EQ(listed(), (QStringList{"28 Feb 2024", "1 Mar 2023"}));
}

TEST_F(TombstoneMarketing, without_right_102_nothing_happens)
{
    // A funeral that would be listed, so the closed panel below is due to the missing right and
    // not to a lack of data.
    funeral("Seven months", 7);
    form.login.SecureString = testsupport::rightsWithout({102});
    s.Button291.click();
    EXPECT_FALSE(s.Panel120.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone marketing open")), 0);
}

TEST_F(TombstoneMarketing, choosing_a_funeral_makes_its_own_follow_up_row_once)
{
    const qint64 id = funeral("Seven months", 7);
    s.Button291.click();
    // Another workstation follows the same funeral up first, after this list was filled.
    const qint64 theirs = insert("tombmark", {{"funid", id}, {"dontphone", "0"}, {"trancomm", "Their note"}});

    // The list was filled before the other row was added, so column 0 still says "0". The screen
    // goes by that cell and makes its own row; it does not take over the other one.
    m.sg31.selectCell(1, 1);
    EXPECT_TRUE(m.Panel121.visible());
    ASSERT_EQ(rowCount(QStringLiteral("tombmark")), 2);
    // The hidden label carries the key of the open follow-up; an update writes to that row.
    const qint64 ours = m.Label1837.caption().toLongLong();
    EXPECT_NE(ours, theirs);
    EXPECT_EQ(mark(ours, "funid"), QString::number(id));
    EXPECT_EQ(mark(ours, "dontphone"), "0");
    // The log stays null, not empty, until the first note is saved.
    EXPECT_EQ(mark(ours, "trancomm"), "<null>");
    // The new key goes back into the list row, which is what stops a second choice from making
    // another follow-up.
    EXPECT_EQ(m.sg31.cell(0, 1), QString::number(ours));
    EXPECT_TRUE(m.RichEdit32.lines().isEmpty());
    EXPECT_FALSE(m.Label1837.visible());

    // Chosen again, the row now names its follow-up: nothing more is made.
    m.Edit510.setText(QStringLiteral("left over"));
    m.sg31.selectCell(2, 1);
    EXPECT_EQ(rowCount(QStringLiteral("tombmark")), 2);
    EXPECT_EQ(m.Label1837.caption(), QString::number(ours));
    // Choosing a row clears the note field, so text typed for one funeral cannot be saved to
    // another.
    EXPECT_EQ(m.Edit510.text(), "");
}

TEST_F(TombstoneMarketing, update_adds_notes_newest_first_and_the_tick_drops_the_funeral)
{
    funeral("Seven months", 7);
    funeral("Eight months", 8);
    s.Button291.click();
    // The row is looked up by name because two funerals are listed and each update fills the list
    // again.
    m.sg31.selectCell(1, rowOf(QStringLiteral("Seven months")));
    const qint64 ours = m.Label1837.caption().toLongLong();

    // No note and no tick: the details close and the list is filled again.
    m.Button293.click();
    EXPECT_FALSE(m.Panel121.visible());
    EXPECT_EQ(mark(ours, "trancomm"), "<null>");
    EXPECT_EQ(mark(ours, "dontphone"), "0");
    // One entry for the button and one for the refill after the update, which takes the same
    // audited route.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone marketing open")), 2);
    EXPECT_EQ(m.sg31.cell(0, rowOf(QStringLiteral("Seven months"))), QString::number(ours));

    m.sg31.selectCell(1, rowOf(QStringLiteral("Seven months")));
    m.Edit510.setText(QStringLiteral("Family will think about it"));
    m.Button293.click();
    // Moved on after the first note is saved, so the two notes carry different stamps and their
    // order can be told from the text.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 20), QTime(14, 5, 9)));
    m.sg31.selectCell(1, rowOf(QStringLiteral("Seven months")));
    EXPECT_EQ(m.RichEdit32.lines(), (QStringList{"Ann Smith 15/03/2024 09:00:00", "Family will think about it"}));
    m.Edit510.setText(QStringLiteral("Call again in May"));
    m.Button293.click();
    // The new stamp and note go in front of the old log, joined by one line break, with none at
    // the end.
    EXPECT_EQ(mark(ours, "trancomm"), "Ann Smith 20/03/2024 14:05:09\r\nCall again in May\r\n"
                                      "Ann Smith 15/03/2024 09:00:00\r\nFamily will think about it");

    // The tick with no note marks the funeral without a log entry.
    m.sg31.selectCell(1, rowOf(QStringLiteral("Seven months")));
    m.CheckBox429.setChecked(true);
    m.Button293.click();
    EXPECT_EQ(mark(ours, "dontphone"), "1");
    EXPECT_TRUE(mark(ours, "trancomm").startsWith(QStringLiteral("Ann Smith 20/03/2024 14:05:09\r\n")));
    // The mark takes effect on the refill that follows the update; the other funeral stays.
    EXPECT_EQ(listed(), QStringList{"Eight months"});
}

TEST_F(TombstoneMarketing, a_funeral_with_several_follow_ups_is_judged_by_the_first)
{
    const qint64 open = funeral("First may be called", 7);
    const qint64 closed = funeral("First says no", 7);
    // The two funerals have the same pair of marks in opposite order, so a list that judged by the
    // last mark, or by any mark, would give a different result.
    const qint64 first = insert("tombmark", {{"funid", open}, {"dontphone", "0"}});
    insert("tombmark", {{"funid", open}, {"dontphone", "1"}});
    insert("tombmark", {{"funid", closed}, {"dontphone", "1"}});
    insert("tombmark", {{"funid", closed}, {"dontphone", "0"}});
    s.Button291.click();
    // The funeral appears once although it has two follow-ups.
    EXPECT_EQ(listed(), QStringList{"First may be called"});
    EXPECT_EQ(m.sg31.cell(0, 1), QString::number(first));
}

TEST_F(TombstoneMarketing, the_empty_row_of_an_empty_list_opens_an_empty_panel_that_changes_nothing)
{
    s.Button291.click();
    EXPECT_TRUE(listed().isEmpty());
    // The heading and one blank row: an empty list still leaves a row that can be clicked.
    EXPECT_EQ(m.sg31.rowCount(), 2);
    m.sg31.selectCell(1, 1);
    EXPECT_TRUE(m.Panel121.visible());
    // Without a follow-up key there is nothing to write to, so the note and tick below are
    // discarded without an error and the panel just closes.
    EXPECT_EQ(m.Label1837.caption(), "");
    EXPECT_TRUE(m.RichEdit32.lines().isEmpty());
    m.Edit510.setText(QStringLiteral("A note with nowhere to go"));
    m.CheckBox429.setChecked(true);
    m.Button293.click();
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("tombmark")), 0);
    EXPECT_FALSE(m.Panel121.visible());
}

} // namespace
