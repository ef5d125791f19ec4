/*
 * Keeps the `asset` table: reads its rows into Asset values, inserts and updates them, and lays
 * the same values out as a printed report. assetOf and bindAsset are the two ends of one mapping
 * between row and struct, so a column added to one belongs in the other and in the statements.
 * AddAsset and UpdateAsset share bindAsset, whose parameter names must match the placeholders of
 * both. LayOutAssetReport touches neither database nor printer: from a list of assets it builds
 * page rows and file lines side by side.
 */
#include "stock/assets.h"

#include "data/data.h"
#include "platform/oneline.h"

#include <algorithm>

namespace stock {

namespace {

// Shared by both reads, because assetOf looks up each of these fields by name.
constexpr char AssetSelectColumns[] =
    "tranid, AssetNr, Branch, AssetDesc, SerialNr, Part1, Part2, Part3, Part4, Part5, Part6, Part7, Part1Serial, "
    "Part2Serial, Part3Serial, Part4Serial, Part5Serial, Part6Serial, Part7Serial, AssetComm, asscond, asserv, "
    "asservdate, asservcomm";

/** The rows past which the asset print begins a new page. */
constexpr int AssetPageRows = 60;

// Turns the query's current row into an Asset without moving the query on. The numbered columns go
// into arrays counted from 0: Part1 and Part1Serial to index 0, Part7 and Part7Serial to index 6.
Asset assetOf(data::Query& q)
{
    Asset a;
    a.tranid = q.field("tranid").asInt64();
    a.assetNr = q.field("AssetNr").asString();
    a.branch = q.field("Branch").asString();
    a.description = q.field("AssetDesc").asString();
    a.serialNr = q.field("SerialNr").asString();
    for (int i = 0; i < 7; ++i) {
        a.parts[std::size_t(i)] = q.field(QStringLiteral("Part%1").arg(i + 1)).asString();
        a.partSerials[std::size_t(i)] = q.field(QStringLiteral("Part%1Serial").arg(i + 1)).asString();
    }
    a.comments = q.field("AssetComm").asString();
    a.condition = q.field("asscond").asString();
    a.service = q.field("asserv").asString();
    // A NULL leaves the date invalid, which bindAsset writes back as NULL, so an asset without a
    // service date keeps none when it is saved.
    if (!q.field("asservdate").isNull())
        a.serviceDate = q.field("asservdate").asDate();
    a.serviceComment = q.field("asservcomm").asString();
    return a;
}

/** Binds every column but the key. */
void bindAsset(data::Query& q, const Asset& a)
{
    // The key is left to the caller because the insert has no placeholder for it; UpdateAsset
    // binds it itself.
    q.bind("nr", a.assetNr)
        .bind("branch", a.branch)
        .bind("description", a.description)
        .bind("serial", a.serialNr)
        .bind("comments", a.comments)
        .bind("cond", a.condition)
        .bind("serv", a.service)
        .bind("servcomm", a.serviceComment);
    if (a.serviceDate.isValid())
        q.bind("servdate", a.serviceDate);
    else
        q.bind("servdate", data::null);
    for (int i = 0; i < 7; ++i) {
        q.bind(QStringLiteral("part%1").arg(i + 1), a.parts[std::size_t(i)]);
        q.bind(QStringLiteral("serial%1").arg(i + 1), a.partSerials[std::size_t(i)]);
    }
}

// Gives ":part1, ... :part7, :serial1, ... :serial7". The insert matches values to columns by
// position, so all names come before all serials, as in its column list.
QString partParameters()
{
    QStringList p;
    for (int i = 1; i <= 7; ++i)
        p << QStringLiteral(":part%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        p << QStringLiteral(":serial%1").arg(i);
    return p.join(QStringLiteral(", "));
}

} // namespace

// The value "All" drops the WHERE clause; any other text must equal the stored branch, and an
// unknown one gives an empty list. Since an edit may repeat a number, tranid settles the order of
// equal ones.
std::vector<Asset> ReadAssets(data::Connection& db, const QString& branch)
{
    const bool all = branch == QLatin1String(AllAssets);
    data::Query q(db, QStringLiteral("SELECT %1 FROM asset %2 ORDER BY AssetNr, tranid")
                          .arg(QLatin1String(AssetSelectColumns),
                               all ? QString() : QStringLiteral("WHERE Branch = :branch")));
    // The placeholder exists only in the filtered statement, so it is bound only then.
    if (!all)
        q.bind("branch", branch);
    q.open();
    std::vector<Asset> assets;
    for (data::Query& row : q.rows())
        assets.push_back(assetOf(row));
    return assets;
}

std::optional<Asset> ReadAsset(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT %1 FROM asset WHERE tranid = :key").arg(QLatin1String(AssetSelectColumns)));
    q.bind("key", tranid).open();
    // tranid picks out the row, so being at the end straight after opening means that the key has
    // no asset.
    if (q.eof())
        return std::nullopt;
    return assetOf(q);
}

bool AddAsset(data::Connection& db, const Asset& asset)
{
    // Two workstations adding one number at once meet on the number's gap
    // of the key; the one refused runs again and finds the other's row.
    bool stored = false;
    // The block may run more than once, so it builds its query and sets `stored` afresh on each
    // run; the result is that of the last one.
    data::RunRefusedAgain(db, [&] {
        data::Query q(db, QStringLiteral("INSERT INTO asset (AssetNr, Branch, AssetDesc, SerialNr, Part1, Part2, "
                                         "Part3, Part4, Part5, Part6, Part7, Part1Serial, Part2Serial, Part3Serial, "
                                         "Part4Serial, Part5Serial, Part6Serial, Part7Serial, AssetComm, asscond, "
                                         "asserv, asservdate, asservcomm) SELECT :nr, :branch, :description, "
                                         ":serial, %1, :comments, :cond, :serv, :servdate, :servcomm FROM DUAL "
                                         "WHERE NOT EXISTS (SELECT 1 FROM asset WHERE AssetNr = :nr)")
                              .arg(partParameters()));
        bindAsset(q, asset);
        // The SELECT yields one row when the number is free and none when it is taken, so a count
        // of 0 means refused by the number and not by an error.
        stored = q.execSql() > 0;
    });
    return stored;
}

void UpdateAsset(data::Connection& db, const Asset& asset, const QString& loadedBranch, const QString& operatorName)
{
    // Each turn fills every %1 with the same digit: for 1 it gives "Part1 = :part1, Part1Serial =
    // :serial1". The joined pairs then take the place of %1 in the UPDATE.
    QStringList sets;
    for (int i = 1; i <= 7; ++i)
        sets << QStringLiteral("Part%1 = :part%1, Part%1Serial = :serial%1").arg(i);
    data::Transaction t(db);
    data::Query q(db, QStringLiteral("UPDATE asset SET AssetNr = :nr, Branch = :branch, AssetDesc = :description, "
                                     "SerialNr = :serial, %1, AssetComm = :comments, asscond = :cond, asserv = :serv, "
                                     "asservdate = :servdate, asservcomm = :servcomm WHERE tranid = :key")
                          .arg(sets.join(QStringLiteral(", "))));
    bindAsset(q, asset);
    q.bind("key", asset.tranid).execSql();
    // Compared with the branch the editor loaded, not with the row as it stands now. A save that
    // leaves the branch alone records no move.
    if (asset.branch != loadedBranch) {
        data::Query move(db, QStringLiteral("INSERT INTO assetmove (assetnr, branchnew, branchold, movedate, `user`) "
                                            "VALUES (:nr, :new, :old, CURRENT_TIMESTAMP, :user)"));
        move.bind("nr", asset.assetNr).bind("new", asset.branch).bind("old", loadedBranch).bind("user", operatorName);
        move.execSql();
    }
    // Reached only when both statements went through, so a changed branch and its move row are
    // committed together.
    t.commit();
}

AssetReport LayOutAssetReport(const std::vector<Asset>& assets)
{
    const QString gap(5, QLatin1Char(' '));
    AssetReport report;
    // Set before the test for an empty list, so the title is filled in even when there are no
    // pages and no file lines.
    report.title = {1, 15, QStringLiteral("Asset Report."), true};
    if (assets.empty())
        return report;
    report.fileLines << report.title.text << QStringLiteral(" ");
    report.pages.emplace_back();
    int c = 4;
    for (const Asset& a : assets) {
        // Adding a page can move the vector's elements, so this reference is taken anew for each
        // asset and not used after the emplace_back below.
        std::vector<print::PageRow>& page = report.pages.back();
        // A stored line break would start a line of its own, on the page and in the file.
        const auto line = [&](int row, const QString& text, bool bold = false) {
            const QString one = platform::OneLine(text);
            page.push_back({row, 10, one, bold});
            report.fileLines << one;
        };
        line(c, a.branch + gap + a.assetNr, true);
        line(c + 1, QStringLiteral("Serial Nr   :   ") + a.serialNr);
        line(c + 2, QStringLiteral("Description :   ") + a.description);
        int n = c + 3;
        // Parts 1 to 3, then 4 to 6. A group with no names takes no row; in a group with some, the
        // empty ones still count in the join, so "A", "" and "C" come out with ten blanks between
        // A and C.
        for (int first : {0, 3}) {
            const QStringList three{a.parts[std::size_t(first)], a.parts[std::size_t(first + 1)],
                                    a.parts[std::size_t(first + 2)]};
            if (std::any_of(three.begin(), three.end(), [](const QString& p) { return !p.isEmpty(); }))
                line(n++, three.join(gap));
        }
        if (!a.parts[6].isEmpty())
            line(n++, a.parts[6]);
        // n stays on the comment's row. An asset at row 4 with one part line and a comment ends at
        // row 8 and the next starts at 10; with neither, n is 7 and the next starts at 9.
        if (!a.comments.isEmpty())
            line(n, a.comments);
        report.fileLines << QStringLiteral(" ");
        // Tested only after a whole asset, so none is split between pages and rows may run past
        // 60. An asset of three lines from row 57 leaves n at 60, and the next still goes on this
        // page, from row 62.
        if (n > AssetPageRows) {
            report.pages.emplace_back();
            n = 1;
        }
        c = n + 2;
    }
    // A page begun after the last asset holds nothing: no blank sheet for it.
    if (report.pages.back().empty())
        report.pages.pop_back();
    return report;
}

// A print at 9:05 gives "asset_9_5.txt". The name holds no date or seconds, so prints within one
// minute share it.
QString AssetReportFileName(const QTime& at)
{
    return QStringLiteral("asset_%1_%2.txt").arg(at.hour()).arg(at.minute());
}

} // namespace stock
