// The vehicle event log against the real server: the per-vehicle event
// numbers (the first one, across a new year, two workstations saving at
// once, a counter that is no number), the entry's checks, and completing an
// event: who may, what a short completion name means, what the list shows
// after a save.

#include "fleetscreentest.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The last afternoon of the year, so that moving the clock on by less than a day changes the year
// in an event's reference.
const QDateTime LogNow(QDate(2026, 12, 31), QTime(16, 45));

/** Rights 1 and 23 open the register; 134 completes events. Eight letters: a completion name that counts. */
class EventLog : public testsupport::FleetScreenTest
{
protected:
    // The rights are a parameter so that EventLogWithoutRight can run on the same helpers without
    // 134.
    explicit EventLog(std::initializer_list<int> rights = {1, 23, 134})
        : FleetScreenTest(LogNow, rights, QStringLiteral("Thandiwe"))
    {
    }

    // Leaves nextref NULL unless the caller passes one, which is how a vehicle without any events
    // so far looks.
    void vehicle(const QString& reg, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("vehicle", {{"RegNr", reg}, {"branch", "Workshop"}, {"odometer", "1000"}});
        // The extra columns go in with a second statement, so they may also replace one of the
        // defaults. An empty list is skipped because there would be nothing to set.
        if (more.size() > 0)
            update("vehicle", id, more);
    }

    /** "Event Log" on the register, opened first when it is not. */
    void openLog()
    {
        if (!s.Vehicle.visible())
            s.Vehicles1Click();
        s.Button600.click();
    }

    /** The log opened, "New", the vehicle and category chosen, the rest typed, "Save". */
    void saveNew(const QString& reg, const QString& description, const QString& category = QStringLiteral("Tyres"),
                 const QString& task = QStringLiteral("T 77"))
    {
        // Does not check that the save went through, so it also serves tests that expect a
        // refusal; callers look at the rows or at the panel afterwards.
        openLog();
        s.eventLog.Button599.click();
        s.eventLog.EventVehicle.choose(reg);
        s.eventLog.EventCategory.choose(category);
        s.eventLog.EventTaskNr.type(task);
        s.eventLog.EventDesc.setText(description);
        s.eventLog.Button601.click();
    }

    QString nextref(const QString& reg)
    {
        // Writes NULL as '(null)' so that it can be told from an empty text; both occur as the
        // counter of a vehicle without events.
        return one(QStringLiteral("SELECT IFNULL(nextref, '(null)') FROM vehicle WHERE RegNr = '%1'").arg(reg));
    }

    /** The events as reference, vehicle, user, category, description, task, completion name. */
    QStringList events()
    {
        // The rows come in the order they were saved. A waiting event ends in a bare bar, because
        // its missing completion name is turned into an empty text.
        return all(QStringLiteral("SELECT refnr, vehreg, `user`, categ, desc1, tmref, IFNULL(whoconf, '') "
                                  "FROM vehlog ORDER BY tranid"));
    }

    /** A stored event, as another workstation or an earlier session left it. */
    qint64 storedEvent(const QString& reg, const QString& ref, const QString& who = {},
                       const QDateTime& when = QDateTime())
    {
        // Goes round the numbering: the reference is whatever the caller passes and the vehicle's
        // counter stays untouched. The date is three days before the clock, 28/12/2026 16:45.
        const qint64 id = insert("vehlog", {{"vehreg", reg}, {"user", "ann"}, {"date", LogNow.addDays(-3)},
                                            {"categ", "Battery"}, {"desc1", "Flat twice"}, {"refnr", ref},
                                            {"tmref", "T 5"}});
        // Without a name both completion columns stay NULL, which is a waiting event; a time
        // passed without a name is ignored.
        if (!who.isEmpty())
            update("vehlog", id, {{"whoconf", who}, {"whenconf", when}});
        return id;
    }

    /** The event opened from the first list row, as the Completed list of the log holds it. */
    void openListed(qint64 id)
    {
        openLog();
        // The log opens on the waiting events, where a completed one is missing, so the row is
        // written into the grid by hand. Column 5 holds the key that a click on the row opens.
        s.eventLog.sg209.setCell(0, 1, QStringLiteral("EL 1"));
        s.eventLog.sg209.setCell(5, 1, QString::number(id));
        s.eventLog.sg209.selectCell(0, 1);
    }
};

TEST_F(EventLog, a_vehicle_whose_counter_is_empty_gets_event_1_and_keeps_2_for_the_next)
{
    vehicle(QStringLiteral("EL N"));
    vehicle(QStringLiteral("EL E"), {{"nextref", ""}});
    // One vehicle has NULL in its counter, the other an empty text. Both must count as "no event
    // yet", so the first event gets 1 and the counter moves to 2.
    for (const char* reg : {"EL N", "EL E"}) {
        SCOPED_TRACE(reg);
        open(QString::fromLatin1(reg));
        saveNew(QString::fromLatin1(reg), QStringLiteral("Front left tyre worn"));
        EXPECT_EQ(nextref(QString::fromLatin1(reg)), "2");
    }
    EXPECT_EQ(events(), (QStringList{"EL N/2026/1|EL N|Thandiwe|Tyres|Front left tyre worn|T 77|",
                                     "EL E/2026/1|EL E|Thandiwe|Tyres|Front left tyre worn|T 77|"}));
    // A new event has its date but no completion time yet.
    EXPECT_EQ(one("SELECT COUNT(*) FROM vehlog WHERE `date` IS NULL OR whenconf IS NOT NULL"), "0");
    EXPECT_EQ(desktop.errors(), QStringList());
}

// The number belongs to the vehicle and not to the year: 41 in 2026 is followed by 42 in 2027, not
// by 1, and the counter then stands at 43.
TEST_F(EventLog, the_numbers_run_on_into_january_and_only_the_year_of_the_reference_changes)
{
    vehicle(QStringLiteral("EL 2"), {{"nextref", "41"}});
    saveNew(QStringLiteral("EL 2"), QStringLiteral("Service due"), QStringLiteral("Service"));
    // The next save reads the year from this clock, so no vehicle or counter has to change for the
    // reference to say 2027.
    desktop.fakeClock().set(QDateTime(QDate(2027, 1, 1), QTime(8, 5)));
    saveNew(QStringLiteral("EL 2"), QStringLiteral("Battery weak"), QStringLiteral("Battery"));
    EXPECT_EQ(all("SELECT refnr FROM vehlog ORDER BY tranid"), (QStringList{"EL 2/2026/41", "EL 2/2027/42"}));
    EXPECT_EQ(nextref(QStringLiteral("EL 2")), "43");
}

// Four rounds of two saves make 8 events. Starting from 5 they must take the numbers 5 to 12 and
// leave the counter at 13.
TEST_F(EventLog, two_workstations_saving_at_once_give_the_vehicle_two_numbers)
{
    vehicle(QStringLiteral("EL 3"), {{"nextref", "5"}});
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds; ++round) {
        const int saved = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            // The insert gives back the new reference, and an empty one means that nothing was
            // saved, so the count is the number of events that got a number.
            return !fleet::InsertVehicleEvent(db,
                                              {QStringLiteral("EL 3"), QStringLiteral("Parts"),
                                               QStringLiteral("Order %1.%2").arg(round).arg(i), QString(),
                                               i == 0 ? QStringLiteral("Thandiwe") : QStringLiteral("Lindiwe")},
                                              2026)
                        .isEmpty();
        });
        EXPECT_EQ(saved, 2);
    }
    // Which workstation gets the lower number is open, so the references are compared as sets. A
    // number given twice would collapse into one entry and leave the set short of the expected 8.
    std::set<QString> references;
    for (const QString& ref : all("SELECT refnr FROM vehlog"))
        references.insert(ref);
    std::set<QString> expected;
    for (int n = 5; n < 5 + 2 * Rounds; ++n)
        expected.insert(QStringLiteral("EL 3/2026/%1").arg(n));
    EXPECT_EQ(references, expected) << "every number once, none missing";
    EXPECT_EQ(nextref(QStringLiteral("EL 3")), QString::number(5 + 2 * Rounds));
}

// A counter must be a whole number from 1 up. Text, zero and a fraction are errors, unlike the
// empty counter, which starts at 1.
TEST_F(EventLog, a_counter_that_is_no_number_ends_the_save_with_the_error_and_writes_nothing)
{
    for (const char* stored : {"x", "0", "4.5"}) {
        SCOPED_TRACE(stored);
        // Each case needs its own EL 4, and a second row with that registration would make the
        // reads by RegNr ambiguous.
        exec("DELETE FROM vehicle");
        vehicle(QStringLiteral("EL 4"), {{"nextref", stored}});
        const QString before = vehicleRow(QStringLiteral("EL 4"));
        // The errors pile up over the three cases, so each one is measured against the count
        // before it and must add exactly one.
        const int errorsBefore = int(desktop.errors().size());
        saveNew(QStringLiteral("EL 4"), QStringLiteral("Window cracked"), QStringLiteral("Damage"));
        EXPECT_EQ(desktop.errors().size(), errorsBefore + 1);
        // The whole row is compared, not just the counter, so a half-finished save would show in
        // any column.
        EXPECT_EQ(vehicleRow(QStringLiteral("EL 4")), before);
        EXPECT_EQ(rowCount("vehlog"), 0);
        EXPECT_TRUE(s.eventLog.EventPanel.visible()) << "the entry stays to be saved again";
    }
}

TEST_F(EventLog, a_new_event_needs_a_listed_vehicle_a_listed_category_and_two_characters)
{
    vehicle(QStringLiteral("EL B"));
    vehicle(QStringLiteral("EL A"));
    vehicle(QStringLiteral("EL S"), {{"vehsold", "Y"}});
    struct Case
    {
        const char* vehicle;
        bool vehicleChosen;
        const char* category;
        bool categoryChosen;
        const char* description;
        bool saved;
    };
    // The refused entries come first and the good one last, so the table stays empty up to the
    // final case and then holds exactly one event.
    const Case cases[] = {
        {"EL A", true, "Tyres", true, "W", false},     // one character
        {"EL S", false, "Tyres", true, "Worn", false}, // a sold vehicle typed in
        {"EL Q", false, "Tyres", true, "Worn", false}, // no such vehicle
        {"EL A", true, "Tyre", false, "Worn", false},  // a category typed in
        {"EL A", true, "Tyres", true, "Wo", true},     // two characters
    };
    openLog();
    s.eventLog.Button599.click();
    // EL B was stored before EL A, so this order can only come from sorting, and EL S is missing
    // because it is sold.
    EXPECT_EQ(s.eventLog.EventVehicle.items(), (QStringList{"EL A", "EL B"})) << "the unsold vehicles, in registration order";
    EXPECT_EQ(s.eventLog.EventCategory.items(), (QStringList{"Damage", "Netstar", "Battery", "Tyres", "Service", "Consumables",
                                                    "Parts"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + "/" + c.category + "/" + c.description);
        // A refused entry leaves the panel open with its values, so each case starts over with
        // "New".
        s.eventLog.Button599.click();
        if (c.vehicleChosen)
            s.eventLog.EventVehicle.choose(QString::fromLatin1(c.vehicle));
        else
            s.eventLog.EventVehicle.type(QString::fromLatin1(c.vehicle));
        if (c.categoryChosen)
            s.eventLog.EventCategory.choose(QString::fromLatin1(c.category));
        else
            s.eventLog.EventCategory.type(QString::fromLatin1(c.category));
        s.eventLog.EventDesc.setText(QString::fromLatin1(c.description));
        s.eventLog.Button601.click();
        EXPECT_EQ(rowCount("vehlog"), c.saved ? 1 : 0);
        EXPECT_EQ(s.eventLog.EventPanel.visible(), !c.saved);
    }
    // EL A was refused twice before its one good save, yet the counter stands at 2: a refusal uses
    // up no number.
    EXPECT_EQ(nextref(QStringLiteral("EL A")), "2");
    EXPECT_EQ(nextref(QStringLiteral("EL S")), "(null)");
}

// No vehicle is opened first, so the list covers the whole register. The event of EL 9 has an
// eight-letter completion name, counts as completed and is therefore left out.
TEST_F(EventLog, the_log_lists_the_waiting_events_of_every_vehicle_and_a_row_opens_its_event)
{
    vehicle(QStringLiteral("EL 1"));
    const qint64 waiting = storedEvent(QStringLiteral("EL 1"), QStringLiteral("EL 1/2026/3"));
    storedEvent(QStringLiteral("EL 9"), QStringLiteral("EL 9/2026/1"), QStringLiteral("Thandiwe"), LogNow);
    openLog();
    EXPECT_TRUE(s.eventLog.Panel176.visible());
    // The key travels in the row between the reference and the task; listed() shows it although
    // the column is hidden on the screen.
    EXPECT_EQ(listed(s.eventLog.sg209), QStringList{QStringLiteral("EL 1|ann|28/12/2026 16:45:00|Battery|EL 1/2026/3|%1|T 5")
                                               .arg(waiting)});
    EXPECT_EQ(s.eventLog.sg209.colWidth(5), -1) << "the key is hidden";

    s.eventLog.sg209.selectCell(0, 1);
    EXPECT_TRUE(s.eventLog.EventPanel.visible());
    EXPECT_EQ(s.eventLog.EventVehicle.text(), "EL 1");
    EXPECT_EQ(s.eventLog.EventCategory.text(), "Battery");
    EXPECT_EQ(s.eventLog.EventTaskNr.text(), "T 5");
    EXPECT_EQ(s.eventLog.EventDesc.text(), "Flat twice");
    EXPECT_EQ(s.eventLog.EventId.caption(), QString::number(waiting));
    EXPECT_EQ(s.eventLog.EventCompleted.caption(), "");
    EXPECT_TRUE(s.eventLog.Button603.visible());

    // A row without an event, and an event gone meanwhile, open nothing.
    s.eventLog.Button602.click();
    // Row 0 is the heading, which has no event behind it.
    s.eventLog.sg209.selectCell(0, 0);
    EXPECT_FALSE(s.eventLog.EventPanel.visible());
    // The grid still shows the row, but its event is gone from the table. A click has to look the
    // event up again, find nothing and leave the panel closed and empty.
    exec("DELETE FROM vehlog");
    s.eventLog.sg209.selectCell(0, 1);
    EXPECT_FALSE(s.eventLog.EventPanel.visible());
    EXPECT_EQ(s.eventLog.EventDesc.text(), "");
}

TEST_F(EventLog, event_done_records_who_and_when_and_the_event_leaves_the_list)
{
    vehicle(QStringLiteral("EL 1"));
    saveNew(QStringLiteral("EL 1"), QStringLiteral("Netstar unit loose"), QStringLiteral("Netstar"));
    ASSERT_EQ(listed(s.eventLog.sg209).size(), 1);
    s.eventLog.sg209.selectCell(0, 1);
    // Description and task are changed without pressing "Save", to show that completing the event
    // stores the open edits together with the name and time.
    s.eventLog.EventDesc.setText(QStringLiteral("Netstar unit fixed"));
    s.eventLog.EventTaskNr.setText(QStringLiteral("T 80"));
    s.eventLog.Button603.click();
    EXPECT_EQ(events(), QStringList{"EL 1/2026/1|EL 1|Thandiwe|Netstar|Netstar unit fixed|T 80|Thandiwe"});
    EXPECT_EQ(one("SELECT whenconf IS NOT NULL FROM vehlog"), "1");
    EXPECT_FALSE(s.eventLog.EventPanel.visible());
    EXPECT_EQ(listed(s.eventLog.sg209), QStringList());
}

// A completion counts from six characters on: "Sipho" with five leaves the event waiting, "Lerato"
// with six completes it. For a waiting event the button then depends only on right 134.
TEST_F(EventLog, a_completion_name_under_six_characters_leaves_the_event_waiting)
{
    struct Case
    {
        const char* who;
        bool right134;
        bool eventDone;
        const char* completed;
    };
    const Case cases[] = {
        {"Sipho", true, true, ""},
        {"Sipho", false, false, ""},
        {"Lerato", true, false, "Completed : Lerato 05/01/2027 10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + (c.right134 ? " with 134" : " without 134"));
        // The lists are spelled out with their type because bare braces cannot stand as the
        // operands of a conditional expression.
        form.login.SecureString = testsupport::rightsWith(c.right134 ? std::initializer_list<int>{1, 23, 134}
                                                                     : std::initializer_list<int>{1, 23});
        const qint64 id = storedEvent(QStringLiteral("EL 1"), QStringLiteral("EL 1/2027/1"), QString::fromLatin1(c.who),
                                      QDateTime(QDate(2027, 1, 5), QTime(10, 0)));
        openListed(id);
        ASSERT_TRUE(s.eventLog.EventPanel.visible());
        EXPECT_EQ(s.eventLog.Button603.visible(), c.eventDone);
        EXPECT_EQ(s.eventLog.EventCompleted.caption(), QString::fromLatin1(c.completed));
    }

    // Event Done on the five-letter one gives it a name that counts.
    form.login.SecureString = testsupport::rightsWith({1, 23, 134});
    const qint64 id = storedEvent(QStringLiteral("EL 1"), QStringLiteral("EL 1/2027/2"), QStringLiteral("Sipho"),
                                  LogNow);
    openListed(id);
    // The short name does not block the completion; it is replaced by the operator's own, which
    // has eight letters.
    s.eventLog.Button603.click();
    EXPECT_EQ(one(QStringLiteral("SELECT whoconf FROM vehlog WHERE tranid = %1").arg(id)), "Thandiwe");
}

TEST_F(EventLog, after_any_save_the_waiting_list_shows_and_a_completed_event_stays_editable)
{
    vehicle(QStringLiteral("EL 1"));
    const qint64 done = storedEvent(QStringLiteral("EL 1"), QStringLiteral("EL 1/2026/1"), QStringLiteral("Lerato"),
                                    LogNow.addDays(-1));
    openListed(done);
    // Moves off the waiting list, which goes with RadioButton18, so that the save has to switch
    // back to it by itself.
    s.eventLog.RadioButton19.setChecked(true);
    s.eventLog.EventDesc.setText(QStringLiteral("Flat twice, replaced"));
    s.eventLog.EventCategory.choose(QStringLiteral("Parts"));
    s.eventLog.Button601.click();
    // The editor replaces ann as the event's user, while reference and completion name keep their
    // stored values.
    EXPECT_EQ(events(), QStringList{"EL 1/2026/1|EL 1|Thandiwe|Parts|Flat twice, replaced|T 5|Lerato"})
        << "the reference and the completion stay";
    EXPECT_TRUE(s.eventLog.RadioButton18.checked());
    EXPECT_FALSE(s.eventLog.EventPanel.visible());
    EXPECT_EQ(listed(s.eventLog.sg209), QStringList());

    // An edit needs two characters too.
    openListed(done);
    s.eventLog.EventDesc.setText(QStringLiteral("F"));
    s.eventLog.Button601.click();
    EXPECT_TRUE(s.eventLog.EventPanel.visible());
    EXPECT_EQ(one("SELECT desc1 FROM vehlog"), "Flat twice, replaced");

    s.eventLog.Button602.click();
    // The same check for a new event: the save must return from the other list to the waiting one,
    // where the new event is then the only row.
    s.eventLog.RadioButton19.setChecked(true);
    s.eventLog.Button599.click();
    s.eventLog.EventVehicle.choose(QStringLiteral("EL 1"));
    s.eventLog.EventCategory.choose(QStringLiteral("Consumables"));
    s.eventLog.EventDesc.setText(QStringLiteral("Consumables low"));
    s.eventLog.Button601.click();
    EXPECT_TRUE(s.eventLog.RadioButton18.checked());
    // Has to be fatal, because the next line takes the first element and there is none in an empty
    // list.
    ASSERT_EQ(listed(s.eventLog.sg209).size(), 1);
    EXPECT_TRUE(listed(s.eventLog.sg209).front().startsWith("EL 1|Thandiwe|"));
}

// Both calls aim at the same waiting event on separate connections. One of them completes it and
// returns true; the other finds it completed, changes nothing and is not counted.
TEST_F(EventLog, of_two_workstations_completing_one_event_the_first_name_stands)
{
    const qint64 id = storedEvent(QStringLiteral("EL 1"), QStringLiteral("EL 1/2026/1"));
    const QString users[] = {QStringLiteral("Thandiwe"), QStringLiteral("Lindiwe")};
    const int completed = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
        return fleet::CompleteVehicleEvent(db, id, users[i], QStringLiteral("Done by ") + users[i], QString());
    });
    EXPECT_EQ(completed, 1);
    const QString row = one(QStringLiteral("SELECT CONCAT(whoconf, '|', desc1) FROM vehlog"));
    // Either may win, but name and description must come from the same call. A row such as
    // "Thandiwe|Done by Lindiwe" would mean that the later one still wrote its text.
    EXPECT_TRUE(row == "Thandiwe|Done by Thandiwe" || row == "Lindiwe|Done by Lindiwe") << row.toStdString();
}

// The same log for an operator who may open the register but lacks right 134 for completing
// events.
class EventLogWithoutRight : public EventLog
{
protected:
    EventLogWithoutRight()
        : EventLog({1, 23})
    {
    }
};

TEST_F(EventLogWithoutRight, event_done_is_neither_offered_nor_done)
{
    const qint64 id = storedEvent(QStringLiteral("EL 1"), QStringLiteral("EL 1/2026/1"));
    openListed(id);
    EXPECT_FALSE(s.eventLog.Button603.visible());
    // Runs the handler although its button is hidden, so the right must be checked there too; the
    // completion name has to stay NULL.
    s.eventLog.Button603Click();
    EXPECT_EQ(one("SELECT IFNULL(whoconf, '(null)') FROM vehlog"), "(null)");
}

} // namespace
