/*
 * Turns the step columns of a tombstone order into the state of the action panel, and writes steps
 * back to the order's row. The panel functions query nothing: they work from the columns, rights,
 * branch and day handed to them, and the state after a search is the opening's state with some
 * fields replaced. Two constant tables tie each step to its columns and each confirmation text to
 * its step and right. The cut has its own path, in which a conditional update comes first and its
 * result decides whether the stone, and for some numbers a base, leaves the stock.
 */
#include "tombstones/steprules.h"

#include "app/rights.h"
#include "data/branchcounter.h"
#include "data/data.h"
#include "stock/stockmoves.h"

namespace tombstones {

namespace {

// The text stored in a "who" column while the step is not taken. RecordCut spells the same word
// out in its SQL, so the two must change together.
const QString NotDone = QStringLiteral("None");

/** Each step's columns; the last three steps are dated by the server. */
struct StepColumnNames
{
    Step step;
    const char* who;
    const char* when;
    bool serverTime;
};

// WriteStep puts these names straight into its SQL, because a column name cannot be bound as a
// parameter; keep them literals. Rows are found by their step, so their order does not matter.
constexpr StepColumnNames StepTable[] = {
    {Step::Claim, "Claimed", "ClaimDate", false},      {Step::Authorise, "AuthName", "AuthDate", false},
    {Step::Cut, "StoneCut", "CutDate", false},         {Step::Done, "stonedone", "doneDate", false},
    {Step::Transport, "transname", "transdate", false}, {Step::Erect, "StoneErect", "ErectedDate", false},
    {Step::Documents, "docrecwho", "docrecwhen", true}, {Step::Return, "retname", "retdate", true},
    {Step::Reuse, "reusewho", "reusewhen", true},
};

const StepColumnNames& columnsOf(Step step)
{
    for (const StepColumnNames& c : StepTable)
        if (c.step == step)
            return c;
    // Reached when a step is added to the enum without a row in StepTable; throwing stops the
    // write before any SQL is built.
    throw std::logic_error("a tombstone step without columns");
}

// The questions in the order "OK" tests them.
constexpr StepQuestion Questions[] = {
    {"This stone has been re-used ?", Step::Reuse, 30},
    {"This stone has been returned ?", Step::Return, 30},
    {"Authorize this stone now ?", Step::Authorise, 30},
    {"Claim this stone now ?", Step::Claim, 0},
    {"This stone has been cut ?", Step::Cut, 31},
    {"This stone has been completed ?", Step::Done, 0},
    {"This stone has been erected / collected ?", Step::Erect, 32},
    {"This stone has been transported ?", Step::Transport, 32},
};

QString stepDay(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

/** A row whose box and name follow its "who" column; gap is what stands between the name and the date. */
StepRow stepRow(Step step, const QString& who, const QDate& when, const QString& gap = QStringLiteral(" "))
{
    const bool isDone = StepDone(step, who);
    // "Peter" on 1 March 2024 gives a ticked row reading "Peter 01/03/2024" for the cut. "N",
    // "None" or an empty column gives an unticked row reading "None", whatever the date holds.
    return {isDone, isDone ? who + gap + stepDay(when) : NotDone, false};
}

bool isUpperOrLower(QChar c, char letter) { return c.toUpper() == QLatin1Char(letter); }

void moveOut(data::Connection& db, const QString& code, const StoneCutting& cut)
{
    stock::MoveOneOut(db, code, {QStringLiteral("Funeral ") + cut.deceased, cut.today, cut.branch, cut.who});
}

} // namespace

bool StepDone(Step step, const QString& who)
{
    // "None" has four characters and "N" one, so both stay below either limit. A new placeholder
    // text of five or more characters would be taken for a name.
    const bool longer = step == Step::Done || step == Step::Documents || step == Step::Return || step == Step::Reuse;
    return who.size() >= (longer ? 6 : 5);
}

ActionPanelState ActionPanelOnOpening(const StepColumns& o, const QString& rights, const QString& branch,
                                      const QDate& today)
{
    const auto right = [&rights](int p) { return shell::SecurePosition(rights, p); };
    ActionPanelState s;
    // Without a number in authNo the action button is left to "Head Office".
    s.action = !o.authNo.isEmpty() || branch == QLatin1String("Head Office");

    // A reset claim is null: its field holds a blank and the (empty) date, and the row reads as claimed.
    if (o.claimed)
        s.claim = stepRow(Step::Claim, *o.claimed, o.claimDate);
    else
        s.claim = {true, QLatin1Char(' ') + stepDay(o.claimDate), false};
    s.authorise = stepRow(Step::Authorise, o.authName, o.authDate);
    s.cut = stepRow(Step::Cut, o.stoneCut, o.cutDate);
    s.done = stepRow(Step::Done, o.stoneDone, o.doneDate);
    s.transport = stepRow(Step::Transport, o.transName, o.transDate);
    s.erect = stepRow(Step::Erect, o.stoneErect, o.erectedDate);
    s.documents = stepRow(Step::Documents, o.docRecWho, o.docRecWhen);
    // The empty gap joins name and date here and for the re-use: "Johnny" on 1 March 2024 reads
    // "Johnny01/03/2024".
    s.returned = stepRow(Step::Return, o.retName, o.retDate, QString());
    s.reuse = stepRow(Step::Reuse, o.reuseWho, o.reuseWhen, QString());
    s.inspected = s.done.ticked;

    // A null claim does not equal "None", so an order whose claim was reset is not offered for
    // claiming here.
    s.claim.offered = o.claimed == NotDone;
    // The length is that of the row's text, date included: "Peter 01/03/2024" has 16 characters
    // and passes, "None" has 4 and does not, and a reset claim without a date is a single blank.
    // The claim row must therefore be filled before this line.
    s.authorise.offered = s.claim.name.size() > 5 && o.authName == NotDone && right(30);
    s.cut.offered = o.authName != NotDone && o.stoneCut == NotDone && right(31);
    // RecordCut stores "N" in this column, so a stone just cut arrives here with "N"; "None" and
    // an empty value count as not done as well.
    s.done.offered = o.stoneCut != NotDone
                     && (o.stoneDone == QLatin1String("N") || o.stoneDone == NotDone || o.stoneDone.isEmpty())
                     && right(32);
    s.transport.offered = s.done.ticked && !s.transport.ticked && right(100);
    s.erect.offered = o.transName != NotDone && o.stoneErect == NotDone && right(32);
    // With a requested date of 1 March, addDays gives 22 March and the return is first offered on
    // 23 March, provided the stone was transported and not erected.
    s.returned.offered = s.transport.ticked && !s.erect.ticked && today > o.erectDate.addDays(21) && right(100);
    s.reuse.offered = s.returned.ticked && !s.reuse.ticked && right(32);
    s.documents.offered = !s.documents.ticked;
    return s;
}

ActionPanelState ActionPanelAfterSearch(const StepColumns& o, const QString& rights, const QString& branch,
                                        const QDate& today)
{
    const auto right = [&rights](int p) { return shell::SecurePosition(rights, p); };
    // Starting from the opening's state fills the rows this function does not touch; what follows
    // must come after it, or it would be overwritten.
    ActionPanelState s = ActionPanelOnOpening(o, rights, branch, today);
    // "N" is turned into "None" once here, so the field shown and the tests on it below agree.
    const QString doneField = o.stoneDone == QLatin1String("N") ? NotDone : o.stoneDone;
    s.claim.name = o.claimed.value_or(QString());
    s.authorise.name = o.authName;
    s.cut.name = o.stoneCut;
    s.done.name = doneField;
    s.erect.name = o.stoneErect;
    s.claim.offered = o.claimed == NotDone;
    s.cut.offered = o.authName != NotDone && o.stoneCut == NotDone && right(31);
    // An empty done column does not count as open here, unlike in the opening's test: just "N" and
    // "None" arrive as "None".
    s.done.offered = o.stoneCut != NotDone && doneField == NotDone && right(32);
    s.erect.offered = doneField != NotDone && o.stoneErect == NotDone && right(32);
    s.transport.offered = o.stoneDone.size() > 6 && right(100);
    return s;
}

QString QuestionFor(Step step)
{
    for (const StepQuestion& q : Questions)
        if (q.step == step)
            return QString::fromLatin1(q.text);
    return {};
}

// The text must match exactly, so it has to be the one QuestionFor gave out. The pointer leads
// into the constant table: it stays valid and is not to be deleted.
const StepQuestion* StepAsked(const QString& question)
{
    for (const StepQuestion& q : Questions)
        if (question == QLatin1String(q.text))
            return &q;
    return nullptr;
}

QString StoneStockCode(const QString& stoneNr)
{
    const bool s = !stoneNr.isEmpty() && isUpperOrLower(stoneNr.at(0), 'S');
    const bool t = stoneNr.size() >= 2 && isUpperOrLower(stoneNr.at(1), 'T');
    // "12" becomes "ST12", while "s7" and "AT5" stay as they are. An empty number passes neither
    // test and gives "ST".
    return s || t ? stoneNr : QStringLiteral("ST") + stoneNr;
}

QString StoneBase(const QString& stoneNr)
{
    const QString upper = stoneNr.toUpper();
    if (upper == QLatin1String("ST003"))
        return QStringLiteral("BA003");
    if (upper == QLatin1String("ST046"))
        return QStringLiteral("BA046");
    return {};
}

bool OrderExists(data::Connection& db, int tranid)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM tombstone WHERE tranid = :id"));
    q.bind("id", tranid).open();
    return !q.eof();
}

void WriteStep(data::Connection& db, int tranid, Step step, const QString& who, const QDate& today)
{
    const StepColumnNames& c = columnsOf(step);
    // For the return this reads `retname` = :who, `retdate` = CURRENT_TIMESTAMP; for the claim the
    // second part is `ClaimDate` = :day.
    data::Query q(db, QStringLiteral("UPDATE tombstone SET `%1` = :who, `%2` = %3 WHERE tranid = :id")
                          .arg(QString::fromLatin1(c.who), QString::fromLatin1(c.when),
                               c.serverTime ? QStringLiteral("CURRENT_TIMESTAMP") : QStringLiteral(":day")));
    q.bind("who", who).bind("id", tranid);
    // The statement has a :day placeholder just for the steps dated by the caller, so the binding
    // has to follow the same flag.
    if (!c.serverTime)
        q.bind("day", today);
    q.execSql();
}

std::optional<qint64> TakeStoneInvoice(data::Connection& db, int tranid)
{
    data::CounterProbe probe;
    // The counter hands its number to this callback, which stores it in the order as text.
    probe.use = [&db, tranid](qint64 number) {
        data::Query q(db, QStringLiteral("UPDATE tombstone SET InvNr = :inv WHERE tranid = :id"));
        q.bind("inv", QString::number(number)).bind("id", tranid).execSql();
    };
    try {
        return data::TakeBranchCounter(db, data::BranchCounter::tombinv, QString::fromLatin1(data::HeadOffice), probe);
    } catch (const data::MissingBranchRow&) {
        // A missing counter row is turned into an empty result; other exceptions pass on to the
        // caller.
        return std::nullopt;
    }
}

bool RecordCut(data::Connection& db, int tranid, const StoneCutting& cut)
{
    data::Query q(db, QStringLiteral("UPDATE tombstone SET StoneCut = :who, CutDate = :day, stonedone = 'N' "
                                     "WHERE tranid = :id AND StoneCut = 'None'"));
    const bool written = q.bind("who", cut.who).bind("day", cut.today).bind("id", tranid).execSql() == 1;
    // No row written has two causes, and this query tells them apart. If two workstations confirm
    // order 12, the first update changes one row; the second changes none, finds the order and
    // returns false, so the stone leaves the stock once. If the order is gone, the code goes on to
    // the stock moves.
    if (!written && OrderExists(db, tranid))
        return false;
    moveOut(db, StoneStockCode(cut.stoneNr), cut);
    // "ST046" moves two items, first ST046 and then BA046; most numbers have no base and end with
    // the single move.
    const QString base = StoneBase(cut.stoneNr);
    if (!base.isEmpty())
        moveOut(db, base, cut);
    return true;
}

} // namespace tombstones
