#pragma once
// The funeral-side receipts screen open on the test server, with a way to
// write receipts and read their columns back.

#include "members/memberscreen.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "tombstones/funeralreceipts.h"

#include <QUuid>

#include <algorithm>

#include <gtest/gtest.h>

namespace tombtest {

inline const QDateTime Now(QDate(2024, 3, 15), QTime(10, 30, 5));

/** The receipts screen open for an authoriser of head office, with the branches Korvash, Dravell and Head Office. */
class ReceiptScreen : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        for (const char* b : {"Korvash", "Dravell", "Head Office"})
            insert("branch", {{"branchname", b}, {"funrec", "41"}, {"BranchTel", "011 555 0101"}});
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        shell::LoginState& login = form.login;
        login.PrinterOn = "N";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100"};
        login.BrTel = "011 555 0199";
        form.Welcome->Label2694.setCaption("011 555 0000");
        form.Members->Label46.setCaption("VLM Funeral Services");
        s.PrintReceipt1Click();
    }

    /** A receipt saved `daysBack` days ago, authorised by `authname` when given; `more` adds or replaces columns. */
    qint64 receipt(const char* what, const char* branch, int daysBack, const char* authname = nullptr,
                   std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells = {
            {"RecNr", m_recNr++}, {"what", what}, {"branch", branch}, {"User", "Sipho"},
            {"DateMod", Now.addDays(-daysBack)}, {"RecDate", Now.date().addDays(-daysBack)},
            {"Payer", "Lindiwe Dube"}, {"Amount", "150.50"}, {"deceased", "Thandi Mokoena"}};
        if (authname)
            cells.push_back({"authname", authname});
        // A column given in `more` takes the place of its default.
        for (const testsupport::Cell& m : more) {
            const auto same = std::find_if(cells.begin(), cells.end(), [&](const testsupport::Cell& c) {
                return c.column.compare(m.column, Qt::CaseInsensitive) == 0;
            });
            if (same != cells.end())
                *same = m;
            else
                cells.push_back(m);
        }
        return insertAll("funrec", cells);
    }

    void operatorAt(const char* name, const char* branch, bool authoriser)
    {
        form.login.UserName = name;
        form.login.UserBranch = branch;
        form.login.SecureString = authoriser ? testsupport::rightsWith({141}) : testsupport::rightsWithout({141});
    }

    /** Printing on, with the slip logo, and receipt numbers no other run prints, to find this test's slips among the print server's jobs. */
    void printingOn()
    {
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
        form.login.PrinterOn = "Y";
        m_recNr = int(QUuid::createUuid().data1 % 90000000u + 10000000u);
    }

    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").isNull() ? QStringLiteral("(null)") : q.field("v").asString();
    }
    QString column(const char* name, qint64 tranid)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM funrec WHERE tranid = %2").arg(name).arg(tranid));
    }

    tombstones::FuneralReceiptsScreen& s = *form.FunReceipts;
    int m_recNr = 100;
};

} // namespace tombtest
