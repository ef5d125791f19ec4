#include "fleet/keyreports.h"

#include "shell/loginstate.h"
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

/** The length of a return's name as the operator typed it, counted as the text's characters. */
qsizetype backLength(const data::Field& userback)
{
    const QByteArrayView stored = userback.textBytes();
    if (stored.isNull())
        return userback.asString().size();
    qsizetype units = 0; // UTF-16 units of the UTF-8 bytes: a lead byte one, of four bytes two
    for (const char c : stored) {
        const auto b = static_cast<unsigned char>(c);
        units += (b & 0xC0) != 0x80 ? 1 : 0;
        units += b >= 0xF0 ? 1 : 0;
    }
    return units;
}

QLatin1String haveKey(const data::Field& userback)
{
    return backLength(userback) < ShortestBack ? QLatin1String("Y") : QLatin1String("N");
}

/** The values as one line, each a field of its own (data::ReportJoin). */
void joined(data::ReportLine& line, std::initializer_list<data::Field> fields)
{
    bool first = true;
    for (const data::Field& f : fields) {
        if (!first)
            line.text(QLatin1String(","));
        first = false;
        line.value(f);
    }
}

using LineOf = std::function<void(data::ReportLine&, data::Query&)>;

/**
 * Writes the rows of a select by owner (`tranid`) joined to its `pkeys` rows
 * (`given`, NULL for an owner without one): a blank line and the owner's
 * line before each owner's block, then a line a key row.
 */
void writeBlocks(data::ResultFile& file, data::Query& q, const LineOf& owner, const LineOf& key)
{
    q.open();
    qint64 last = -1;
    data::ReportLine line;
    for (data::Query& r : q.rows()) {
        if (r.field("tranid").asInt64() != last) {
            last = r.field("tranid").asInt64();
            file.writeLine(QStringLiteral(" "));
            line.clear();
            owner(line, r);
            file.writeLine(line);
        }
        if (!r.field("given").isNull()) {
            line.clear();
            key(line, r);
            file.writeLine(line);
        }
    }
}

} // namespace

QString KeyReportName(const QString& prefix, const QTime& at)
{
    return prefix + QStringLiteral("%1-%2-%3.csv").arg(at.hour()).arg(at.minute()).arg(at.second());
}

void WriteKeyPeopleReport(data::Connection& db, data::ResultFile& file, const shell::FormatSettings& format)
{
    file.writeLine(QStringLiteral("Key Nr , Description , Date Rec, Branch , Have Key"));
    data::Query q(db, QStringLiteral("SELECT u.tranid, u.`Name`, u.Branch, p.tranid AS given, p.keyrec, p.keydesc, "
                                     "p.daterec, p.keybranch, p.userback FROM users u "
                                     "LEFT JOIN pkeys p ON p.`user` = u.`Name` "
                                     "ORDER BY u.Branch, u.`Name`, u.tranid, p.tranid"));
    writeBlocks(
        file, q, [](data::ReportLine& l, data::Query& r) { joined(l, {r.field("Name"), r.field("Branch")}); },
        [&](data::ReportLine& l, data::Query& r) {
            joined(l, {r.field("keyrec"), r.field("keydesc")});
            const data::Field received = r.field("daterec");
            l.text(QLatin1String(","));
            if (!received.isNull())
                l.value(format.dateText(received));
            l.text(QLatin1String(",")).value(r.field("keybranch")).text(QLatin1String(","));
            l.text(haveKey(r.field("userback")));
        });
}

void WriteKeyKeysReport(data::Connection& db, data::ResultFile& file, const shell::FormatSettings& format,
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
        [](data::ReportLine& l, data::Query& r) {
            joined(l, {r.field("GenericDescriptionAFR"), r.field("GenericDescriptionENG"), r.field("BranchDesc")});
        },
        [&](data::ReportLine& l, data::Query& r) {
            l.value(r.field("user")).text(QLatin1String(","));
            if (const data::Field received = r.field("daterec"); !received.isNull())
                l.value(format.dateText(received));
            l.text(QLatin1String(",")).value(r.field("keybranch")).text(QLatin1String(","));
            l.text(haveKey(r.field("userback")));
        });
}

void WriteKeyInventoryReport(data::Connection& db, data::ResultFile& file, const QDate& day)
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
