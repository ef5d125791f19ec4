#pragma once
// The member screen as an operator finds it after login: the shared and
// member seed loaded, "ann" signed in at a branch, the member screen in
// front. The GUI and subsystem tests of the member screen and the screens
// it opens start here.
//
//     class ClaimsGui : public testsupport::MemberScreenTest
//     {
//     protected:
//         ClaimsGui() : MemberScreenTest(QStringLiteral("Korvash")) {}
//     };
//
// Header only: it needs the main window fixture, which the layer test
// programs do not link.

#include "support/dbfixture.h"
#include "support/mainwindowfixture.h"

#include <QString>

#include <utility>

namespace testsupport {

class MemberScreenTest : public DbTest, protected MainWindow
{
protected:
    /** Signs in at this branch: "Head Office", or a branch such as "Korvash". */
    explicit MemberScreenTest(QString branch = QStringLiteral("Head Office")) : m_branch(std::move(branch)) {}

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "03-members.sql"});
        if (HasFatalFailure())
            return;
        beforeSignIn();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("ann"), m_branch);
        afterSignIn();
        if (HasFatalFailure())
            return;
        showMemberScreen();
    }

    /** What a test sets before the operator signs in: the clock's day, rows of its own, the program folder's files. */
    virtual void beforeSignIn() {}
    /** What it sets between the sign-in and the member screen (the display's layout, the login state). */
    virtual void afterSignIn() {}

private:
    QString m_branch;
};

} // namespace testsupport
