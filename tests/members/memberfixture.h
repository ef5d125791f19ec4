#pragma once
// The member screen on a main window signed in to this program's database,
// with the code lists a member screen needs and a way to add policies and
// dependants in a line.

#include "members/memberscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace memberstest {

class MemberFixture : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        insertCodes(14, 0, {"MEMBER", "SPOUSE", "CHILD", "WIFE", "HUSBAND", "PARENT", "STUDENT", "CHILD - EXTRA",
                            "CHILD - DISABLED"});
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order", "Debit + Stop Order", "Other", "Stop Order",
                           "Pensioners"});
        insertCodes(32, 1, {"Company One", "Company Two", "Pensioners Fund"});
        QStringList plans;
        for (int p = 1; p <= 31; ++p)
            plans << QStringLiteral("Plan %1").arg(p);
        insertCodes(33, 1, plans);

        signIn(params(), "ann", "Korvash");
        screen().loadCodeLists(form.db());
        screen().Members.show(); // operator input reaches only a screen that is shown
    }

    members::MemberScreen& screen() { return *form.Members; }

    /** An active policy of the branch Korvash with a premium of 150; more: other columns. */
    qint64 policy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"status", "3"},
                                              {"branch", "Korvash"}, {"initialpayment", "150"}, {"premie", "150"},
                                              {"gebdat", QDate(1978, 4, 12)}, {"datadr", QDate(2015, 2, 1)}});
        update("lededata", id, more);
        return id;
    }
    /** A dependant of the policy; more: other columns. */
    qint64 dependant(const QString& lidno, const QString& ini, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("afhank", {{"lidno", lidno}, {"ini", ini}, {"sur", "Mokoena"},
                                            {"gebdat", QDate(2003, 10, 2)}, {"verwskap", "2"}, {"status", "ACTIVE"},
                                            {"sex", "1"}});
        update("afhank", id, more);
        return id;
    }
    /** A row of the premium table: organisation, plan, member type, premium and insurer share. */
    void rate(const char* org, const char* plan, const char* type, const char* premium, const char* insurer)
    {
        insert("tblpremium", {{"OrgID", org}, {"GroupID", plan}, {"MemberTypeID", type}, {"PremPremium", premium},
                              {"insurercontr", insurer}, {"coveramount", "5000"}});
    }
    /** A column of the policy row with this key, as text. */
    QString policyColumn(qint64 tranid, const char* name)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM lededata WHERE tranid = %2").arg(QLatin1String(name)).arg(tranid));
    }
    void lookUp(const QString& text) { screen().EditFind.type(text); }
    /** The operator's rights: everything but the positions given. */
    void withoutRights(std::initializer_list<int> positions)
    {
        form.login.SecureString = testsupport::rightsWithout(positions);
    }

    /** One value of a query on the test's own connection, as text ("" without a row). */
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.field("v").asString();
    }

    /** A status counter of the screen's own session ("Handler_update", "Com_stmt_execute"). */
    qint64 sessionCounter(const char* name)
    {
        data::Query q(form.db(), QStringLiteral("SELECT VARIABLE_VALUE AS v FROM information_schema.SESSION_STATUS "
                                                "WHERE VARIABLE_NAME = :n"));
        q.bind("n", QString::fromLatin1(name).toUpper());
        q.open();
        return q.field("v").asInt64();
    }
};

} // namespace memberstest
