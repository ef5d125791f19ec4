// brannock-load-site [--check] [--ssl-ca FILE] [--host HOST] DATABASE FOLDER
// brannock-load-site [--check] [--ssl-ca FILE] --private DATABASE FOLDER
//
// Loads a site's reference data: the company's own rows that the program
// reads and no screen makes (the branches with their first numbers, the
// company's `install` row, the code groups, the premium table and the death
// claim amounts), from the five files of FOLDER that the site filled in from
// the template (schema/site/): branches.csv, company.csv, codes.csv,
// premiums.csv and claimamounts.csv.
//
// Every row of every file is checked first, against the others (a premium's
// plan must be one of codes.csv's plans, and so on); each wrong row is told
// as "FILE line N: what is wrong" (only what is wrong with it, not what
// leaving it out would make seem missing) and then nothing is written. The
// files are UTF-8: one in another encoding is refused, its first line that is
// not UTF-8 named. Numbers are bounded by what the program reads them into. Otherwise all
// is written in one transaction: all or nothing. Run again, it changes the
// rows to what the files say and adds what they add; it never deletes a row,
// and it keeps what the program has written since: a branch's counters (its
// next receipt and member numbers are only the first ones) and the company
// row's two authorisation codes, which it draws at random when it makes the
// row and prints once. "--check" checks and writes nothing.
//
// The connection is the program's, as brannock-seed-operator's: edition.ini
// of the program folder (BRANNOCK_PROGRAM_DIR), the host of LanDbHost or
// HOST, DATABASE as the login's database box names it ("demo" is qdm).
// "--private" reaches the private server of scripts/dbserver. "--ssl-ca"
// names the CA file the server's certificate must be signed by, instead of
// the edition's DbSslCa.
#include "data/data.h"
#include "data/serverenvironment.h"
#include "data/transaction.h"
#include "editionconnection.h"

#include <QFile>
#include <QDir>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

int fail(const QString& message)
{
    std::cerr << "brannock-load-site: " << message.toStdString() << '\n';
    return 1;
}

/** One record of a file: its first line's number and its fields by column name. */
struct Row
{
    int line = 0;
    QHash<QString, QString> cells;
    QString operator[](const QString& column) const { return cells.value(column); }
};

/** The problems found so far, each "FILE line N: ...". */
struct Problems
{
    QStringList all;
    bool fileUnread = false; ///< a file could not be read or named the wrong columns: its rows are unknown
    void add(const QString& file, int line, const QString& what)
    {
        all << (line > 0 ? QStringLiteral("%1 line %2: %3").arg(file).arg(line).arg(what)
                         : QStringLiteral("%1: %2").arg(file, what));
    }
};

/**
 * Reads a CSV file as a spreadsheet writes it: fields separated by commas,
 * a field in double quotes may hold commas, line breaks and doubled quotes;
 * a record whose first field begins with "#" is a comment and a blank line
 * (or a row of empty cells) is skipped. The first record names the columns:
 * exactly `columns`, in any order. Spaces around a field are dropped, and
 * so are empty cells after the last column, which a spreadsheet writes on
 * every row of a sheet whose comments reach further than the table. The
 * file must be UTF-8 (with or without its mark), its lines ending in LF or
 * CR LF, as a spreadsheet's "CSV UTF-8" saves it. A field holding a line
 * break (a spreadsheet's Alt+Enter) is refused: every field is shown on one
 * line.
 */
std::vector<Row> readCsv(const QString& folder, const QString& name, const QStringList& columns, Problems& problems)
{
    QFile f(QDir(folder).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        problems.add(name, 0, QStringLiteral("cannot be read (%1)").arg(f.errorString()));
        problems.fileUnread = true;
        return {};
    }
    // The page names CSV UTF-8: a file in another encoding (a spreadsheet's Latin-1 or Windows-1252) is
    // refused rather than stored garbled. A spreadsheet's "CSV UTF-8" begins with the byte-order mark and
    // ends its lines with CR LF: both are taken.
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    int byteLine = 1;
    for (const QByteArray& l : bytes.split('\n')) {
        if (!l.isValidUtf8()) {
            problems.add(name, byteLine, QStringLiteral("not UTF-8 (save it as CSV UTF-8)"));
            problems.fileUnread = true;
            return {};
        }
        ++byteLine;
    }
    const QString text = QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    std::vector<std::pair<int, QStringList>> records;
    QStringList fields;
    QString field;
    bool quoted = false, inRecord = false, comment = false;
    int line = 1, recordLine = 1;
    const auto endField = [&] {
        fields << field.trimmed();
        field.clear();
    };
    const auto endRecord = [&] {
        if (!comment) {
            endField();
            // A comment line a spreadsheet saved: its first cell quoted, for the quotes in it.
            const bool commented = fields.first().startsWith(u'#');
            const bool blank = std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); });
            if (!commented && !blank)
                records.emplace_back(recordLine, fields);
        }
        fields.clear();
        field.clear();
        inRecord = comment = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!inRecord) {
            inRecord = true;
            recordLine = line;
            // A line of the template's own comments is skipped whole, whatever quotes it holds.
            comment = c == u'#';
        }
        if (c == u'\n')
            ++line;
        if (comment) {
            if (c == u'\n')
                endRecord();
            continue;
        }
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endRecord();
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (quoted)
        problems.add(name, recordLine, QStringLiteral("a quoted field is not closed"));
    if (inRecord)
        endRecord();

    if (records.empty()) {
        problems.add(name, 0, QStringLiteral("has no line naming its columns (%1)").arg(columns.join(u',')));
        problems.fileUnread = true;
        return {};
    }
    // The empty cells a spreadsheet writes after the last column.
    const auto withoutTrailingEmpty = [](QStringList cells, qsizetype least) {
        while (cells.size() > least && cells.last().isEmpty())
            cells.removeLast();
        return cells;
    };
    const QStringList header = withoutTrailingEmpty(records.front().second, 0);
    QStringList wanted = columns, given = header;
    wanted.sort();
    given.sort();
    if (wanted != given) {
        problems.add(name, records.front().first,
                     QStringLiteral("the columns must be %1 (in any order), not %2")
                         .arg(columns.join(u','), header.join(u',')));
        problems.fileUnread = true;
        return {};
    }
    std::vector<Row> rows;
    for (auto it = records.begin() + 1; it != records.end(); ++it) {
        const QStringList cells = withoutTrailingEmpty(it->second, header.size());
        if (cells.size() != header.size()) {
            problems.add(name, it->first,
                         QStringLiteral("%1 fields where the first line names %2 columns")
                             .arg(cells.size())
                             .arg(header.size()));
            continue;
        }
        Row row;
        row.line = it->first;
        for (qsizetype k = 0; k < header.size(); ++k) {
            QString cell = cells[k];
            // Stored so, "Modimolle" and "Depot" on two lines would be a branch beside "Modimolle Depot",
            // shown on one line and never matched by the file again. Checked on as one line, so that only
            // the break is told.
            if (cell.contains(u'\n') || cell.contains(u'\r')) {
                problems.add(name, row.line,
                             QStringLiteral("%1 holds a line break (Alt+Enter in a spreadsheet): it must be on one line")
                                 .arg(header[k]));
                static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
                cell.replace(lineBreaks, QStringLiteral(" "));
            }
            row.cells.insert(header[k], cell);
        }
        rows.push_back(row);
    }
    return rows;
}

/** Whether `key` is new to `seen` (and remembers it). */
bool firstTime(QSet<QString>& seen, const QString& key)
{
    if (seen.contains(key))
        return false;
    seen.insert(key);
    return true;
}

// The most each kind of number may be. The program reads a premium, a cover
// and a claim amount as a 32-bit whole number and adds a policy's premiums
// together (the counter's receipt takes 12 digits); a code is an INT column;
// a receipt counter is a 64-bit number written back plus one into 20
// characters; the member counter is read as a number of up to 11 digits and
// becomes a member number (`lidno` holds 15 characters, "F" and 11 digits in
// the firm whose numbers carry it).
constexpr qint64 kMostAmount = 999999999;
constexpr qint64 kMostCode = 2147483647;
constexpr qint64 kMostReceiptCounter = 999999999999999999;
constexpr qint64 kMostMemberCounter = 99999999999;

bool isWhole(const QString& s, qint64 least, qint64 most)
{
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    return ok && !s.startsWith(u'+') && n >= least && n <= most && s.size() <= 18;
}

/** Checks that each named column of the row is a whole number from `least` to `most`; false when one is not. */
bool checkWhole(const QString& file, const Row& row, const QStringList& columns, Problems& problems, qint64 least,
                qint64 most)
{
    bool all = true;
    for (const QString& c : columns)
        if (!isWhole(row[c], least, most)) {
            problems.add(file, row.line,
                         QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"").arg(c).arg(least).arg(most).arg(row[c]));
            all = false;
        }
    return all;
}

void checkFilled(const QString& file, const Row& row, const QStringList& columns, Problems& problems)
{
    for (const QString& c : columns)
        if (row[c].isEmpty())
            problems.add(file, row.line, QStringLiteral("%1 is empty").arg(c));
}

void checkLength(const QString& file, const Row& row, const QString& column, int most, Problems& problems)
{
    if (row[column].size() > most)
        problems.add(file, row.line, QStringLiteral("%1 is longer than %2 characters").arg(column).arg(most));
}

// The columns of each file: the table's own names.
const QStringList kBranchColumns = {"branchname", "BranchTel", "BranchFax", "funbr", "NextRec", "nextmember"};
const QStringList kCompanyColumns = {"LongName", "inst_naam", "inst_naam2", "inst_tel", "inst_fax", "Km_Rate"};
const QStringList kCodeColumns = {"GenGroupID", "GenericID", "GenericDescriptionENG", "GenericDescriptionAFR",
                                  "BranchDesc"};
const QStringList kPremiumColumns = {"OrgID",        "GroupID",      "MemberTypeID",       "PremAgeFrom",
                                     "PremAgeTo",    "PremPremium",  "PremInitialPremium", "PremNoMPaid",
                                     "PremActiveAfterNoM", "InsurerContr", "CoverAmount"};
const QStringList kClaimColumns = {"plan", "depen", "paymeth", "cover", "tent", "grocery"};

// The code groups a receipt, the member screens and New Member read, and
// those of them the member screen shows by position (code c as item c - 1),
// which must run 1, 2, 3 ... without gaps. Relationships (14) are listed
// by position too, from 0, the main member.
const QList<int> kNeededGroups = {3, 10, 11, 12, 14, 32, 33};
const QList<int> kGaplessGroups = {3, 10, 11, 12, 14, 32, 33};
const QStringList kDependantClasses = {"MAIN MEMBER", "STILL", "14-21", "6-13", "0-15"};
const QStringList kPaymentKinds = {"CASH", "PENSIONER"};
const QString kHeadOffice = QStringLiteral("Head Office");

struct Site
{
    std::vector<Row> branches, company, codes, premiums, claims;
};

void checkSite(const Site& s, Problems& problems)
{
    const QString b = QStringLiteral("branches.csv");
    QSet<QString> branchNames;
    for (const Row& r : s.branches) {
        checkFilled(b, r, {"branchname"}, problems);
        checkLength(b, r, "branchname", 50, problems);
        checkLength(b, r, "BranchTel", 30, problems);
        checkLength(b, r, "BranchFax", 30, problems);
        if (r["funbr"] != u"Y" && r["funbr"] != u"N")
            problems.add(b, r.line, QStringLiteral("funbr must be Y (the branch arranges funerals) or N, not \"%1\"")
                                        .arg(r["funbr"]));
        checkWhole(b, r, {"NextRec"}, problems, 1, kMostReceiptCounter);
        checkWhole(b, r, {"nextmember"}, problems, 1, kMostMemberCounter);
        if (!r["branchname"].isEmpty() && !firstTime(branchNames, r["branchname"].toLower()))
            problems.add(b, r.line, QStringLiteral("the branch \"%1\" is named twice").arg(r["branchname"]));
    }
    // The program knows the head office by this name, written so.
    if (std::none_of(s.branches.begin(), s.branches.end(), [](const Row& r) { return r["branchname"] == kHeadOffice; }))
        problems.add(b, 0, QStringLiteral("has no row for \"%1\" (so written), the head office, the first operator's "
                                          "branch")
                               .arg(kHeadOffice));

    const QString c = QStringLiteral("company.csv");
    if (s.company.size() != 1)
        problems.add(c, 0, QStringLiteral("must hold one row, the company's, not %1").arg(s.company.size()));
    for (const Row& r : s.company) {
        checkFilled(c, r, {"LongName", "inst_naam"}, problems);
        for (const char* col : {"LongName", "inst_naam", "inst_naam2"})
            checkLength(c, r, col, 120, problems);
        checkLength(c, r, "inst_tel", 30, problems);
        checkLength(c, r, "inst_fax", 30, problems);
        checkWhole(c, r, {"Km_Rate"}, problems, 0, kMostAmount);
    }

    // A wrong row is told for itself only: what follows from leaving it out (a
    // gap, a code or premium that seems missing) is not told as well.
    const QString g = QStringLiteral("codes.csv");
    std::map<int, std::map<qint64, const Row*>> groups;
    QSet<int> wrongGroups;      // groups with a wrong row
    bool wrongGroupUnknown = false; // a wrong row whose group cannot be read
    const auto groupKnown = [&](int group) { return !wrongGroupUnknown && !wrongGroups.contains(group); };
    QSet<QString> branchPlans;
    for (const Row& r : s.codes) {
        const int before = problems.all.size();
        checkWhole(g, r, {"GenGroupID", "GenericID"}, problems, 0, kMostCode);
        checkFilled(g, r, {"GenericDescriptionENG"}, problems);
        for (const char* col : {"GenericDescriptionENG", "GenericDescriptionAFR", "BranchDesc"})
            checkLength(g, r, col, 255, problems);
        if (problems.all.size() != before) {
            if (isWhole(r["GenGroupID"], 0, kMostCode))
                wrongGroups.insert(r["GenGroupID"].toInt());
            else
                wrongGroupUnknown = true;
            continue;
        }
        const int group = r["GenGroupID"].toInt();
        const qint64 id = r["GenericID"].toLongLong();
        if (!groups[group].emplace(id, &r).second) {
            problems.add(g, r.line, QStringLiteral("code %1 of group %2 is given twice").arg(id).arg(group));
            continue;
        }
        if (group == 33) {
            if (!isWhole(r["GenericDescriptionAFR"], 0, kMostAmount))
                problems.add(g, r.line, QStringLiteral("a plan's GenericDescriptionAFR is its branch premium, a whole "
                                                       "number from 0 to %1, not \"%2\"")
                                            .arg(kMostAmount)
                                            .arg(r["GenericDescriptionAFR"]));
            if (r["BranchDesc"].isEmpty())
                problems.add(g, r.line, QStringLiteral("a plan's BranchDesc, its name at the branches, is empty"));
            else if (!firstTime(branchPlans, r["BranchDesc"].toLower()))
                problems.add(g, r.line, QStringLiteral("the branch plan name \"%1\" is given twice").arg(r["BranchDesc"]));
        }
    }
    for (int group : kNeededGroups)
        if (groups[group].empty() && groupKnown(group))
            problems.add(g, 0, QStringLiteral("has no code of group %1, which the program needs").arg(group));
    // A group out of place is told once, at its first code out of place: what
    // the other files name by its codes is then not checked against it (a
    // premium of a plan that a gap seems to drop is not wrong itself).
    for (int group : kGaplessGroups) {
        if (!groupKnown(group) || groups[group].empty())
            continue;
        const qint64 first = group == 14 ? 0 : 1;
        qint64 expect = first;
        for (const auto& [id, row] : groups[group]) {
            if (id != expect) {
                if (expect == 0)
                    problems.add(g, row->line,
                                 QStringLiteral("group 14 (relationships) must start with code 0, the main member"));
                else
                    problems.add(g, row->line,
                                 QStringLiteral("group %1 must run %2, %3, %4 ... without a gap: code %5 where %6 "
                                                "comes next")
                                     .arg(group)
                                     .arg(first)
                                     .arg(first + 1)
                                     .arg(first + 2)
                                     .arg(id)
                                     .arg(expect));
                wrongGroups.insert(group);
                break;
            }
            ++expect;
        }
    }

    const QString p = QStringLiteral("premiums.csv");
    std::set<std::tuple<qint64, qint64, qint64>> priced;
    std::set<std::pair<qint64, qint64>> wrongPrices; // company and plan of a wrong row
    bool wrongPriceUnknown = false;                  // a wrong row whose company or plan cannot be read
    for (const Row& r : s.premiums) {
        const bool codesRead = checkWhole(p, r, {"OrgID", "GroupID", "MemberTypeID"}, problems, 0, kMostCode);
        const bool amountsRead = checkWhole(p, r, kPremiumColumns.mid(3), problems, 0, kMostAmount);
        if (!codesRead || !amountsRead) {
            if (isWhole(r["OrgID"], 0, kMostCode) && isWhole(r["GroupID"], 0, kMostCode))
                wrongPrices.emplace(r["OrgID"].toLongLong(), r["GroupID"].toLongLong());
            else
                wrongPriceUnknown = true;
            continue;
        }
        const qint64 org = r["OrgID"].toLongLong(), plan = r["GroupID"].toLongLong(),
                     type = r["MemberTypeID"].toLongLong();
        if (!groups[32].contains(org) && groupKnown(32))
            problems.add(p, r.line, QStringLiteral("OrgID %1 is no company of codes.csv (group 32)").arg(org));
        if (!groups[33].contains(plan) && groupKnown(33))
            problems.add(p, r.line, QStringLiteral("GroupID %1 is no plan of codes.csv (group 33)").arg(plan));
        if (type != 0 && !groups[14].contains(type) && groupKnown(14))
            problems.add(p, r.line,
                         QStringLiteral("MemberTypeID %1 is neither 0 (the main member) nor a relationship of "
                                        "codes.csv (group 14)")
                             .arg(type));
        if (r["PremAgeFrom"].toLongLong() > r["PremAgeTo"].toLongLong())
            problems.add(p, r.line, QStringLiteral("PremAgeFrom is above PremAgeTo"));
        if (!priced.emplace(org, plan, type).second)
            problems.add(p, r.line, QStringLiteral("company %1, plan %2, member type %3 is priced twice")
                                        .arg(org)
                                        .arg(plan)
                                        .arg(type));
    }
    const bool pricesKnown = !wrongPriceUnknown && groupKnown(32) && groupKnown(33);
    for (const auto& [org, orgRow] : groups[32])
        for (const auto& [plan, planRow] : groups[33])
            if (!priced.contains({org, plan, 0}) && pricesKnown && !wrongPrices.contains({org, plan}))
                problems.add(p, 0, QStringLiteral("has no main member's premium (MemberTypeID 0) for company %1 "
                                                  "\"%2\" and plan %3 \"%4\"")
                                       .arg(org)
                                       .arg((*orgRow)["GenericDescriptionENG"])
                                       .arg(plan)
                                       .arg((*planRow)["GenericDescriptionENG"]));

    const QString a = QStringLiteral("claimamounts.csv");
    QSet<QString> planNames;
    for (const auto& [id, row] : groups[33])
        planNames.insert((*row)["GenericDescriptionENG"].toUpper());
    QSet<QString> claimed;
    for (const Row& r : s.claims) {
        checkWhole(a, r, {"cover", "tent", "grocery"}, problems, 0, kMostAmount);
        if (!planNames.contains(r["plan"]) && groupKnown(33))
            problems.add(a, r.line, QStringLiteral("plan \"%1\" is no plan of codes.csv, in capitals").arg(r["plan"]));
        if (!kDependantClasses.contains(r["depen"]))
            problems.add(a, r.line, QStringLiteral("depen must be one of %1, not \"%2\"")
                                        .arg(kDependantClasses.join(QStringLiteral(", ")), r["depen"]));
        if (!kPaymentKinds.contains(r["paymeth"]))
            problems.add(a, r.line, QStringLiteral("paymeth must be CASH or PENSIONER, not \"%1\"").arg(r["paymeth"]));
        const QString key = r["plan"] + u'\n' + r["depen"] + u'\n' + r["paymeth"];
        if (!firstTime(claimed, key))
            problems.add(a, r.line, QStringLiteral("plan, depen and paymeth are given twice"));
    }
}

/** A code nobody knows beforehand: ten characters of 0-9 and A-Z. */
QString randomCode()
{
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString code;
    for (int i = 0; i < 10; ++i)
        code += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(36)]);
    return code;
}

struct Counts
{
    int added = 0;
    int changed = 0;
    QString text(const QString& what) const
    {
        return QStringLiteral("%1: %2 added, %3 already there (set as the file says)")
            .arg(what)
            .arg(added)
            .arg(changed);
    }
};

/** Writes the checked site; the caller's transaction commits it. Returns what it says when done. */
QStringList writeSite(data::Connection& db, const Site& s)
{
    QStringList said;
    Counts branches;
    for (const Row& r : s.branches) {
        // The counters are the first numbers only: on a branch already there
        // the program has taken numbers since, which must never be given again.
        data::Query up(db, QStringLiteral("UPDATE branch SET BranchTel = :tel, BranchFax = :fax, funbr = :fun "
                                          "WHERE branchname = :name"));
        up.bind("tel", r["BranchTel"]).bind("fax", r["BranchFax"]).bind("fun", r["funbr"]).bind("name", r["branchname"]);
        if (up.execSql() > 0) {
            ++branches.changed;
            continue;
        }
        data::Query add(db, QStringLiteral("INSERT INTO branch (branchname, BranchTel, BranchFax, funbr, NextRec, "
                                           "nextmember) VALUES (:name, :tel, :fax, :fun, :rec, :member)"));
        add.bind("name", r["branchname"]).bind("tel", r["BranchTel"]).bind("fax", r["BranchFax"]);
        add.bind("fun", r["funbr"]).bind("rec", r["NextRec"]).bind("member", r["nextmember"]);
        add.execSql();
        ++branches.added;
    }
    said << branches.text(QStringLiteral("branches")) + QStringLiteral(", their counters kept");

    // The head office's row, held to the end: a second load started meanwhile
    // waits here rather than adding the same codes and premiums twice.
    data::Query hold(db, QStringLiteral("SELECT tranid FROM branch WHERE branchname = :name FOR UPDATE"));
    hold.bind("name", kHeadOffice).open();

    const Row& company = s.company.front();
    data::Query install(db, QStringLiteral("SELECT tranid, LongName, inst_naam, inst_naam2, inst_tel, inst_fax, Km_Rate "
                                           "FROM install ORDER BY tranid LIMIT 1 FOR UPDATE"));
    install.open();
    if (!install.eof()) {
        bool same = install.field("Km_Rate").asInt64() == company["Km_Rate"].toLongLong();
        for (const char* column : {"LongName", "inst_naam", "inst_naam2", "inst_tel", "inst_fax"})
            same = same && install.field(column).asString() == company[QLatin1String(column)];
        if (same) {
            said << QStringLiteral("company: unchanged (its authorisation codes kept)");
        } else {
            data::Query up(db, QStringLiteral("UPDATE install SET LongName = :long, inst_naam = :name, inst_naam2 = "
                                              ":name2, inst_tel = :tel, inst_fax = :fax, Km_Rate = :km WHERE tranid = :id"));
            up.bind("long", company["LongName"]).bind("name", company["inst_naam"]).bind("name2", company["inst_naam2"]);
            up.bind("tel", company["inst_tel"]).bind("fax", company["inst_fax"]).bind("km", company["Km_Rate"].toLongLong());
            up.bind("id", install.field("tranid").asInt64()).execSql();
            said << QStringLiteral("company: changed as the file says (its authorisation codes kept)");
        }
    } else {
        const QString instId = randomCode(), canrecauth = randomCode();
        data::Query add(db, QStringLiteral("INSERT INTO install (Inst_Id, canrecauth, LongName, inst_naam, inst_naam2, "
                                           "inst_tel, inst_fax, Km_Rate) VALUES (:id, :auth, :long, :name, :name2, "
                                           ":tel, :fax, :km)"));
        add.bind("id", instId).bind("auth", canrecauth).bind("long", company["LongName"]);
        add.bind("name", company["inst_naam"]).bind("name2", company["inst_naam2"]).bind("tel", company["inst_tel"]);
        add.bind("fax", company["inst_fax"]).bind("km", company["Km_Rate"].toLongLong()).execSql();
        said << QStringLiteral("company: added; its installation code is %1 and the code that authorises a receipt "
                               "on a policy that is not active is %2 (shown this once)")
                    .arg(instId, canrecauth);
    }

    Counts codes;
    for (const Row& r : s.codes) {
        const QString afr = r["GenericDescriptionAFR"].isEmpty() ? QStringLiteral("0") : r["GenericDescriptionAFR"];
        data::Query up(db, QStringLiteral("UPDATE generics SET GenericDescriptionENG = :eng, GenericDescriptionAFR = "
                                          ":afr, BranchDesc = :branch WHERE GenGroupID = :grp AND GenericID = :id"));
        up.bind("eng", r["GenericDescriptionENG"]).bind("afr", afr).bind("branch", r["BranchDesc"]);
        up.bind("grp", r["GenGroupID"].toLongLong()).bind("id", r["GenericID"].toLongLong());
        if (up.execSql() > 0) {
            ++codes.changed;
            continue;
        }
        data::Query add(db, QStringLiteral("INSERT INTO generics (GenGroupID, GenericID, GenericDescriptionENG, "
                                           "GenericDescriptionAFR, BranchDesc) VALUES (:grp, :id, :eng, :afr, :branch)"));
        add.bind("grp", r["GenGroupID"].toLongLong()).bind("id", r["GenericID"].toLongLong());
        add.bind("eng", r["GenericDescriptionENG"]).bind("afr", afr).bind("branch", r["BranchDesc"]).execSql();
        ++codes.added;
    }
    said << codes.text(QStringLiteral("codes"));

    Counts premiums;
    for (const Row& r : s.premiums) {
        QStringList sets;
        for (const QString& col : kPremiumColumns.mid(3))
            sets << QStringLiteral("%1 = :%1").arg(col);
        data::Query up(db, QStringLiteral("UPDATE tblpremium SET %1 WHERE OrgID = :OrgID AND GroupID = :GroupID AND "
                                          "MemberTypeID = :MemberTypeID")
                               .arg(sets.join(QStringLiteral(", "))));
        for (const QString& col : kPremiumColumns)
            up.bind(col, r[col]);
        if (up.execSql() > 0) {
            ++premiums.changed;
            continue;
        }
        QStringList names;
        for (const QString& col : kPremiumColumns)
            names << u':' + col;
        data::Query add(db, QStringLiteral("INSERT INTO tblpremium (%1) VALUES (%2)")
                                .arg(kPremiumColumns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
        for (const QString& col : kPremiumColumns)
            add.bind(col, r[col]);
        add.execSql();
        ++premiums.added;
    }
    said << premiums.text(QStringLiteral("premiums"));

    Counts claims;
    for (const Row& r : s.claims) {
        data::Query up(db, QStringLiteral("UPDATE claimamount SET cover = :cover, tent = :tent, grocery = :grocery "
                                          "WHERE plan = :plan AND depen = :depen AND paymeth = :paymeth"));
        for (const QString& col : kClaimColumns)
            up.bind(col, r[col]);
        if (up.execSql() > 0) {
            ++claims.changed;
            continue;
        }
        data::Query add(db, QStringLiteral("INSERT INTO claimamount (plan, depen, paymeth, cover, tent, grocery) "
                                           "VALUES (:plan, :depen, :paymeth, :cover, :tent, :grocery)"));
        for (const QString& col : kClaimColumns)
            add.bind(col, r[col]);
        add.execSql();
        ++claims.added;
    }
    said << claims.text(QStringLiteral("claim amounts"));
    return said;
}

} // namespace

int main(int argc, char** argv)
{
    const QString usage = QStringLiteral("usage: brannock-load-site [--check] [--ssl-ca FILE] [--host HOST | --private] DATABASE FOLDER");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    bool check = false, privateServer = false;
    std::optional<QString> host;
    std::optional<QString> sslCa;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--check"))
            check = true;
        else if (option == QLatin1String("--ssl-ca") && !args.isEmpty())
            sslCa = args.takeFirst();
        else if (option == QLatin1String("--private") && !host)
            privateServer = true;
        else if (option == QLatin1String("--host") && !privateServer && !args.isEmpty())
            host = args.takeFirst();
        else
            return fail(usage);
    }
    if (args.size() != 2)
        return fail(usage);
    const QString folder = args[1];

    Problems problems;
    Site site;
    site.branches = readCsv(folder, QStringLiteral("branches.csv"), kBranchColumns, problems);
    site.company = readCsv(folder, QStringLiteral("company.csv"), kCompanyColumns, problems);
    site.codes = readCsv(folder, QStringLiteral("codes.csv"), kCodeColumns, problems);
    site.premiums = readCsv(folder, QStringLiteral("premiums.csv"), kPremiumColumns, problems);
    site.claims = readCsv(folder, QStringLiteral("claimamounts.csv"), kClaimColumns, problems);
    // The rows against each other, unless a whole file is unknown.
    if (!problems.fileUnread)
        checkSite(site, problems);
    if (!problems.all.isEmpty()) {
        for (const QString& p : problems.all)
            std::cerr << "brannock-load-site: " << p.toStdString() << '\n';
        return fail(QStringLiteral("%1 problem(s) found: nothing was written").arg(problems.all.size()));
    }
    const auto rows = site.branches.size() + site.company.size() + site.codes.size() + site.premiums.size() +
                      site.claims.size();
    if (check) {
        std::cout << "brannock-load-site: " << rows << " rows checked, nothing wrong; nothing written (--check)\n";
        return 0;
    }

    try {
        data::ConnectionParams p =
            privateServer ? data::privateServerParams(args[0]) : tools::editionConnection(host, args[0]);
        if (sslCa)
            p.sslCa = *sslCa;
        data::Connection db(p);
        QStringList said;
        data::RunRefusedAgain(db, [&] {
            data::Transaction t(db);
            said = writeSite(db, site);
            t.commit();
        });
        for (const QString& line : said)
            std::cout << "brannock-load-site: " << line.toStdString() << '\n';
        std::cout << "brannock-load-site: " << rows << " rows loaded in one transaction\n";
    } catch (const data::DatabaseError& e) {
        return fail(e.message() + QStringLiteral(" (nothing was written)"));
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()) + QStringLiteral(" (nothing was written)"));
    }
    return 0;
}
