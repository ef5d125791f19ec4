// The diary's settings panel: the location and response lists kept in code
// groups 44 and 45, and who may see the operator's diary, kept in the
// viewers' slots diary1 to diary10; two owners granting one viewer at once.
#include "diary/dayview.h"
#include "diary/diaryscreen.h"
#include "diary/diarysettings.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using testsupport::Cell;

// Checks who may see an owner's diary, and the location and response lists, through the settings
// panel and GrantDiarySight. A grant is the owner's name in one of the ten diary columns of the
// viewer's own users row, so the tests fill those columns with setSlots, act as Ann Smith, and
// read them back with slotsOf. Button669 fills and shows the panel, and Button673 writes the
// chosen people. Until that click a choice lives only in the panel and is lost when the panel is
// refilled.
class DiarySettings : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(9, 7, 3)));
        // "Ed" is here for his two-letter name, which the update passes over.
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Ed"})
            user(name);
        signIn(params(), "Ann Smith", "Korvash");
        form.get<ui::MenuItem>("Diary1").click();
    }

    diary::DiarySettingsPanel& s() { return form.Diary->Settings; }

    // A LidNo other than "1" keeps the user out of the people lists; the tests use "01" and "0"
    // for that.
    qint64 user(const QString& name, const char* lidno = "1") { return insert("users", {{"Name", name}, {"Code", name}, {"LidNo", lidno}}); }

    /** The viewer's ten slots, "-" for an empty one. */
    QStringList slotsOf(const QString& viewer)
    {
        QStringList shown;
        for (const QString& v : diary::ReadSharingSlots(db(), viewer))
            shown << (v.isEmpty() ? QStringLiteral("-") : v);
        return shown;
    }
    /** The viewer's slots set: the given names from diary1 on, the rest empty. */
    void setSlots(const QString& viewer, const QStringList& owners)
    {
        // All ten columns are written, so names from an earlier call do not linger: with two
        // owners, slots 3 to 10 are emptied. A column name cannot be bound, hence the number put
        // into the text, while the values are bound. Names beyond the tenth are ignored.
        for (int n = 1; n <= 10; ++n) {
            data::Query q(db(), QStringLiteral("UPDATE users SET diary%1 = :v WHERE `Name` = :name").arg(n));
            q.bind("v", n <= owners.size() ? owners[n - 1] : QString()).bind("name", viewer).execSql();
        }
    }
    /** What the ten people lists show, "-" for no selection. */
    QStringList shown()
    {
        QStringList out;
        // An index below 0 means that nothing is selected, which differs from a list that stands
        // on its empty first item.
        for (int n = 1; n <= 10; ++n)
            out << (s().peopleBox(n).itemIndex() < 0 ? QStringLiteral("-") : s().peopleBox(n).selectedItem());
        return out;
    }
    // Filler owners who are not signed in: others(10) leaves a viewer no free slot, others(9)
    // leaves one.
    static QStringList others(int count)
    {
        QStringList o;
        for (int n = 1; n <= count; ++n)
            o << QStringLiteral("Owner %1").arg(n);
        return o;
    }
    static QStringList dashes(QStringList front)
    {
        // Pads to the ten entries that slotsOf and shown return, so that whole lists can be
        // compared.
        while (front.size() < 10)
            front << QStringLiteral("-");
        return front;
    }
    QStringList groupTexts(int group)
    {
        // Ordering by tranid lets the tests expect the texts in the order they were added.
        data::Query q(db(), "SELECT GenericDescriptionENG, GenericID FROM generics WHERE GenGroupID = :g ORDER BY tranid");
        q.bind("g", group);
        q.open();
        QStringList texts;
        for (; !q.eof(); q.next())
            texts << q.field("GenericDescriptionENG").asString();
        return texts;
    }
};

TEST_F(DiarySettings, settings_opens_with_both_pick_lists_and_the_operator_s_viewers)
{
    insertCodes(44, 1, {"Chapel", "Graveside"});
    insertCodes(45, 1, {"Accepted"});
    // Group 44 gets a further row after group 45's, so the location list has to gather its rows by
    // group.
    insertCodes(44, 3, {"Office"});
    user("Zed Inactive", "01");
    // Dan holds Ann in slot 2 and is set before Ben, who holds her in slot 1. Cara holds only
    // another owner and so must not be shown.
    setSlots("Dan Moyo", {"Owner 1", "Ann Smith"});
    setSlots("Ben Dube", {"Ann Smith"});
    setSlots("Cara Nkosi", {"Owner 1"});

    form.Diary->Button669.click();
    EXPECT_TRUE(s().Panel198.visible());
    EXPECT_EQ(s().Panel198.caption(), "Diary Settings");
    EXPECT_EQ(s().ComboBox413.items(), (QStringList{"Chapel", "Graveside", "Office"})) << "table order";
    EXPECT_EQ(s().ComboBox414.items(), QStringList{"Accepted"});
    EXPECT_EQ(s().ComboBox413.text(), "");
    EXPECT_EQ(s().Button670.caption(), "Add");
    EXPECT_EQ(s().Button671.caption(), "Add");
    // The first item is empty and serves to take a grant away. Zed is absent because of his LidNo
    // "01".
    const QStringList offered{"", "Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Ed"};
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(s().peopleBox(n).items(), offered) << n;
        EXPECT_EQ(s().peopleBox(n).style(), ui::ComboBox::Style::DropDownList) << n;
    }
    EXPECT_EQ(shown(), dashes({"Ben Dube", "Dan Moyo"})) << "by name, one a list";

    s().Button672.click();
    EXPECT_FALSE(s().Panel198.visible());
    form.Diary->Button669.click();
    form.get<ui::MenuItem>("Diary1").click();
    EXPECT_FALSE(s().Panel198.visible()) << "the diary opens without its settings";
}

TEST_F(DiarySettings, update_takes_the_operator_s_sight_away_and_gives_it_to_each_chosen_person)
{
    // Ann sits in Ben's slot 3 and Cara's slot 10, and Dan's ten slots belong to others. Ben and
    // Cara therefore fill lists 1 and 2.
    setSlots("Ben Dube", {"Owner 1", "Owner 2", "Ann Smith"});
    setSlots("Dan Moyo", others(10));
    setSlots("Cara Nkosi", others(9) << "Ann Smith");
    form.Diary->Button669.click();
    ASSERT_EQ(shown(), dashes({"Ben Dube", "Cara Nkosi"}));

    s().peopleBox(1).choose("");           // Ben's sight removed
    s().peopleBox(3).choose("Dan Moyo");   // ten slots of others: not granted
    s().peopleBox(4).choose("Ed");         // two characters: ignored
    s().peopleBox(5).choose("Ben Dube");
    s().peopleBox(6).choose("Ben Dube");   // twice: two slots
    // The update first frees each slot that holds Ann, then grants list by list. Ben loses slot 3
    // and, chosen twice, gets 3 and 4. Cara's row is full until slot 10 is freed, so granting
    // before freeing would leave her without a place.
    s().Button673.click();

    EXPECT_EQ(slotsOf("Ben Dube"), (QStringList{"Owner 1", "Owner 2", "Ann Smith", "Ann Smith", "-", "-", "-", "-", "-", "-"}))
        << "the lowest free slots, the freed one first";
    EXPECT_EQ(slotsOf("Dan Moyo"), others(10));
    EXPECT_EQ(slotsOf("Cara Nkosi"), others(9) << "Ann Smith") << "held before: freed, then granted again";
    EXPECT_EQ(slotsOf("Ed"), dashes({}));
    EXPECT_TRUE(s().Panel198.visible()) << "the panel stays open";
    // Dan's refused grant and the skipped Ed go by without a message.
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(rowCount("accesslog"), 0) << "no audit row";

    form.Diary->Button669.click();
    EXPECT_EQ(shown(), dashes({"Ben Dube", "Cara Nkosi"})) << "a person in two slots shows once";

    // Ben's two slots stand behind the one list that shows him, so emptying it frees slots 3 and 4
    // together. Cara stays chosen in list 2 and is granted again.
    s().peopleBox(1).choose("");
    s().Button673.click();
    EXPECT_EQ(slotsOf("Ben Dube"), (QStringList{"Owner 1", "Owner 2", "-", "-", "-", "-", "-", "-", "-", "-"}))
        << "the empty item takes both grants away";
}

TEST_F(DiarySettings, more_than_ten_viewers_show_the_first_ten_by_name_and_update_keeps_only_those)
{
    QStringList viewers;
    for (const char* name : {"Kim", "Lee", "May", "Ned", "Ola", "Pam", "Quinn", "Rob", "Sue", "Tom", "Uma", "Val"}) {
        user(name);
        setSlots(name, {"Owner 1", "Ann Smith"});
        viewers << name;
    }
    // With Ada there are thirteen holders for ten lists. She takes list 1 without being selectable
    // there, Kim to Sue fill the other nine, and Tom, Uma and Val find no list.
    user("Ada Left", "0"); // no longer allowed to log in, first by name
    setSlots("Ada Left", {"Ann Smith"});

    form.Diary->Button669.click();
    EXPECT_EQ(shown(), (QStringList{"-", "Kim", "Lee", "May", "Ned", "Ola", "Pam", "Quinn", "Rob", "Sue"}))
        << "the inactive viewer uses the first list, which does not offer her";
    // Nothing was chosen by hand, yet the update frees all thirteen grants and gives back only the
    // nine that are shown. The nine get Ann in slot 2 again, the lowest free one after "Owner 1".
    s().Button673.click();
    for (const char* kept : {"Kim", "Lee", "May", "Ned", "Ola", "Pam", "Quinn", "Rob", "Sue"})
        EXPECT_EQ(slotsOf(kept), dashes({"Owner 1", "Ann Smith"})) << kept;
    for (const char* lost : {"Tom", "Uma", "Val"})
        EXPECT_EQ(slotsOf(lost), dashes({"Owner 1"})) << lost;
    EXPECT_EQ(slotsOf("Ada Left"), dashes({})) << "the inactive viewer loses the grant";
}

TEST_F(DiarySettings, locations_and_responses_are_added_as_typed_and_deleted_by_their_text)
{
    insertCodes(45, 1, {"Accepted"});
    setSlots("Ben Dube", {"Ann Smith"});
    form.Diary->Button669.click();

    // Typed twice: two rows, shown twice; the typed text keeps "Add".
    for (int i = 0; i < 2; ++i) {
        // On the second pass "Chapel" is already an item, but typing it does not count as choosing
        // it, so the button still adds.
        s().ComboBox413.type("Chapel");
        EXPECT_EQ(s().Button670.caption(), "Add");
        s().Button670.click();
        EXPECT_EQ(s().ComboBox413.text(), "");
    }
    EXPECT_EQ(s().ComboBox413.items(), (QStringList{"Chapel", "Chapel"}));
    EXPECT_EQ(groupTexts(44), (QStringList{"Chapel", "Chapel"}));

    // Any change sets both captions by their own list.
    s().ComboBox414.choose("Accepted");
    EXPECT_EQ(s().Button671.caption(), "Delete");
    EXPECT_EQ(s().Button670.caption(), "Add");
    // Chosen by position, as both items carry the same text.
    s().ComboBox413.choose(0);
    EXPECT_EQ(s().Button670.caption(), "Delete");
    EXPECT_EQ(s().Button671.caption(), "Delete");

    // An add or delete refills the panel: an unsaved choice of people is gone.
    s().peopleBox(2).choose("Cara Nkosi");
    // The delete goes by text and so takes both rows. The refill reads the viewers from the table
    // again: Ben's stored grant returns, while Cara's choice never reached Button673.
    s().Button670.click();
    EXPECT_EQ(groupTexts(44), QStringList{}) << "one delete removes both rows";
    EXPECT_EQ(s().Button670.caption(), "Add");
    EXPECT_EQ(shown(), dashes({"Ben Dube"}));
    EXPECT_EQ(slotsOf("Cara Nkosi"), dashes({}));

    // One character, and quotes and wildcards, stored as typed.
    const QString odd = QStringLiteral("O'Brien's \"hall\" 100%");
    // A single character is enough here, unlike the people lists, where a two-letter name is
    // ignored.
    s().ComboBox414.type("Y");
    s().Button671.click();
    s().ComboBox414.type(odd);
    s().Button671.click();
    s().ComboBox414.type("%");
    s().Button671.click();
    EXPECT_EQ(groupTexts(45), (QStringList{"Accepted", "Y", odd, "%"}));
    EXPECT_EQ(s().ComboBox414.items(), (QStringList{"Accepted", "Y", odd, "%"}));
    // Used as a LIKE pattern, "%" would match all four texts; compared as plain text it removes
    // one row and leaves three.
    s().ComboBox414.choose("%");
    s().Button671.click();
    EXPECT_EQ(groupTexts(45), (QStringList{"Accepted", "Y", odd})) << "the text is bound, not a pattern";
    data::Query row(db(), "SELECT GenericID, GenericDescriptionAFR FROM generics WHERE GenericDescriptionENG = 'Y'");
    row.open();
    EXPECT_EQ(row.field("GenericID").asInt64(), 0) << "only the group and the text are set";

    // Nothing typed and nothing chosen: nothing.
    s().Button670.click();
    // The three rows are the responses left in group 45; both "Chapel" rows of group 44 are gone.
    EXPECT_EQ(rowCount("generics"), 3);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(DiarySettings, two_owners_granting_one_viewer_at_once_both_keep_their_slot)
{
    user("Bea Owner");
    // Enough rounds that both grants read the same free slot now and then.
    for (int round = 0; round < 30; ++round) {
        // Resetting each round leaves slot 2 as the lowest free one for both owners, so the two
        // grants aim at the same column.
        setSlots("Ben Dube", {"Owner 1"});
        const int granted = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int i) {
            return diary::GrantDiarySight(own, i == 0 ? QStringLiteral("Ann Smith") : QStringLiteral("Bea Owner"),
                                          QStringLiteral("Ben Dube"));
        });
        EXPECT_EQ(granted, 2);
        // The order of the two is open, so slots 2 and 3 are checked as a pair. The count of 2
        // would also hold for Ann twice, which the last check rules out. Two successful returns
        // alone would not show that one name had overwritten the other.
        const QStringList held = slotsOf("Ben Dube");
        ASSERT_EQ(held.mid(0, 1), QStringList{"Owner 1"});
        ASSERT_EQ(QStringList(held.mid(1, 2)).count("Ann Smith") + QStringList(held.mid(1, 2)).count("Bea Owner"), 2)
            << held.join(',').toStdString();
        ASSERT_NE(held[1], held[2]);
    }
}

TEST_F(DiarySettings, a_grant_finds_no_row_or_no_free_slot_and_changes_nothing)
{
    // An unknown viewer and a viewer with ten taken slots both return false; the full row must not
    // lose an owner to make room.
    EXPECT_FALSE(diary::GrantDiarySight(db(), "Ann Smith", "Nobody"));
    setSlots("Dan Moyo", others(10));
    EXPECT_FALSE(diary::GrantDiarySight(db(), "Ann Smith", "Dan Moyo"));
    EXPECT_EQ(slotsOf("Dan Moyo"), others(10));
}

} // namespace
