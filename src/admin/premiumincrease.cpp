/*
 * Sets the premiums of eight policy types to amounts built from one of two fixed plans. A button
 * passes its plan to premiumIncrease, which checks the operator and the exclusion list and starts
 * RunPremiumIncrease in the run frame. For each type the run writes `tblpremium` through
 * setTablePremium, then takes the members one by one into recompute, which writes the member's
 * record and its slots in `extrapol`. A member's amount comes from the plan and the dependants,
 * not from its old premium, so a run repeated on the same data gives the same amounts. Each write
 * is paired with a record of old and new value.
 */
#include "admin/premiumincrease.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/wholenumber.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace admin {

namespace premiumrun {

/** `betmet` of the pensioners (code group 3). */
constexpr char PensionerMethod[] = "10";
/** The additional-policy slots the runs look at; 7 to 10 are left alone. */
constexpr int Slots = 6;

QString slotPremiumColumn(int slot)
{
    return QStringLiteral("secpol%1premie").arg(slot);
}

/**
 * The rows of `extrapol` that carry the member in any of slots 1 to 6, with
 * which slots do, as the server compares them, and their premiums: `tranid`,
 * then `in<n>` and `secpol<n>premie` for each slot n (columns 2n - 1 and 2n).
 */
QString slotSelect()
{
    QStringList columns = {QStringLiteral("tranid")}, where;
    for (int n = 1; n <= Slots; ++n) {
        columns << QStringLiteral("(secpol%1 = :lidno) AS in%1").arg(n) << slotPremiumColumn(n);
        where << QStringLiteral("secpol%1 = :lidno").arg(n);
    }
    // FOR UPDATE holds the rows until the transaction ends, so the old premiums recorded are still
    // those the UPDATE replaces.
    return QStringLiteral("SELECT %1 FROM extrapol WHERE %2 ORDER BY tranid FOR UPDATE")
        .arg(columns.join(QStringLiteral(", ")), where.join(QStringLiteral(" OR ")));
}

/** Rows of `extrapol` whose slots one statement writes; a policy carried by more takes more statements. */
constexpr std::size_t SlotRowsPerUpdate = 100;

/**
 * The slot premiums of that many `extrapol` rows, by `tranid`, in one
 * statement: each of slots 1 to 6 that carries the member gets the new
 * premium, as the server compares them (the carriers select's own test);
 * the other slots keep theirs.
 */
QString slotUpdate(std::size_t rows)
{
    QStringList set, ids;
    // For slot 3 this gives "secpol3premie = IF(secpol3 = :lidno, :premium, secpol3premie)", so a
    // slot of another member in the same row is written back unchanged.
    for (int n = 1; n <= Slots; ++n)
        set << QStringLiteral("%1 = IF(secpol%2 = :lidno, :premium, %1)").arg(slotPremiumColumn(n)).arg(n);
    // With two rows the list is ":id0, :id1". No rows would give "IN ()", which is not valid SQL
    // here; the batch loop in recompute asks for at least one.
    for (std::size_t i = 0; i < rows; ++i)
        ids << QStringLiteral(":id%1").arg(i);
    return QStringLiteral("UPDATE extrapol SET %1 WHERE tranid IN (%2)")
        .arg(set.join(QStringLiteral(", ")), ids.join(QStringLiteral(", ")));
}

/** The statements of a run, prepared once. */
struct Statements
{
    explicit Statements(data::Connection& db)
        : members(db, QStringLiteral("SELECT tranid, lidno FROM lededata WHERE lidtipe = :type ORDER BY tranid"))
        , table(db, QStringLiteral("SELECT tranid, PremPremium FROM tblpremium WHERE GroupID = :type "
                                   "AND MemberTypeID = :main ORDER BY tranid FOR UPDATE"))
        , setTable(db, QStringLiteral("UPDATE tblpremium SET PremPremium = :premium WHERE tranid = :id"))
        , member(db, QStringLiteral("SELECT premie, initialpayment, betmet FROM lededata WHERE tranid = :id FOR UPDATE"))
        , dependants(db, QStringLiteral("SELECT premie FROM afhank WHERE lidno = :lidno "
                                        "AND `status` IN (:active, :rejoined, :suspended) ORDER BY tranid"))
        , setMember(db, QStringLiteral("UPDATE lededata SET premie = :premium, initialpayment = :premium WHERE tranid = :id"))
        , carriers(db, slotSelect())
        , m_db(db)
    {
        // Bound once and counted on to last through the run; the loops bind only the values that
        // change.
        table.bind("main", QStringLiteral("0"));
        dependants.bind("active", "ACTIVE").bind("rejoined", "RE-JOINED").bind("suspended", "SUSPENDED");
    }

    /** The slot update of that many rows (at most SlotRowsPerUpdate), prepared once for the run. */
    data::Query& setSlots(std::size_t rows)
    {
        // The number of ids is part of the text, so each row count has its own statement, made on
        // first use. The reference stays valid as long as this object lives.
        std::unique_ptr<data::Query>& q = m_setSlots[rows];
        if (!q)
            q = std::make_unique<data::Query>(m_db, slotUpdate(rows));
        return *q;
    }

    data::Query members, table, setTable, member, dependants, setMember, carriers;

private:
    data::Connection& m_db;
    std::map<std::size_t, std::unique_ptr<data::Query>> m_setSlots;
};

/** The type's main-member premium in the premium table, with its record; nothing when the table has no row. */
void setTablePremium(AdminRun& run, Statements& q, const QString& type, int premium)
{
    AdminRun::Change change(run);
    const QString now = QString::number(premium);
    bool changed = false;
    // The old value comes from the result already read, so it is still at hand after the UPDATE;
    // if the table has several rows for the type, each is set.
    for (q.table.bind("type", type).open(); !q.table.eof(); q.table.next()) {
        const qint64 id = q.table.field("tranid").asInt64();
        q.setTable.bind("premium", now).bind("id", id).execSql();
        change.record(QStringLiteral("tblpremium"), id, QStringLiteral("PremPremium"),
                      q.table.field("PremPremium").asString(), now);
        changed = true;
    }
    if (changed)
        change.commit();
}

/** One member recomputed: its record and every slot 1 to 6 that carries it, with their record, or nothing. */
void recompute(AdminRun& run, Statements& q, qint64 id, const QString& lidno, const PremiumIncreaseType& type)
{
    AdminRun::Change change(run);
    // The old amounts are read here under a lock, since the member may have changed after the
    // type's list was opened.
    q.member.bind("id", id).open();
    if (q.member.eof())
        return; // gone since the type was read
    const bool pensioner = q.member.field("betmet").asString().trimmed() == QLatin1String(PensionerMethod);
    QStringList live;
    for (q.dependants.bind("lidno", lidno).open(); !q.dependants.eof(); q.dependants.next())
        live << q.dependants.field("premie").asString();
    // A member of type 17 with live dependants at "20" and "" gets 50 + 20 = 70 when paying by
    // "10", otherwise 60 + 20 = 80. The sum comes before the first UPDATE, so an unreadable
    // premium throws with nothing of this member written; the members before it are already
    // committed.
    const QString now =
        QString::number(PremiumWithDependants(pensioner ? type.pensionerBase : type.premium, live));

    q.setMember.bind("premium", now).bind("id", id).execSql();
    const QString table = QStringLiteral("lededata");
    change.record(table, id, QStringLiteral("premie"), q.member.field("premie").asString(), now);
    change.record(table, id, QStringLiteral("initialpayment"), q.member.field("initialpayment").asString(), now);

    // The rows that carry the member, held by the select, are written in
    // one statement (or a few) rather than one per slot.
    std::vector<qint64> rows;
    for (q.carriers.bind("lidno", lidno).open(); !q.carriers.eof(); q.carriers.next()) {
        const qint64 row = q.carriers.field(0).asInt64();
        bool carries = false;
        for (int n = 1; n <= Slots; ++n) {
            // Slot 3 has its test in field 5 and its old premium in field 6. The server's own
            // comparison decides, so the slots recorded are the ones slotUpdate changes.
            if (q.carriers.field(2 * n - 1).asInt() != 1)
                continue;
            change.record(QStringLiteral("extrapol"), row, slotPremiumColumn(n), q.carriers.field(2 * n).asString(), now);
            carries = true;
        }
        if (carries)
            rows.push_back(row);
    }
    // With 250 rows the batches are 100, 100 and 50, from two prepared statements; without a
    // carrying row the loop does not run.
    for (std::size_t from = 0; from < rows.size(); from += SlotRowsPerUpdate) {
        const std::size_t count = std::min(SlotRowsPerUpdate, rows.size() - from);
        data::Query& set = q.setSlots(count);
        set.bind("lidno", lidno).bind("premium", now);
        for (std::size_t i = 0; i < count; ++i)
            set.bind(QStringLiteral("id%1").arg(i), rows[from + i]);
        set.execSql();
    }
    change.commit();
}

} // namespace premiumrun

// Both bases are equal in each type here, so the payment method makes no difference. Type 2 alone
// is counted after the exclusion test.
const PremiumIncreaseRun& PremIncQuorel()
{
    static const PremiumIncreaseRun run{"Prem Inc quorel",
                                        {{{2, 30, 30, true},
                                          {5, 40, 40, false},
                                          {8, 45, 45, false},
                                          {16, 50, 50, false},
                                          {20, 75, 75, false},
                                          {25, 45, 45, false},
                                          {30, 50, 50, false},
                                          {67, 50, 50, false}}},
                                        9};
    return run;
}

// Pensioners get a lower base in types 17 to 31 and the same one in 34 and 39; every type is
// counted after the exclusion test.
const PremiumIncreaseRun& PremIncVlm()
{
    static const PremiumIncreaseRun run{"Prem Inc VLM",
                                        {{{17, 60, 50, true},
                                          {18, 60, 50, true},
                                          {21, 85, 70, true},
                                          {22, 85, 70, true},
                                          {26, 50, 40, true},
                                          {31, 55, 40, true},
                                          {34, 110, 110, true},
                                          {39, 140, 140, true}}},
                                        29};
    return run;
}

PremiumExclusions ReadPremiumExclusions(const QStringList& items)
{
    static const QRegularExpression memberNumber(QStringLiteral("^[0-9]{8}$"));
    PremiumExclusions out;
    // The first bad item ends the reading and empties the set, so a refused result carries no
    // partial list. An empty list is no refusal: then no member is left out.
    for (const QString& item : items) {
        if (!memberNumber.match(item).hasMatch()) {
            out.refusal = QStringLiteral("PremiumIncreaseExclusions holds \"%1\", which is not an 8-digit member "
                                         "number. Nothing was changed; correct edition.ini first.")
                              .arg(item);
            out.members.clear();
            return out;
        }
        out.members.insert(item);
    }
    return out;
}

// Base 45 with "10", "", "-5" and "15" gives 70: the empty one is skipped before the conversion
// and the negative one adds nothing.
int PremiumWithDependants(int base, const QStringList& liveDependantPremiums)
{
    int total = base;
    for (const QString& text : liveDependantPremiums) {
        if (text.trimmed().isEmpty())
            continue;
        const int premium = ui::wholeNumber(text);
        if (premium > 0)
            total += premium;
    }
    return total;
}

void RunPremiumIncrease(AdminRun& run, const PremiumIncreaseRun& plan, const QSet<QString>& exclusions)
{
    premiumrun::Statements q(run.form.db());
    run.ownCounter();
    // Starts at 1 and goes up before the test, so the first member counted shows 2, and with
    // divisor 9 the first pause falls on the eighth.
    int counter = 1; // across the types
    const auto count = [&](const QString& lidno) {
        ++counter;
        run.form.login.Nowlogged = 0;
        if (counter % plan.divisor == 0)
            run.pause(PremiumIncreasePauseMs);
        run.screen.Edit6.setText(lidno + QLatin1Char(' ') + QString::number(counter));
        run.step();
    };
    const int types = int(plan.types.size());
    for (int k = 0; k < types; ++k) {
        const PremiumIncreaseType& t = plan.types[std::size_t(k)];
        const QString type = QString::number(t.type);
        run.screen.Edit7.setText(QStringLiteral("type %1 of %2: %3").arg(k + 1).arg(types).arg(type));
        q.members.bind("type", type).open();
        const int total = q.members.recordCount();
        int done = 0;
        run.screen.Edit8.setText(QStringLiteral("0 of %1").arg(total));
        run.at(QStringLiteral("type %1").arg(type));
        // Committed apart from the members and ahead of them; the exclusions do not touch it.
        premiumrun::setTablePremium(run, q, type, t.premium);
        for (; !q.members.eof(); q.members.next()) {
            const QString lidno = q.members.field("lidno").asString();
            // With the flag off, an excluded member also moves the counter and can bring on a
            // pause, though its premium stays.
            if (!t.countAfterExclusion)
                count(lidno);
            if (!exclusions.contains(lidno)) {
                if (t.countAfterExclusion)
                    count(lidno);
                run.at(QStringLiteral("member %1").arg(lidno));
                premiumrun::recompute(run, q, q.members.field("tranid").asInt64(), lidno, t);
            }
            // Excluded members count as done too, as they are part of the total.
            run.screen.Edit8.setText(QStringLiteral("%1 of %2").arg(++done).arg(total));
        }
    }
    run.at({});
}

void SystemAdminScreen::Button303Click()
{
    premiumIncrease(PremIncQuorel());
}

void SystemAdminScreen::Button305Click()
{
    premiumIncrease(PremIncVlm());
}

void SystemAdminScreen::premiumIncrease(const PremiumIncreaseRun& plan)
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    const PremiumExclusions exclusions =
        ReadPremiumExclusions(m_form.settings().list(platform::EditionKey::PremiumIncreaseExclusions));
    // Answered before the run frame is entered, so a bad list leaves nothing started.
    if (exclusions.refusal) {
        m_form.desktop().information(*exclusions.refusal);
        return;
    }
    // The lambda holds `plan` and `exclusions` by reference, so it must not outlive this call.
    AdminRun::execute(
        m_form, *this, QString::fromLatin1(plan.kind),
        [&](AdminRun& run) { RunPremiumIncrease(run, plan, exclusions.members); }, QString::fromLatin1(PremiumIncreaseLock));
}

} // namespace admin
