#pragma once

#include "shell/menubar.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

namespace shelltest {

using testsupport::rightsWith;
using testsupport::rightsWithout;

/**
 * The main window made as the program makes it: the operator "logs in" by
 * the shell's part of login (state, menu rules, Welcome panel on top, menu
 * attached), on the test database, which the launchers that fill their
 * lists read.
 */
class ShellTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!HasFatalFailure())
            form.db().open(params());
    }

    ShellTest()
        : MainWindow(QStringLiteral("SupportOperators=anna, sup\n"
                                    "AdminOperators=Boss\n"
                                    "AlarmCodeOperators=Carol Day\n"))
    {
    }

    shell::MenuBar::Context context(const QString& rights, const QString& branch = QStringLiteral("Head Office"),
                                    shell::Edition edition = shell::Edition::Default) const
    {
        shell::MenuBar::Context ctx;
        ctx.loginName = QStringLiteral("jdoe");
        ctx.userName = QStringLiteral("John Doe");
        ctx.userBranch = branch;
        ctx.secureString = rights;
        ctx.databaseName = QStringLiteral("qdm");
        ctx.edition = edition;
        ctx.settings = &settings;
        return ctx;
    }

    /** What login does for the shell once the operator is accepted. */
    void logIn(const shell::MenuBar::Context& ctx)
    {
        if (!form.db().isOpen())
            form.db().open(params());
        form.edition = ctx.edition;
        form.login.UserName = ctx.userName;
        form.login.UserBranch = ctx.userBranch;
        form.login.SecureString = ctx.secureString;
        form.login.databasename = ctx.databaseName;
        form.Welcome->BitBtn1.setEnabled(true);
        form.Menu->applyLoginRules(ctx);
        panel("Welcome").show();
        panel("Login").hide();
        panel("Welcome").bringToFront();
        form.setMenu(&form.Menu->MainMenu1);
        form.Menu->applyReducedEdition(ctx, *form.Welcome);
    }
    void logIn(const QString& rights, const QString& branch = QStringLiteral("Head Office"))
    {
        logIn(context(rights, branch));
    }

    ui::Panel& panel(const char* name) { return form.get<ui::Panel>(QString::fromLatin1(name)); }
    ui::MenuItem& item(const char* name) { return form.get<ui::MenuItem>(QString::fromLatin1(name)); }
    ui::BitBtn& button(const char* name) { return form.get<ui::BitBtn>(QString::fromLatin1(name)); }
    QString top() const
    {
        ui::Panel* p = form.topPanel();
        return p ? p->name() : QStringLiteral("(none)");
    }
};

} // namespace shelltest
