#pragma once
// The member screen with claim capture, an operator of the branch Korvash
// (next claim number 41) and a family policy: the main member Thabo, his
// wife Lerato (ACTIVE), his son Kagiso (RE-JOINED) and a dependant whose
// initials were never captured. The fake clock stands on 15 March 2024.

#include "claims/claimdetails.h"
#include "members/memberfixture.h"

namespace claimstest {

class ClaimFixture : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Korvash"}, {"nextclaim", "41"}});
        member = policy("00002001", {{"lidtipe", "4"}, {"idno", "7804125009087"}, {"datadr", QDate(2020, 7, 1)}});
        wife = dependant("00002001", "Lerato", {{"verwskap", "1"}, {"idno", "8006150123084"},
                                                {"gebdat", QDate(1980, 6, 15)}});
        son = dependant("00002001", "Kagiso", {{"idno", "0310025009082"}, {"status", "RE-JOINED"}});
        nameless = dependant("00002001", "", {{"idno", ""}});
    }

    claims::ClaimDetails& claims() { return *form.Claims; }

    /** Shows the member on the Claims tab. */
    void show(const QString& lidno)
    {
        lookUp(lidno);
        screen().Pages.choose(screen().ClaimsTab);
    }
    /** "Add Claim", the candidate at this place of the list, "Start Claim". */
    void start(int candidate)
    {
        // A reload of the member shows the Home tab.
        screen().Pages.choose(screen().ClaimsTab);
        screen().NewClaim.click();
        ASSERT_TRUE(claims().SelectClaim.visible());
        claims().DecChoice.choose(candidate);
        claims().StartClaim.click();
        ASSERT_TRUE(screen().ClaimDet.visible());
    }
    /** The choices a new claim needs besides the deceased: a funeral claim, no tombstone, accepted. */
    void choose()
    {
        claims().PayTipe.choose(QStringLiteral("Funeral"));
        claims().ComboBox193.choose(QStringLiteral("None"));
        claims().ClaimStatus.choose(QStringLiteral("Accepted"));
    }
    void save() { screen().ClaimSave.click(); }
    /** A main-member claim of the member shown, recorded with this effective date. */
    void recordMainMemberClaim(const QDate& effective)
    {
        start(0);
        choose();
        claims().EffectiveDate.choose(effective);
        save();
    }

    /** A column of the table's row with this key, as text. */
    QString columnOf(const char* table, qint64 tranid, const char* name)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM %2 WHERE tranid = %3")
                         .arg(QLatin1String(name), QLatin1String(table))
                         .arg(tranid));
    }
    /** The key of the table's last row. */
    qint64 lastKey(const char* table)
    {
        return value(QStringLiteral("SELECT MAX(tranid) AS v FROM %1").arg(QLatin1String(table))).toLongLong();
    }
    QString claimColumn(qint64 tranid, const char* name) { return columnOf("claims", tranid, name); }
    QString dependantColumn(qint64 tranid, const char* name) { return columnOf("afhank", tranid, name); }
    QString counter(const char* branch)
    {
        return value(QStringLiteral("SELECT nextclaim AS v FROM branch WHERE branchname = '%1'").arg(QLatin1String(branch)));
    }
    /** The key of the last claim stored. */
    qint64 lastClaim() { return lastKey("claims"); }

    qint64 member = 0, wife = 0, son = 0, nameless = 0;
};

} // namespace claimstest
