#pragma once

#include <QDate>
#include <QString>

namespace shell {

/**
 * The current member, kept on the main window: written by the member
 * lookup, read by the audit rows and by every screen that works on the
 * member shown. The names are the ones the screens use.
 */
struct CurrentMember
{
    QString CurrentMem;      ///< the member number shown; empty when no policy is shown
    QString cmemb;           ///< `tranid` of the policy row shown, as text; empty when none
    int CurrMemOrg = 0;      ///< `orgid`
    int CurrMemTipe = 0;     ///< `lidtipe`
    int CurrStatus = 0;      ///< `status`
    QString CurrPolDate;     ///< `aanstdat` as "dd/mm/yyyy"
    QString CurrStatusDate;  ///< `datadr` as "dd/mm/yyyy"
    int TotMemPrem = 0;      ///< `initialpayment`: the policy's monthly premium
    int CurrMemInsCont = 0;  ///< `mndagter`: the policy's total insurer share
    int currprem = 0;        ///< the "Total Premium" shown
    QString RemHist = QStringLiteral("0");
    int cardcount = 0;       ///< changes of the member box since a card's "P"; 8 to 10 mark a scanned card
    QDate paidToAsLoaded;    ///< `bettot` as the policy was shown (invalid: none); the Accounts tab saves onto it
    bool changesaved = true; ///< the header holds what is stored

    // Load-on-first-visit flags of the member screen's tabs: a loader reads
    // the database only while its flag is false.
    bool CContact = false;
    bool CDepen = false;
    bool accountloaded = false;
    bool StopLoaded = false;
    bool DebitLoaded = false;
    bool CRec = false;
    bool NotesLoaded = false;
    bool ClaimsLoaded = false;
    bool ImagesLoaded = false;
    bool voiceLoaded = false;

    // Flags of the member screen's other steps (the search pick, a new
    // policy, premiums, payments, new dependants); login clears them with
    // the tab flags.
    bool fromsearch = false;
    bool NewPolNow = false;
    bool PremieLoaded = false;
    bool PayLoaded = false;
    bool NewDepLoaded = false;

    /** The row id of the policy shown, or 0 when none. */
    qint64 rowId() const { return cmemb.toLongLong(); }
};

} // namespace shell
