/*
 * Writes three member extracts as report files: a member list with a heading, a load file laid out
 * by position, and an all-active export with dependant types. Each button handler checks the
 * operator, takes its settings and passes a lambda to the run frame. The first two extracts pull
 * members one by one from a chunked reader, which also holds the matching dependants and debit
 * orders, and turn every life into a line using the shared cover table. The third leaves reading
 * and layout to the all-active report and supplies an output that passes lines to the file and
 * progress to the screen.
 */
#include "admin/insurerextracts.h"

#include "admin/adminrun.h"
#include "admin/bordereau.h"
#include "admin/systemadminscreen.h"
#include "data/codegroup.h"
#include "data/query.h"
#include "data/reportfile.h"
#include "members/memberrules.h"
#include "members/policiesondate.h"
#include "platform/editionsettings.h"
#include "reports/allactivemembers.h"
#include "reports/reportformats.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <vector>

namespace admin {

namespace insurer {

/** A policy type's cover for each life, in whole rands. */
struct CoverRow
{
    // UTF-16 text, so it can be compared with a QString through QStringView without conversion.
    const char16_t* type;
    // The columns can differ within one type: "17" gives a main member 6000 but a main member
    // paying as a pensioner 5000, and "54" gives the spouse 11000 against 10000 for the main
    // member.
    int main, mainPensioner, spouse, other;
};

// The insurer's cover by policy type `lidtipe`, the same for both files.
constexpr CoverRow Covers[] = {
    {u"2", 6000, 6000, 6000, 3000},      {u"3", 5000, 5000, 5000, 2000},      {u"5", 11000, 11000, 11000, 4000},
    {u"6", 10000, 10000, 10000, 4000},   {u"16", 6000, 6000, 6000, 3000},     {u"17", 6000, 5000, 6000, 3000},
    {u"18", 5000, 5000, 5000, 1000},     {u"20", 11000, 11000, 11000, 4000},  {u"21", 11000, 10000, 11000, 4000},
    {u"22", 10000, 10000, 10000, 4000},  {u"25", 4000, 4000, 4000, 1000},     {u"26", 4000, 3000, 4000, 1000},
    {u"30", 3000, 3000, 3000, 1000},     {u"31", 2000, 2000, 2000, 2000},     {u"34", 6000, 6000, 6000, 2000},
    {u"39", 11000, 11000, 11000, 4000},  {u"41", 11000, 11000, 11000, 4000},  {u"42", 5000, 5000, 5000, 1000},
    {u"46", 5000, 5000, 5000, 1000},     {u"47", 10000, 10000, 10000, 4000},  {u"54", 10000, 10000, 11000, 4000},
    {u"55", 10000, 10000, 10000, 4000},  {u"58", 5000, 5000, 5000, 2000},     {u"60", 10000, 10000, 10000, 4000},
    {u"61", 11000, 11000, 11000, 4000},  {u"62", 11000, 11000, 11000, 4000},  {u"63", 6000, 6000, 6000, 3000},
    {u"64", 6000, 6000, 6000, 3000},     {u"67", 11000, 11000, 11000, 4000},  {u"68", 3000, 3000, 3000, 1000},
    {u"69", 8000, 8000, 8000, 4000},     {u"71", 8000, 8000, 8000, 4000},     {u"72", 4000, 4000, 4000, 1000},
    {u"73", 8000, 8000, 8000, 4000},
};

/** The member list's relation texts for `verwskap` "1" to "8". */
constexpr const char* Relations[] = {"SPOUSE", "CHILD", "WIFE", "HUSBAND", "PARENT", "STUDENT", "CHILD - EXTRA",
                                     "CHILD - DISABLED"};

/** Joined before this day: in the member list. */
const QDate ListJoinedBefore(2017, 11, 1);

/** Pensioners pay by method "10"; debit and stop orders are "3" and "6". */
constexpr char PensionerMethod[] = "10", DebitOrderMethod[] = "3", StopOrderMethod[] = "6";

// There is no third text for an unknown sex: whatever isMale does not accept comes out as "FEM".
QString Gender(const QString& sex)
{
    return members::isMale(sex) ? QStringLiteral("MAL") : QStringLiteral("FEM");
}

// Turns the code into a table index by its distance from '1': "4" gives index 3, "HUSBAND".
QString RelationText(const QString& relation)
{
    // The length is tested first, so an empty code never reaches relation[0] and a longer one such
    // as "10" is not taken for "1". The bounds must follow the size of Relations.
    if (relation.size() == 1 && relation[0] >= QLatin1Char('1') && relation[0] <= QLatin1Char('8'))
        return QString::fromLatin1(Relations[relation[0].unicode() - '1']);
    // Empty, longer and out-of-range codes all end here, so the column is never blank.
    return QStringLiteral("OTHER");
}

/** One dependant's columns, as both files take them. */
struct Dependant
{
    // The premium stays the text read from the table; the member list prints it without any
    // arithmetic.
    QString ini, sur, idno, sex, relation, premium;
    QDate birth, joined;
};

/** A member's first debit-order row. */
struct DebitOrder
{
    // `day` is the text of `Kere`. An empty payerId is possible here; the load file replaces it
    // with the member's own ID number.
    QString day, payerId, salaryNumber, accountType, branchCode, accountNumber, holder;
};

/**
 * The members of status "3", "8" or "9" a chunk at a time, with their
 * dependants (and debit orders) read once a chunk, matched by member
 * number: one statement per table per chunk, not one per member.
 */
class MemberReader
{
public:
    struct Options
    {
        /** In member number order and only those who joined before this day; else all, by key. */
        std::optional<QDate> joinedBefore;
        /** The dependants read: "ACTIVE" or "RE-JOINED" ones joined before joinedBefore, else all. */
        bool debitOrders = false;
        // Members read per statement. Values below 1 are treated as 1 wherever this is used, so
        // the LIMIT is never zero or negative.
        int chunk = 5000;
    };

    // The SQL text is settled here once, and between chunks just the bound positions change.
    // STRAIGHT_JOIN makes MySQL start from the chunk's member numbers and look up the other
    // table's rows from them, rather than starting from that whole table.
    MemberReader(data::Connection& db, const Options& options)
        : m_options(options)
        , m_members(db, QStringLiteral("SELECT l.* FROM lededata l WHERE %1 AND %2 ORDER BY %3 LIMIT :chunk")
                            .arg(selection(), after(), order()))
        , m_dependants(db, QStringLiteral("SELECT d.lidno, d.ini, d.sur, d.idno, d.sex, d.verwskap, d.premie, "
                                          "d.gebdat, d.joindate FROM %1 STRAIGHT_JOIN afhank d ON d.lidno = c.lidno%2 "
                                          "ORDER BY d.tranid")
                               .arg(chunkNumbers(),
                                    options.joinedBefore ? QStringLiteral(" WHERE d.`status` IN (:depactive, "
                                                                          ":deprejoined) AND d.joindate < :joined")
                                                         : QString()))
    {
        bindSelection(m_members);
        // Must be the same figure next() compares the record count with, or a full chunk would be
        // mistaken for the last one.
        m_members.bind("chunk", std::max(1, m_options.chunk));
        bindSelection(m_dependants);
        // These two names occur in the dependants' SQL only when a joining day is set, so they are
        // bound under the same condition.
        if (m_options.joinedBefore)
            m_dependants.bind("depactive", members::word::Active).bind("deprejoined", members::word::ReJoined);
        if (m_options.debitOrders) {
            // The order by tranid decides which debit order is used: readChunk keeps the first row
            // it meets for a member, so the one with the lowest tranid.
            m_debits.emplace(db, QStringLiteral("SELECT t.lidno, t.Kere, t.PayerID, t.SalNr, t.Tipe_Rek, t.TakKode, "
                                                "t.Rek_No, t.Rek_Naam FROM %1 STRAIGHT_JOIN tbldebitorder t "
                                                "ON t.lidno = c.lidno ORDER BY t.tranid")
                                     .arg(chunkNumbers()));
            bindSelection(*m_debits);
        }
    }

    // Moves to the next member and reads a new chunk when the current one is used up; false once
    // no member is left. It must be called before the first member() and must have returned true
    // for the row to be valid.
    bool next()
    {
        if (m_done)
            return false;
        // The first call has no row to step past. It goes straight to the eof test, which leads to
        // the first readChunk.
        if (m_started)
            m_members.next();
        m_started = true;
        if (m_members.eof()) {
            // A chunk that came back short was the last, which saves one empty read. With chunks
            // of 5000, 12000 members come as 5000, 5000 and 2000, and the third ends the run.
            // Exactly 10000 members need a third read, which finds nothing and sets m_done in
            // readChunk.
            if (m_members.isOpen() && m_members.recordCount() < std::max(1, m_options.chunk)) {
                m_done = true;
                return false;
            }
            readChunk();
            if (m_done)
                return false;
        }
        return true;
    }
    // The same query object every time, standing on the current row: fields wanted after the next
    // call of next() must be copied first.
    const data::Query& member() const { return m_members; }
    // The current member's dependants in tranid order, or an empty list. The reference points into
    // the chunk's rows and must not be kept across next(), which may clear them.
    const std::vector<Dependant>& dependants() const
    {
        const auto it = m_dependantRows.constFind(members::MemberNumberKey(m_members.field("lidno").asString()));
        return it == m_dependantRows.constEnd() ? m_none : *it;
    }
    // Null when the member has no debit-order row, and for every member when Options::debitOrders
    // is off. The pointer is good until the next chunk is read.
    const DebitOrder* debitOrder() const
    {
        const auto it = m_debitRows.constFind(members::MemberNumberKey(m_members.field("lidno").asString()));
        return it == m_debitRows.constEnd() ? nullptr : &*it;
    }

private:
    // One switch for the sort order, the paging condition and the range the other tables are
    // joined on. The three must change together, or members would be skipped or lose their
    // dependants.
    bool byNumber() const { return m_options.joinedBefore.has_value(); }
    // Also built into chunkNumbers(), so the other tables see the same members. With a joining
    // day, a member whose `joindat` is NULL is left out, as the SQL comparison is then not true.
    QString selection() const
    {
        return byNumber() ? QStringLiteral("l.`status` IN (:active, :rejoined, :suspended) AND l.joindat < :joined")
                          : QStringLiteral("l.`status` IN (:active, :rejoined, :suspended)");
    }
    // Continues after the last row read instead of using an offset. By number, tranid settles
    // ties: if a chunk ends between two rows with the same lidno, the second still satisfies the
    // condition and opens the next chunk.
    QString after() const
    {
        return byNumber() ? QStringLiteral("(l.lidno > :afterno OR (l.lidno = :afterno AND l.tranid > :after))")
                          : QStringLiteral("l.tranid > :after");
    }
    // Must sort by the very columns after() compares, in the same sequence, since the last row of
    // a chunk is taken as its highest position.
    QString order() const { return byNumber() ? QStringLiteral("l.lidno, l.tranid") : QStringLiteral("l.tranid"); }
    // DISTINCT matters because a lidno may stand on several member rows; without it the join would
    // return each dependant once per row and the extract would list them twice.
    QString chunkNumbers() const
    {
        // The distinct member numbers of the chunk's members, for the other tables to join to.
        return QStringLiteral("(SELECT DISTINCT l.lidno FROM lededata l WHERE %1 AND %2) c")
            .arg(selection(), byNumber() ? QStringLiteral("l.lidno BETWEEN :firstno AND :lastno")
                                         : QStringLiteral("l.tranid BETWEEN :first AND :last"));
    }
    // Serves all the statements, as each contains selection(). The :joined value does double duty
    // in the dependants' query, where it also limits the dependants' own joining day.
    void bindSelection(data::Query& q) const
    {
        q.bind("active", members::status::Active)
            .bind("rejoined", members::status::ReJoined)
            .bind("suspended", members::status::Suspended);
        if (m_options.joinedBefore)
            q.bind("joined", *m_options.joinedBefore);
    }
    // Opens the next chunk of members, notes its first and last positions, then loads the
    // dependants and debit orders of that range into the hashes. Leaves the member cursor on the
    // first row, or sets m_done when there is none.
    void readChunk()
    {
        // Rows of the previous chunk go first, so memory stays bounded by one chunk and no member
        // number can pick up rows twice.
        m_dependantRows.clear();
        m_debitRows.clear();
        m_members.bind("after", m_afterKey);
        if (byNumber())
            m_members.bind("afterno", m_afterNumber);
        m_members.open();
        if (m_members.eof()) {
            m_done = true;
            return;
        }
        // The start of the range has to be taken now, before the seek below leaves the first row.
        const qint64 firstKey = m_members.field("tranid").asInt64();
        const QString firstNumber = m_members.field("lidno").asString();
        // The rows are sorted, so the last one holds the upper end of the range for the other
        // tables and the point from which the next chunk continues.
        m_members.seek(m_members.recordCount() - 1);
        m_afterKey = m_members.field("tranid").asInt64();
        m_afterNumber = m_members.field("lidno").asString();
        // Back to the start, since next() hands out the row the cursor stands on right after this
        // method returns.
        m_members.first();
        // The debit-order query exists only when it was asked for, hence the null entry to skip.
        for (data::Query* q : {&m_dependants, m_debits ? &*m_debits : nullptr}) {
            if (!q)
                continue;
            // The names bound here must match those chunkNumbers() put in the SQL for the same
            // mode.
            if (byNumber())
                q->bind("firstno", firstNumber).bind("lastno", m_afterNumber);
            else
                q->bind("first", firstKey).bind("last", m_afterKey);
        }
        for (m_dependants.open(); !m_dependants.eof(); m_dependants.next()) {
            const data::Query& d = m_dependants;
            // Both storing and looking up go through MemberNumberKey, so the two tables' spellings
            // of a number meet on one key. Appending keeps the tranid order of the query.
            m_dependantRows[members::MemberNumberKey(d.field("lidno").asString())].push_back(
                {d.field("ini").asString(), d.field("sur").asString(), d.field("idno").asString(),
                 d.field("sex").asString(), d.field("verwskap").asString(), d.field("premie").asString(),
                 d.field("gebdat").asDate(), d.field("joindate").asDate()});
        }
        m_dependants.close();
        if (m_debits) {
            data::Query& t = *m_debits;
            for (t.open(); !t.eof(); t.next()) {
                const QString key = members::MemberNumberKey(t.field("lidno").asString());
                if (!m_debitRows.contains(key)) // the first row of a member counts
                    m_debitRows.insert(key, {t.field("Kere").asString(), t.field("PayerID").asString(),
                                             t.field("SalNr").asString(), t.field("Tipe_Rek").asString(),
                                             t.field("TakKode").asString(), t.field("Rek_No").asString(),
                                             t.field("Rek_Naam").asString()});
            }
            t.close();
        }
    }

    // Must stay declared before the queries: members are initialised in declaration order, and the
    // queries' initialisers call selection(), after() and order(), which read it.
    Options m_options;
    data::Query m_members, m_dependants;
    std::optional<data::Query> m_debits;
    // Position of the last row of the latest chunk. Starting at 0, the first read by key takes
    // every tranid from 1 up.
    qint64 m_afterKey = 0;
    QString m_afterNumber;
    bool m_started = false, m_done = false;
    QHash<QString, std::vector<Dependant>> m_dependantRows;
    QHash<QString, DebitOrder> m_debitRows;
    // Gives dependants() something lasting to refer to for a member without any.
    const std::vector<Dependant> m_none;
};

/** The progress of an extract: the member in `Edit6`, the lines written in `Edit8`. */
void ShowMember(AdminRun& run, const QString& lidno, qint64 lines)
{
    run.at(QStringLiteral("member %1").arg(lidno));
    run.screen.Edit6.setText(lidno);
    run.screen.Edit8.setText(QString::number(lines));
    run.repaint();
    run.step();
}

/** The export's run as the all-active rule's output. */
class ExportOutput final : public reports::AllActiveOutput
{
public:
    // Keeps references to both arguments, so the run and the file must outlive it.
    ExportOutput(AdminRun& run, data::ReportFile& file)
        : m_run(run)
        , m_file(file)
    {
    }
    void total(qint64 policies) override { m_total = policies; }
    void policyRead(const QString& lidno) override
    {
        m_run.at(QStringLiteral("member %1").arg(lidno));
        m_run.screen.Edit6.setText(lidno);
        m_run.repaint();
    }
    void line(const QString& text) override { m_file.line(text); }
    void pause(int milliseconds) override { m_run.pause(milliseconds); }
    // Resets the same login counter the button handlers reset, this time while the export is under
    // way.
    void keepAwake() override { m_run.form.login.Nowlogged = 0; }
    // Counts its own calls as the policies done: the figure goes up by one per call, whatever
    // policyRead() or line() have seen in between.
    void repaint() override
    {
        m_run.screen.Edit8.setText(QStringLiteral("%1 of %2").arg(++m_done).arg(m_total));
        m_run.step();
    }

private:
    AdminRun& m_run;
    data::ReportFile& m_file;
    qint64 m_total = 0, m_done = 0;
};

} // namespace insurer

// Goes by the same codes as the relation texts: "1" (SPOUSE), "3" (WIFE) and "4" (HUSBAND) take
// the spouse's cover. Everything else, an empty code included, takes the cover for other lives.
InsuredLife DependantLife(const QString& relation)
{
    return relation == QLatin1String("1") || relation == QLatin1String("3") || relation == QLatin1String("4")
               ? InsuredLife::Spouse
               : InsuredLife::Other;
}

// Searches the table from the top for an exact match of the type and returns the life's column as
// text. Type "21" gives "11000" for a main member and "10000" for a pensioner; a type without a
// row gives "0", so the line is still written.
QString InsurerCover(const QString& policyType, InsuredLife life)
{
    for (const insurer::CoverRow& row : insurer::Covers) {
        if (policyType != QStringView(row.type))
            continue;
        // There is no default: a kind of life added without a case here would match nothing and
        // end at the "0" below.
        switch (life) {
        case InsuredLife::Main:
            return QString::number(row.main);
        case InsuredLife::MainPensioner:
            return QString::number(row.mainPensioner);
        case InsuredLife::Spouse:
            return QString::number(row.spouse);
        case InsuredLife::Other:
            return QString::number(row.other);
        }
    }
    return QStringLiteral("0");
}

// Empty initials give an empty result, as left() accepts a text shorter than asked for.
QString InsurerInitial(const QString& initials)
{
    return initials.left(1);
}

// Writes one line per member followed by one per dependant, in member number order. The
// dependants' lines repeat the member's number, plan, payment method and paid-until day, but carry
// their own premium.
void RunInsurerMemberList(AdminRun& run, int chunkSize)
{
    using namespace insurer;
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const shell::FormatSettings& format = form.login.aformat;
    data::ReportFile file(form.paths(), QStringLiteral("c:\\reports\\aa.csv"));
    file.line(QStringLiteral("Policy Nr, Relation, Policy Plan, name , Id Nr , Date of birth, Gender, premium, "
                             "Cover, Payment Method, Policy paid until"));
    // Both code groups come from a single load and are then split, 3 for payment methods and 33
    // for policy plans.
    const std::vector<data::CodeRow> codes = data::LoadCodeGroup(db, {3, 33}, data::CodeOrder::TableOrder);
    const BordereauCodes methods(codes, 3), plans(codes, 33);

    run.ownCounter();
    MemberReader::Options options;
    // This one setting also switches the reader to member number order and limits the dependants
    // to active or re-joined ones who joined before the day.
    options.joinedBefore = ListJoinedBefore;
    options.chunk = chunkSize;
    MemberReader reader(db, options);
    while (reader.next()) {
        const data::Query& m = reader.member();
        const QString lidno = m.field("lidno").asString();
        const QString type = m.field("lidtipe").asString();
        const QString betmet = m.field("betmet").asString();
        // A code missing from the group leaves its column empty; the line is kept and the columns
        // after it do not shift.
        const QString plan = plans.find(type).value_or(QString());
        const QString method = methods.find(betmet).value_or(QString());
        const QString paidUntil = reports::ReportDate(format, m.field("bettot").asDate());
        file.line(
            data::PeerJoin({lidno, QStringLiteral("Main Member"), plan,
                            m.field("ini").asString() + QLatin1Char(' ') + m.field("sur").asString(),
                            m.field("idno").asString(), reports::ReportDate(format, m.field("gebdat").asDate()),
                            Gender(m.field("sex").asString()), m.field("initialpayment").asString(),
                            InsurerCover(type, betmet == QLatin1String(PensionerMethod) ? InsuredLife::MainPensioner
                                                                                        : InsuredLife::Main),
                            method, paidUntil}));
        // The cover is looked up with the member's policy type, since a dependant row has none;
        // the relation only picks the column.
        for (const Dependant& d : reader.dependants())
            file.line(data::PeerJoin({lidno, RelationText(d.relation), plan, d.ini + QLatin1Char(' ') + d.sur, d.idno,
                                      reports::ReportDate(format, d.birth), Gender(d.sex), d.premium,
                                      InsurerCover(type, DependantLife(d.relation)), method, paidUntil}));
        // Less one because the heading counts as a line of the file.
        ShowMember(run, lidno, file.lineCount() - 1);
    }
    run.at({});
    file.close();
}

// Writes a line for every life of the selected members, in tranid order and without a heading. No
// joining day is set, so all dependants are read whatever their status. The scheme code is
// expected to be filled in; the button handler refuses an empty one.
void RunInsurerLoadFile(AdminRun& run, const QString& schemeCode, int chunkSize)
{
    using namespace insurer;
    shell::TForm1& form = run.form;
    data::Connection& db = form.db();
    const shell::FormatSettings& format = form.login.aformat;
    data::ReportFile file(form.paths(), QStringLiteral("c:\\reports\\test1.csv"));
    const BordereauCodes methods(data::LoadCodeGroup(db, {3}, data::CodeOrder::TableOrder), 3);

    run.ownCounter();
    MemberReader::Options options;
    options.debitOrders = true;
    options.chunk = chunkSize;
    MemberReader reader(db, options);
    const QString blank = QStringLiteral(" ");
    const QString scheme = blank + schemeCode + blank;
    // Runs on through the whole file rather than restarting per member, so it serves as line
    // number and as the progress count.
    qint64 lineNumber = 0;
    while (reader.next()) {
        const data::Query& m = reader.member();
        const QString lidno = m.field("lidno").asString();
        const QString idno = m.field("idno").asString();
        const QString betmet = m.field("betmet").asString();
        const QString type = m.field("lidtipe").asString();
        // Reset for every member: a cash member never carries the bank details of the one before.
        DebitOrder debit{QStringLiteral("0"), idno, {}, {}, {}, {}, {}};
        // Bank details are taken only for methods "3" and "6". For other methods, or when no row
        // is found, the day stays "0" and the payer stays the member's ID number.
        if (betmet == QLatin1String(DebitOrderMethod) || betmet == QLatin1String(StopOrderMethod)) {
            if (const DebitOrder* row = reader.debitOrder()) {
                // Replaces the defaults as a whole, the payer included, which is why an empty
                // payer has to be filled in again just below.
                debit = *row;
                if (debit.payerId.isEmpty())
                    debit.payerId = idno;
            }
        }
        const QString email = m.field("email").asString(), cell = m.field("opmaak").asString();
        // The e-mail address wins over the cell number. A cell text of a single character does not
        // count as a number, so such a member without e-mail gets "Post".
        const QString channel = !email.isEmpty() ? QStringLiteral("EMail")
                                : cell.size() > 1 ? QStringLiteral("Mobile")
                                                  : QStringLiteral("Post");
        const QString method = blank + methods.find(betmet).value_or(QString());
        const QString premium = blank + m.field("initialpayment").asString() + blank;
        const QString joined = reports::ReportDate(format, m.field("joindat").asDate());
        // One life's line; the fields not named here are the member's.
        const auto line = [&](const QString& sur, const QString& ini, const QString& relation, const QDate& birth,
                              const QString& lifeId, const QString& sex, const QString& cover, const QString& joinDay) {
            // The sequence and number of entries is the file format: blank entries hold a position
            // and must not be dropped. Two ID numbers appear, the member's near the front and the
            // life's own after the birth date. The premium is the member's on dependants' lines
            // too.
            const QStringList fields{QString::number(++lineNumber) + blank,
                                     method,
                                     debit.day,
                                     scheme,
                                     blank,
                                     blank + idno + blank,
                                     debit.payerId + blank,
                                     blank,
                                     blank,
                                     blank,
                                     debit.salaryNumber + blank,
                                     blank,
                                     scheme,
                                     blank + lidno + blank,
                                     blank + sur,
                                     InsurerInitial(ini),
                                     ini + blank,
                                     relation,
                                     blank + reports::ReportDate(format, birth),
                                     lifeId,
                                     Gender(sex),
                                     QStringLiteral(" VlmRiskId "),
                                     cover + blank,
                                     premium,
                                     blank,
                                     QStringLiteral("  ") + joinDay,
                                     blank,
                                     m.field("pobox").asString(),
                                     m.field("street").asString(),
                                     m.field("city").asString(),
                                     m.field("zip").asString(),
                                     cell,
                                     m.field("telh").asString(),
                                     m.field("telw").asString(),
                                     email,
                                     QStringLiteral("  "),
                                     blank + channel,
                                     debit.accountType,
                                     debit.branchCode,
                                     debit.accountNumber,
                                     debit.holder + blank,
                                     blank,
                                     blank + joinDay + blank,
                                     blank,
                                     blank};
            // The insurer loads the file by position and knows no quoting.
            file.line(data::PeerJoin(fields));
        };
        line(m.field("sur").asString(), m.field("ini").asString(), QStringLiteral(" M "), m.field("gebdat").asDate(),
             idno, m.field("sex").asString(),
             InsurerCover(type, betmet == QLatin1String(PensionerMethod) ? InsuredLife::MainPensioner
                                                                         : InsuredLife::Main),
             joined);
        // The relation shrinks to two letters here: spouses, wives and husbands are " S ", every
        // other dependant " C ". Letter and cover come from the same InsuredLife, so they cannot
        // disagree.
        for (const Dependant& d : reader.dependants()) {
            const InsuredLife life = DependantLife(d.relation);
            line(d.sur, d.ini, life == InsuredLife::Spouse ? QStringLiteral(" S ") : QStringLiteral(" C "), d.birth,
                 d.idno, d.sex, InsurerCover(type, life), reports::ReportDate(format, d.joined));
        }
        ShowMember(run, lidno, lineNumber);
    }
    run.at({});
    file.close();
}

// Runs the all-active report between the two given moments with its dependant-types option on. The
// audit entry is written first, before the file is created.
void RunDependantTypes(AdminRun& run, const QDate& activeFrom, const QDateTime& activeTo, int chunkSize)
{
    shell::TForm1& form = run.form;
    reports::WriteReportAudit(form, QStringLiteral("Report, Policies : All Active Members."));
    // The name carries a stamp down to the second, unlike the fixed file names of the other two
    // extracts.
    data::ReportFile file = run.newReportFile(QStringLiteral("AllActive_"), data::Stamp::MonthDayHourMinuteSecond);
    run.ownCounter();
    insurer::ExportOutput out(run, file);
    // Anything not set here keeps the all-active report's own default.
    reports::AllActiveRule rule;
    rule.changedPauseEvery = 29;
    rule.dependantTypes = true;
    rule.paidUpFromMovements = false;
    rule.chunkSize = chunkSize;
    reports::WriteAllActive(form.db(), form.login.aformat, activeFrom, activeTo, out, rule);
    run.at({});
    file.close();
}

// The operator check comes before everything else, so a refused click changes nothing. The chunk
// size is left to the default argument.
void SystemAdminScreen::Button713Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QStringLiteral("tarvik new"), [](AdminRun& run) { RunInsurerMemberList(run); });
}

void SystemAdminScreen::Button720Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // Read before the run starts, so a missing code ends the click with a message and no file is
    // created.
    const QString scheme = m_form.settings().value(platform::EditionKey::InsurerSchemeCode);
    if (scheme.isEmpty()) {
        // The insurer cannot load lines without the scheme: no file rather than one it refuses.
        m_form.desktop().information(QString::fromLatin1(SchemeCodeMissing));
        return;
    }
    // The lambda holds `scheme` by reference, which relies on execute() finishing the run before
    // this handler returns.
    AdminRun::execute(m_form, *this, QStringLiteral("sample csv tarvik"),
                      [&scheme](AdminRun& run) { RunInsurerLoadFile(run, scheme); });
}

void SystemAdminScreen::Button711Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    // Both ends of the period are copied from the screen before the run, so it works with the
    // values as they were at the click.
    const QDate from = m_activeFrom.date();
    const QDateTime to = m_activeTo.dateTime();
    AdminRun::execute(m_form, *this, QStringLiteral("depen types"),
                      [&](AdminRun& run) { RunDependantTypes(run, from, to); });
}

} // namespace admin
