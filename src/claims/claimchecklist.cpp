/*
 * Turns a claim's summary and checklist into plain values and writes changes back with bound SQL
 * parameters. A document's state lies in two columns: no operator and no mark means outstanding,
 * an operator alone means received, and an operator with `notneeded` "Y" means not needed.
 * ReadChecklist loads that state, the two action functions derive from it what the grid offers,
 * and the Mark and Clear functions move a row from one state to another. Nothing is cached here,
 * so a caller must read the list again to see a change.
 */
#include "claims/claimchecklist.h"

#include "claims/storedvalues.h"
#include "data/query.h"

namespace claims {

namespace {

/** The checklist row's own condition: member, summary id and document. */
constexpr char ChecklistRowWhere[] = " WHERE lidno = :lidno AND claimsumm = :summ AND doc1 = :doc";

// The set text is joined into the statement as SQL, so it must be a fixed fragment and never a
// value; values go through bind. Pass user exactly when the fragment contains :user, so that
// placeholders and bound values match.
void updateChecklistRow(data::Connection& db, const char* set, const QString& lidno, const QString& summid,
                        const QString& document, const QString* user)
{
    data::Query st(db, QStringLiteral("UPDATE claimdoc SET ") + QLatin1String(set) + QLatin1String(ChecklistRowWhere));
    st.bind("lidno", lidno).bind("summ", summid).bind("doc", document);
    if (user)
        st.bind("user", *user);
    st.execSql();
}

} // namespace

std::optional<ClaimSummary> ReadClaimSummary(data::Connection& db, const QString& lidno, const QString& summid)
{
    // A blank id would match no summary, so the query is spared. Below, the id is bound without
    // its surrounding blanks.
    if (summid.trimmed().isEmpty())
        return std::nullopt;
    // The member is part of the condition, so an id that belongs to another member's claim gives
    // nullopt rather than that claim.
    data::Query q(db, QStringLiteral("SELECT tranid, deceased, decid, relate, taskenq, taskclaim, taskpay FROM claimsumm "
                                     "WHERE lidno = :lidno AND tranid = :id"));
    q.bind("lidno", lidno).bind("id", summid.trimmed());
    q.open();
    if (q.eof())
        return std::nullopt;
    // All seven fields are strings, so a swapped pair would still compile: keep this order equal
    // to the declaration of ClaimSummary.
    return ClaimSummary{q.field("tranid").asString(),  q.field("deceased").asString(), q.field("decid").asString(),
                        q.field("relate").asString(),  q.field("taskenq").asString(),  q.field("taskclaim").asString(),
                        q.field("taskpay").asString()};
}

std::vector<ChecklistDocument> ReadChecklist(data::Connection& db, const QString& lidno, const QString& summid)
{
    std::vector<ChecklistDocument> rows;
    if (summid.isEmpty())
        return rows;
    // NULL and empty operators sort first: the outstanding documents lead.
    data::Query q(db, QStringLiteral("SELECT doc1, whatdoc, doc1user, doc1date, notneeded FROM claimdoc "
                                     "WHERE lidno = :lidno AND claimsumm = :summ ORDER BY doc1user, tranid"));
    q.bind("lidno", lidno).bind("summ", summid);
    q.open();
    // The values follow ChecklistDocument's field order, in which notneeded stands before the
    // date, and not the order of the SELECT.
    for (; !q.eof(); q.next())
        rows.push_back({q.field("doc1").asString(), q.field("whatdoc").asString(), q.field("doc1user").asString(),
                        q.field("notneeded").asString(), momentOrNone(q.field("doc1date"))});
    return rows;
}

QString DateReceivedText(const QDateTime& when)
{
    // The zero date is a valid QDateTime, so it needs its own test or it would be shown as
    // 30/12/1899.
    if (!when.isValid() || when.date() == data::Field::zeroDate())
        return QString();
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString DeleteAction(const ChecklistDocument& d, bool mayRemove)
{
    // An operator counts only from two characters on: "AB" without the mark gives "Delete", while
    // "A" gives nothing. A document marked "Y" is left to NeededAction, whose "Add" takes the mark
    // off.
    return mayRemove && d.doc1user.size() > 1 && d.notneeded != QLatin1String("Y") ? QStringLiteral("Delete")
                                                                                    : QString();
}

// The two offers exclude each other, since one needs an empty operator and the other a filled one.
// A received document, such as operator "AB" without the mark, gets neither: it has to be cleared
// first before "Not Needed" is offered.
QString NeededAction(const ChecklistDocument& d, bool mayRemove)
{
    if (!mayRemove)
        return QString();
    if (d.doc1user.isEmpty() && d.notneeded.isEmpty())
        return QStringLiteral("Not Needed");
    if (d.doc1user.size() > 1 && d.notneeded == QLatin1String("Y"))
        return QStringLiteral("Add");
    return QString();
}

QString ClaimDocumentDescription(const QString& summid, const QString& document)
{
    // The id goes in as given, without trimming: "812" and "Claim Notification" give "Claim 812
    // Claim Notification".
    return QStringLiteral("Claim ") + summid + QLatin1Char(' ') + document;
}

QString UploadedFileType(const QString& fileName)
{
    const qsizetype n = fileName.size();
    // "scan.jpeg" has 9 characters and a point at index 4, so it gives "jpeg"; "scan.pdf" has "n"
    // at index 3 and gives "pdf". The length test keeps the index from going below zero. A shorter
    // ending keeps its point: "a.gz" gives ".gz".
    return n >= 5 && fileName[n - 5] == QLatin1Char('.') ? fileName.right(4) : fileName.right(3);
}

void MarkDocumentReceived(data::Connection& db, const QString& lidno, const QString& summid, const QString& document,
                          const QString& user)
{
    // The date comes from the database server, so a wrong workstation clock does not reach it. The
    // `notneeded` mark is not touched: a row that carries "Y" still reads as not needed
    // afterwards.
    updateChecklistRow(db, "doc1user = :user, doc1date = CURRENT_TIMESTAMP", lidno, summid, document, &user);
}

void ClearDocumentReceived(data::Connection& db, const QString& lidno, const QString& summid, const QString& document)
{
    // Meant for a received row. On one marked "Y" the mark would stay without an operator, a state
    // for which neither action function offers anything.
    updateChecklistRow(db, "doc1user = NULL, doc1date = NULL", lidno, summid, document, nullptr);
}

void MarkDocumentNotNeeded(data::Connection& db, const QString& lidno, const QString& summid, const QString& document,
                           const QString& user)
{
    // The operator is written along with the mark because NeededAction offers "Add" only when both
    // are there.
    updateChecklistRow(db, "doc1user = :user, doc1date = CURRENT_TIMESTAMP, notneeded = 'Y'", lidno, summid, document,
                       &user);
}

void MarkDocumentNeeded(data::Connection& db, const QString& lidno, const QString& summid, const QString& document)
{
    // With all three columns emptied the row is outstanding again: ReadChecklist sorts it to the
    // front and NeededAction offers "Not Needed".
    updateChecklistRow(db, "doc1user = NULL, doc1date = NULL, notneeded = NULL", lidno, summid, document, nullptr);
}

// Every column in the SET list is overwritten, so an empty field in s replaces what was stored.
// Fill the whole struct before the call.
void StoreInsurerClaimSummary(data::Connection& db, const QString& lidno, const QString& summid,
                              const InsurerClaimSummary& s)
{
    data::Query st(db, QStringLiteral(
                           "UPDATE claimsumm SET parlour = :parlour, parlourtel = :parlourtel, claimaddress = :claimaddress, "
                           "claimcode = :claimcode, doctorname = :doctorname, practicenumber = :practicenumber, "
                           "mortuaryname = :mortuaryname, morttelnr = :morttelnr, paidclient = :paidclient, "
                           "paidparlour = :paidparlour, nameaccount = :nameaccount, accnr = :accnr, branchcode = :branchcode, "
                           "namebank = :namebank, bankbranch = :bankbranch, acctype = :acctype "
                           "WHERE lidno = :lidno AND tranid = :id"));
    st.bind("parlour", s.parlour).bind("parlourtel", s.parlourtel).bind("claimaddress", s.claimaddress);
    st.bind("claimcode", s.claimcode).bind("doctorname", s.doctorname).bind("practicenumber", s.practicenumber);
    st.bind("mortuaryname", s.mortuaryname).bind("morttelnr", s.morttelnr).bind("paidclient", s.paidclient);
    st.bind("paidparlour", s.paidparlour).bind("nameaccount", s.nameaccount).bind("accnr", s.accnr);
    st.bind("branchcode", s.branchcode).bind("namebank", s.namebank).bind("bankbranch", s.bankbranch);
    st.bind("acctype", s.acctype).bind("lidno", lidno).bind("id", summid.trimmed());
    st.execSql();
}

void StoreClaimPayment(data::Connection& db, const QString& lidno, qint64 claimTranid, const ClaimPayment& p,
                       const std::optional<DeathClaimPayment>& death)
{
    QString sql = QStringLiteral("UPDATE claims SET bank = :bank, accountnr = :accountnr, branchnr = :branchnr, "
                                 "acctipe = :acctipe, accholder = :accholder, claimadd1 = :claimadd1");
    // These columns enter the statement only for a death claim; for other claims their stored
    // values stay as they are. The same test guards the binds below, and the two must change
    // together.
    if (death)
        sql += QStringLiteral(", claimadd2 = :claimadd2, claimadd3 = :claimadd3, grocery = :grocery, "
                              "claimamount = :amount, funeralamount = :amount");
    data::Query st(db, sql + QStringLiteral(" WHERE tranid = :id AND LidNo = :lidno"));
    st.bind("bank", p.bank).bind("accountnr", p.accountnr).bind("branchnr", p.branchnr);
    st.bind("acctipe", p.acctipe).bind("accholder", p.accholder).bind("claimadd1", p.claimadd1);
    // The single amount value serves both places where :amount stands in the statement.
    if (death)
        st.bind("claimadd2", death->claimadd2).bind("claimadd3", death->claimadd3).bind("grocery", death->grocery)
            .bind("amount", death->claimamount);
    // The claim's key alone would name the row; the member is added so that a key from another
    // member's claim changes nothing.
    st.bind("id", claimTranid).bind("lidno", lidno);
    st.execSql();
}

std::optional<qint64> FuneralOfDeceased(data::Connection& db, const QString& decid)
{
    // An arrangement without an ID number is nobody's.
    if (decid.trimmed().isEmpty())
        return std::nullopt;
    // When several arrangements carry the same number, the lowest key wins: of 14 and 30, 14 is
    // returned.
    data::Query q(db, QStringLiteral("SELECT tranid FROM funeral WHERE DecId = :id ORDER BY tranid LIMIT 1"));
    q.bind("id", decid);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field("tranid").asInt64();
}

} // namespace claims
