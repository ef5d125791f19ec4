#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QStringList>

namespace data {
class Connection;
}

namespace print {
class Canvas;
}

namespace receipts {
struct DoubtsOfSave;
class DoubtWatch;
}

namespace members {
class MemberScreen;
}

namespace shell {
class TForm1;
}

namespace memberdocs {

/** The fee for a replacement card at a branch, in whole rands. */
inline constexpr char ReplacementCardFee[] = "50";

/** What the request panel shows for a member. */
enum class CardRequestCase {
    AlreadyWaiting, ///< a request waits: refused
    MustPay,        ///< cards were printed and the operator is at a branch: "Issue Receipt"
    Free,           ///< the first card, or Head Office: "Request"
};

/**
 * Which of the three cases applies. An empty count of printed cards counts
 * as cards printed; only "0" makes the card free at a branch.
 */
CardRequestCase ChooseCardRequestCase(bool waiting, const QString& cardsPrinted, const QString& branch);

/** A member's card history: printed cards, then waiting requests ("N.P."). Each row: card, date, operator, requester. */
std::vector<QStringList> CardHistory(data::Connection& db, const QString& member);

/** A request of the current member, unpaid (empty receiptNo) or paid on a card receipt. */
void InsertCardRequest(data::Connection& db, const QString& member, const QString& operatorName,
                       const QString& receiptNo = {});

/** A paid replacement card. */
struct CardPayment
{
    QString member;       ///< `CurrentMem`
    QString amount;       ///< the amount box
    QString operatorName; ///< `UserName`
    QString mac;          ///< `mymac`
    QString branch;       ///< `UserBranch`
};

/** A card fee taken. */
struct CardPaymentTaken
{
    qint64 number = 0; ///< the card receipt's number
};

/**
 * Takes a card fee in one short transaction: takes the next card receipt
 * number (`cardrec`, its rows held until the commit), inserts the
 * `cardreceipt` row and the paid request; all of it or none. Throws
 * data::MissingBranchRow, with nothing written, when the branch has no row.
 *
 * doubts, when given, holds the desk's doubts on the card counter: once
 * its rows are held each is looked up and settled; none is ever taken for
 * this fee. Lost in the commit itself, doubts->committing holds the fee sent.
 */
CardPaymentTaken TakeCardPayment(data::Connection& db, const CardPayment& p, receipts::DoubtsOfSave* doubts = nullptr);

/** The row a card fee's transaction holds, as a doubt names it. */
QString CardCounterRow(const QString& branch);

/** What a card receipt says. */
struct CardSlipValues
{
    QStringList header;  ///< the four receipt header lines
    QStringList footer;  ///< the four receipt footer lines
    QString branch;      ///< `UserBranch`
    QString branchTel;   ///< `BrTel`
    QString cashier;     ///< `UserName`
    QString member;      ///< `CurrentMem`
    QString company;     ///< the member screen's company
    QString policy;      ///< the member screen's policy type
    QString receiptNo;
    QString amount;
    QDate today;
    QString companyName; ///< the installation's company name (the Welcome panel's)
};

/**
 * The lines of a card receipt, line 0 first: 24 lines, and six more with the
 * season's wishes from 25 November to 8 January (never at Quellmar), which
 * name the coming new year.
 */
QStringList ComposeCardSlip(const CardSlipValues& v);

/** Lays out a card receipt: the company name turned twice down the slip, the logo, the lines. */
void DrawCardSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                  const QString& company);

/**
 * Card requests on the member screen's Home tab: "Request Membership card"
 * (`ReqCard`) opens the panel `NewCard` with the member's card history; a
 * first card (or any card at Head Office) is requested free, a replacement
 * at a branch is paid on a numbered card receipt, printed with the drawer.
 */
class CardRequests
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    ui::RichEdit& m_receiptSlip;
    receipts::DoubtWatch& m_doubts;

public:
    /**
     * A card receipt's lines are also put in the receipt screen's slip box
     * (receiptSlip); the fee is taken through the desk's doubts.
     */
    CardRequests(shell::TForm1& form, members::MemberScreen& memberScreen, ui::RichEdit& receiptSlip,
                 receipts::DoubtWatch& doubts);

    ui::Panel NewCard;
    ui::StringGrid st4;        ///< the member's cards and waiting requests
    ui::Label CountCaption;    ///< "Cards allready printed for this member :"
    ui::Label NumberCards;
    ui::Label PayLine;         ///< "This member must pay R50 for the replacement card !"
    ui::Label RefuseLine1;     ///< "A Card has allready been requested for this member."
    ui::Label RefuseLine2;     ///< "You may not request another card !"
    ui::Label QuestionLine;    ///< "Do you want to continue and request the card ?"
    ui::Button NoPay;          ///< "Request"
    ui::Button CardPay;        ///< "Issue Receipt"
    ui::Button CancelCard;     ///< "Cancel"
    // "The card request has been sent."
    ui::Panel Confirmed;
    ui::Label ConfirmedLine1;
    ui::Label ConfirmedLine2;
    ui::Button CloseReq;       ///< "Close"
    // "Issue Receipt For Membership Card"
    ui::Panel RecCard;
    ui::Label RecHeading;
    ui::Label AmountCaption;   ///< "Amount Received"
    ui::Edit CardAmount;       ///< fixed at "50"
    ui::Button Button26;       ///< "Print"
    ui::Button Button25;       ///< "Cancel"

    void ReqCardClick();
    void NoPayClick();
    void CloseReqClick();
    void CancelCardClick();
    /** "Issue Receipt": the desk's doubts looked up, the fee's panel in front. */
    void CardPayClick();
    void Button25Click();
    /**
     * "Print": takes the fee, closes the panels and prints the card
     * receipt. A press that lost the server closes them and says whether
     * nothing was written (PaymentLost) or whether that is not known
     * (PaymentUnknown); after the second the fee is kept in doubt at the
     * desk, which looks it up itself and says what it found
     * (receipts::DoubtWatch). Every press is a fee of its own.
     */
    void Button26Click();
    static inline const QString PaymentLost =
        QStringLiteral("The connection to the database was lost while the card receipt was being saved: nothing of "
                       "it was written. Take the card fee again once the database answers.");
    static inline const QString PaymentUnknown =
        QStringLiteral("The connection to the database was lost while the card receipt was being stored: whether it "
                       "was stored is not known. The program looks it up itself as soon as the database answers and "
                       "says what it found: take the card fee again only if it says it was not stored.");

private:
    void touch();
};

} // namespace memberdocs
