#pragma once

#include "print/pagerows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace stock {

/** The message of an added asset whose number another asset has. */
inline constexpr char AssetNumberInUse[] = "This asset number is allready in use !";

/** The asset list's filter value that lists every branch's assets. */
inline constexpr char AllAssets[] = "All";

/** One `asset` row. */
struct Asset
{
    qint64 tranid = 0; ///< 0 for an asset not yet stored
    QString assetNr;
    QString branch;
    QString description;
    QString serialNr;
    std::array<QString, 7> parts;
    std::array<QString, 7> partSerials;
    QString comments;
    QString condition;
    QString service = QStringLiteral("N"); ///< "Y": needs service
    QDate serviceDate;
    QString serviceComment;
};

/** The assets of the branch (or of every branch for AllAssets), by asset number. */
std::vector<Asset> ReadAssets(data::Connection& db, const QString& branch);

/** The asset of that key; nothing when there is none. */
std::optional<Asset> ReadAsset(data::Connection& db, qint64 tranid);

/**
 * Inserts a new asset unless another has its number: one conditional
 * insert, so that of two workstations adding one number at once one stores
 * it and the other is told it is in use. False, and nothing stored, when
 * the number is taken.
 */
bool AddAsset(data::Connection& db, const Asset& asset);

/**
 * Writes every column of an opened asset over its row and, when its branch
 * is no longer loadedBranch, one `assetmove` row (the asset number as saved,
 * the new and the old branch, the server's moment, the operator), in one
 * transaction. Nothing is tested: an edit may repeat a number.
 */
void UpdateAsset(data::Connection& db, const Asset& asset, const QString& loadedBranch, const QString& operatorName);

/** The asset print: its title, its pages of rows (one print job each) and the text file's lines. */
struct AssetReport
{
    /** "Asset Report.", bold 15 in row 1 of rows from y 10 on the first page. */
    print::PageRow title;
    /** Every page's rows, from y 0. */
    std::vector<std::vector<print::PageRow>> pages;
    /** The lines of the text file, in order. */
    QStringList fileLines;
};

/**
 * Lays out the asset print: each asset from row 4 (row n + 2 after the one
 * before) in Arial 10: branch and number in bold, the serial number, the
 * description, the parts three to a line and part 7 alone when any of them
 * is given, the comment on the row after them; a new page once the rows
 * pass 60, from row 3. The file has the title, a line of one blank, and
 * each asset's lines followed by one. No page for no asset.
 */
AssetReport LayOutAssetReport(const std::vector<Asset>& assets);

/** The text file's name for a print made at that moment: "asset_" + hour + "_" + minute + ".txt", no leading noughts. */
QString AssetReportFileName(const QTime& at);

} // namespace stock
