/*
 * Writes the claims of one fixed quarter to the underwriter's comma-separated file.
 * RunClaimsBordereau loads the company and plan descriptions once, then for each claim looks up
 * the member's record, collects the fields in five stages and writes them as one line. The small
 * functions above it recode the status, split the claimant's name and derive the birth date. Only
 * its position ties a value to its heading, so the order of the fields must stay that of Header.
 */
#include "admin/claimsbordereau.h"

#include "admin/adminrun.h"
#include "admin/bordereau.h"
#include "admin/systemadminscreen.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "members/idnumber.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace admin {

namespace claimsfile {

// The quarter the underwriter asked for once: claims reported from its first
// day up to the next quarter's first day, so its first and last days count.
const QDate From(2016, 10, 1), Before(2017, 1, 1);

// The pieces join into one line of 26 names. A name added, removed or moved here needs the same
// change in the field list that RunClaimsBordereau builds.
constexpr char Header[] =
    "Timestamp, Period Start, Period End, Admininstrator Identifier , Insurer name , client Identifier, division "
    "identifier, risk identifier, sub scheme name, funeral plan option , policy number, policy commencement date, "
    "claim incident date, claim reported date, claim payment date, policy waiting period, claim status , claim "
    "status date , claim amount, cause of claim, claimant surname , claimant first name ,"
    "claimant initials, claimant id, claimant gender , claimant date of birth";

/** The status as the underwriter codes it: rejected, open, closed; any other status as stored. */
QString StatusCode(const QString& status)
{
    // Upper case serves the comparison only: "waiting" becomes "O", while "Pending" matches
    // nothing and is returned with its own spelling.
    const QString upper = status.toUpper();
    if (upper == QLatin1String("INVALID"))
        return QStringLiteral("R");
    if (upper == QLatin1String("WAITING"))
        return QStringLiteral("O");
    if (upper == QLatin1String("ACCEPTED"))
        return QStringLiteral("C");
    return status;
}

} // namespace claimsfile

// "MRS MARY SMITH" is first cut into "MRS" and "MARY SMITH"; the blank at 4 lies below 10 - 2, so
// the result is MARY and SMITH. "MARY SMITH J" leaves "SMITH J", whose blank at 5 is not below 7 -
// 2, so the trailing initial stays with the surname. At most one further cut is made: "MRS MARY
// ANN SMITH" gives MARY and "ANN SMITH".
ClaimantName SplitClaimantName(const QString& typed)
{
    const qsizetype blank = typed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {typed, QString()};
    ClaimantName name{typed.mid(blank + 1), typed.left(blank)};
    const qsizetype further = name.surname.indexOf(QLatin1Char(' '));
    if (further >= 0 && further < name.surname.size() - 2) {
        name.firstName = name.surname.left(further);
        name.surname = name.surname.mid(further + 1);
    }
    return name;
}

// A missing date becomes eight zeros here, whereas the date columns written through BordereauDate
// alone are left empty.
QString ClaimantBirthDate(const QString& claimId, const QDate& today)
{
    const std::optional<QDate> birth = members::idnumber::dependantBirthDate(claimId, today);
    return birth ? BordereauDate(*birth) : QStringLiteral("00000000");
}

QString ClaimsBordereauHeader()
{
    return QString::fromLatin1(claimsfile::Header);
}

void RunClaimsBordereau(AdminRun& run)
{
    using namespace claimsfile;
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    // Read once, so every claim's century is chosen against the same day even if the run passes
    // midnight.
    const QDate today = form.desktop().clock().now().date();
    const QString blank = QStringLiteral(" ");
    const QString clientId = blank + form.settings().value(platform::EditionKey::UnderwriterClientId) + blank;
    // Both groups come from one read and are then separated: 32 describes the member's `orgid`, 33
    // the `lidtipe`.
    const std::vector<data::CodeRow> codes = data::LoadCodeGroup(db, {32, 33}, data::CodeOrder::TableOrder);
    const BordereauCodes companies(codes, 32), plans(codes, 33);

    // Opened before the claims are read, so a quarter without claims still leaves a file holding
    // the header alone.
    data::ReportFile file(form.paths(), QString::fromLatin1(ClaimsBordereauFile), data::ReportFile::Replace);
    file.line(ClaimsBordereauHeader());

    data::Query claims(db, QStringLiteral("SELECT LidNo, ClaimDate, DateOfDeath, Appovaldate, CauseDeath, CauseDeath2, "
                                          "ClaimStatus, ClaimAmount, ClaimSur, ClaimID FROM claims "
                                          "WHERE ClaimDate >= :from AND ClaimDate < :before ORDER BY tranid"));
    // The upper bound is exclusive, so a claim stored with a time late on 31 December still
    // counts.
    claims.bind("from", From).bind("before", Before).open();
    data::Query member(db, QStringLiteral("SELECT lidno, orgid, lidtipe, aanstdat FROM lededata "
                                          "WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    ui::Edit& steps = run.screen.Edit7;
    // Appends a digit to Edit7 as each stage ends. A run that stops with "12" showing stopped
    // while the status, amount and cause were being collected.
    const auto step = [&](const char* digit) {
        steps.setText(steps.text() + QLatin1String(digit));
        run.repaint();
    };
    for (; !claims.eof(); claims.next()) {
        const QString lidno = claims.field("LidNo").asString();
        run.at(QStringLiteral("member %1").arg(lidno));
        member.bind("lidno", lidno).open();
        const bool found = !member.eof();
        // Gives empty text when the claim's member has no record, so the line is still written
        // with all its fields.
        const auto memberText = [&](const char* column) { return found ? member.field(column).asString() : QString(); };
        run.screen.Edit6.setText(lidno);
        steps.setText(QString());
        run.repaint();

        // Fields 1 to 12. The blanks inside the fixed texts and around the looked-up values are
        // part of what is written. The policy number comes from the member's record, not the
        // claim, and is therefore blank when there is no record.
        QStringList f{QStringLiteral("20170111"), QStringLiteral(" 20161001"), QStringLiteral(" 20161231 "),
                      companies.find(memberText("orgid")).value_or(QString()) + blank,
                      QStringLiteral(" Brannock Life Limited "), clientId, QStringLiteral(" VLM "),
                      QStringLiteral(" 501 "), blank,
                      QStringLiteral("  ") + plans.find(memberText("lidtipe")).value_or(QString()) + blank,
                      blank + memberText("lidno") + blank,
                      blank + (found ? BordereauDate(member.field("aanstdat").asDate()) : QString())};
        step("1");
        const QDate approved = claims.field("Appovaldate").asDate();
        const QString cause = claims.field("CauseDeath").asString();
        // The claims screen keeps "Natural" or "UnNatural" in CauseDeath2 and
        // the cause in words in CauseDeath; rows from before the list read
        // the word where it was typed.
        const QString kind = claims.field("CauseDeath2").asString();
        // CauseDeath is consulted only when CauseDeath2 is empty, and the match is case-sensitive.
        const bool natural = (kind.isEmpty() ? cause : kind) == QLatin1String("Natural");
        // Fields 13 to 16. An approval on 15 December 2015 is written as "0" in the payment
        // column, yet appears as 20151215 in the status date column below.
        f << BordereauDate(claims.field("DateOfDeath").asDate()) << BordereauDate(claims.field("ClaimDate").asDate())
          << (approved.isValid() && approved.year() >= 2016 ? BordereauDate(approved) : QStringLiteral("0"))
          << (natural ? QStringLiteral("6") : QStringLiteral("0"));
        step("2");
        f << StatusCode(claims.field("ClaimStatus").asString()) << BordereauDate(approved)
          << claims.field("ClaimAmount").asString() << cause;
        step("3");
        const ClaimantName name = SplitClaimantName(claims.field("ClaimSur").asString());
        f << name.surname << name.firstName << name.firstName;
        step("4");
        const QString claimId = claims.field("ClaimID").asString();
        f << claimId << QStringLiteral("U") << ClaimantBirthDate(claimId, today);
        step("5");
        // The underwriter's format has no quoting: no value may carry a comma or a line break.
        file.line(data::PeerJoin(f));
        run.step();
    }
    run.at({});
    // Reached only after every claim has been written; an error above leaves the loop before it.
    file.close();
}

void SystemAdminScreen::Button312Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("Export Claims"), [](AdminRun& run) { RunClaimsBordereau(run); });
}

} // namespace admin
