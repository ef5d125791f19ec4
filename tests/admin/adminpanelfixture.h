#pragma once
// The System Admin panel on the test database: the main window with an
// operator of the edition's AdminOperators signed in and the panel open,
// and the run table and record read back as text.

#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "support/dbfixture.h"
#include "support/mainwindowfixture.h"

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

/** Another workstation's id. */
inline const QString kOtherMac = QStringLiteral("11-22-33-44-55-66");

/** The login name of "Anna", as the edition's AdminOperators list her (in another letter case). */
inline const QString kAdminLogin = QStringLiteral("abotha");

/**
 * "Anna", who logs in as "abotha", of the edition's AdminOperators signed in
 * at head office, the panel open, the clock at 5 March 2017 09:00.
 */
class AdminPanelTest : public DbTest, protected MainWindow
{
protected:
    explicit AdminPanelTest(const QString& moreEditionIni = {})
        : MainWindow(QStringLiteral("AdminOperators=Bob, ABotha\n") + moreEditionIni)
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Anna"), QStringLiteral("Head Office"), kAdminLogin);
        desktop.fakeClock().set(QDateTime(QDate(2017, 3, 5), QTime(9, 0)));
        form.paths().makeFolder(QStringLiteral("c:\\reports"));
        exec(QStringLiteral("SET SESSION group_concat_max_len = 1000000"));
        s().SystemAdmin1Click(); // the menu item that login shows to the list
        ASSERT_TRUE(s().Sysadmin.showing());
    }

    admin::SystemAdminScreen& s() { return *form.SystemAdmin; }
    /** The column `v` of the first row, "<none>" without one. */
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    /** Each run as kind:state:rowsdone:running, in order. */
    QString runs()
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', kind, state, rowsdone, IFNULL(running, '-')) "
                     "ORDER BY tranid SEPARATOR '|') AS v FROM adminrun");
    }
    /** One repaint during a run: what the box showed, and when. */
    using Repaint = std::pair<QString, QDateTime>;
    /** The work each repaint stands for in repaintsDuring. */
    static constexpr int RepaintWorkMs = 2000;
    /**
     * Runs the action while every repaint notes the box's text and the fake
     * clock and then stands for RepaintWorkMs of work: a pause shows as a
     * longer gap between two repaints.
     */
    std::vector<Repaint> repaintsDuring(const ui::Edit& box, const std::function<void()>& action)
    {
        std::vector<Repaint> seen;
        bool watching = true;
        std::function<void()> note = [&] {
            if (!watching)
                return;
            seen.emplace_back(box.text(), desktop.fakeClock().now());
            desktop.fakeClock().advance(RepaintWorkMs);
            desktop.duringRepaint(note);
        };
        desktop.duringRepaint(note);
        action();
        watching = false;
        desktop.processMessages();
        return seen;
    }
    /** Each record row as tbl:rowid:col:old:new, in order. */
    QString records()
    {
        return value("SELECT GROUP_CONCAT(CONCAT_WS(':', tbl, `rowid`, col, IFNULL(oldvalue, '-'), "
                     "IFNULL(newvalue, '-')) ORDER BY tranid SEPARATOR '|') AS v FROM adminrunrow");
    }
};

} // namespace testsupport
