// The owner's "Update" of an entry's people at one workstation while an
// invitee answers at another, each a test program of its own with its own
// main window; and two owners' desks storing the people at once.

#include "diary/diaryentries.h"
#include "diary/diaryscreen.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/racingprocesses.h"

#include <gtest/gtest.h>

namespace {

// Races two writers on one diary entry and checks that neither silently loses the other's work.
// The first test drives two screens: a round adds an entry, both desks open it and type an answer,
// both press Button648, and the stored answers are counted at the end. The second calls
// StoreDiaryPeople from two connections that start from the same loaded people, then walks through
// the refusal on the screen. A round's entry is found again by its summary text, so a round number
// must not be used twice within a test.
constexpr int Rounds = 50;

const QString Owner = QStringLiteral("Ann O'Connor-Smith");
const QString Invitee = QStringLiteral("Ben Dube");

class DiaryRace : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside DbTest::SetUp leaves only that function, so it is asked for here
        // before the fixture is used further.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(9, 7, 3)));
    }

    void addOperators()
    {
        insert("users", {{"Name", Owner}, {"Code", "ann"}, {"LidNo", "1"}});
        insert("users", {{"Name", Invitee}, {"Code", "bdube"}, {"LidNo", "1"}});
    }

    static QString summary(int round) { return QStringLiteral("Family visit, \"Mokoena\" — round %1").arg(round); }

    /** Ann's entry of the round: Ben invited from the staff, an outside caterer she answers for. */
    void addEntry(int round)
    {
        insert("diary", {{"user", Owner}, {"doneby", Owner}, {"desc1", summary(round)},
                         {"sdate", QDateTime(QDate(2018, 3, 5), QTime(9, 0))},
                         {"edate", QDateTime(QDate(2018, 3, 5), QTime(10, 30))},
                         {"user1", Invitee}, {"user1sys", "Y"},
                         {"user2", "Caterer, Joe's"}, {"user2sys", "N"}});
    }

    qint64 entryOf(int round)
    {
        // Without a match the result is 0. The query has no ordering, so two rows with one summary
        // could return either.
        data::Query q(db(), QStringLiteral("SELECT tranid FROM diary WHERE desc1 = :d"));
        q.bind("d", summary(round)).open();
        return q.eof() ? 0 : q.field("tranid").asInt64();
    }

    /** Signed in as this operator, the diary panel showing the operator's own diary. */
    void as(const QString& name)
    {
        signIn(params(), name, QStringLiteral("Korvash"));
        d().diary.show();
        d().diary.bringToFront();
        d().ComboBox412.setItems({Owner, Invitee});
        d().ComboBox412.setText(name);
    }

    diary::DiaryScreen& d() { return *form.Diary; }
};

TEST_F(DiaryRace, an_invitees_answer_is_never_overwritten_by_the_owners_update_at_another_desk)
{
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    race.setUp = [&](int round) {
        // The users are inserted in round 0 and serve the later rounds too.
        if (round == 0)
            addOperators();
        addEntry(round);
    };
    race.prepare = [&](int desk, int round) {
        // Desk 0 signs in as the owner and desk 1 as the invitee, once; later rounds reuse the
        // session. Opening and typing happen here so that press has only the click to race.
        if (round == 0)
            as(desk == 0 ? Owner : Invitee);
        d().OpenDiaryEntry(entryOf(round));
        d().Button595.click();
        if (desk == 0)
            d().responseBox(2).setText(QStringLiteral("Will bring 40 plates"));
        else
            d().responseBox(1).setText(QStringLiteral("Accepted, after 09:30"));
    };
    race.press = [&](int, int) {
        // Messages may pile up over the rounds, so growth counts, not a filled list: 3 before and
        // 3 after means "stored".
        const std::size_t shown = desktop.messages().size();
        d().Button648.click();
        return desktop.messages().size() == shown ? QStringLiteral("stored") : desktop.messages().back().text;
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));

    // A comparison yields 1 or 0, so SUM counts the matching rows; COALESCE makes a NULL answer
    // count as 0.
    data::Query q(db(), QStringLiteral("SELECT SUM(COALESCE(user1ans, '') = 'Accepted, after 09:30') AS answered, "
                                       "SUM(COALESCE(user2ans, '') = 'Will bring 40 plates') AS owners FROM diary"));
    q.open();
    EXPECT_EQ(q.field("answered").asInt(), Rounds) << "entries that kept Ben's answer";
    EXPECT_EQ(q.field("owners").asInt(), Rounds) << "entries that kept the owner's answer for the caterer";
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("stored")), 2 * Rounds);
}

TEST_F(DiaryRace, of_two_owners_desks_storing_other_invitees_at_once_one_stores_and_the_other_is_shown_them)
{
    addOperators();
    int twice = 0;
    for (int round = 0; round < Rounds; ++round) {
        addEntry(round);
        const qint64 id = entryOf(round);
        // Read once before either desk stores. Each desk gets its own copy, so whichever comes
        // second holds people that are out of date.
        const QString loaded = diary::ReadDiaryEntry(db(), id)->peopleAsLoaded;
        const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int desk) {
            std::array<diary::DiarySlot, diary::DiarySlots> people{};
            people[0] = {Invitee, "Y", QString()};
            people[2] = {desk == 0 ? QStringLiteral("Dan Moyo") : QStringLiteral("Cara Nkosi"), "N", QString()};
            QString asLoaded = loaded;
            return diary::StoreDiaryPeople(c, id, people, asLoaded);
        });
        // Counted apart from the check below, which also fails when neither desk stores.
        twice += stored == 2 ? 1 : 0;
        EXPECT_EQ(stored, 1) << round;
    }
    EXPECT_EQ(twice, 0);

    // On the screen: the refusal's word, and the people shown as they stand.
    as(Owner);
    // Number 50 is still free, as the loop used 0 to 49.
    addEntry(Rounds);
    const qint64 id = entryOf(Rounds);
    d().OpenDiaryEntry(id);
    d().Button595.click();
    // Written past the screen after it loaded the entry, as another desk's store would be. The
    // clash is in slot 3 while the operator fills slot 4, and the update is still refused.
    exec(QStringLiteral("UPDATE diary SET user3 = 'Dan Moyo' WHERE tranid = %1").arg(id));
    d().nameBox(4).setText(QStringLiteral("Cara Nkosi"));
    d().Button648.click();
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, diary::DiaryScreen::PeopleChangedElsewhere);
    EXPECT_TRUE(d().Panel195.visible());
    // The refusal reloads the boxes: Dan appears and the typed Cara is gone. Typed again, she is
    // stored, because the second click starts from the reloaded people.
    EXPECT_EQ(d().nameBox(3).text(), "Dan Moyo");
    EXPECT_EQ(d().nameBox(4).text(), "");
    d().nameBox(4).setText(QStringLiteral("Cara Nkosi"));
    d().Button648.click();
    data::Query q(db(), QStringLiteral("SELECT CONCAT_WS('|', user3, user4) AS r FROM diary WHERE tranid = :id"));
    q.bind("id", id).open();
    EXPECT_EQ(q.field("r").asString(), "Dan Moyo|Cara Nkosi");
}

} // namespace
