/*
 * Sets up, for each test, a member with a plan, a dependant, the plan's claim amounts and one
 * claim whose checklist holds five documents, and gives the signature window a scripted pad as its
 * driver. A test first calls openClaim, which leaves the overview on top, and then sign, which
 * opens one document's form there. The fill helpers act on a form already open, because opening it
 * writes to the same boxes. The row ids kept in summary and claim let a test change the database
 * between two openings.
 */
#pragma once
// The claim overview of a claim whose checklist lists the documents signed
// on the pad, a scripted pad, the member's plan and beneficiary, and the
// claim amounts of the plan. The fake clock stands on 15 March 2024.

#include "claims/claimfixture.h"

#include "claims/claimchecklist.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "shell/tform1.h"
#include "signing/tform3.h"
#include "support/scriptedpad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace claimstest {

inline const QString Member = QStringLiteral("00002001");
inline const QString ChildId = QStringLiteral("1901105009081");

class SigningForms : public ClaimFixture
{
protected:
    void SetUp() override
    {
        ClaimFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the rest has to
        // stop here rather than work on a half-built form.
        if (HasFatalFailure())
            return;
        // Kept past the signature window, which holds on to its driver.
        s_pads = std::make_unique<testsupport::ScriptedPad>();
        s_pads->addDevice(0xA1);
        signatureWindow.setPadDriver(*s_pads);
        // The plan's code goes in before loadCodeLists reads the database, and its 32 is the value
        // the member's lidtipe gets below. The name is in mixed case while the claimamount rows
        // say EXPRESS PLAN, and the amounts are still expected to be found.
        insertCodes(33, 32, {"Express Plan"});
        screen().loadCodeLists(form.db());
        update("lededata", member, {{"lidtipe", "32"}, {"betmet", "1"}, {"benefname", "Sipho Mokoena"},
                                    {"benefid", "7001015009081"}});
        // Aged 5 on 15 March 2024.
        dependant(Member, "Naledi", {{"idno", ChildId}, {"verwskap", "2"}, {"gebdat", QDate(2019, 1, 10)}});
        amounts("EXPRESS PLAN", "0-15", "PENSIONER", "4000", "900", "700");
        amounts("EXPRESS PLAN", "0-15", "CASH", "5000", "800", "600");
        amounts("EXPRESS PLAN", "MAIN MEMBER", "CASH", "15000", "1500", "1000");
        amounts("EXPRESS PLAN", "STILL", "CASH", "2000", "300", "200");
        // Same class and payment kind as the 15000 row, but of another plan: a lookup that left
        // out the plan could return 9999.
        amounts("PLAN 4", "MAIN MEMBER", "CASH", "9999", "99", "98");
        // Inserted first because the claim and the checklist rows below store its id.
        summary = insert("claimsumm", {{"lidno", Member}, {"deceased", "Lerato Mokoena"},
                                       {"decid", "8006150123084"}, {"relate", "SPOUSE"}});
        claim = insert("claims", {{"LidNo", Member}, {"ClaimNr", "H 41"}, {"ClaimStatus", "Waiting"},
                                  {"ClaimSur", "Kagiso Mokoena"}, {"ClaimID", "0310025009082"}, {"ClaimRel", "Son"},
                                  {"claimtel", "0832220000"}, {"summid", summary}});
        for (const char* doc : {"Cash Death Claim", "Funeral Death Claim", "Management Comments", "Tarvik Claim Form",
                                "Claim Notification"})
            insert("claimdoc", {{"lidno", Member}, {"claimsumm", QString::number(summary)}, {"doc1", doc},
                                {"whatdoc", claims::ClaimDocsSign}});
    }

    claims::ClaimOverviewScreen& over() { return form.claimScreens->ClaimOver; }
    testsupport::ScriptedPad& pads() { return *s_pads; }

    void amounts(const char* plan, const char* depen, const char* paymeth, const char* cover, const char* tent,
                 const char* grocery)
    {
        insert("claimamount", {{"plan", plan}, {"depen", depen}, {"paymeth", paymeth}, {"cover", cover},
                               {"tent", tent}, {"grocery", grocery}});
    }
    /** The claim opened on the overview from the Claims tab. */
    void openClaim()
    {
        show(Member);
        for (int r = 1; r < screen().ClaimGrid.rowCount(); ++r)
            if (screen().ClaimGrid.cell(6, r) == QString::number(claim)) {
                screen().ClaimGrid.selectCell(0, r);
                // A failed ASSERT leaves only this helper; the calling test runs on.
                ASSERT_EQ(form.topPanel(), &over().ClaimOver);
                return;
            }
        FAIL() << "the claim is not listed";
    }
    /** "Sign Document", the document chosen, "Sign". */
    void sign(const char* document)
    {
        over().Button692.click();
        over().ComboBox426.choose(QString::fromLatin1(document));
        over().Button695.click();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
    /** A signature bitmap of an earlier signing. */
    void oldSignature(int signer)
    {
        QDir().mkpath(local(QStringLiteral("c/reports")));
        QFile f(local(QStringLiteral("c/reports/sign%1.bmp").arg(signer)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("BM") == 2);
    }
    bool signatureLeft(int signer) const
    {
        return QFileInfo::exists(local(QStringLiteral("c/reports/sign%1.bmp").arg(signer)));
    }
    /** Whether `a` lies in front of `b` among the overview's panels. */
    bool inFront(const ui::Control& a, const ui::Control& b)
    {
        // A later child lies in front of an earlier one. Both have to be children of ClaimOver,
        // since a missing control compares as the end of the list.
        const auto& c = over().ClaimOver.children();
        return std::find(c.begin(), c.end(), &a) > std::find(c.begin(), c.end(), &b);
    }
    /** A complete death claim, its amounts aside. */
    void fillDeathClaim()
    {
        claims::ClaimOverviewScreen& o = over();
        for (ui::Edit* e : {&o.Edit830, &o.Edit831, &o.Edit832, &o.Edit833, &o.Edit834, &o.Edit835, &o.Edit836,
                            &o.Edit837, &o.Edit838, &o.Edit839, &o.Edit845, &o.Edit846})
            e->type(QStringLiteral("x"));
        // Opening the form may have filled these with looked-up amounts, so they are emptied and a
        // case types just the ones it wants to count.
        for (ui::Edit* e : {&o.Edit840, &o.Edit841, &o.Edit842})
            e->setText(QString());
    }
    // Three characters are the fewest the form accepts, so a test can shorten one box to two and
    // expect a refusal for that box alone.
    void fillInsurerForm()
    {
        claims::ClaimOverviewScreen& o = over();
        for (ui::Edit* e : {&o.Edit855, &o.Edit856, &o.Edit859, &o.Edit860, &o.Edit865, &o.Edit866})
            e->type(QStringLiteral("abc"));
    }

    static inline std::unique_ptr<testsupport::ScriptedPad> s_pads;
    qint64 summary = 0, claim = 0;
};

} // namespace claimstest
