#pragma once
// The amendment screen on a main window signed in to this program's
// database: the code lists the member screen needs, the plans by the names
// the screen's rules know, and a policy opened on the screen in a line.

#include "amendments/amendmentscreen.h"
#include "amendments/amendmentscreens.h"
#include "members/memberscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

namespace amendmentstest {

/** The plans by code (`lidtipe`), as the member screen names them. */
enum Plan { Economy = 1, Luxury, Pensioner, OldAge, Express };
/** The payment methods by code (`betmet`). */
enum Method { Cash = 1, DebitOrder = 3, StopOrder = 6 };

using testsupport::Pads;

class AmendmentFixture : public testsupport::DbTest, protected Pads, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        insertCodes(12, 1, {"MARRIED", "SINGLE", "WIDOWED", "DIVORCED"});
        insertCodes(14, 0, {"MEMBER", "SPOUSE", "CHILD", "WIFE", "HUSBAND", "PARENT", "STUDENT", "CHILD - EXTRA",
                            "CHILD - DISABLED"});
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order", "Debit + Stop Order", "Other", "Stop Order"});
        insertCodes(33, 1, {"AA Plan A Economy", "BB Plan B Luxury", "CC Plan C Pensioner", "DD Plan D Old Age",
                            "Express Plan"});
        setToday(QDate(2026, 6, 15));
        signIn(params(), "ann", "Korvash");
        loadCodes();
    }

    void loadCodes()
    {
        members().loadCodeLists(form.db());
        members().Members.show();
    }

    members::MemberScreen& members() { return *form.Members; }
    amendments::AmendmentScreen& screen() { return form.amendmentScreens->Panel123; }
    QDate today() { return desktop.fakeClock().now().date(); }
    void setToday(const QDate& d) { desktop.fakeClock().set(QDateTime(d, QTime(10, 0))); }

    /** An active policy with its contact details; more: other columns. */
    qint64 policy(const QString& lidno, Plan plan, Method method, const QDate& paidTo,
                  std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert(
            "lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"shortname", "Mr"},
                         {"idno", "7804125009087"}, {"status", "3"}, {"branch", "Korvash"}, {"lidtipe", int(plan)},
                         {"betmet", int(method)}, {"bettot", paidTo}, {"datadr", QDate(2015, 2, 1)},
                         {"pobox", "PO Box 12"}, {"street", "4 Main Road"}, {"city", "Korvash"}, {"zip", "0042"},
                         {"telh", "0115550101"}, {"telw", "0115550202"}, {"opmaak", "0825550303"}});
        update("lededata", id, more);
        return id;
    }
    /** A dependant of the policy; more: other columns. */
    qint64 dependant(const QString& lidno, const QString& ini, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("afhank", {{"lidno", lidno}, {"ini", ini}, {"sur", "Mokoena"}, {"verwskap", "2"},
                                            {"status", "ACTIVE"}, {"sex", "1"}, {"gebdat", QDate(2010, 3, 4)}});
        update("afhank", id, more);
        return id;
    }

    /** Looks the policy up on the member screen and presses "Amend". */
    void open(const QString& lidno)
    {
        members().EditFind.type(lidno);
        ASSERT_EQ(form.member.CurrentMem, lidno);
        members().Button529.click();
        ASSERT_TRUE(screen().Panel123.visible());
    }

    /** The kinds the type offers once chosen. */
    QStringList kindsOf(const QString& type)
    {
        screen().ComboBox233.choose(type);
        return screen().ComboBox234.items();
    }

    /** The kind typed in full, then the client details confirmed with "OK". */
    void prepare(const QString& kind)
    {
        screen().ComboBox234.setText(QString()); // typing the same kind again changes nothing
        screen().ComboBox234.type(kind);
        ASSERT_TRUE(screen().Panel160.visible());
        screen().Button535.click();
    }

    /** The sub-panel in front of the others that are shown, or null when none is. */
    const ui::Control* panelInFront()
    {
        const ui::Control* front = nullptr;
        for (const ui::Control* c : screen().Panel123.children())
            if (dynamic_cast<const ui::Panel*>(c) && c->visible())
                front = c;
        return front;
    }
};

} // namespace amendmentstest
