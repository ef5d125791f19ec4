#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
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

/** The policies stored under a member number, oldest row first (the first is the one shown). */
std::vector<PolicyRow> readPoliciesByNumber(data::Connection& db, const QString& lidno);
/** The policy with the row id, if there is one. */
std::optional<PolicyRow> readPolicyByRow(data::Connection& db, qint64 tranid);
/** `initialpayment` of the first policy stored under a number, if there is one. */
std::optional<QString> readInitialPayment(data::Connection& db, const QString& lidno);

/**
 * The dependants stored under a member number, in row order. The server
 * compares numbers without regard to case or trailing blanks; the rows are
 * returned as it matched them (the grid passes the inexact ones over).
 */
std::vector<DependantRow> readDependants(data::Connection& db, const QString& lidno);

/** The first `extrapol` row whose `mainpol` is the number, if there is one. */
std::optional<ExtraPolicyRow> readExtraPolicies(data::Connection& db, const QString& mainpol);
/** Writes the premium of slot (1 to 10) into the `extrapol` row of the main policy. */
void writeExtraPolicyPremium(data::Connection& db, const QString& mainpol, int slot, const QString& premium);

/** Whether post to the member waits to be collected: a `postsend` row with `recby` "nobody". */
bool hasWaitingPost(data::Connection& db, const QString& lidno);

/** The member's `tbldebitorder` row, if there is one. */
std::optional<DebitOrderRow> readDebitOrder(data::Connection& db, const QString& lidno);
/** The member numbers of every `tbldebitorder` row with the account number, in row order. */
QStringList holdersOfAccount(data::Connection& db, const QString& accountNumber);

/** The date as the screens show it: "dd/mm/yyyy"; an empty text for an invalid date. */
QString dateText(const QDate& date);

} // namespace members
