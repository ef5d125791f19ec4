#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace data {
class Connection;
class Query;
} // namespace data

/**
 * Reading the member tables by the keys the member screens use. Every value
 * is bound. A date column that is empty (NULL) reads as an invalid QDate.
 */
namespace members {

/** One `lededata` row: the columns the member screen shows. Codes and amounts are the stored text. */
struct PolicyRow
{
    qint64 tranid = 0;
    QString lidno, sur, ini, shortname, orgid, lidtipe;
    QDate gebdat, aanstdat;
    QString troustat;
    QString pobox, street, city, zip, physline1, physline2, physline3, physcode;
    QDate postdate;
    QString idno, sex, taal, telh, telw, opmaak, email;
    QDate joindat, eisdat, bettot;
    QString betmet, krediet, premie, initialpayment, insurercontr, mndagter, coveramount;
    QString status;
    QDate datadr;
    QString cancode, recruiter;
    QDateTime recruitdate;
    QString benefname, benefid, benefrelation;
    QDate benefdate;
    QString branch, groupsc, paypoint, grocery, cardsprinted, newprelidno;

    /** The policy's premium as the screens show it: `initialpayment`, or `premie` when that is 0. */
    QString shownPremium() const;
};

/** One `afhank` row. */
struct DependantRow
{
    qint64 tranid = 0;
    QString lidno, sur, ini;
    QDate gebdat;
    QString verwskap, sex, idno, premie, status;
    QDate statusDate;
};

/** The `extrapol` row of a main policy: ten slots of number and premium text. */
struct ExtraPolicyRow
{
    qint64 tranid = 0;
    QString mainpol;
    std::array<QString, 10> number;
    std::array<QString, 10> premium;
};

/** The `tbldebitorder` row of a policy: its debit-order and stop-order details. */
struct DebitOrderRow
{
    qint64 tranid = 0;
    QString lidno, rekNaam, rekNo, tipeRek, bankName, takKode;
    QDate dat1;
    QString kere, empName1, empName2, salNr, payerName, payerId;
    QDate startStop;
};

/**
 * The reads of the member screen, with their statements kept for the life
 * of the screen: each is prepared on its first use on a connection and
 * again after the connection was opened anew (as login does), so a lookup
 * costs the server one round trip per statement. Not copyable; the
 * connection must outlive it.
 */
class MemberRecords
{
public:
    explicit MemberRecords(data::Connection& db);
    ~MemberRecords();
    MemberRecords(const MemberRecords&) = delete;
    MemberRecords& operator=(const MemberRecords&) = delete;

    /** The policies stored under a member number, oldest row first (the first is the one shown). */
    std::vector<PolicyRow> policiesByNumber(const QString& lidno);
    /** The statement policiesByNumber() runs, with its one value `:lidno`: for measuring it against other clients. */
    static QString policiesByNumberSql();
    /** The policy with the row id, if there is one. */
    std::optional<PolicyRow> policyByRow(qint64 tranid);
    /** `initialpayment` of the first policy stored under a number, if there is one. */
    std::optional<QString> initialPayment(const QString& lidno);
    /**
     * The dependants stored under a member number, in row order. The server
     * compares numbers without regard to case or trailing blanks; the rows
     * are returned as it matched them (the grid passes the inexact ones over).
     */
    std::vector<DependantRow> dependants(const QString& lidno);
    /** The first `extrapol` row whose `mainpol` is the number, if there is one. */
    std::optional<ExtraPolicyRow> extraPolicies(const QString& mainpol);
    /** Whether post to the member waits to be collected: a `postsend` row with `recby` "nobody". */
    bool hasWaitingPost(const QString& lidno);
    /** The member's `tbldebitorder` row, if there is one. */
    std::optional<DebitOrderRow> debitOrder(const QString& lidno);
    /** The member numbers of every `tbldebitorder` row with the account number, in row order. */
    QStringList holdersOfAccount(const QString& accountNumber);

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

/** Writes the premium of slot (1 to 10) into the `extrapol` row of the main policy. */
void writeExtraPolicyPremium(data::Connection& db, const QString& mainpol, int slot, const QString& premium);

/** The date as the screens show it: "dd/mm/yyyy"; an empty text for an invalid date. */
QString dateText(const QDate& date);

} // namespace members
