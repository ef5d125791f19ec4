/*
 * Sets up a signed-in head office on a test database with a fixed clock, and gives the tests short
 * ways to store applications and to work the queue. SetUp stores the codes, branches and premiums
 * first, then signs in and fills the form's lists from the same constants, so stored codes and
 * list positions agree. A test then calls application(), openQueue() and click() in that order,
 * since a click can only find a row that has been listed. Results are read back with value() and
 * status(), or from the grid.
 */
#pragma once
// Head office at work on the branches' applications: an operator of
// "Head Office" with the lists login fills on the new-member form, the plans
// and their premiums, and applications stored as the branches store them.

#include "amendments/amendmentscreens.h"
#include "amendments/applicationcompletion.h"
#include "amendments/applicationqueue.h"
#include "amendments/branchnewscreen.h"
#include "members/memberscreen.h"
#include "members/newmemberform.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "support/racingprocesses.h"

#include <gtest/gtest.h>

namespace applicationtest {

// The first six digits are the birth date, here 1 January 1980. The number also links the
// applicant to a former policy and becomes the number of the first receipt.
const QString ApplicantId = QStringLiteral("8001015009087");
// The order is significant: the codes are numbered from 1 in this order, so Cash is stored as 1,
// and the form's list shows the same sequence.
const QStringList PaymentMethods = {"Cash", "Direct deposit", "Debit Order", "Postal Payment", "External Payments",
                                    "Stop Order"};
// Position gives the code here too: Economy is 1 and Luxury is 2, the plans that get a premium in
// SetUp. Moving an entry would pair the premiums with other plans.
const QStringList Plans = {"AA Plan A Economy", "BB Plan B Luxury", "CC Plan C Pensioner", "DD Plan D Old Age",
                           "Express"};

class ApplicationFixture : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before anything uses the database.
        if (HasFatalFailure())
            return;
        // Expected values throughout the tests rest on this moment, among them the document names
        // "2026-6-15", the age of 46.45 and the limit for completed applications.
        setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // A racing desk works on the rows the test program made.
        if (!testsupport::InRacer()) {
            insertCodes(10, 1, testsupport::kPolicyStatuses);
            insertCodes(3, 1, PaymentMethods);
            insertCodes(33, 1, Plans);
            insert("branch", {{"branchname", "Head Office"}, {"nextmember", "5000"}});
            insert("branch", {{"branchname", "Korvash"}, {"nextmember", "1000"}});
            // The main member's premium and insurer share of each plan of the company "VLM".
            premium(1, 80, 6);
            premium(2, 120, 15);
        }
        signIn(params(), "anna", "Head Office");
        form.login.databasename = "demo";
        members::MemberScreen& s = *form.Members;
        // Reads the codes from the database, so it has to come after the rows above have been
        // inserted.
        s.loadCodeLists(form.db());
        members::NewMemberForm& f = s.NewMember;
        f.NComp.setItems({"VLM", "QUOREL"});
        f.NPol.setItems(Plans);
        f.NMarried.setItems({"MARRIED", "SINGLE", "WIDOWED", "DIVORCED"});
        f.NLang.setItems({"Afrikaans", "English"});
        f.NBetmet.setItems(PaymentMethods);
        f.NewBranch.setItems({"Head Office", "Korvash"});
    }

    void setNow(const QDateTime& now) { desktop.fakeClock().set(now); }
    QDate today() { return desktop.fakeClock().now().date(); }

    // The plan is stored as GroupID, under company 1 and member type 0.
    void premium(int plan, int amount, int insurerShare)
    {
        insert("tblpremium", {{"OrgID", "1"}, {"GroupID", QString::number(plan)}, {"MemberTypeID", "0"},
                              {"PremPremium", QString::number(amount)},
                              {"InsurerContr", QString::number(insurerShare)}});
    }

    /** A waiting application of a cash-paying applicant as a branch stores it; more: other columns. */
    qint64 application(std::initializer_list<testsupport::Cell> more = {})
    {
        // The full default row is inserted first and the caller's columns are written over it. A
        // column named in both thus takes the caller's value, where a single insert would name it
        // twice.
        const qint64 id = insert(
            "branchmember", {{"SurName", "Mokoena"}, {"FirstName", "Thabo"}, {"IdNo", ApplicantId},
                             {"TelCell", "0825550303"}, {"Address1", "c/o Shop 4"}, {"Address2", "PO Box 12"},
                             {"Address3", "Korvash"}, {"AddressCode", "1200"}, {"PolTipe", "Economy"},
                             {"JoinDate", QDate(2026, 7, 1)}, {"Premium", "80"}, {"RecNr", "4410"},
                             {"Operator", "piet"}, {"AmountPaid", "80"}, {"Status", "Waiting"},
                             {"datemod", QDateTime(QDate(2026, 6, 12), QTime(9, 41, 7))}, {"branch", "Korvash"},
                             {"title", "Mr"}, {"paymeth", "Cash"}, {"maingend", "Male"}, {"married", "Married"},
                             {"benname", "Lerato Mokoena"}, {"benrel", "Wife"}, {"benid", "8203040101083"}});
        update("branchmember", id, more);
        return id;
    }

    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    QString status(qint64 tranid)
    {
        return value(QStringLiteral("SELECT `Status` AS v FROM branchmember WHERE tranid = %1").arg(tranid));
    }

    amendments::BranchNewScreen& branchScreen() { return form.amendmentScreens->BranchNew; }
    amendments::ApplicationQueue& queue() { return form.BranchNewOpen->queue(); }
    members::NewMemberForm& newMember() { return form.Members->NewMember; }

    /** Import > "New Members". */
    void openQueue() { form.get<ui::MenuItem>("NewMembers1").click(); }

    /** The list's row of the application, or -1. */
    int rowOf(qint64 tranid)
    {
        // Column 8 holds the application's number. Row 0 is the heading, so the search starts at
        // 1.
        const ui::StringGrid& g = queue().NewMemGrid;
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.cell(8, r) == QString::number(tranid))
                return r;
        return -1;
    }
    /** The surnames listed, in order. */
    QStringList listed()
    {
        // The grid can have blank rows at its end, and these are skipped by their empty number. An
        // application without a surname has a number and is listed as "".
        QStringList out;
        const ui::StringGrid& g = queue().NewMemGrid;
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(8, r).isEmpty())
                out << g.cell(0, r);
        return out;
    }
    /** Clicks the application's row. */
    void click(qint64 tranid)
    {
        // Goes by number and not by position, so it works however the queue is sorted or filtered.
        // A missing row ends this helper only, not the test that called it.
        const int r = rowOf(tranid);
        ASSERT_GT(r, 0) << "application " << tranid << " is not listed";
        queue().NewMemGrid.selectCell(0, r);
    }
};

} // namespace applicationtest
