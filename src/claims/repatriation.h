#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace data {
class Connection;
}

/**
 * The repatriation claims `claimsrepat`: one row per transfer of a deceased
 * member's body, written and read as the repatriation panel holds it. Every
 * value is bound; a claim is found by its `tranid`.
 */
namespace claims {

/** The text columns of a repatriation claim, each the text of one box as typed. */
enum class RepatText {
    ReportBy, CompName, ContactTel, FaxEmail,
    DecName, DecId, Payroll, CauseDeath, TownDeath, TownBurial,
    ChargeName, ChargeId, ChargeTell, ChargeHome, ChargeWork, ChargeRelate,
    CurrCity, CurrProvince, CurrNameHosp, CurrAddress, CurrTel, CurrCont,
    NextCity, NextProvince, NextNameHosp, NextAddress, NextTel, NextCont, NextContAH,
    FamName, FamCont, FamAccHold, FamBank, FamBranch, FamAccNum, FamAccType, FamVenue, FamVenueAddress,
    ClaimStatus,
};
inline constexpr std::size_t RepatTextCount = std::size_t(RepatText::ClaimStatus) + 1;

/** The column that holds the text. */
const char* RepatColumn(RepatText text);

/** The columns of a claim that the panel writes: every text, the date of death and the date of the funeral. */
struct RepatValues
{
    std::array<QString, RepatTextCount> texts;
    QDate dateDeath, dateFun;

    QString& operator[](RepatText t) { return texts[std::size_t(t)]; }
    const QString& operator[](RepatText t) const { return texts[std::size_t(t)]; }
};

/** A stored claim: its key, its member, when the call was received, and the panel's columns. */
struct RepatClaim
{
    qint64 tranid = 0;
    QString lidno;
    QDateTime dateReceived;
    RepatValues values;
};

/** Stores a new claim of the member, received at the server's current time. Returns its `tranid`. */
qint64 InsertRepatClaim(data::Connection& db, const QString& lidno, const RepatValues& v);

/** Writes the panel's columns to the claim; its member and time of receipt stay. Returns the rows matched. */
qint64 UpdateRepatClaim(data::Connection& db, qint64 tranid, const RepatValues& v);

/** The claim with this key, if there is one. */
std::optional<RepatClaim> ReadRepatClaim(data::Connection& db, qint64 tranid);

} // namespace claims
