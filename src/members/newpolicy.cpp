/*
 * Gives a new policy its member number and stores its row in `lededata`, with two lookups on that
 * table beside them. A number is sought by handing a probe to the branch counter, which tests
 * candidates through memberNumberUsed and passes the chosen one to the caller's callback. The
 * caller is expected to run insertMemberRow inside that callback, while the counter's row is still
 * locked. No state is kept between calls: everything goes through the connection passed in.
 */
#include "members/newpolicy.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "members/memberrules.h"

namespace members::newpolicy {

QString allocateMemberNumber(data::Connection& db, const QString& branch, NumberForm form,
                             const std::function<void(const QString& number)>& use)
{
    // Both the test for a free number and the final number go through this one shaping, so the
    // text tested is the text that gets stored.
    const auto shaped = [form](qint64 n) { return formatMemberNumber(n, form.hospitalDatabase, form.funeral); };
    // The counter works in plain integers while `lidno` holds shaped text, so each candidate is
    // shaped before it is looked up.
    data::CounterProbe probe = data::memberNumberProbe([&db, &shaped](qint64 candidate) {
        return memberNumberUsed(db, shaped(candidate));
    });
    // The hospital group's counter is kept at 11 digits, without the "F".
    probe.digits = form.hospitalDatabase ? 11 : 0;
    QString number;
    // Captures by reference the local `number` and the caller's `use`, so the probe must not
    // outlive this call. An empty `use` is allowed: the number is then only taken and returned.
    probe.use = [&](qint64 n) {
        number = shaped(n);
        if (use)
            use(number);
    };
    data::TakeBranchCounter(db, data::BranchCounter::nextmember, branch, probe);
    return number;
}

QString paddedMemberNumber(const QString& typed)
{
    // Pads on the left and never cuts: "123" becomes "00000123", an empty text eight zeros, and a
    // text already longer than that, such as an 11-digit number, comes back unchanged.
    return typed.rightJustified(MemberNumberLength, QLatin1Char('0'));
}

bool memberNumberUsed(data::Connection& db, const QString& lidno)
{
    // Only existence matters, so one row is enough. No status is asked for: a number held by an
    // ended policy counts as used too.
    data::Query q(db, QStringLiteral("SELECT tranid FROM lededata WHERE lidno = :lidno LIMIT 1"));
    q.bind("lidno", lidno);
    q.open();
    return !q.eof();
}

std::optional<QString> policyWithId(data::Connection& db, const QString& id)
{
    // Sorted by `tranid`, so when several policies hold the identity number the one with the
    // lowest `tranid` is returned.
    data::Query q(db, QStringLiteral("SELECT lidno, idno FROM lededata WHERE idno = :id ORDER BY tranid"));
    q.bind("id", id);
    q.open();
    // The collation also matches trailing blanks: only the exact number counts.
    for (data::Query& row : q.rows())
        if (row.field("idno").asString() == id)
            return row.field("lidno").asString();
    return std::nullopt;
}

void insertMemberRow(data::Connection& db, const MemberRow& r)
{
    // Columns and values pair up by position, so a column added to one list needs its value at the
    // same place in the other. `:joined` stands in five places and `:premium` in three, each
    // filled by a single bind below.
    data::Query q(db, QStringLiteral(
        "INSERT INTO lededata (lidno, sur, ini, shortname, orgid, lidtipe, gebdat, aanstdat, troustat, pobox, street, "
        "city, zip, physline1, physline2, physline3, physcode, idno, sex, taal, telh, telw, eisdat, krediet, bettot, "
        "joindat, `status`, betmet, Premie, aantafh, Kwitno, mndagter, datadr, opmaak, bedank, memo_l, pensioen, "
        "initialpayment, email, burialnoTALLOWED, recruiter, benefname, benefid, benefrelation, joinage, coveramount, "
        "insurercontr, AddPrem, Branch, cardsprinted, recruitdate) VALUES (:lidno, :sur, :ini, :shortname, :orgid, "
        ":lidtipe, :gebdat, :joined, :troustat, :pobox, :street, :city, :zip, :physline1, :physline2, :physline3, "
        ":physcode, :idno, :sex, :taal, :telh, :telw, :joined, '0', :joined, :joined, '3', :betmet, :premium, '0', '0', "
        "'0', :joined, :opmaak, '0', '0', '0', :premium, :email, '0', :recruiter, :benefname, :benefid, "
        ":benefrelation, '0', :coveramount, :insurercontr, :premium, :branch, '0', CURRENT_TIMESTAMP)"));
    q.bind("lidno", r.lidno)
        .bind("sur", r.sur)
        .bind("ini", r.ini)
        .bind("shortname", r.shortname)
        .bind("orgid", QString::number(r.orgid))
        .bind("lidtipe", QString::number(r.lidtipe))
        .bind("gebdat", r.gebdat)
        .bind("joined", r.joinDate)
        .bind("troustat", QString::number(r.troustat))
        .bind("pobox", r.pobox)
        .bind("street", r.street)
        .bind("city", r.city)
        .bind("zip", r.zip)
        .bind("physline1", r.physline1)
        .bind("physline2", r.physline2)
        .bind("physline3", r.physline3)
        .bind("physcode", r.physcode)
        .bind("idno", r.idno)
        .bind("sex", QString::number(r.sex))
        .bind("taal", QString::number(r.taal))
        .bind("telh", r.telh)
        .bind("telw", r.telw)
        .bind("betmet", QString::number(r.betmet))
        .bind("premium", QString::number(r.premium))
        .bind("opmaak", r.opmaak)
        .bind("email", r.email)
        .bind("recruiter", r.recruiter)
        .bind("benefname", r.benefname)
        .bind("benefid", r.benefid)
        .bind("benefrelation", r.benefrelation)
        .bind("coveramount", QString::number(r.coveramount))
        .bind("insurercontr", QString::number(r.insurercontr))
        .bind("branch", r.branch);
    q.execSql();
}

} // namespace members::newpolicy
