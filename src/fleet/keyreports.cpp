#include "fleet/keyreports.h"

#include "app/loginstate.h"
#include "data/data.h"
#include "data/reportfile.h"
#include "fleet/keyregister.h"
#include "receipts/paymentimport.h"

#include <QHash>

#include <functional>

namespace fleet {

namespace {

/** A return by an operator of this many characters or more ends the holding in the reports. */
constexpr qsizetype ShortestBack = 5;

QString haveKey(const data::Field& userback)
{
    return userback.asString().size() < ShortestBack ? QStringLiteral("Y") : QStringLiteral("N");
}

QString dateOf(const data::Field& f, const app::FormatSettings& format)
{
    return f.isNull() ? QString() : format.dateText(f);
}

QString joined(std::initializer_list<QString> fields)
{
    return data::ReportJoin(QStringList(fields));
}

/**
 * Writes the rows of a select by owner (`tranid`) joined to its `pkeys` rows
 * (`given`, NULL for an owner without one): a blank line and the owner's
 * line before each owner's block, then a line a key row.
 */
void writeBlocks(receipts::ResultFile& file, data::Query& q, const std::function<QString(data::Query&)>& owner,
                 const std::function<QString(data::Query&)>& key)
{
    q.open();
    qint64 last = -1;
    for (data::Query& r : q.rows()) {
        if (r.field("tranid").asInt64() != last) {
            last = r.field("tranid").asInt64();
            file.writeLine(QStringLiteral(" "));
            file.writeLine(owner(r));
        }
        if (!r.field("given").isNull())
            file.writeLine(key(r));
    }
}

} // namespace

QString KeyReportName(const QString& prefix, const QTime& at)
{
    return prefix + QStringLiteral("%1-%2-%3.csv").arg(at.hour()).arg(at.minute()).arg(at.second());
}

void WriteKeyPeopleReport(data::Connection& db, receipts::ResultFile& file, const app::FormatSettings& format)
{
    file.writeLine(QStringLiteral("Key Nr , Description , Date Rec, Branch , Have Key"));
    data::Query q(db, QStringLiteral("SELECT u.tranid, u.`Name`, u.Branch, p.tranid AS given, p.keyrec, p.keydesc, "
                                     "p.daterec, p.keybranch, p.userback FROM users u "
                                     "LEFT JOIN pkeys p ON p.`user` = u.`Name` "
                                     "ORDER BY u.Branch, u.`Name`, u.tranid, p.tranid"));
    writeBlocks(
        file, q, [](data::Query& r) { return joined({r.field("Name").asString(), r.field("Branch").asString()}); },
        [&](data::Query& r) {
            return joined({r.field("keyrec").asString(), r.field("keydesc").asString(),
                           dateOf(r.field("daterec"), format), r.field("keybranch").asString(),
                           haveKey(r.field("userback"))});
        });
}

void WriteKeyKeysReport(data::Connection& db, receipts::ResultFile& file, const app::FormatSettings& format,
                        const QString& onlyNumber)
{
    file.writeLine(QStringLiteral("User , Date Rec, Branch , Have Key"));
    data::Query q(db, QStringLiteral("SELECT g.tranid, g.GenericDescriptionAFR, g.GenericDescriptionENG, g.BranchDesc, "
                                     "p.tranid AS given, p.`user`, p.daterec, p.keybranch, p.userback FROM generics g "
                                     "LEFT JOIN pkeys p ON p.keyrec = g.GenericDescriptionAFR "
                                     "WHERE g.GenGroupID = :grp%1 ORDER BY g.tranid, p.tranid")
                          .arg(onlyNumber.isNull() ? QString() : QStringLiteral(" AND g.GenericDescriptionAFR = :key")));
    q.bind("grp", KeyGroup);
    if (!onlyNumber.isNull())
        q.bind("key", onlyNumber);
    writeBlocks(
        file, q,
        [](data::Query& r) {
            return joined({r.field("GenericDescriptionAFR").asString(), r.field("GenericDescriptionENG").asString(),
                           r.field("BranchDesc").asString()});
        },
        [&](data::Query& r) {
            return joined({r.field("user").asString(), dateOf(r.field("daterec"), format),
                           r.field("keybranch").asString(), haveKey(r.field("userback"))});
        });
}

void WriteKeyInventoryReport(data::Connection& db, receipts::ResultFile& file, const QDate& day)
{
    file.writeLine(QStringLiteral("Key Inventory , ") + day.toString(QStringLiteral("yyyy/M/d")));
    data::Query q(db, QStringLiteral("SELECT keyhold, key1, key2, key3, key4, key5, key6, key7, key8, key9, key10 "
                                     "FROM pkeyinf WHERE infdate > :after AND infdate < :before ORDER BY tranid"));
    q.bind("after", QDateTime(day, QTime(0, 1))).bind("before", QDateTime(day, QTime(23, 59))).open();
    data::Query held(db, QStringLiteral("SELECT keyrec FROM pkeys WHERE `user` = :holder AND userback IS NULL "
                                        "ORDER BY tranid"));
    QHash<QString, QString> mustHave; // the keys held now, read once a holder
    for (data::Query& r : q.rows()) {
        const QString holder = r.field("keyhold").asString();
        if (!mustHave.contains(holder)) {
            QStringList line{QStringLiteral("Must have ")};
            held.bind("holder", holder).open();
            for (data::Query& k : held.rows())
                line << k.field(0).asString();
            mustHave.insert(holder, data::ReportJoin(line));
        }
        QStringList now;
        for (int i = 1; i <= 10; ++i)
            now << r.field(i).asString(); // key1 to key10, after keyhold
        file.writeLine(QStringLiteral(" "));
        file.writeLine(data::ReportValue(holder));
        file.writeLine(mustHave.value(holder));
        // The blank after the separator is the first key's.
        now.first().prepend(QLatin1Char(' '));
        file.writeLine(data::ReportJoin(QStringList{QStringLiteral("Now have ")} + now));
    }
}

} // namespace fleet
