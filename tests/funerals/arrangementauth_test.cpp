// Page 3's authorisation: the regular number from the head office's counter
// (its search, the new year's run, two workstations at once, the checks
// before it), the after-hours number, the cancellation with its stock given
// back once, and the management and workshop panels on a stored
// arrangement.

#include "data/data.h"
#include "funerals/arrangementauth.h"
#include "support/atonce.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <numeric>
#include <vector>

namespace {

// The number of the right that "Authorize" asks for; the after-hours number is given without it.
constexpr int kAuthorizeFunerals = 25;
// The stock row, the single unit and the coffin box all use this same text, so the look-ups by
// description meet.
constexpr const char* kCoffin = "Painted Coffin - 6ft";

// Each test starts on page 3 with the clock at 8 May 2024, 10:00. That moment explains the "/24"
// in the issued numbers and the "08/05/2024 10:00:00" in the stamps.
class ArrangementAuth : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        // A failed ASSERT leaves only the function it stands in, so a broken base SetUp would
        // otherwise run on into the wizard calls below.
        if (HasFatalFailure())
            return;
        startOnTransportPage(QDateTime(QDate(2024, 5, 8), QTime(10, 0)));
        s.pageThree.FunArrP3.show();
        s.pageThree.FunArrP3.bringToFront();
    }

    void headOffice(const char* counter)
    {
        // All branches go first, so there is exactly one head office row to read. The counter is a
        // text, and an empty one is a case of its own.
        exec("DELETE FROM branch");
        insert("branch", {{"branchname", "Head Office"}, {"nextfunauth", counter}});
    }
    QString counter()
    {
        data::Query q(db(), "SELECT nextfunauth FROM branch WHERE branchname = 'Head Office'");
        q.open();
        return q.field("nextfunauth").asString();
    }
    /** One column of the arrangement of that key. */
    QString stored(const char* column, qint64 key)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement itself,
        // while the key is bound. The names come from literals in these tests.
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM funeral WHERE tranid = :k").arg(QLatin1String(column)));
        q.bind("k", key).open();
        // A missing row reads as "(no row)", so it cannot pass for a column that is merely empty.
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").asString();
    }
    static void pick(ui::ComboBox& list, const QString& text)
    {
        // The text is added to the list before it is set, so the box holds one of its own entries
        // and not just typed words.
        list.addItem(text);
        list.setText(text);
    }
    /** A stored arrangement open in the wizard, as the list opens one. */
    qint64 openStored(std::initializer_list<testsupport::Cell> cells = {})
    {
        // The extra cells are written before the wizard takes hold of the row. The boxes on the
        // pages are left to the test, which sets the ones it needs.
        const qint64 key = insert("funeral", {{"DecName", "Thandi Mokoena"}, {"Branch", "Korvash"}});
        for (const testsupport::Cell& c : cells)
            update("funeral", key, {c});
        s.holdArrangement(int(key));
        return key;
    }
};

// The regular number.

TEST_F(ArrangementAuth, the_number_searches_forward_from_the_counter_and_restarts_in_january)
{
    // Each case gives the stored counter, the day and the saved numbers, then the number expected
    // and the counter after it. With 128 and the numbers 128, 129 and 130 saved for 2018, the
    // search passes all three, whatever their letter case, issues hof131/18 and leaves 132. The
    // restart is narrow: 412 on 4 January begins again at 1, but 412 on 10 January and 40 on 9
    // January run on.
    const struct
    {
        const char* counter;
        QDate today;
        QStringList saved;
        const char *number, *counterAfter;
    } cases[] = {
        {"3", QDate(2018, 6, 1), {}, "hof3/18", "4"},
        {"", QDate(2018, 6, 1), {}, "hof1/18", "2"},
        // Never below the counter: a lower number may be shown elsewhere and not saved yet.
        {"128", QDate(2018, 6, 1), {"hof125/18", "hof126/18"}, "hof128/18", "129"},
        {"128", QDate(2018, 6, 1), {"hof128/18", "HOF129/18", "hof130/18"}, "hof131/18", "132"},
        // Last year's numbers do not count.
        {"128", QDate(2019, 6, 1), {"hof128/18", "hof129/18"}, "hof128/19", "129"},
        {"412", QDate(2019, 1, 4), {}, "hof1/19", "2"},
        // The new year's run is searched too: hof1/19 is not issued a second time.
        {"412", QDate(2019, 1, 4), {"hof1/19", "hof2/19", "hof3/19"}, "hof4/19", "5"},
        {"412", QDate(2019, 1, 10), {}, "hof412/19", "413"},
        {"40", QDate(2019, 1, 9), {}, "hof40/19", "41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " " + c.today.toString().toStdString() + " " +
                     c.saved.join(' ').toStdString());
        // The saved numbers steer the search, so those of the case before must be gone.
        exec("DELETE FROM funeral");
        headOffice(c.counter);
        for (const QString& n : c.saved)
            insert("funeral", {{"authno", n}});
        EXPECT_EQ(funerals::TakeFuneralAuthorisationNumber(db(), c.today), c.number);
        EXPECT_EQ(counter(), c.counterAfter);
        // Taking a number moves only the counter. The arrangement gets it when it is saved, which
        // is why the counter and not the table must keep two callers apart.
        EXPECT_EQ(rowCount("funeral"), c.saved.size()) << "nothing written to the arrangements";
    }
}

// Four connections take five numbers each from 20 on, so the twenty numbers must be exactly 20 to
// 39 and the counter must end at 40.
TEST_F(ArrangementAuth, workstations_asking_at_once_get_distinct_rising_numbers)
{
    constexpr int Workstations = 4, Each = 5;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Every round starts at 20 again, which works because the numbers taken before were never
        // written to an arrangement.
        headOffice("20");
        std::mutex m;
        std::vector<std::vector<qint64>> taken(Workstations);
        EXPECT_EQ(testsupport::CountAtOnce(params(), Workstations,
                                           [&](data::Connection& c, int w) {
                                               std::vector<qint64> mine;
                                               // Each worker gathers its numbers in the order it
                                               // received them and hands them over at the end, so
                                               // that order can be checked later.
                                               for (int i = 0; i < Each; ++i) {
                                                   const QString n =
                                                       funerals::TakeFuneralAuthorisationNumber(c, QDate(2018, 6, 1));
                                                   // Cuts the digits out between "hof" and the slash:
                                                   // in "hof20/18" the slash is at 5, so two characters
                                                   // from position 3 give 20.
                                                   mine.push_back(n.mid(3, n.indexOf('/') - 3).toLongLong());
                                               }
                                               std::lock_guard lock(m);
                                               taken[std::size_t(w)] = mine;
                                               return true;
                                           }),
                  Workstations);
        std::vector<qint64> all;
        for (const auto& mine : taken) {
            // This has to come before everything is merged and sorted, as the sort would hide a
            // number that went backwards.
            EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << "each workstation's numbers rise";
            all.insert(all.end(), mine.begin(), mine.end());
        }
        std::sort(all.begin(), all.end());
        std::vector<qint64> expected(Workstations * Each);
        // Fills in 20, 21 and so on up to 39; comparing whole lists catches a number given twice
        // as well as one left out.
        std::iota(expected.begin(), expected.end(), 20);
        EXPECT_EQ(all, expected) << "each number once, none skipped";
        EXPECT_EQ(counter(), "40");
    }
}

// The checks are met one after the other, and after each refusal both the box and the counter are
// read: a refused press must not use up a number.
TEST_F(ArrangementAuth, authorize_checks_the_right_the_programme_and_the_coffin_unit_first)
{
    headOffice("10");
    insert("stock", {{"stockcode", "PR001"}, {"description", "Gold Programme"}, {"branch", "Korvash"}});
    // The list holds the full name, against which the typed type is measured: "Gold" alone is not
    // an entry.
    s.pageTwo.ProgTipe.setItems({QStringLiteral("Gold Programme")});

    // Without right 25 nothing.
    form.login.SecureString = testsupport::rightsWithout({kAuthorizeFunerals});
    s.Button591Click();
    EXPECT_EQ(s.pageThree.AuthNo.text(), "");
    EXPECT_EQ(counter(), "10");
    form.login.SecureString = testsupport::rightsWith({1, kAuthorizeFunerals});

    // A programme quantity without a programme type of the list: page 2, the type focused.
    s.pageTwo.ProgTipe.setText(QStringLiteral("Gold"));
    s.pageTwo.ProgQuan.setText(QStringLiteral("20"));
    s.Button591Click();
    EXPECT_EQ(front(), "FunArrP2");
    EXPECT_TRUE(s.pageTwo.ProgTipe.focused());
    EXPECT_EQ(s.pageThree.AuthNo.text(), "");
    EXPECT_EQ(counter(), "10");

    // The type typed in full is the list's: on to the coffin. A coffin without its unit: the unit focused.
    s.pageTwo.ProgTipe.setText(QStringLiteral("Gold Programme"));
    // The refusal moved page 2 to the front, so page 3 is brought back before the next press.
    s.pageThree.FunArrP3.bringToFront();
    // A coffin can be named in any of three boxes. They are tried one at a time and emptied again
    // at the end of the pass, so each refusal is due to that box alone.
    for (ui::ComboBox* coffin : {&s.pageTwo.Coffin, &s.pageThree.ComboBox105, &s.pageTwo.ComboBox189}) {
        SCOPED_TRACE(coffin->name().toStdString());
        pick(*coffin, QString::fromLatin1(kCoffin));
        // Only the messages of the coming press should be counted.
        desktop.clearMessages();
        s.Button591Click();
        EXPECT_TRUE(s.pageThree.ComboBox236.focused());
        EXPECT_EQ(s.pageThree.AuthNo.text(), "");
        EXPECT_EQ(counter(), "10");
        // An ASSERT and not an EXPECT, because the next line reads the first message and there
        // must be one.
        ASSERT_EQ(desktop.messages().size(), 1u) << "the refusal says what is missing";
        EXPECT_EQ(desktop.messages().front().text,
                  "Please choose the coffin's number under \"Coffin Stock Nr\" before authorising.");
        coffin->setText(QString());
    }
    // A special order coffin the same.
    s.pageTwo.Coffin.setText(QStringLiteral("Special Order"));
    desktop.clearMessages();
    s.Button591Click();
    EXPECT_EQ(s.pageThree.AuthNo.text(), "");
    EXPECT_EQ(desktop.messages().size(), 1u);
    s.pageTwo.Coffin.setText(QString());
    desktop.clearMessages();

    // No coffin at all, or a coffin with its unit: the number.
    s.Button591Click();
    // Counter 10 and the clock's year 2024 make hof10/24. The programme and its quantity are still
    // filled in, now with a type from the list.
    EXPECT_EQ(s.pageThree.AuthNo.text(), "hof10/24");
    EXPECT_EQ(counter(), "11");
    // Shown once: "Authorize" asks no second number.
    s.Button591Click();
    EXPECT_EQ(s.pageThree.AuthNo.text(), "hof10/24");
    EXPECT_EQ(counter(), "11");
    // Emptying the box lets the next press ask for a number again; this time a coffin is named and
    // its unit too.
    s.pageThree.AuthNo.setText(QString());
    s.pageTwo.Coffin.setText(QString::fromLatin1(kCoffin));
    s.pageThree.ComboBox236.setText(QStringLiteral("U100"));
    s.Button591Click();
    EXPECT_EQ(s.pageThree.AuthNo.text(), "hof11/24");
    // All this pressing stored no arrangement: the numbers stood only on the screen and in the
    // counter.
    EXPECT_EQ(rowCount("funeral"), 0);
}

// The after-hours number.

TEST_F(ArrangementAuth, after_hours_the_number_is_the_moment_without_a_right_or_counter)
{
    headOffice("10");
    // The operator has right 1 but not 25, so a number that appears here did not depend on the
    // right to authorise.
    form.login.SecureString = testsupport::rightsWith({1});
    // 10 May 2024 is a Friday.
    const struct
    {
        QDateTime now;
        // The number is "AH" followed by day, month, year, hour and minute without leading zeros:
        // 11 May 2024 at 9:05 gives 11, 5, 2024, 9 and 5, so AH115202495. On the Friday 17:59
        // gives nothing and 18:00 does, while on the Saturday the morning counts too.
        const char* number;
    } cases[] = {
        {QDateTime(QDate(2024, 5, 10), QTime(17, 59)), ""},
        {QDateTime(QDate(2024, 5, 10), QTime(18, 0)), "AH1052024180"},
        {QDateTime(QDate(2024, 5, 11), QTime(9, 5)), "AH115202495"},
        {QDateTime(QDate(2024, 11, 3), QTime(23, 59)), "AH31120242359"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // Starts with an empty box, so a number left from the case before is not taken for a new
        // one.
        s.pageThree.AuthNo.setText(QString());
        desktop.fakeClock().set(c.now);
        s.pageThree.FunauthAftClick();
        EXPECT_EQ(s.pageThree.AuthNo.text(), c.number);
    }
    EXPECT_EQ(counter(), "10");
}

// Cancelling.

class CancelAuth : public ArrangementAuth
{
protected:
    void SetUp() override
    {
        ArrangementAuth::SetUp();
        if (HasFatalFailure())
            return;
        // In the edition these tests start with, only head office may cancel, so the operator is
        // placed there while the arrangement belongs to Korvash.
        form.login.UserBranch = QStringLiteral("Head Office");
        // The branches and figures are chosen so that each return shows: the wreath is held at two
        // branches to tell which one receives it, and the cross is there to show that it is not
        // given back.
        stockRow("CF001", kCoffin, "Korvash", "4");
        stockRow("PR001", "Gold Programme", "Korvash", "50");
        stockRow("W20079", "Wooden Cross", "Korvash", "2");
        stockRow("FR001", "Rose Wreath", "Korvash", "7");
        stockRow("FR001", "Rose Wreath", "Head Office", "9");
        stockRow("SH001", "Satin Shroud", "Korvash", "3");
        stockRow("BL001", "BLANKETS", "Korvash", "1");
        insert("stockitem", {{"itemnr", "U100"}, {"description", kCoffin}, {"branch", "Korvash"},
                             {"used", "funeral : Thandi Mokoena"}});
        // A stockdone of "Y" says that the stock was taken. Without it a cancellation gives
        // nothing back.
        key = openStored({{"authno", "hof5/24"}, {"stockdone", "Y"}});
        s.pageOne.FunBranch.setText(QStringLiteral("Korvash"));
        s.pageOne.FunName.setText(QStringLiteral("Thandi Mokoena"));
        s.pageOne.FunLidno.setText(QStringLiteral("00012345"));
        s.pageThree.AuthNo.setText(QStringLiteral("hof5/24"));
        s.pageTwo.Coffin.setText(QString::fromLatin1(kCoffin));
        s.pageThree.ComboBox236.setText(QStringLiteral("U100"));
        s.pageTwo.ProgTipe.setText(QStringLiteral("Gold Programme"));
        // The leading zero tells text from number: the journal keeps "020" as typed, while the
        // stock rises by 20.
        s.pageTwo.ProgQuan.setText(QStringLiteral("020"));
        s.pageTwo.CrossAm.setText(QStringLiteral("150.00"));
        s.pageTwo.Flower.setText(QStringLiteral("Rose Wreath"));
        s.pageTwo.Shroud.setText(QStringLiteral("Satin Shroud"));
        // The box says "Blanket" and the stock row "BLANKETS"; the return must find the row all
        // the same.
        s.pageTwo.Blanket.setText(QStringLiteral("Blanket"));
    }

    void stockRow(const char* code, const char* description, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
    }
    QString onHand(const char* description, const char* branch = "Korvash")
    {
        data::Query q(db(), "SELECT onhand FROM stock WHERE description = :d AND branch = :b");
        q.bind("d", description).bind("b", branch).open();
        return q.field("onhand").asString();
    }
    /** The journal: code, amount, branch and figure left, one entry a row. */
    QStringList journal()
    {
        // Ordering by key gives the rows in the order they were written, which the expected lists
        // rely on. The columns that are alike in all rows are checked on the way and left out of
        // the result.
        data::Query q(db(), "SELECT * FROM stockmove ORDER BY tranid");
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            EXPECT_EQ(q.field("description").asString(), "Funeral cancelled : Thandi Mokoena 00012345");
            EXPECT_EQ(q.field("user").asString(), "Ann");
            EXPECT_FALSE(q.field("movedate").isNull());
            out << QStringList{q.field("stockcode").asString(), q.field("moveamount").asString(),
                               q.field("branch").asString(), q.field("stockonhand").asString()}
                       .join(QLatin1Char(' '));
        }
        return out;
    }
    QString unitUse()
    {
        data::Query q(db(), "SELECT used FROM stockitem WHERE itemnr = 'U100'");
        q.open();
        // A NULL in used marks the unit as free, and it is shown as a word of its own so that it
        // differs from an empty text.
        return q.field("used").isNull() ? QStringLiteral("(free)") : q.field("used").asString();
    }
    void cancel()
    {
        // Opens the panel, types the reason and confirms. If the panel does not open, the ASSERT
        // leaves only this helper and the calling test goes on.
        s.authCancel.Button384Click();
        ASSERT_TRUE(s.authCancel.Panel20.visible());
        s.authCancel.Memo16.setText(QStringLiteral("Family moved the funeral"));
        s.authCancel.Button386Click();
        EXPECT_FALSE(s.authCancel.Panel20.visible());
    }

    qint64 key = 0;
};

TEST_F(CancelAuth, gives_each_item_back_with_its_journal_row_and_frees_the_unit)
{
    cancel();
    EXPECT_EQ(stored("authcan", key), "Y");
    EXPECT_EQ(stored("authcanwho", key), "Ann");
    EXPECT_FALSE(stored("authcanwhen", key).isEmpty());
    EXPECT_EQ(stored("authcanres", key), "Family moved the funeral");
    // The stamp on the screen takes its time from the fake clock, so it can be compared in full.
    EXPECT_EQ(s.authCancel.Label2065.caption(), "Ann 08/05/2024 10:00:00");
    EXPECT_EQ(auditCount(QStringLiteral("Funeral auth cancelled %1").arg(key)), 1);
    // Flowers to the operator's branch; the programmes as typed; no cross.
    EXPECT_EQ(journal(), (QStringList{"CF001 1 Korvash 5", "PR001 020 Korvash 70", "FR001 1 Head Office 10",
                                      "SH001 1 Korvash 4", "BL001 1 Korvash 2"}));
    // Korvash keeps its 7 wreaths because the returned one went to head office, the branch of the
    // operator.
    EXPECT_EQ(onHand("Rose Wreath"), "7");
    EXPECT_EQ(onHand("Wooden Cross"), "2");
    EXPECT_EQ(unitUse(), "(free)");
    // The number and the stock flag stay.
    EXPECT_EQ(stored("authno", key), "hof5/24");
    // Since stockdone remains "Y" after the stock has gone back, that column alone does not tell
    // whether a return is still due.
    EXPECT_EQ(stored("stockdone", key), "Y");

    // A second cancel only closes.
    s.authCancel.Button386Click();
    EXPECT_EQ(journal().size(), 5);
    EXPECT_EQ(auditCount(QStringLiteral("Funeral auth cancelled %1").arg(key)), 1);

    // Opening the panel and leaving by the other button closes it without cancelling, and the
    // audit records that too.
    s.authCancel.Button384Click();
    s.authCancel.Button385Click();
    EXPECT_FALSE(s.authCancel.Panel20.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Funeral auth cancel closed %1").arg(key)), 1);
}

TEST_F(CancelAuth, takes_the_coffin_by_its_first_source_and_skips_what_the_branch_does_not_hold)
{
    // SetUp has already named the painted coffin, so three boxes now name three different ones.
    // Only CF002, the one in ComboBox105, is given back.
    stockRow("CF002", "Oak Casket", "Korvash", "1");
    stockRow("CF003", "Pine", "Korvash", "1");
    pick(s.pageThree.ComboBox105, QStringLiteral("Oak Casket"));
    pick(s.pageTwo.ComboBox189, QStringLiteral("Pine"));
    s.pageTwo.ProgQuan.setText(QString());
    // No branch has a stock row for this shroud, so it is passed over without a journal row and
    // the items after the coffin still go through.
    s.pageTwo.Shroud.setText(QStringLiteral("Silk Shroud"));
    s.pageTwo.Blanket.setText(QString());
    s.pageThree.ComboBox236.setText(QStringLiteral("U100"));
    cancel();
    EXPECT_EQ(journal(), (QStringList{"CF002 1 Korvash 2", "FR001 1 Head Office 10"}));
    // The unit is freed by its number, even though the coffin given back is not the one described
    // in the unit's row.
    EXPECT_EQ(unitUse(), "(free)");
}

TEST_F(CancelAuth, releases_a_special_order_coffin_only_by_its_exact_prefix)
{
    // The two coffins differ in the case of the prefix, and each has its own description so that
    // the passes do not find each other's rows.
    for (auto [coffin, released] : {std::pair{"Special Order Oak 1", true}, {"special order oak 2", false}}) {
        SCOPED_TRACE(coffin);
        insert("stock", {{"stockcode", "CFSP1"}, {"description", coffin}, {"branch", "Korvash"},
                                            {"canuse", "NO"}});
        insert("stock", {{"stockcode", "CFSP1"}, {"description", coffin}, {"branch", "Dravell"}, {"canuse", "NO"}});
        // A cancelled arrangement cannot be cancelled again, so each pass opens a new one, and the
        // stamp of the last cancellation is cleared from the screen.
        key = openStored({{"stockdone", "Y"}});
        s.authCancel.Label2065.setCaption(QString());
        s.pageTwo.Coffin.setText(QString::fromLatin1(coffin));
        cancel();
        EXPECT_EQ(stored("authcan", key), "Y");
        // The Korvash row was inserted first, so it comes first here and the Dravell row second.
        data::Query q(db(), "SELECT branch, canuse FROM stock WHERE description = :d ORDER BY tranid");
        q.bind("d", QString::fromLatin1(coffin)).open();
        // A released coffin has its canuse set to NULL. The lower-case one keeps "NO", though its
        // arrangement is cancelled like the other.
        EXPECT_EQ(q.field("canuse").isNull(), released) << "at the arrangement's branch";
        q.next();
        EXPECT_EQ(q.field("canuse").asString(), "NO") << "another branch's stays";
    }
}

TEST_F(CancelAuth, a_cancel_that_cannot_stand_writes_nothing)
{
    const struct
    {
        const char* what;
        // Each case changes one thing in a setting that would otherwise allow the cancellation, so
        // the refusal has that one cause.
        std::function<void()> arrange;
    } cases[] = {
        {"a new arrangement: FunSel names the one opened last", [&] { s.holdNewArrangement(); }},
        {"the Tarvik edition outside head office", [&] { form.login.UserBranch = QStringLiteral("Korvash"); }},
        {"the Tarvik edition without a number", [&] { s.pageThree.AuthNo.setText(QString()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything an earlier case may have changed is set again: the arrangement held, the
        // operator's branch, the number and the stamp. The case's own change must come after this.
        key = openStored({{"authno", "hof5/24"}, {"stockdone", "Y"}});
        form.login.UserBranch = QStringLiteral("Head Office");
        s.pageThree.AuthNo.setText(QStringLiteral("hof5/24"));
        s.authCancel.Label2065.setCaption(QString());
        c.arrange();
        // The panel is shown directly and not through its opening button, so the confirming button
        // has to make the check itself.
        s.authCancel.Panel20.show();
        s.authCancel.Button386Click();
        EXPECT_FALSE(s.authCancel.Panel20.visible());
        EXPECT_TRUE(stored("authcan", key).isEmpty());
        EXPECT_EQ(rowCount("stockmove"), 0);
        EXPECT_EQ(unitUse(), "funeral : Thandi Mokoena");
        EXPECT_EQ(s.authCancel.Label2065.caption(), "");
    }
    // Another edition keeps "Auth Cancel" for everyone.
    form.edition = shell::Edition::Rnl;
    form.login.UserBranch = QStringLiteral("Korvash");
    cancel();
    EXPECT_EQ(stored("authcan", key), "Y");
}

TEST_F(CancelAuth, gives_back_only_stock_that_was_taken_and_only_once)
{
    // Never taken: cancelled, nothing given back.
    key = openStored({{"authno", "hof6/24"}});
    cancel();
    EXPECT_EQ(stored("authcan", key), "Y");
    // The cancellation itself stands, but without the stock flag there is nothing to return.
    EXPECT_EQ(rowCount("stockmove"), 0);

    // Cancelled meanwhile at another workstation: this one changes nothing.
    key = openStored({{"authno", "hof7/24"}, {"stockdone", "Y"}, {"authcan", "Y"}, {"authcanwho", "Bea"}});
    // The row was cancelled in the database while this screen still shows no stamp, as at a desk
    // that has not heard of it.
    s.authCancel.Label2065.setCaption(QString());
    cancel();
    // The first canceller's name is kept, and neither the journal nor the audit gets an entry from
    // the late one.
    EXPECT_EQ(stored("authcanwho", key), "Bea");
    EXPECT_EQ(rowCount("stockmove"), 0);
    EXPECT_EQ(auditCount(QStringLiteral("Funeral auth cancelled %1").arg(key)), 0);

    // Two workstations cancelling at once: one cancels and gives the stock back.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 row = openStored({{"stockdone", "Y"}});
        // The callbacks run on two threads and both add to this count, so it has to be atomic.
        std::atomic<int> givers{0};
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               // Calls the function beneath the screen directly, so
                                               // the decision must be made in the database and
                                               // cannot lean on what a panel shows.
                                               const auto done = funerals::CancelFuneralAuthorisation(
                                                   c, row, i ? "Bea" : "Ann", QString());
                                               givers += done.stockTaken;
                                               return done.cancelled;
                                           }),
                  1);
        // The one that loses must also be told that no stock is to be given back by it, or the
        // items would be returned twice.
        EXPECT_EQ(givers.load(), 1);
    }
}

// The management comments and the workshop panel.

TEST_F(ArrangementAuth, management_comments_only_on_a_stored_arrangement_and_only_by_the_list)
{
    // The operator here is Ann, so "ANN" after a comma and a blank shows that neither letter case
    // nor spacing matters in the list.
    settings = platform::EditionSettings::parse(QStringLiteral("ManagementOperators=Bea, ANN\n"));
    s.management.Memo20.setText(QStringLiteral("typed on a new one"));
    s.management.Button388Click();
    EXPECT_FALSE(s.management.Panel59.visible()) << "a new arrangement";
    // Pressed with no stored arrangement behind it, so the typed comment has no row to go to.
    s.management.Button435Click();

    const qint64 key = openStored();
    s.management.Button388Click();
    EXPECT_TRUE(s.management.Panel59.visible());
    EXPECT_TRUE(s.management.Button435.visible());
    s.management.Memo20.setText(QStringLiteral("Pay on Friday"));
    s.management.Button435Click();
    EXPECT_EQ(stored("mancomm", key), "Pay on Friday");
    EXPECT_FALSE(s.management.Panel59.visible());

    // With Ann off the list the panel still opens for reading, but its save button is hidden.
    settings = platform::EditionSettings::parse(QStringLiteral("ManagementOperators=Bea\n"));
    s.management.Button388Click();
    EXPECT_FALSE(s.management.Button435.visible());
    s.management.Memo20.setText(QStringLiteral("Changed"));
    // Calls the handler although its button is hidden: the right must be checked there as well,
    // and the stored comment has to stay.
    s.management.Button435Click();
    EXPECT_EQ(stored("mancomm", key), "Pay on Friday") << "refused";
    s.management.Button433Click();
    EXPECT_FALSE(s.management.Panel59.visible());
}

TEST_F(ArrangementAuth, the_workshop_panel_by_the_operators_branch)
{
    s.workshop.Button353Click();
    EXPECT_FALSE(s.workshop.Panel140.visible()) << "a new arrangement";

    // A branch operator: Close only once acknowledged, no Auth, no Update.
    const qint64 key = openStored();
    s.workshop.Button353Click();
    ASSERT_TRUE(s.workshop.Panel140.visible());
    // The audit text has no blank before the key, so the expected text must not have one either.
    EXPECT_EQ(auditCount(QStringLiteral("Funeral workshop clicked%1").arg(key)), 1);
    EXPECT_TRUE(s.workshop.CheckBox465.enabled());
    EXPECT_FALSE(s.workshop.Button354.enabled());
    EXPECT_FALSE(s.workshop.Button375.enabled());
    EXPECT_FALSE(s.workshop.Button437.enabled());
    EXPECT_FALSE(s.workshop.Button355.visible());
    // The handlers of disabled or hidden buttons are called directly here and just below, to show
    // that each one refuses by itself and does not rely on the button's state.
    s.workshop.Button354Click();
    EXPECT_TRUE(s.workshop.Panel140.visible()) << "not closed before the box is ticked";
    s.workshop.Edit553.setText(QStringLiteral("HS9"));
    s.workshop.Button355Click();
    EXPECT_EQ(stored("bnhig", key), "") << "Update refused";
    s.workshop.Edit143.setText(QStringLiteral("EM77"));
    s.workshop.Button375Click();
    EXPECT_EQ(stored("exmunauth", key), "");
    s.workshop.CheckBox465.click();
    EXPECT_TRUE(s.workshop.Button354.enabled());
    // Closing is what stores the acknowledgement: the tick only enables the button, and the name
    // and time are written now.
    s.workshop.Button354.click();
    EXPECT_FALSE(s.workshop.Panel140.visible());
    EXPECT_EQ(stored("bookackuser", key), "Ann");
    EXPECT_FALSE(stored("bookackdate", key).isEmpty());
    EXPECT_EQ(s.workshop.Label1998.caption(), "Ann 08/05/2024 10:00:00");

    // Opened again: the acknowledgement stands.
    s.workshop.Button353Click();
    EXPECT_TRUE(s.workshop.CheckBox465.checked());
    // Once given, the acknowledgement cannot be taken back: the box shows it ticked but no longer
    // reacts.
    EXPECT_FALSE(s.workshop.CheckBox465.enabled());
    EXPECT_TRUE(s.workshop.Button354.enabled());

    // Head office: cannot tick the box, closes, updates and gives the numbers.
    form.login.UserBranch = QStringLiteral("Head Office");
    const qint64 other = openStored();
    // The screen is still the same one, so what the first arrangement left in the label and the
    // boxes is emptied before the second is shown.
    s.workshop.Label1998.setCaption(QString());
    s.workshop.Edit143.setText(QString());
    s.workshop.Edit639.setText(QString());
    s.workshop.Button353Click();
    EXPECT_FALSE(s.workshop.CheckBox465.checked());
    EXPECT_FALSE(s.workshop.CheckBox465.enabled());
    // A click on the disabled box must change nothing, so head office cannot acknowledge on a
    // branch's behalf.
    s.workshop.CheckBox465.click();
    EXPECT_FALSE(s.workshop.CheckBox465.checked());
    EXPECT_TRUE(s.workshop.Button354.enabled());
    EXPECT_TRUE(s.workshop.Button355.visible());
    EXPECT_TRUE(s.workshop.Button375.enabled());
    EXPECT_TRUE(s.workshop.Button437.enabled());
    s.workshop.Edit143.setText(QStringLiteral("E"));
    s.workshop.Button375Click();
    EXPECT_EQ(stored("exmunauth", other), "") << "one character is no number";
    s.workshop.Edit143.setText(QStringLiteral("EM77"));
    s.workshop.Button375Click();
    s.workshop.Edit639.setText(QStringLiteral("LTA5"));
    s.workshop.Button437Click();
    EXPECT_EQ(stored("exmunauth", other), "EM77");
    EXPECT_EQ(stored("exmunuser", other), "Ann");
    EXPECT_FALSE(stored("exmunwhen", other).isEmpty());
    EXPECT_EQ(stored("ltaauth", other), "LTA5");
    EXPECT_EQ(stored("ltauser", other), "Ann");
    // A number that has been given is final here: both buttons are disabled after use.
    EXPECT_FALSE(s.workshop.Button375.enabled());
    EXPECT_FALSE(s.workshop.Button437.enabled());

    // Pairs each box with the column it must be saved in; the same tables fill the boxes and then
    // check the row.
    const std::pair<ui::Edit*, const char*> numbers[] = {
        {&s.workshop.Edit549, "bnveh"}, {&s.workshop.Edit550, "bnlow"},   {&s.workshop.Edit551, "bntent"},
        {&s.workshop.Edit552, "bngaz"}, {&s.workshop.Edit553, "bnhig"},   {&s.workshop.Edit563, "bncofst"},
        {&s.workshop.Edit564, "bnchu"}, {&s.workshop.Edit581, "bnchair"}, {&s.workshop.Edit582, "bncover"}};
    const std::pair<ui::Memo*, const char*> comments[] = {
        {&s.workshop.Memo9, "bnvehcomm"},   {&s.workshop.Memo10, "bnlowcomm"},   {&s.workshop.Memo11, "bntentcomm"},
        {&s.workshop.Memo12, "bngazcomm"},  {&s.workshop.Memo13, "bnhigcomm"},   {&s.workshop.Memo14, "bncoffcomm"},
        {&s.workshop.Memo15, "bnchtrocomm"}, {&s.workshop.Memo17, "bnchaircomm"}, {&s.workshop.Memo18, "bncovcomm"}};
    // The count runs on through both loops, B1 to B9 and then note 10 to note 18, so every text is
    // different and two columns mixed up would show.
    int n = 0;
    for (auto [box, column] : numbers)
        box->setText(QStringLiteral("B%1").arg(++n));
    for (auto [memo, column] : comments)
        memo->setText(QStringLiteral("note %1").arg(++n));
    s.workshop.Button355Click();
    EXPECT_FALSE(s.workshop.Panel140.visible());
    // Starts the count again so that the check meets the same texts in the same order.
    n = 0;
    for (auto [box, column] : numbers)
        EXPECT_EQ(stored(column, other), QStringLiteral("B%1").arg(++n)) << column;
    for (auto [memo, column] : comments)
        EXPECT_EQ(stored(column, other), QStringLiteral("note %1").arg(++n)) << column;
    EXPECT_EQ(stored("mailagain", other), "Y");

    // Closing gives no acknowledgement for head office.
    s.workshop.Button353Click();
    s.workshop.Button354Click();
    EXPECT_FALSE(s.workshop.Panel140.visible());
    // The close button stores a name only for a branch operator; for head office it just closes
    // the panel.
    EXPECT_EQ(stored("bookackuser", other), "");
}

TEST_F(ArrangementAuth, opening_a_stored_arrangement_shows_workshop_and_a_new_one_hides_it)
{
    const qint64 key = insert("funeral", {{"DecName", "Thandi Mokoena"}, {"Branch", "Korvash"}});
    // Row 1 is filled as the list would show it, with the name in column 0 and the key in column
    // 7, from which the selected arrangement is opened.
    s.list.FunGrid.setCell(0, 1, QStringLiteral("Thandi Mokoena"));
    s.list.FunGrid.setCell(7, 1, QString::number(key));
    s.FunGridSelectCell(0, 1);
    EXPECT_TRUE(s.pageThree.Button353.visible());
    // The button shown for the stored arrangement must go again, since the workshop panel does not
    // open on a new one.
    s.Arrangements1Click();
    EXPECT_FALSE(s.pageThree.Button353.visible());
}

} // namespace
