// "Save >>": the edition gate, the lowering-device check and its warning, a
// new arrangement (every column from its control, the mortuary and invoice
// numbers, the tombstone money, the lowering end, the vehicle booking, two
// workstations at once) and an opened one (E1 to E8, "Finance", a row
// deleted meanwhile, right 26 once authorised), its authorisation and the
// stock it takes once, two workstations at once, and the upgrade that gives
// an authorisation number to one arrangement only.

#include "data/branchcounter.h"
#include "data/data.h"
#include "fleet/loweringdevices.h"
#include "funerals/arrangementauthorisation.h"
#include "funerals/arrangementcolumns.h"
#include "funerals/savearrangement.h"
#include "funerals/statementdates.h"
#include "stock/stockmoves.h"
#include "support/atonce.h"
#include "ui/wholenumber.h"
#include "funerals/vlmwizard.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace {

using funerals::ColumnForm;

// Rights are counted from 1 while SecureString is indexed from 0, so the test of this right sets
// character 25 of the string: '0' withholds it and '1' grants it.
constexpr int kEditAfterAuthorize = 26;

// The estimates are tried in the order church to grave, home to church, mortuary to home. An empty
// or zero one is passed over, and the first that counts is added to the lowering together with one
// more hour. So 14:30 with 45 minutes gives 15:15 and then 16:15. For 9:05:40 with "0", "30", "20"
// the 30 is used: 9:35, then 10:35, with the seconds dropped.
TEST(SaveRules, the_lowering_end_follows_the_first_estimate_past_midnight)
{
    const QDate may8(2024, 5, 8);
    const struct
    {
        QTime lowering;
        const char *churchToGrave, *homeToChurch, *mortuaryToHome;
        // No value means that none of the three estimates counts; the save then stores an empty
        // lowerfin. The end is compared as text, so its form matters too: hours and minutes carry
        // no leading zero, as in "2:0:00".
        std::optional<QString> end;
    } cases[] = {
        {QTime(14, 30), "45", "", "", QStringLiteral("2024/5/8 16:15:00")},
        // The end of that night is the next day, after its start.
        {QTime(23, 30), "90", "", "", QStringLiteral("2024/5/9 2:0:00")},
        {QTime(9, 5, 40), "0", "30", "20", QStringLiteral("2024/5/8 10:35:00")},
        {QTime(9, 5), "", "0", "20", QStringLiteral("2024/5/8 10:25:00")},
        {QTime(9, 5), "", "0", "0", std::nullopt},
        {QTime(9, 5), "", "", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::loweringEnd(QDateTime(may8, c.lowering), QString::fromLatin1(c.churchToGrave),
                                        QString::fromLatin1(c.homeToChurch), QString::fromLatin1(c.mortuaryToHome)),
                  c.end)
            << c.lowering.toString().toStdString() << " " << c.churchToGrave;
    // Text that is no number is not passed over like an empty estimate: it throws, even though the
    // other two estimates are empty and no end could have been worked out from them.
    EXPECT_THROW(funerals::loweringEnd(QDateTime(may8, QTime(9, 0)), QStringLiteral("an hour"), {}, {}),
                 ui::NotWholeNumber);
}

// The limit lies between 29 uses, which pass, and 30, which are questioned. A device missing from
// the register is questioned too, unless the plan is Golden and the coffin a child's. That
// exception does not help a registered device with 30 uses. A cremation is not questioned in
// either case, an empty kind counts like a funeral, and with no device chosen there is nothing to
// ask.
TEST(SaveRules, the_lowering_device_is_questioned_by_uses_register_plan_and_kind)
{
    using funerals::LoweringDeviceCheck;
    const struct
    {
        // The cases fill this by position: device, uses, kind, plan, child coffin. Uses without a
        // value stand for a device the register does not hold, which is a different case from a
        // registered device with few uses.
        LoweringDeviceCheck check;
        bool problem;
    } cases[] = {
        {{"Hoist 1", 29, "Funeral", "Economy", false}, false},
        {{"Hoist 1", 30, "Funeral", "Economy", false}, true},
        {{"Hoist 1", 30, "Cremation", "Economy", false}, false},
        {{"Hoist 1", 30, "Funeral", "Golden", true}, true},
        {{"Hoist 9", std::nullopt, "Funeral", "Golden", true}, false},
        {{"Hoist 9", std::nullopt, "Funeral", "Pensioner", true}, true},
        {{"Hoist 9", std::nullopt, "Funeral", "Golden", false}, true},
        {{"Hoist 9", std::nullopt, "Cremation", "Pensioner", false}, false},
        {{"Hoist 9", std::nullopt, "", "Economy", false}, true},
        {{"", std::nullopt, "Funeral", "Pensioner", false}, false},
    };
    // In the failure text, -1 uses stands for a device that is not in the register.
    for (const auto& c : cases)
        EXPECT_EQ(funerals::loweringDeviceProblem(c.check), c.problem)
            << c.check.device.toStdString() << " " << c.check.uses.value_or(-1) << " " << c.check.kind.toStdString()
            << " " << c.check.plan.toStdString() << (c.check.childCoffin ? " child" : "");
}

// Amounts may come with or without decimals, and a whole sum is written without them: 1200 and
// 500.00 give "1700", while 250 and 100.50 give "350.50". Empty groceries count as nothing, so the
// tombstone money stands alone.
TEST(SaveRules, tombstone_money_joins_the_groceries_as_the_invoice_reads_amounts)
{
    const struct
    {
        const char *tombstone, *groceries, *sum;
    } cases[] = {
        {"1200", "500.00", "1700"}, {"250", "1500", "1750"}, {"250", "", "250"}, {"250", "100.50", "350.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::groceriesWithTombstone(QString::fromLatin1(c.tombstone), QString::fromLatin1(c.groceries)),
                  c.sum)
            << c.tombstone << " + " << c.groceries;
    // A third decimal is refused by throwing rather than rounded, so no sum is made from an amount
    // that cannot be read exactly.
    EXPECT_THROW(funerals::groceriesWithTombstone(QStringLiteral("12.345"), QString()), ui::NotWholeNumber);
}

/** A new Tarvik cash funeral of Korvash, page 3 built, ready to be saved. */
class SaveArrangement : public funeraltest::VlmWizard
{
protected:
    // The branch row has to exist before startNew, because the click on NextP2 brings the branch's
    // invoice number to page 3. The two counters hold the number to be given next. The leading
    // zeros of "00417" let the tests tell a number merely shown from one really taken, which is
    // stored as "417".
    void SetUp() override
    {
        VlmWizard::SetUp();
        // A fatal failure in the base class's SetUp returns from that function only, so without
        // this test the fixture would go on with a wizard that was not built.
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Korvash"}, {"mortno", "120"}, {"funinv", "00417"}});
        startNew();
    }

    // Walks a fresh wizard from the transport page to page 3 the way an operator does. Tests call
    // it again for each further arrangement. It removes no stored rows, so a test that counts rows
    // has to delete them itself.
    void startNew()
    {
        startOnTransportPage(QDateTime(QDate(2024, 5, 8), QTime(8, 0)));
        s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
        s.pageOne.FunName.setText(QStringLiteral("Thandi Mokoena"));
        s.pageOne.FunId.setText(QStringLiteral("6501015800081"));
        s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
        s.pageOne.ComboBox34.setText(QStringLiteral("Funeral"));
        s.pageTwo.Coffin.setText(QStringLiteral("Painted Coffin - 6ft"));
        s.pageTwo.CoffinAm.setText(QStringLiteral("2500.00"));
        s.transportPage.nextpag2.click();
        s.pageTwo.NextP2.click();
        // This assertion leaves startNew but not the test that called it; a failure here therefore
        // tends to bring others after it.
        ASSERT_EQ(front(), "FunArrP3");
    }

    /** One column of the only row, or of the row of that key. */
    QString stored(const char* column, qint64 key = 0)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement's text.
        // Key 0 switches the key condition off; if several rows are stored then, the one with the
        // lowest key is read. A NULL comes back as empty text, so tests that must tell NULL from
        // "" read the field themselves.
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM funeral WHERE tranid = :k OR :k = 0 ORDER BY tranid")
                                .arg(QLatin1String(column)));
        q.bind("k", key).open();
        EXPECT_FALSE(q.eof()) << column;
        return q.field("v").asString();
    }
    // Reads the number to be given next, as raw text and for Korvash alone. After 120 has been
    // taken it is "121".
    QString counter(const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM branch WHERE branchname = 'Korvash'")
                                .arg(QLatin1String(column)));
        q.open();
        return q.field("v").asString();
    }
    // This is the highest key, so in a test that stores several arrangements it means the newest
    // one, as long as keys are handed out in rising order. A test that gives out keys itself must
    // name its rows by key instead.
    qint64 onlyKey()
    {
        data::Query q(db(), QStringLiteral("SELECT MAX(tranid) AS k FROM funeral"));
        q.open();
        return q.field("k").asInt64();
    }

    /** The wizard closed into the list. */
    void expectClosed()
    {
        for (ui::Panel* p : {&s.pageOne.FunArr, &s.transportPage.Panel19, &s.cremationPage.Panel23, &s.pageTwo.FunArrP2,
                             &s.pageThree.FunArrP3})
            EXPECT_FALSE(p->visible()) << p->name().toStdString();
        EXPECT_TRUE(s.ViewArrange.visible());
    }

    /** The new arrangement saved and opened again, as the list opens a stored one. */
    qint64 saveAndReopen()
    {
        // A save that succeeds closes the wizard, so page 3 has to be shown again by hand. Holding
        // the key is what makes the next save an update of this row instead of a second insert.
        s.pageThree.SaveFunArr.click();
        const qint64 key = onlyKey();
        s.holdArrangement(int(key));
        s.pageThree.FunArrP3.show();
        return key;
    }
};

TEST_F(SaveArrangement, stores_nothing_outside_the_tarvik_edition)
{
    // The edition is changed after the pages were built, so the gate is met at the save itself. A
    // new arrangement stores nothing there: no row, no booking and no number taken from the
    // branch. An opened arrangement is treated differently, as a later test shows for its
    // authorisation and stock.
    form.edition = shell::Edition::Rnl;
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(rowCount("funeral"), 0);
    EXPECT_EQ(rowCount("bookings"), 0);
    EXPECT_EQ(counter("mortno"), "120");
    EXPECT_EQ(counter("funinv"), "00417");
    EXPECT_TRUE(s.pageThree.FunArrP3.visible());
    EXPECT_TRUE(s.list.NewFunButton.focused());
}

TEST_F(SaveArrangement, questions_a_device_due_for_service_or_missing_from_the_register)
{
    // 29 and 30 uses stand on either side of the limit; Hoist 9 is left out of the register on
    // purpose.
    insert("lowerdev", {{"devid", "Hoist 1"}, {"LastServ", 29}});
    insert("lowerdev", {{"devid", "Hoist 2"}, {"LastServ", 30}});
    const struct
    {
        const char *device, *kind, *plan;
        bool sixToThirteen, asked;
    } cases[] = {
        {"Hoist 1", "Funeral", "Economy", false, false}, {"Hoist 2", "Funeral", "Economy", false, true},
        {"Hoist 2", "Cremation", "Economy", false, false}, {"Hoist 9", "Funeral", "Golden", true, false},
        {"Hoist 9", "Funeral", "Pensioner", true, true},
    };
    // The last case has to be one that asks, because the steps after the loop press "OK" on the
    // warning it leaves open.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.kind + " " + c.plan);
        // Emptied for each case so that the count afterwards is exactly 0 or 1 and speaks for this
        // case alone.
        exec(QStringLiteral("DELETE FROM funeral"));
        startNew();
        s.pageOne.PolTipe.setText(QString::fromLatin1(c.plan));
        // Ticking this box is what makes the coffin a child's for the check. With the Golden plan
        // it lets the unregistered Hoist 9 through; with Pensioner the question still comes.
        if (c.sixToThirteen)
            s.pageOne.CheckBox4.setChecked(true);
        s.pageTwo.LowerDev.setText(QString::fromLatin1(c.device));
        s.pageOne.ComboBox34.setText(QString::fromLatin1(c.kind));
        s.pageThree.SaveFunArr.click();
        EXPECT_EQ(s.deviceWarning.DevProb.visible(), c.asked);
        EXPECT_EQ(rowCount("funeral"), c.asked ? 0 : 1);
        EXPECT_EQ(s.pageThree.FunArrP3.visible(), c.asked) << "the wizard stays open only for the question";
    }

    // After "OK" the arrangement is stored, and its later saves do not ask.
    s.deviceWarning.LowDevOk.click();
    // The click on "OK" finishes the save that was held back; SaveFunArr is not pressed a second
    // time.
    EXPECT_EQ(rowCount("funeral"), 1);
    EXPECT_FALSE(s.deviceWarning.DevProb.visible());
    const qint64 key = onlyKey();
    // Hoist 9 is still missing from the register here, so the silence of the next save comes from
    // the arrangement being an opened one and not from a device that now passes.
    s.holdArrangement(int(key));
    s.pageThree.FunArrP3.show();
    s.pageThree.Arrange.setText(QStringLiteral("Sipho Mokoena"));
    s.pageThree.SaveFunArr.click();
    EXPECT_FALSE(s.deviceWarning.DevProb.visible());
    EXPECT_EQ(stored("Arrange", key), "Sipho Mokoena");
}

// Works from the column table itself, in two passes with the same filter: the first fills the
// controls with known values, the second reads the stored row and works out each expected value
// from the column's form. The columns in "own" are left out because their value does not simply
// follow a control filled here; several of them are checked one by one at the end.
TEST_F(SaveArrangement, writes_each_column_of_a_new_arrangement_from_its_control)
{
    // Distinct values in every control the insert and N1 to N7 read.
    static const QStringList own = {"Branch", "MortNo", "Invoice", "lowerfin", "user", "datedone", "cremate",
                                    "package", "membpack"};
    // The size box and the quote first: a size box sets the plan's items afresh.
    s.pageOne.CheckBox2.setChecked(true);
    s.pageOne.CheckBox47.setChecked(true);
    s.pageOne.ComboBox34.setText(QStringLiteral("Cremation")); // so that N6 writes too
    s.pageOne.ComboBox259.setItems({QStringLiteral("Family Package")});
    s.pageOne.ComboBox259.setItemIndex(0);
    s.pageOne.Edit755.setText(QStringLiteral("00012345"));
    // Holds the text given to each control by its name. It serves as the expected value later, and
    // it keeps a control that feeds two columns from being given a second text, which would make
    // the first column's expected value wrong.
    std::map<QString, QString> texts;
    int n = 0;
    // A column belongs to the first save if at least one of its statement labels does not begin
    // with E. Columns with E labels alone are written when an opened arrangement is saved, so they
    // are skipped here.
    const auto written = [](const funerals::FuneralColumn& c) {
        const QStringList labels = c.statementLabels();
        return std::ranges::any_of(labels, [](const QString& l) { return !l.startsWith(QLatin1Char('E')); });
    };
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        const QStringList names = c.controlNames();
        if (!written(c) || own.contains(QString::fromLatin1(c.column)) || names.isEmpty())
            continue;
        // The counter runs on over controls and not columns, so the values differ even between the
        // controls of one column.
        for (int i = 0; i < names.size(); ++i, ++n) {
            ui::Control* control = form.findControl(names[i]);
            // The remainder by 28 keeps every day valid in June, and the 7 seconds show whether a
            // column keeps or drops them. With n = 30 the picker holds 3 June, 6:30:07. Pickers
            // are not entered in the map of texts, as the second pass reads them directly; one
            // that feeds two columns may therefore be set twice without harm.
            if (auto* picker = dynamic_cast<ui::DateTimePicker*>(control))
                picker->setDateTime(QDateTime(QDate(2024, 6, 1 + n % 28), QTime(n % 24, n % 60, 7)));
            else if (texts.count(names[i]))
                continue;
            else if (auto* edit = dynamic_cast<ui::Edit*>(control))
                edit->setText(texts[names[i]] = QString::number(1000 + n));
            else if (auto* list = dynamic_cast<ui::ComboBox*>(control)) {
                // A pick-only list takes an entry it holds.
                list->addItem(texts[names[i]] = QString::number(1000 + n));
                list->setText(texts[names[i]]);
            }
            else if (auto* memo = dynamic_cast<ui::Memo*>(control)) {
                // Two lines are given so that the line break is tested too. The expected text is
                // read back from the memo, which decides how its lines are joined.
                memo->setLines({QStringLiteral("line %1").arg(n), QStringLiteral("and more")});
                texts[names[i]] = memo->text();
            }
            else if (auto* label = dynamic_cast<ui::Label*>(control))
                label->setCaption(texts[names[i]] = QStringLiteral("Total      R %1.25").arg(1000 + n));
        }
    }
    insert("lowerdev", {{"devid", s.pageTwo.LowerDev.text()}, {"LastServ", 3}});

    s.pageThree.SaveFunArr.click();
    // Fatal, because everything below reads the one row.
    ASSERT_EQ(rowCount("funeral"), 1);
    data::Query row(db(), QStringLiteral("SELECT * FROM funeral"));
    row.open();
    int checked = 0;
    for (const funerals::FuneralColumn& c : funerals::funeralColumns()) {
        const QStringList names = c.controlNames();
        if (!written(c) || own.contains(QString::fromLatin1(c.column)) || names.isEmpty())
            continue;
        SCOPED_TRACE(c.column);
        const data::Field f = row.field(QString::fromLatin1(c.column));
        const auto picker = [&](int i) { return &form.get<ui::DateTimePicker>(names[i]); };
        const auto box = [&](int i) { return form.get<ui::CheckBox>(names[i]).checked(); };
        switch (c.form) {
        case ColumnForm::Text:
        case ColumnForm::Money:
        case ColumnForm::Lines: EXPECT_EQ(f.asString(), texts[names[0]]); break;
        // The caption is "Total", six spaces, "R", a space and then the amount, which therefore
        // begins at the fourteenth character. Cutting 13 characters leaves "1000.25"; the form
        // below cuts 12 and so keeps the space in front of the amount.
        case ColumnForm::TotalFrom14: EXPECT_EQ(f.asString(), texts[names[0]].mid(13)); break;
        case ColumnForm::TotalFrom13: EXPECT_EQ(f.asString(), texts[names[0]].mid(12)); break;
        case ColumnForm::FlagYN: EXPECT_EQ(f.asString(), box(0) ? "Y" : "N"); break;
        case ColumnForm::Flag10: EXPECT_EQ(f.asString(), box(0) ? "1" : "0"); break;
        // "2" follows from CheckBox2, ticked before the loop.
        case ColumnForm::CoffinSize: EXPECT_EQ(f.asString(), "2") << "Adult"; break;
        // Some date columns have a real date type and others hold the date as text in the form the
        // statements use. The table's dateColumn says which, and the comparison has to follow it.
        case ColumnForm::Date:
            if (c.dateColumn)
                EXPECT_EQ(f.asDate(), picker(0)->date());
            else
                EXPECT_EQ(f.asString(), funerals::statementDate(picker(0)->date()));
            break;
        // The day comes from the first picker and the time from the second, whose seconds are
        // dropped. If the first was set with n = 5 and the second with n = 6, the column holds 6
        // June, 6:06:00, although the second picker shows 6:06:07.
        case ColumnForm::MomentMinutes: {
            const QDateTime at(picker(0)->date(), QTime(picker(1)->time().hour(), picker(1)->time().minute()));
            if (c.dateColumn)
                EXPECT_EQ(f.asDateTime(), at);
            else
                EXPECT_EQ(f.asString(), funerals::statementMoment(at));
            break;
        }
        // Unlike the form above, this one keeps the 7 seconds, so the second picker's time is used
        // whole.
        case ColumnForm::MomentSeconds:
            EXPECT_EQ(f.asString(), funerals::statementMomentWithSeconds(QDateTime(picker(0)->date(), picker(1)->time())));
            break;
        // A column that has controls but a form not handled above fails here, so a new form cannot
        // slip through without its own check.
        default: ADD_FAILURE() << "no control expected"; break;
        }
        ++checked;
    }
    // Guards the test itself: if the filter began to skip columns, the loop would pass while
    // checking next to nothing.
    EXPECT_GT(checked, 170);
    EXPECT_EQ(row.field("quote").asString(), "Y");
    EXPECT_EQ(row.field("cremate").asString(), "Cremation");
    EXPECT_EQ(row.field("package").asString(), "Family Package");
    EXPECT_EQ(row.field("membpack").asString(), "00012345");
    EXPECT_EQ(row.field("Branch").asString(), "Korvash");
    EXPECT_EQ(row.field("user").asString(), "Ann");
    EXPECT_FALSE(row.field("datedone").asString().isEmpty());
    // Never written by a first save.
    for (const char* other : {"authno", "authby", "stockdone", "mailagain"})
        EXPECT_TRUE(row.field(other).isNull()) << other;
    expectClosed();
}

TEST_F(SaveArrangement, takes_consecutive_mortuary_and_invoice_numbers_and_books_the_vehicle)
{
    s.transportPage.VehReg.setText(QStringLiteral("CA 123-456"));
    s.transportPage.ChurchToGrave.setDate(QDate(2024, 5, 11));
    // The odd 15 seconds show that the booking takes the moment of departure whole, without
    // rounding to minutes.
    s.transportPage.T5.setTime(QTime(10, 30, 15));
    s.pageOne.CheckBox47.setChecked(true); // a quote counts like any other
    EXPECT_EQ(s.pageThree.InvNo.text(), "00417") << "shown, not taken";
    s.pageThree.SaveFunArr.click();
    const qint64 first = onlyKey();
    EXPECT_EQ(stored("MortNo", first), "120");
    // The shown text is "00417", but a number really taken is written as a plain number, without
    // its leading zeros. Page 3 is brought into line with it after the save.
    EXPECT_EQ(stored("Invoice", first), "417");
    EXPECT_EQ(stored("quote", first), "Y");
    EXPECT_EQ(s.pageThree.InvNo.text(), "417");
    EXPECT_EQ(counter("mortno"), "121");
    EXPECT_EQ(counter("funinv"), "418");

    data::Query b(db(), QStringLiteral("SELECT * FROM bookings"));
    b.open();
    ASSERT_EQ(b.recordCount(), 1);
    // The booking starts and ends at the same moment, the departure from church to grave. Its
    // bookref is the mortuary number just taken, so the numbers have to be drawn before the
    // booking can be written.
    const QDateTime leaves(QDate(2024, 5, 11), QTime(10, 30, 15));
    EXPECT_EQ(b.field("starttime").asDateTime(), leaves);
    EXPECT_EQ(b.field("endtime").asDateTime(), leaves);
    for (auto [column, value] : {std::pair{"bookwhat", "1"}, {"branch", "Korvash"}, {"bookwho", "Ann"},
                                 {"bookwhere", "Funeral"}, {"whatnr", "CA 123-456"}, {"decname", "Thandi Mokoena"},
                                 {"decid", "6501015800081"}, {"bookref", "120"}})
        EXPECT_EQ(b.field(column).asString(), value) << column;
    EXPECT_FALSE(b.field("bookdate").isNull());

    // The next arrangement of the branch, page 3 showing the same number another workstation takes first.
    startNew();
    EXPECT_EQ(s.pageThree.InvNo.text(), "418");
    // Takes 418 behind the back of page 3, which still shows it. The save must draw from the
    // branch's counter again and gets 419; storing the shown number would give two arrangements
    // one invoice number.
    EXPECT_EQ(data::TakeBranchCounter(db(), data::BranchCounter::funinv, QStringLiteral("Korvash")), 418);
    s.pageThree.SaveFunArr.click();
    const qint64 second = onlyKey();
    EXPECT_EQ(stored("MortNo", second), "121");
    EXPECT_EQ(stored("Invoice", second), "419");
    EXPECT_EQ(rowCount("bookings"), 1) << "no vehicle, no booking";

    // A branch without a row: mortuary number "0", the invoice number as shown, nothing taken.
    startNew();
    // The branch is changed after startNew has already reached page 3, so the step from page 2 is
    // repeated to read the invoice number for the new branch.
    s.pageOne.FunBranch.setText(QStringLiteral("Dravell"));
    s.NextP2Click();
    ASSERT_EQ(s.pageThree.InvNo.text(), "00000");
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("MortNo", onlyKey()), "0");
    EXPECT_EQ(stored("Invoice", onlyKey()), "00000");
    // Korvash gave out 120 and 121, so its counter stands at 122; the arrangement for the branch
    // without a row did not draw on it.
    EXPECT_EQ(counter("mortno"), "122");
}

TEST_F(SaveArrangement, updates_only_the_row_it_inserted_when_another_workstation_saves_the_same_deceased)
{
    // Another workstation's arrangement of the same deceased, inserted just
    // after this one: this insert is given the lower key.
    insert("funeral", {{"tranid", 900}, {"DecName", "Thandi Mokoena"}, {"DecId", "6501015800081"},
                       {"Arrange", "other workstation"}, {"user", "Bea"}});
    // Forces key 500 on the row Ann inserts, below the 900 already there. A save that looked for
    // its own row by the highest key, or by the name and identity number both rows share, would
    // then write into Bea's arrangement.
    exec(QStringLiteral("CREATE OR REPLACE TRIGGER funeral_earlier BEFORE INSERT ON funeral FOR EACH ROW "
                        "SET NEW.tranid = IF(NEW.`user` = 'Ann', 500, NEW.tranid)"));
    s.pageThree.Arrange.setText(QStringLiteral("Sipho Mokoena"));
    s.pageTwo.BodyBag.setText(QStringLiteral("Body bag"));
    s.pageThree.SaveFunArr.click();
    // While the trigger stands, any further insert by Ann would be given key 500 again.
    exec(QStringLiteral("DROP TRIGGER funeral_earlier"));

    EXPECT_EQ(stored("Arrange", 500), "Sipho Mokoena");
    EXPECT_EQ(stored("BodyBag", 500), "Body bag");
    // Row 900 must keep its own text, and its empty columns must stay empty. BodyBag and Invoice
    // are checked as well as Arrange, so that a single statement of the save going to the wrong
    // row is noticed.
    EXPECT_EQ(stored("Arrange", 900), "other workstation");
    EXPECT_EQ(stored("BodyBag", 900), "");
    EXPECT_EQ(stored("Invoice", 900), "");
}

// With the coffin upgrade empty or "0", tombstone money is added to the groceries and StoneCost is
// left empty: 1200 and 500.00 become 1700. With an upgrade of 3000.00 both amounts stay where they
// were typed. A tombstone of "0" has nothing to move and is stored as it is.
TEST_F(SaveArrangement, moves_tombstone_money_to_the_groceries_unless_it_upgrades_the_coffin)
{
    const struct
    {
        const char *tombstone, *groceries, *upgrade, *groceryCost, *stoneCost;
    } cases[] = {
        {"1200", "500.00", "", "1700", ""},
        {"250", "1500", "0", "1750", ""},
        {"250", "1500", "3000.00", "1500", "250"},
        {"0", "1500", "", "1500", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tombstone) + " + " + c.groceries);
        startNew();
        s.pageTwo.StoneAm.setText(QString::fromLatin1(c.tombstone));
        s.pageTwo.GrocMonAm.setText(QString::fromLatin1(c.groceries));
        s.pageThree.Edit406.setText(QString::fromLatin1(c.upgrade));
        s.pageThree.SaveFunArr.click();
        EXPECT_EQ(stored("GroceryCost", onlyKey()), c.groceryCost);
        EXPECT_EQ(stored("StoneCost", onlyKey()), c.stoneCost);
    }
}

TEST_F(SaveArrangement, holds_the_lowering_device_until_its_end_the_next_day)
{
    insert("lowerdev", {{"devid", "Hoist 1"}, {"branch", "Korvash"}});
    const struct
    {
        QTime lowering;
        const char* estimate;
        const char* end;
    } cases[] = {{QTime(14, 30), "45", "2024/5/8 16:15:00"}, {QTime(23, 30), "90", "2024/5/9 2:0:00"},
                 {QTime(10, 0), "", ""}};
    // The arrangements pile up in the table on purpose: the second one, from 23:30 until 2:00 the
    // next day, is what the checks after the loop need.
    for (const auto& c : cases) {
        startNew();
        s.pageTwo.LowerDev.setText(QStringLiteral("Hoist 1"));
        s.pageTwo.LowerDate.setDate(QDate(2024, 5, 8));
        s.pageTwo.T4.setTime(c.lowering);
        s.transportPage.Edit188.setText(QString::fromLatin1(c.estimate));
        s.pageThree.SaveFunArr.click();
        EXPECT_EQ(stored("lowerfin", onlyKey()), c.end) << c.estimate;
    }

    // Past midnight the device is still at the late funeral.
    startNew();
    // Date and time are set before LowerDevEnter, which builds the list of devices free at that
    // moment. At 1:00 on 9 May the second funeral still holds Hoist 1, although that funeral bears
    // the date of the day before; at 2:30 its hold ended half an hour ago and the device is
    // offered.
    s.pageTwo.LowerDate.setDate(QDate(2024, 5, 9));
    s.pageTwo.T4.setTime(QTime(1, 0));
    s.pageTwo.LowerDevEnter();
    EXPECT_FALSE(s.pageTwo.LowerDev.items().contains(QStringLiteral("Hoist 1")));
    s.pageTwo.T4.setTime(QTime(2, 30));
    s.pageTwo.LowerDevEnter();
    EXPECT_TRUE(s.pageTwo.LowerDev.items().contains(QStringLiteral("Hoist 1")));
}

TEST_F(SaveArrangement, rewrites_an_opened_arrangement_and_keeps_its_first_save_columns)
{
    // These three controls feed columns that are written by the first save alone: bodytag, decarea
    // and funcomm. They are given new values below to show that a later save leaves those columns
    // as they are.
    s.pageOne.Edit338.setText(QStringLiteral("KO0001234"));
    s.pageOne.Edit334.setText(QStringLiteral("Soweto"));
    s.pageTwo.Edit168.setText(QStringLiteral("150.00"));
    const qint64 key = saveAndReopen();
    s.NextP2Click();
    EXPECT_EQ(s.pageThree.InvNo.text(), "417") << "page 3 shows the stored number";

    s.pageOne.MortNo.setText(QStringLiteral("120"));
    s.pageOne.Edit338.setText(QStringLiteral("KO0009999"));
    // This one control feeds two columns with different rules: decarea keeps "Soweto" from the
    // first save, while addarea follows the new value.
    s.pageOne.Edit334.setText(QStringLiteral("Orlando"));
    s.pageTwo.Edit168.setText(QStringLiteral("999.00"));
    s.pageThree.Arrange.setText(QStringLiteral("Sipho Mokoena"));
    s.pageOne.CheckBox47.setChecked(true);
    s.pageTwo.LowerDev.setText(QStringLiteral("Hoist 1"));
    // Lowering at 14:30, 45 minutes from church to grave and the added hour give the expected end
    // of 16:15.
    s.pageTwo.T4.setTime(QTime(14, 30));
    s.transportPage.Edit188.setText(QStringLiteral("45"));
    s.pageThree.InvNo.setText(QStringLiteral("555"));
    insert("lowerdev", {{"devid", "Hoist 1"}});
    s.pageThree.SaveFunArr.click();

    EXPECT_EQ(stored("Arrange", key), "Sipho Mokoena");   // E4
    EXPECT_EQ(stored("quote", key), "Y");                 // E2
    EXPECT_EQ(stored("addarea", key), "Orlando");         // E4
    EXPECT_EQ(stored("mailagain", key), "Y");             // E5
    EXPECT_EQ(stored("lowerfin", key), "2024/5/8 16:15:00"); // E8
    EXPECT_EQ(stored("MortNo", key), "120");
    EXPECT_EQ(stored("Invoice", key), "417") << "the stored number, whatever is shown";
    for (auto [column, kept] : {std::pair{"bodytag", "KO0001234"}, {"decarea", "Soweto"}, {"funcomm", "150.00"},
                                {"user", "Ann"}})
        EXPECT_EQ(stored(column, key), kept) << column;
    // Both counters stand where the first save left them, one past 120 and one past 417: saving an
    // opened arrangement takes no new numbers.
    EXPECT_EQ(counter("mortno"), "121");
    EXPECT_EQ(counter("funinv"), "418");
    EXPECT_EQ(rowCount("funeral"), 1);
    expectClosed();
}

TEST_F(SaveArrangement, lets_finance_record_only_its_authorisation_number)
{
    const qint64 key = saveAndReopen();
    // Two things together narrow the save to one column: an operator of the branch "Finance" and a
    // filled Edit206. The changed Arrange is dropped, and mailagain stays empty, so none of the
    // ordinary update runs.
    form.login.UserBranch = QStringLiteral("Finance");
    s.pageThree.Arrange.setText(QStringLiteral("changed"));
    s.pageThree.Edit206.setText(QStringLiteral("FA-77"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("finauth", key), "FA-77");
    EXPECT_EQ(stored("Arrange", key), "");
    EXPECT_TRUE(stored("mailagain", key).isEmpty());
    EXPECT_TRUE(s.pageThree.FunArrP3.visible()) << "the wizard stays open";

    // Without the number Finance saves like everyone else.
    s.pageThree.Edit206.setText(QString());
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("Arrange", key), "changed");
    expectClosed();
}

TEST_F(SaveArrangement, gives_a_row_deleted_meanwhile_nothing_and_closes)
{
    const qint64 key = saveAndReopen();
    // The update then finds no row. It must not fall back to an insert, which would bring back an
    // arrangement somebody deleted; the wizard closes as after any save and still holds the old
    // key.
    exec(QStringLiteral("DELETE FROM funeral"));
    s.pageThree.Arrange.setText(QStringLiteral("changed"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(rowCount("funeral"), 0);
    EXPECT_EQ(s.openArrangement(), key);
    expectClosed();
}

TEST_F(SaveArrangement, saves_an_authorised_arrangement_only_with_right_26)
{
    const qint64 key = saveAndReopen();
    // The number stands on page 3 alone, since the stored row has none yet. That is enough for the
    // save to ask for the right.
    s.pageThree.AuthNo.setText(QStringLiteral("123456"));
    s.pageThree.Arrange.setText(QStringLiteral("changed"));
    form.login.SecureString[kEditAfterAuthorize - 1] = QLatin1Char('0');
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("Arrange", key), "") << "refused as page 2 hides the button";
    EXPECT_TRUE(s.pageThree.FunArrP3.visible());

    form.login.SecureString[kEditAfterAuthorize - 1] = QLatin1Char('1');
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("Arrange", key), "changed");
}

/** An arrangement stored, opened again and given a number on page 3, with the branch's stock. */
class AuthoriseArrangement : public SaveArrangement
{
protected:
    // The same text startNew puts into the Coffin box. Stock is found by its description, so the
    // two have to stay equal letter for letter.
    static constexpr const char* kCoffin = "Painted Coffin - 6ft";

    void stockRow(const char* code, const char* description, const char* branch, const char* onhand)
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"branch", branch}, {"onhand", onhand}});
    }
    // A missing row gives "(none)", so it cannot be mistaken for stock that has run down to "0".
    QString onHand(const char* description, const char* branch = "Korvash")
    {
        data::Query q(db(), "SELECT onhand FROM stock WHERE description = :d AND branch = :b");
        q.bind("d", description).bind("b", branch).open();
        return q.eof() ? QStringLiteral("(none)") : q.field("onhand").asString();
    }
    /** The journal: code, quantity, branch and figure left, one entry a row. */
    QStringList journal()
    {
        // Sorted by key, so the list gives the order in which the items were taken. Each row is
        // also checked for its description, user and date on the way; a test that moves stock must
        // therefore use the name and number expected here or fail in this helper.
        data::Query q(db(), "SELECT * FROM stockmove ORDER BY tranid");
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            EXPECT_EQ(q.field("description").asString(), "Funeral : Thandi Mokoena 00012345");
            EXPECT_EQ(q.field("user").asString(), "Ann");
            EXPECT_FALSE(q.field("movedate").isNull());
            out << QStringList{q.field("stockcode").asString(), q.field("moveamount").asString(),
                               q.field("branch").asString(), q.field("stockonhand").asString()}
                       .join(QLatin1Char(' '));
        }
        return out;
    }
    static void pick(ui::ComboBox& list, const QString& text)
    {
        // The entry has to be in the list before it can become the text, because a pick-only list
        // refuses text it does not hold.
        list.addItem(text);
        list.setText(text);
    }
    /** Stored, opened again, page 3 showing a new number and the booked unit. */
    qint64 openWithNumber(const QString& number, const char* unit = "U100")
    {
        // The arrangement is first stored without a number, so that the authorisation falls to the
        // save of an opened arrangement. Label1650 is emptied to stand for an arrangement that had
        // no number before; a test of a later change of number fills it first.
        const qint64 key = saveAndReopen();
        s.pageOne.FunLidno.setText(QStringLiteral("00012345"));
        s.pageThree.Label1650.setCaption(QString());
        s.pageThree.AuthNo.setText(number);
        if (*unit)
            pick(s.pageThree.ComboBox236, QString::fromLatin1(unit));
        return key;
    }
    int warnings() { return int(desktop.messagesOf(ui::MessageKind::Warning).size()); }
};

TEST_F(AuthoriseArrangement, takes_each_item_once_with_its_journal_row_and_flowers_from_the_operators_branch)
{
    // Three uses are well below the limit, and the save must raise them to four.
    insert("lowerdev", {{"devid", "Hoist 1"}, {"LastServ", 3}});
    stockRow("CF001", kCoffin, "Korvash", "5");
    insert("stockitem", {{"itemnr", "U100"}, {"description", kCoffin}, {"branch", "Korvash"}});
    stockRow("PR001", "Gold Programme", "Korvash", "100");
    stockRow("W20079", "Wooden Cross", "Korvash", "3");
    // The same flower lies in both branches with different figures, so the result shows which one
    // was used: 9 becomes 8 at Sentra, while Korvash keeps its 7. Everything else comes from the
    // arrangement's branch.
    stockRow("FR001", "Rose Wreath", "Korvash", "7");
    stockRow("FR001", "Rose Wreath", "Sentra", "9");
    stockRow("SH001", "Satin Shroud", "Korvash", "4");
    stockRow("BL001", "BLANKETS", "Korvash", "2");
    const qint64 key = openWithNumber(QStringLiteral("123456"));
    form.login.UserBranch = QStringLiteral("Sentra"); // arranging for Korvash from another branch
    s.pageTwo.LowerDev.setText(QStringLiteral("Hoist 1"));
    pick(s.pageTwo.ProgTipe, QStringLiteral("Gold Programme"));
    s.pageTwo.ProgQuan.setText(QStringLiteral("50"));
    s.pageTwo.CrossAm.setText(QStringLiteral("150.00"));
    pick(s.pageTwo.Flower, QStringLiteral("Rose Wreath"));
    pick(s.pageTwo.Shroud, QStringLiteral("Satin Shroud"));
    s.pageTwo.Blanket.setText(QStringLiteral("Blanket"));
    s.pageThree.SaveFunArr.click();

    EXPECT_EQ(stored("authno", key), "123456");
    EXPECT_EQ(stored("authkey", key), "123456");
    EXPECT_EQ(stored("authby", key), "Ann");
    EXPECT_FALSE(stored("authdate", key).isEmpty());
    EXPECT_EQ(stored("stockdone", key), "Y");
    // Coffin, programmes, cross, flowers, shroud, blanket: the test fixes this order as well as
    // the amounts. The programmes go by the quantity typed, 100 less 50 leaving 50, and the other
    // items by one each.
    EXPECT_EQ(journal(), (QStringList{"CF001 -1 Korvash 4", "PR001 -50 Korvash 50", "W20079 -1 Korvash 2",
                                      "FR001 -1 Sentra 8", "SH001 -1 Korvash 3", "BL001 -1 Korvash 1"}));
    EXPECT_EQ(onHand("Rose Wreath", "Korvash"), "7");
    data::Query unit(db(), "SELECT used FROM stockitem");
    unit.open();
    EXPECT_EQ(unit.field("used").asString(), "funeral : Thandi Mokoena");
    data::Query device(db(), "SELECT LastServ FROM lowerdev");
    device.open();
    EXPECT_EQ(device.field("LastServ").asInt64(), 4);
    EXPECT_EQ(s.pageThree.Label2493.fontColour(), ui::colour::Black);
    expectClosed();

    // A later save with another number records it and takes nothing more.
    s.pageThree.FunArrP3.show();
    // Now the label holds the earlier number, as for an arrangement that is already authorised.
    // The new number replaces the old one in both authno and authkey, but the stock was marked as
    // done by the first save, so the journal stays at six rows.
    s.pageThree.Label1650.setCaption(QStringLiteral("123456"));
    s.pageThree.AuthNo.setText(QStringLiteral("654321"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("authno", key), "654321");
    EXPECT_EQ(stored("authkey", key), "654321");
    EXPECT_EQ(journal().size(), 6);
    EXPECT_EQ(onHand(kCoffin), "4");
    EXPECT_EQ(warnings(), 0);
}

TEST_F(AuthoriseArrangement, another_edition_gives_an_opened_arrangement_only_its_authorisation_and_stock)
{
    stockRow("CF001", kCoffin, "Korvash", "5");
    stockRow("BL001", "BLANKETS", "Korvash", "2");
    // No unit is given, so this authorisation goes through on the coffin's stock alone.
    const qint64 key = openWithNumber(QStringLiteral("123456"), "");
    form.edition = shell::Edition::Rnl;
    s.pageThree.Arrange.setText(QStringLiteral("changed"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("Arrange", key), "");
    EXPECT_TRUE(stored("mailagain", key).isEmpty());
    EXPECT_EQ(stored("authno", key), "123456");
    EXPECT_EQ(journal(), QStringList{"CF001 -1 Korvash 4"});
    EXPECT_EQ(onHand("BLANKETS"), "2") << "no blanket";
    EXPECT_EQ(stored("stockdone", key), "Y") << "set all the same";
}

TEST_F(AuthoriseArrangement, a_device_added_in_the_lowering_register_is_offered_and_counted_by_the_save)
{
    // The register's own screen adds the device, not an insert by the test, so this shows that
    // what the screen stores is what the wizard looks for and the save counts.
    fleet::LoweringDeviceScreen& devices = form.get<fleet::LoweringDeviceScreen>(QStringLiteral("Lower"));
    devices.LoweringDevices1Click();
    devices.Button5.click();
    devices.NewDevId.setText(QStringLiteral("Hoist 9"));
    devices.NewDevBr.setText(QStringLiteral("Korvash"));
    devices.NewDevServ.setText(QStringLiteral("3"));
    devices.NewLowerSave.click();
    s.pageTwo.LowerDevEnter();
    EXPECT_TRUE(s.pageTwo.LowerDev.items().contains(QStringLiteral("Hoist 9")))
        << s.pageTwo.LowerDev.items().join(u',').toStdString();

    stockRow("CF001", kCoffin, "Korvash", "5");
    insert("stockitem", {{"itemnr", "U100"}, {"description", kCoffin}, {"branch", "Korvash"}});
    openWithNumber(QStringLiteral("123456"));
    s.pageTwo.LowerDev.setText(QStringLiteral("Hoist 9"));
    s.pageThree.SaveFunArr.click();
    // Opening the register again reloads its grid. The third cell is the number of uses: 3 typed
    // in, 4 after the save.
    devices.LoweringDevices1Click();
    EXPECT_EQ(devices.LowerGrid.rowCells(1).mid(0, 3), (QStringList{"Hoist 9", "Korvash", "4"}));
}

TEST_F(AuthoriseArrangement, a_refused_stock_check_leaves_the_arrangement_unauthorised_and_the_stock_as_it_was)
{
    stockRow("CF001", kCoffin, "Korvash", "5");
    stockRow("PR001", "Gold Programme", "Korvash", "2");
    insert("stockitem", {{"itemnr", "U100"}, {"description", kCoffin}, {"branch", "Korvash"}});
    const struct
    {
        const char *unit, *programmes;
        ui::Colour label;
    } cases[] = {
        {"U999", "", ui::colour::Red},     // a unit the branch does not hold
        {"U100", "5", ui::colour::Black}, // more programmes than on hand
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        startNew();
        // The index of the case makes the numbers 123450 and 123451. With different numbers,
        // neither case can be refused because a number is already in use.
        const qint64 key = openWithNumber(QStringLiteral("12345%1").arg(&c - cases), c.unit);
        pick(s.pageTwo.ProgTipe, QStringLiteral("Gold Programme"));
        s.pageTwo.ProgQuan.setText(QString::fromLatin1(c.programmes));
        s.pageThree.SaveFunArr.click();
        EXPECT_EQ(s.pageThree.Label2493.fontColour(), c.label);
        // The refusal has to come before anything is written: neither the number nor the mark for
        // the stock is stored, and the coffin, which was on hand, is not taken either. Otherwise a
        // later save would find the work half done.
        EXPECT_TRUE(stored("authno", key).isEmpty());
        EXPECT_TRUE(stored("authkey", key).isEmpty());
        EXPECT_TRUE(stored("stockdone", key).isEmpty());
        EXPECT_EQ(journal(), QStringList{});
        EXPECT_EQ(onHand(kCoffin), "5");
        EXPECT_EQ(onHand("Gold Programme"), "2");
    }

    // Once the check passes, the next save authorises and takes the stock once.
    s.pageThree.FunArrP3.show();
    // Goes on with the arrangement of the second case, whose unit U100 is good. Two programmes out
    // of two on hand are just enough and leave 0, so the limit itself passes.
    s.pageTwo.ProgQuan.setText(QStringLiteral("2"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(journal(), (QStringList{"CF001 -1 Korvash 4", "PR001 -2 Korvash 0"}));
}

TEST_F(AuthoriseArrangement, refuses_a_number_another_arrangement_holds_and_a_unit_booked_meanwhile)
{
    stockRow("CF001", kCoffin, "Korvash", "5");
    insert("stockitem", {{"itemnr", "U100"}, {"description", kCoffin}, {"branch", "Korvash"}});
    // The number is held in authkey as well as authno, as it is for an arrangement that was
    // authorised by a save.
    insert("funeral", {{"DecName", "Other"}, {"authno", "123456"}, {"authkey", "123456"}});
    const qint64 key = openWithNumber(QStringLiteral("123456"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(warnings(), 1) << "told once";
    EXPECT_TRUE(stored("authno", key).isEmpty());
    EXPECT_TRUE(stored("stockdone", key).isEmpty());
    EXPECT_EQ(onHand(kCoffin), "5");

    // Another funeral takes the unit between page 3 and the save: the coffin is taken, the unit is not booked.
    desktop.clearMessages();
    // Done after page 3 has offered U100. Unlike a unit the branch does not hold, which stops the
    // whole authorisation, a unit booked in between lets it go ahead: the coffin's stock falls
    // from 5 to 4, the other funeral keeps the unit, and a warning names it.
    exec("UPDATE stockitem SET used = 'funeral : Someone Else'");
    s.pageThree.FunArrP3.show();
    s.pageThree.AuthNo.setText(QStringLiteral("654321"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("authno", key), "654321");
    EXPECT_EQ(s.pageThree.Label2493.fontColour(), ui::colour::Red);
    ASSERT_EQ(warnings(), 1);
    EXPECT_TRUE(desktop.messagesOf(ui::MessageKind::Warning).front().text.contains("U100"));
    data::Query unit(db(), "SELECT used FROM stockitem");
    unit.open();
    EXPECT_EQ(unit.field("used").asString(), "funeral : Someone Else");
    EXPECT_EQ(onHand(kCoffin), "4");
}

TEST_F(AuthoriseArrangement, two_workstations_at_once_take_stock_units_and_numbers_once)
{
    // Each round takes three coffins, one in the first race and two in the second, so the stock
    // runs 10, 7, 4, 1. More rounds would need more stock here.
    stockRow("CF001", kCoffin, "Korvash", "10");
    // The text and user have to be those journal() expects, since it checks them in every row it
    // reads.
    const stock::StockTake move{"Funeral : Thandi Mokoena 00012345", "Ann"};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const qint64 one = insert("funeral", {{"DecName", "One"}});
        const qint64 two = insert("funeral", {{"DecName", "Two"}});
        const QString unit = QStringLiteral("U%1").arg(round);
        insert("stockitem", {{"itemnr", unit}, {"description", kCoffin}, {"branch", "Korvash"}});
        // Emptied so that the counts below belong to this round; the funerals and the stock figure
        // carry over.
        exec("DELETE FROM stockmove");

        // Two saves authorising one arrangement: its stock is taken once.
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int) {
                                               // The claim comes first, and only the connection
                                               // that wins it goes on to the stock. Taking first
                                               // and marking afterwards would let both take a
                                               // coffin before either saw the other's mark.
                                               if (!funerals::ClaimArrangementStock(c, one))
                                                   return false;
                                               stock::TakeOut(c, stock::StockBy::Description, kCoffin, "Korvash", 1,
                                                              move);
                                               return true;
                                           }),
                  1);
        EXPECT_EQ(rowCount("stockmove"), 1);

        // Two arrangements taking from one row: both counted, each with its journal row.
        const qint64 before = onHand(kCoffin).toLongLong();
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int) {
            return stock::TakeOut(c, stock::StockBy::Description, kCoffin, "Korvash", 1, move).has_value();
        });
        EXPECT_EQ(onHand(kCoffin).toLongLong(), before - 2);
        // The first entry belongs to the race before. Which connection comes first is open, so the
        // rest is sorted: from 9 on hand the two rows must read 7 and 8. Two equal figures would
        // mean that one take had overwritten the other. All figures left are single digits, so
        // sorting as text agrees with their order.
        QStringList left = journal().mid(1);
        left.sort();
        EXPECT_EQ(left, (QStringList{QStringLiteral("CF001 -1 Korvash %1").arg(before - 2),
                                     QStringLiteral("CF001 -1 Korvash %1").arg(before - 1)}));

        // Two arrangements on one unit: one books it.
        std::atomic<int> taken{0};
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               const auto got = funerals::BookCoffinUnit(
                                                   c, unit, "Korvash", i ? "funeral : Two" : "funeral : One");
                                               taken += got == funerals::UnitBooking::TakenByAnother;
                                               return got == funerals::UnitBooking::Booked;
                                           }),
                  1);
        EXPECT_EQ(taken.load(), 1);

        // Two arrangements with one number: one records it.
        const QString number = QStringLiteral("77770%1").arg(round);
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               return funerals::RecordAuthorisationNumber(c, i ? two : one, number,
                                                                                          {}, "Ann");
                                           }),
                  1);
        data::Query q(db(), "SELECT COUNT(*) AS n FROM funeral WHERE authno = :no");
        q.bind("no", number).open();
        EXPECT_EQ(q.field("n").asInt64(), 1);
    }
}

TEST_F(AuthoriseArrangement, two_arrangements_at_once_on_the_last_programmes_never_both_take_them)
{
    // The figure here does not matter, as every round sets it to 1 before the race.
    stockRow("PR001", "Gold Programme", "Korvash", "0");
    const stock::StockTake move{"Funeral : Thandi Mokoena 00012345", "Ann"};
    // The outcome depends on how the two connections happen to interleave, so one round that goes
    // well proves little.
    constexpr int Rounds = 50;
    int both = 0;
    for (int round = 0; round < Rounds; ++round) {
        exec("UPDATE stock SET onhand = '1' WHERE stockcode = 'PR001'");
        // Two different arrangements, so both would win their claim on their own stock; what has
        // to hold one of them back is the last programme alone.
        const qint64 ids[2] = {insert("funeral", {{"DecName", "Nomvula O'Brien"}}),
                               insert("funeral", {{"DecName", "Jan-Hendrik Müller"}})};
        const int passed = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            // The check and the take run as one step, with the take handed in as a callback. If
            // they were separate, both connections could read 1 on hand, both pass, and leave -1.
            // The figure of 0 after each round rules that out as well as the count does.
            return funerals::WithProgrammesInStock(c, "Gold Programme", "Korvash", 1, [&] {
                if (funerals::ClaimArrangementStock(c, ids[i]))
                    stock::TakeOut(c, stock::StockBy::Description, "Gold Programme", "Korvash", 1, move);
            });
        });
        both += passed == 2;
        EXPECT_EQ(passed, 1) << "round " << round;
        EXPECT_EQ(onHand("Gold Programme"), "0") << "round " << round;
    }
    EXPECT_EQ(both, 0) << both << " of " << Rounds << " rounds let both arrangements take the last programme";
}

TEST_F(AuthoriseArrangement, the_upgrade_gives_a_number_stored_twice_to_its_first_arrangement)
{
    // Puts the table back to its state before the upgrade, so that a number can be stored twice.
    // The rows cover each case: a shared number, one held once, an empty one and none at all.
    exec("ALTER TABLE funeral DROP INDEX funeral_authkey, DROP COLUMN authkey");
    const qint64 first = insert("funeral", {{"DecName", "First"}, {"authno", "123456"}});
    const qint64 later = insert("funeral", {{"DecName", "Later"}, {"authno", "123456"}});
    const qint64 other = insert("funeral", {{"DecName", "Other"}, {"authno", "654321"}});
    const qint64 none = insert("funeral", {{"DecName", "None"}, {"authno", ""}});
    const qint64 third = insert("funeral", {{"DecName", "Third"}});

    QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/upgrade/09-funeral-authkey.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    data::ConnectionParams p = params();
    // The script is sent as a whole and may hold several statements, so it gets a connection of
    // its own with this switched on, apart from the one the tests read through.
    p.multiStatements = true;
    data::Connection loader(p);
    loader.execScript(QString::fromUtf8(f.readAll()));

    // Where a number is stored twice, the arrangement with the lower key gets it as its authkey.
    // The later one keeps its authno but has a NULL authkey, which leaves the number visible
    // without claiming it.
    for (auto [key, authno, authkey] : {std::tuple{first, "123456", "123456"}, {later, "123456", ""},
                                        {other, "654321", "654321"}, {none, "", ""}}) {
        EXPECT_EQ(stored("authno", key), authno) << key;
        EXPECT_EQ(stored("authkey", key), authkey) << key;
    }
    // The later copies, for the office: the query the README gives.
    data::Query copies(db(), "SELECT tranid FROM funeral WHERE authkey IS NULL AND authno IS NOT NULL AND "
                             "authno <> '' ORDER BY tranid");
    copies.open();
    EXPECT_EQ(copies.recordCount(), 1);
    EXPECT_EQ(copies.field("tranid").asInt64(), later);

    // The fourth argument is the number the arrangement had before. As it equals the new one, the
    // save is let through although the key belongs to the first arrangement; the third, which had
    // no number, is refused the same number.
    EXPECT_TRUE(funerals::RecordAuthorisationNumber(db(), later, "123456", "123456", "Ann")) << "saved unchanged";
    EXPECT_FALSE(funerals::RecordAuthorisationNumber(db(), third, "123456", "", "Ann"));
    EXPECT_TRUE(stored("authno", third).isEmpty());
    // Goes round the function and writes the key directly, which shows that the database refuses a
    // second holder by itself.
    EXPECT_THROW(update("funeral", third, {{"authkey", "654321"}}), data::DatabaseError) << "the key holds";
}

} // namespace

namespace {

// One workstation leaves an opened arrangement on page 3 while another
// chooses a stock coffin, authorises it and saves, on a connection of its own.
TEST_F(AuthoriseArrangement, a_save_from_a_wizard_opened_before_another_workstation_saved_puts_nothing_back)
{
    stockRow("CF210", "Coffin Pine Standard", "Korvash", "12");
    // The wizard starts with a coffin other than the one the second workstation will choose, so
    // that writing back the old value could be seen.
    s.pageTwo.Coffin.setText(QStringLiteral("Special Order"));
    const qint64 key = saveAndReopen();
    ASSERT_EQ(stored("Coffin", key), "Special Order");
    {
        // A connection of its own, committed and closed before the wizard saves, stands for a
        // colleague who has finished in the meantime. Besides the coffin it sets the number, its
        // key and the mark for the stock, as an authorising save does.
        data::Connection other(params());
        data::Transaction t(other);
        data::Query save(other, "UPDATE funeral SET Coffin = 'Coffin Pine Standard', authno = '778899', "
                                "authkey = '778899', authby = 'Pieter de Villiers-Ngcobo', stockdone = 'Y', "
                                "Arrange = 'Zo\u00eb O''Brien, \"Gogo\"' WHERE tranid = :id");
        save.bind("id", key).execSql();
        // The stock is lowered without a journal row. An empty journal at the end therefore shows
        // that the outdated wizard took nothing, and the figure must still be 11.
        other.exec("UPDATE stock SET onhand = '11' WHERE stockcode = 'CF210'");
        t.commit();
    }
    s.pageThree.Arrange.setText(QStringLiteral("Sipho Mokoena"));
    // This save has to notice that the row has changed since the wizard opened it. It then writes
    // nothing, not even Arrange, tells the operator, and loads the row again, going back to the
    // first page.
    s.pageThree.SaveFunArr.click();

    EXPECT_EQ(stored("Coffin", key), "Coffin Pine Standard") << "the other workstation's coffin put back";
    EXPECT_EQ(stored("authno", key), "778899");
    EXPECT_EQ(stored("Arrange", key), "Zo\u00eb O'Brien, \"Gogo\"");
    EXPECT_EQ(onHand("Coffin Pine Standard"), "11");
    EXPECT_TRUE(journal().isEmpty()) << "no stock taken from the stale wizard";
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, funerals::ArrangementsScreen::ChangedElsewhere);
    EXPECT_TRUE(s.pageOne.FunArr.visible()) << "the wizard stays open on the arrangement as it is now";
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Coffin Pine Standard");
    EXPECT_EQ(s.pageThree.AuthNo.text(), "778899");
    // The operator's own typing is replaced by the stored text as well. It has to be entered again
    // below, now on top of the colleague's values, and that second save is accepted.
    EXPECT_EQ(s.pageThree.Arrange.text(), "Zo\u00eb O'Brien, \"Gogo\"");

    // Saved again from what it now shows, the change is kept.
    s.pageThree.Arrange.setText(QStringLiteral("Sipho Mokoena"));
    s.pageThree.SaveFunArr.click();
    EXPECT_EQ(stored("Arrange", key), "Sipho Mokoena");
    EXPECT_EQ(stored("Coffin", key), "Coffin Pine Standard");
    expectClosed();
}

} // namespace
