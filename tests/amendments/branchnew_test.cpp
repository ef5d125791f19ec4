/*
 * Opens the branch capture screen from the main window's menu and checks the state it starts in:
 * the join date, the emptied fields, the plans on offer and whether a record of advice comes
 * first. The fixture sets operator and branch directly in the login data, fills the screen with
 * leftovers of an earlier applicant, then moves the fake clock and clicks the menu item. Operator,
 * branch and leftovers must be in place before that click, because opening is what evaluates and
 * resets them. Cases looped inside one test share a window, so what one case leaves behind reaches
 * the next.
 */
#include "amendments/amendmentscreen.h"
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Members > "Branch New" on a main window whose edition names one operator
// who always begins with the record of advice.
class BranchNewTest : public testing::Test, protected testsupport::MainWindow
{
protected:
    // The setting holds two names parted by a comma, one with a space inside it and one with a
    // space before it. "Piet" must still match in the advice test, so the blank after the comma
    // does not count as part of the name.
    BranchNewTest()
        : MainWindow(QStringLiteral("RecordOfAdviceOperators=Zodwa Dlamini, Piet"))
    {
        // Anna is not a named operator and Head Office is not an advice branch, so a test that
        // does not call operatorAt again lands on the capture form.
        operatorAt(QStringLiteral("Anna"), QStringLiteral("Head Office"));
        // The plan names login loads.
        screen().Brpol.setItems({QStringLiteral("Gold"), QStringLiteral("Silver")});
    }

    amendments::BranchNewScreen& screen() { return form.amendmentScreens->BranchNew; }
    void operatorAt(const QString& name, const QString& branch)
    {
        form.login.UserName = name;
        form.login.UserBranch = branch;
    }
    void openOn(const QDate& day)
    {
        // The clock moves before the click because the join date is worked out from today's date
        // when the screen opens. A failed assertion here leaves this helper but not the calling
        // test, which carries on to its own checks.
        desktop.fakeClock().set(QDateTime(day, QTime(10, 0)));
        form.get<ui::MenuItem>("BranchNew1").click();
        ASSERT_TRUE(screen().BranchNew.visible());
    }
    /** An application half captured, as an earlier applicant leaves the screen. */
    void captureSome()
    {
        amendments::BranchNewScreen& s = screen();
        s.BrSur.setText(QStringLiteral("Mokoena"));
        s.brid.setText(QStringLiteral("7804125800087"));
        s.Edit786.setText(QStringLiteral("Lerato"));
        s.Brpol.setItemIndex(1);
        s.ComboBox316.setItemIndex(0);
        // Three rows are shown and filled although a fresh screen shows one, so reopening has to
        // hide rows 2 and 3 as well as empty them.
        for (int n = 1; n <= 3; ++n) {
            const auto& r = s.dependant(n);
            for (ui::Control* c : std::initializer_list<ui::Control*>{r.surname, r.firstNames, r.idNumber, r.relation,
                                                                      r.gender, r.age})
                c->show();
            r.surname->setText(QStringLiteral("Dep %1").arg(n));
            r.relation->setItems({QStringLiteral("SPOUSE"), QStringLiteral("CHILD")});
            r.relation->setItemIndex(1);
            r.gender->setItemIndex(0);
            r.age->setCaption(QStringLiteral("12.5"));
        }
        s.SaveBrNew.setEnabled(true);
        s.SaveBrNew.setCaption(QStringLiteral("Member sign page 2"));
        // These two values live beside the controls, so emptying the input fields would not reset
        // them.
        s.NewmemSaved = true;
        s.newmemid = QStringLiteral("17");
        s.IDErr1.show();
        s.Label529.show();
        s.DoNewRec.setEnabled(false);
        amendments::AmendmentScreen& a = form.amendmentScreens->Panel123;
        a.ComboBox233.setItems({QStringLiteral("Change Plan")});
        a.ComboBox233.setItemIndex(0);
        a.Edit739.setText(QStringLiteral("Account holder"));
        a.Edit748.setText(QStringLiteral("x"));
        for (ui::CheckBox* c : s.adviceBoxes())
            c->setChecked(true);
        for (ui::ComboBox* c : s.adviceAnswers())
            c->setItemIndex(0);
        s.Edit789.setText(QStringLiteral("Other cover"));
        s.Label2794.show();
        s.Label2795.show();
        s.Panel187.show();
    }
};

TEST_F(BranchNewTest, TheJoinDateIsThisMonthUpToTheFourteenthAndTheNextAfterIt)
{
    const struct
    {
        // The fourteenth still gives the first of its own month and the fifteenth the first of the
        // next. 20 December 2026 rolls into 1 January 2027, so the year has to move along with the
        // month.
        QDate today, join;
    } cases[] = {
        {{2026, 5, 14}, {2026, 5, 1}},
        {{2026, 5, 15}, {2026, 6, 1}},
        {{2026, 12, 20}, {2027, 1, 1}},
        {{2026, 2, 1}, {2026, 2, 1}},
    };
    for (const auto& c : cases) {
        openOn(c.today);
        EXPECT_EQ(screen().brdate.date(), c.join) << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(BranchNewTest, AnotherApplicationStartsEmptyOnTheCaptureForm)
{
    for (int k = 1; k <= 6; ++k)
        writeBitmap(QStringLiteral("c/reports/sign%1.bmp").arg(k));
    // "done" is a value that opening does not write itself: the advice path sets "1". Finding it
    // again afterwards shows that the marker was left alone and not merely set to the same text.
    screen().Label2796.setCaption(QStringLiteral("done"));
    captureSome();
    openOn(QDate(2026, 5, 4));

    amendments::BranchNewScreen& s = screen();
    for (ui::Edit* e : {&s.BrSur, &s.brid, &s.Edit786})
        EXPECT_TRUE(e->text().isEmpty()) << e->name().toStdString();
    EXPECT_EQ(s.Brpol.itemIndex(), -1);
    EXPECT_EQ(s.Brpol.items(), (QStringList{"Gold", "Silver"})); // the list of login
    EXPECT_EQ(s.ComboBox316.itemIndex(), -1);
    // The loop runs to row 9, past the three that were filled, so rows never touched are also held
    // to the empty, hidden state. Row 1 stays visible for the first dependant.
    for (int n = 1; n <= 9; ++n) {
        const auto& r = s.dependant(n);
        EXPECT_EQ(r.surname->visible(), n == 1) << n;
        EXPECT_EQ(r.relation->visible(), n == 1) << n;
        EXPECT_TRUE(r.surname->text().isEmpty()) << n;
        EXPECT_EQ(r.relation->itemIndex(), -1) << n; // no earlier relationship reaches this applicant
        EXPECT_EQ(r.gender->itemIndex(), -1) << n;
        EXPECT_EQ(r.age->caption(), "ID Nr") << n;
    }
    EXPECT_FALSE(s.SaveBrNew.enabled());
    EXPECT_EQ(s.SaveBrNew.caption(), "Member sign page 1");
    EXPECT_TRUE(s.DoNewRec.enabled());
    EXPECT_FALSE(s.NewmemSaved);
    EXPECT_TRUE(s.newmemid.isEmpty());
    EXPECT_FALSE(s.IDErr1.visible());
    EXPECT_FALSE(s.Label529.visible());
    EXPECT_EQ(form.amendmentScreens->Panel123.ComboBox233.itemIndex(), -1);
    EXPECT_TRUE(form.amendmentScreens->Panel123.Edit739.text().isEmpty());
    EXPECT_TRUE(form.amendmentScreens->Panel123.Edit748.text().isEmpty());
    // Signature images 1 to 5 must be gone, so an earlier applicant's signature cannot turn up on
    // this application; the sixth is kept.
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(QFile::exists(local(QStringLiteral("c/reports/sign%1.bmp").arg(k))), k == 6) << k;

    // A branch outside the advice branches starts on the capture form; the marker stays as it was.
    EXPECT_FALSE(s.Panel185.visible());
    EXPECT_EQ(s.Label2796.caption(), "done");
    EXPECT_EQ(form.topPanel(), &s.BranchNew);
}

// The list set in the constructor, Gold and Silver, is replaced for this branch and not extended.
// The comparison also fixes the order of the plans.
TEST_F(BranchNewTest, QuellmarOffersItsSixPlans)
{
    operatorAt(QStringLiteral("Thandi"), QStringLiteral("Quellmar"));
    openOn(QDate(2026, 5, 4));
    EXPECT_EQ(screen().Brpol.items(), (QStringList{"Economy", "Luxury", "Economy Single", "Pensioner Single", "Vintage",
                                                   "Luxury Single"}));
}

TEST_F(BranchNewTest, AdviceBranchesAndNamedOperatorsBeginWithAnEmptyRecordOfAdvice)
{
    // Branch and operator are alternatives: Sipho qualifies by branch alone and Piet by name
    // alone. Both comparisons are case-sensitive, as the two lower-case rows show.
    const struct
    {
        const char* name;
        const char* branch;
        bool advice;
    } cases[] = {
        {"Sipho", "Korvash", true},      {"Sipho", "Dravell", true},     {"Piet", "Head Office", true},
        {"Zodwa Dlamini", "Finance", true}, {"zodwa dlamini", "Finance", false}, {"Sipho", "korvash", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + c.branch);
        operatorAt(QString::fromLatin1(c.name), QString::fromLatin1(c.branch));
        // The marker is set back for each case because an advice case leaves it at "1", which
        // would otherwise be carried into the following one.
        screen().Label2796.setCaption(QStringLiteral("0"));
        captureSome(); // an earlier application ticked every statement, the thirteenth included
        openOn(QDate(2026, 5, 4));
        amendments::BranchNewScreen& s = screen();
        EXPECT_EQ(s.Panel185.visible(), c.advice);
        EXPECT_FALSE(s.Panel187.visible());
        EXPECT_EQ(s.Label2796.caption(), c.advice ? "1" : "0");
        if (!c.advice)
            continue;
        for (ui::CheckBox* b : s.adviceBoxes())
            EXPECT_FALSE(b->checked()) << b->name().toStdString();
        for (ui::ComboBox* a : s.adviceAnswers())
            EXPECT_EQ(a->itemIndex(), -1) << a->name().toStdString();
        EXPECT_TRUE(s.Edit789.text().isEmpty());
        EXPECT_FALSE(s.Label2794.visible());
        EXPECT_FALSE(s.Label2795.visible());
    }
}

} // namespace
