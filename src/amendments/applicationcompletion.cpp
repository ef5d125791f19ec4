/*
 * Turns a branch application held on the new-member form into the remaining records of a policy.
 * The constructor hangs its methods on the form's hooks, and the form decides when they run. The
 * claim marks the application's row Completed under a row lock and remembers the former status,
 * which the release puts back; a re-join revives the former policy; the completion files
 * documents, adds dependants and writes the first receipt. They share the application's key on the
 * form and read its row again by it. The policy row must be stored before the completion, because
 * the receipt takes its plan and contribution from there.
 */
#include "amendments/applicationcompletion.h"

#include "receipts/moneytables.h"
#include "shell/loginstate.h"
#include "data/auditrow.h"
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "members/idinuse.h"
#include "members/idnumber.h"
#include "members/movements.h"
#include "members/newmemberform.h"
#include "members/newpolicy.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QFile>
#include <QFileInfo>

namespace amendments {

namespace {

/**
 * The application's three documents: their column, the description's prefix
 * for a new and a re-joined policy, and the whole blocks a document must
 * exceed to be filed for each.
 */
constexpr struct
{
    // Column of branchmember that holds the document's bytes.
    const char* column;
    const char* newPolicy;
    const char* rejoined;
    // An exclusive bound: with 1000, a document needs 1001 whole blocks, that is 128,128 bytes,
    // before fileDocuments stores it.
    qint64 newPolicyBlocks;
    qint64 rejoinedBlocks;
} ApplicationDocuments[3] = {
    {"memsign", "Membership Docs-", "Membership Docs-", 1000, 1000},
    {"memsignstop", "Payment Method-", "Payment Method-", 1000, 500},
    {"adddoc", "Additional-", "New Policy-", 1000, 500},
};

/** A document's size is counted in whole blocks of this many bytes. */
constexpr qint64 DocumentBlock = 128;

// Plain decimal digits without padding or group separators, whatever the locale; the dates, file
// names and numeric columns written here share this form.
QString completionNumber(int v)
{
    return QString::number(v);
}

/** Year, month and day joined by "/" without leading zeros, as rows are written. */
QString completionSlashDate(const QDate& d)
{
    // 7 March 2024 gives 2024/3/7. A null date has year, month and day 0 and so gives 0/0/0.
    return completionNumber(d.year()) + QLatin1Char('/') + completionNumber(d.month()) + QLatin1Char('/') + completionNumber(d.day());
}

/** The code of a marital status word as a re-joined policy stores it. */
QString rejoinMaritalCode(const QString& word)
{
    // Upper case makes the comparison independent of how the form spells the word.
    const QString w = word.toUpper();
    if (w == QLatin1String("MARRIED"))
        return QStringLiteral("1");
    if (w == QLatin1String("WIDOWED"))
        return QStringLiteral("3");
    if (w == QLatin1String("DIVORCED"))
        return QStringLiteral("4");
    // The fallback: an empty box and any word not matched above also end here.
    return QStringLiteral("2");
}

/** The application's row, read by its key. */
void readCompletedApplication(data::Query& a, qint64 tranid)
{
    // The whole row is selected because documents, dependants and receipt are all taken from this
    // one query. The caller must test eof() before it relies on a field.
    a.setSql(QStringLiteral("SELECT * FROM branchmember WHERE tranid = :id"));
    a.bind("id", tranid);
    a.open();
}

/** One dependant slot of an application. */
struct ApplicationSlot
{
    QString surname, names, id, relation, sex;
};

// Column names are built from the slot number: slot 3 reads Depen3Sur, Depen3Name, Depen3Id,
// Depen3Relation and dep3gend. Sex is "1" for exactly "Male" and "2" for anything else, an empty
// column included.
ApplicationSlot applicationSlot(const data::Query& a, int k)
{
    const QString p = QStringLiteral("Depen%1").arg(k);
    return {a.field(p + QStringLiteral("Sur")).asString(), a.field(p + QStringLiteral("Name")).asString(),
            a.field(p + QStringLiteral("Id")).asString(), a.field(p + QStringLiteral("Relation")).asString(),
            a.field(QStringLiteral("dep%1gend").arg(k)).asString() == QLatin1String("Male") ? QStringLiteral("1")
                                                                                              : QStringLiteral("2")};
}

} // namespace

// 10 February 2024 gives 29 February 2024. A null join date has zero for each part and so gives a
// null date back.
QDate FirstReceiptPaidUntil(const QDate& joinDate)
{
    return QDate(joinDate.year(), joinDate.month(), joinDate.daysInMonth());
}

// 09:05:07 with k = 2 gives c:\reports\9_5_72.pdf. The name holds no date, so a file left from
// another day can bear the same one; fileDocuments therefore removes what it finds before it
// writes.
QString ApplicationDocumentFile(const QDateTime& now, int k)
{
    const QTime t = now.time();
    return QStringLiteral("c:\\reports\\%1_%2_%3%4.pdf")
        .arg(completionNumber(t.hour()), completionNumber(t.minute()), completionNumber(t.second()), k == 1 ? QString() : completionNumber(k));
}

ApplicationCompletion::ApplicationCompletion(shell::TForm1& form, members::NewMemberForm& newMember)
    : m_form(form)
    , m_newMember(newMember)
{
    // The hooks capture this and are not taken off again here, so this object must live for as
    // long as the form can call them.
    members::NewMemberForm& f = m_newMember;
    f.rejoin = [this](const members::newpolicy::MemberRow& row) { rejoin(row); };
    f.completeApplication = [this](const QString& number) { complete(number); };
    f.claimApplication = [this] { return claim(); };
    f.releaseApplication = [this] { release(); };
    f.Button651.onClick = [this] { Button651Click(); };
    f.Button650.onClick = [this] { Button650Click(); };
}

void ApplicationCompletion::Button651Click()
{
    openDocument("memsign", 1);
}

void ApplicationCompletion::Button650Click()
{
    openDocument("memsignstop", 1001);
}

// The column name goes into the SQL text, since an identifier cannot be bound as a value; callers
// must pass a fixed name, as both buttons do. Nothing happens when the form holds no application,
// and a document below the minimum is passed over without a message. With leastBlocks 1, 127 bytes
// count as 0 blocks and stay closed, while 128 bytes open.
void ApplicationCompletion::openDocument(const char* column, int leastBlocks)
{
    const qint64 tranid = m_newMember.BranchMemid;
    if (tranid == 0)
        return;
    data::Query a(m_form.db(), QStringLiteral("SELECT %1 AS doc FROM branchmember WHERE tranid = :id")
                                   .arg(QString::fromLatin1(column)));
    a.bind("id", tranid);
    a.open();
    const QByteArray bytes = a.field("doc").asBytes();
    // Measured in whole blocks of 128 bytes, as the documents filed are.
    if (bytes.size() / DocumentBlock < leastBlocks)
        return;
    const platform::Paths& paths = m_form.paths();
    const QString file = memberdocs::WorkingFileName(m_form.desktop().clock().now(), QStringLiteral("pdf"));
    memberdocs::WriteWorkingFile(paths, file, bytes);
    m_form.PleaseWait->PleaseWait.hide();
    memberdocs::OpenWorkingFile(m_form.desktop(), paths, file, QStringLiteral("pdf"));
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, QString()},
                        QStringLiteral("New member image viewed : ") + completionNumber(int(tranid)));
}

// Writes the form's values over the policy that already bears row.lidno; no member row is
// inserted, so the number must be the former policy's. The status and plan it had are read first,
// because the update overwrites both and the movements need them as previous values.
void ApplicationCompletion::rejoin(const members::newpolicy::MemberRow& row)
{
    data::Connection& db = m_form.db();
    const members::NewMemberForm& f = m_newMember;
    const QString& number = row.lidno;

    data::Query former(db, QStringLiteral("SELECT `status`, lidtipe FROM lededata WHERE lidno = :lidno "
                                          "ORDER BY tranid LIMIT 1"));
    former.bind("lidno", number);
    former.open();
    const QString formerStatus = former.field("status").asString();
    const QString formerPlan = former.field("lidtipe").asString();

    data::Query a(db);
    readCompletedApplication(a, f.BranchMemid);
    // An application that has gone leaves the recruit date null; the policy is still revived from
    // the form.
    const QDate recruited = a.eof() ? QDate() : a.field("datemod").asDate();

    // A named value is bound once and fills several columns: joined goes to aanstdat, eisdat,
    // bettot and datadr, premium to premie, initialpayment and addprem. The join date in bettot is
    // provisional, as writeFirstReceipt later moves it to the end of the month. Marital status and
    // language are taken from the form's boxes, not from row.
    data::Query up(db, QStringLiteral(
        "UPDATE lededata SET sur = :sur, ini = :ini, shortname = :shortname, orgid = :orgid, lidtipe = :lidtipe, "
        "gebdat = :gebdat, aanstdat = :joined, cancode = '', troustat = :troustat, pobox = :pobox, street = :street, "
        "city = :city, zip = :zip, physline1 = :physline1, physline2 = :physline2, physline3 = :physline3, "
        "physcode = :physcode, idno = :idno, sex = :sex, taal = :taal, telh = :telh, telw = :telw, eisdat = :joined, "
        "krediet = '0', bettot = :joined, `status` = '8', betmet = :betmet, premie = :premium, aantafh = '0', "
        "kwitno = '0', mndagter = '0', datadr = :joined, recruitdate = :recruited, opmaak = :opmaak, bedank = '0', "
        "memo_l = '0', pensioen = '0', initialpayment = :premium, email = :email, burialnoTALLOWED = '0', "
        "recruiter = :recruiter, benefname = :benefname, benefid = :benefid, benefrelation = :benefrelation, "
        "joinage = '0', coveramount = :coveramount, insurercontr = :insurercontr, addprem = :premium, "
        "branch = :branch WHERE lidno = :lidno"));
    up.bind("sur", row.sur)
        .bind("ini", row.ini)
        .bind("shortname", row.shortname)
        .bind("orgid", completionNumber(row.orgid))
        .bind("lidtipe", completionNumber(row.lidtipe))
        .bind("gebdat", row.gebdat)
        .bind("joined", row.joinDate)
        .bind("troustat", rejoinMaritalCode(f.NMarried.text()))
        .bind("pobox", row.pobox)
        .bind("street", row.street)
        .bind("city", row.city)
        .bind("zip", row.zip)
        .bind("physline1", row.physline1)
        .bind("physline2", row.physline2)
        .bind("physline3", row.physline3)
        .bind("physcode", row.physcode)
        .bind("idno", row.idno)
        .bind("sex", completionNumber(row.sex))
        .bind("taal", f.NLang.text().toUpper() == QLatin1String("AFRIKAANS") ? QStringLiteral("1")
                                                                             : QStringLiteral("2"))
        .bind("telh", row.telh)
        .bind("telw", row.telw)
        .bind("betmet", completionNumber(row.betmet))
        .bind("premium", completionNumber(row.premium))
        .bind("recruited", recruited)
        .bind("opmaak", row.opmaak)
        .bind("email", row.email)
        .bind("recruiter", row.recruiter)
        .bind("benefname", row.benefname)
        .bind("benefid", row.benefid)
        .bind("benefrelation", row.benefrelation)
        .bind("coveramount", completionNumber(row.coveramount))
        .bind("insurercontr", completionNumber(row.insurercontr))
        .bind("branch", row.branch)
        .bind("lidno", number);
    up.execSql();

    // The status movement is written on each re-join, even when the former status was already 8.
    // Its blank field carries the new plan.
    members::Movement m{.code = QString::fromLatin1(members::movement::StatusChanged),
                        .lidno = number,
                        .now = QStringLiteral("8"),
                        .prev = formerStatus,
                        .blank = completionNumber(row.lidtipe),
                        .beweegDatum = completionSlashDate(row.joinDate),
                        .user = m_form.login.UserName,
                        .currprem = completionNumber(row.premium),
                        .currdep = QStringLiteral("0")};
    members::WriteMovement(db, m);
    // Compared as text, since the former plan was read as a string. Going from plan 3 to plan 5
    // writes a second movement with now "5" and prev "3"; the date, user and premium stay as set
    // for the first.
    if (formerPlan != completionNumber(row.lidtipe)) {
        m.code = QString::fromLatin1(members::movement::PlanChanged);
        m.now = completionNumber(row.lidtipe);
        m.prev = formerPlan;
        members::WriteMovement(db, m);
    }
}

// The order matters at the end: the receipt locks and updates the policy row, so that row must be
// in place when this runs. number is the policy's number, new or former.
void ApplicationCompletion::complete(const QString& number)
{
    const members::NewMemberForm& f = m_newMember;
    // The caption is the mode switch. ApplicationQueue::openApplication sets it to "New Member" or
    // to "ReJoin " and a number, and any text other than the first counts as a re-join, so the
    // wording must change in both places together.
    const bool rejoining = f.Label2753.caption() != QLatin1String("New Member");
    data::Query a(m_form.db());
    readCompletedApplication(a, f.BranchMemid);
    // An application no longer there gives nothing to file, add or receipt.
    if (!a.eof()) {
        fileDocuments(a, number, rejoining);
        addDependants(a, number, rejoining);
        writeFirstReceipt(a, number);
    }
}

// Reading and setting the status under one lock lets a single desk win when two complete the same
// application: the second waits for the row, then reads Completed and gets false. A true result
// means the former status is kept for release.
bool ApplicationCompletion::claim()
{
    data::Connection& db = m_form.db();
    const qint64 tranid = m_newMember.BranchMemid;
    bool taken = false;
    // The status that decides which desk completes it, read and set while the row is held.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        data::Query q(db, QStringLiteral("SELECT `Status` FROM branchmember WHERE tranid = :id FOR UPDATE"));
        q.bind("id", tranid);
        q.open();
        // Assigned afresh on each run of the body, as taken is, so a repeated attempt keeps
        // nothing from the one before. A row that is gone leaves the status empty.
        m_claimedFrom = q.eof() ? QString() : q.field("Status").asString();
        q.close();
        // Any status but Completed can be claimed, so Waiting, Busy and Rejected all pass.
        taken = m_claimedFrom != QLatin1String("Completed");
        if (taken) {
            data::Query up = receipts::NoMoneyStatement(
                db, receipts::NoMoney::SameAgain,
                QStringLiteral("UPDATE branchmember SET `Status` = 'Completed' WHERE tranid = :id"));
            up.bind("id", tranid);
            up.execSql();
        }
        // Committed also when nothing was updated, which ends the transaction and gives up the row
        // lock.
        t.commit();
    });
    // Told after the transaction has ended, so the row is not held while the message is on the
    // screen.
    if (!taken)
        m_form.desktop().information(CompletedMeanwhile.arg(tranid));
    return taken;
}

// Undoes a successful claim and must follow one, since it writes back the status that claim read.
// The condition on Completed leaves the row alone if its status has been changed since.
void ApplicationCompletion::release()
{
    data::Query q = receipts::NoMoneyStatement(
        m_form.db(), receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE branchmember SET `Status` = :status "
                       "WHERE tranid = :id AND `Status` = 'Completed'"));
    q.bind("status", m_claimedFrom).bind("id", m_newMember.BranchMemid);
    q.execSql();
}

// Saves the three documents as working files, measures them on disk and stores those above their
// minimum with the member. a must stand on the application's row.
void ApplicationCompletion::fileDocuments(const data::Query& a, const QString& number, bool rejoining)
{
    ui::Desktop& desktop = m_form.desktop();
    const platform::Paths& paths = m_form.paths();
    // Read once, so that the three names share one time although the pauses below let the clock
    // run on.
    const QDateTime now = desktop.clock().now();
    QString files[3];
    for (int k = 0; k < 3; ++k) {
        files[k] = ApplicationDocumentFile(now, k + 1);
        if (paths.exists(files[k]))
            QFile::remove(paths.toLocal(files[k]));
    }
    if (!rejoining)
        desktop.pause(1000);
    QByteArray blobs[3];
    for (int k = 0; k < 3; ++k) {
        blobs[k] = a.field(ApplicationDocuments[k].column).asBytes();
        if (!blobs[k].isEmpty())
            memberdocs::WriteWorkingFile(paths, files[k], blobs[k]);
    }
    desktop.pause(1000);
    // Without leading zeros: 7 March 2024 makes the first description "Membership Docs-2024-3-7".
    const QDate today = now.date();
    const QString day = completionNumber(today.year()) + QLatin1Char('-') + completionNumber(today.month()) + QLatin1Char('-') + completionNumber(today.day());
    for (int k = 0; k < 3; ++k) {
        // Filed only above its minimum, in whole blocks of 128 bytes of the saved file.
        const qint64 blocks = blobs[k].isEmpty() ? 0 : QFileInfo(paths.toLocal(files[k])).size() / DocumentBlock;
        // Strictly more than the minimum: 128,100 bytes are 1000 whole blocks and are not filed at
        // a minimum of 1000. A re-join files its second and third documents from 501 blocks, or
        // 64,128 bytes.
        if (blocks > (rejoining ? ApplicationDocuments[k].rejoinedBlocks : ApplicationDocuments[k].newPolicyBlocks))
            memberdocs::StoreDocumentFile(m_form.db(), paths, number,
                                          QString::fromLatin1(rejoining ? ApplicationDocuments[k].rejoined : ApplicationDocuments[k].newPolicy)
                                              + day,
                                          QStringLiteral("pdf"), files[k], m_form.login.UserName);
        if (rejoining)
            desktop.pause(500);
    }
}

// Goes through the nine dependant slots and inserts, updates or passes over each. On a new policy
// a number already in force elsewhere keeps the dependant out; on a re-join the number is looked
// up within this policy alone. A slot without an identity number skips both lookups and goes
// straight to the insert.
void ApplicationCompletion::addDependants(const data::Query& a, const QString& number, bool rejoining)
{
    data::Connection& db = m_form.db();
    const QDate today = m_form.desktop().clock().now().date();
    const QDate joined = a.field("JoinDate").asDate();
    for (int k = 1; k <= 9; ++k) {
        const ApplicationSlot d = applicationSlot(a, k);
        // The surname decides whether a slot is used; its other columns are ignored when it is
        // empty.
        if (d.surname.isEmpty())
            continue;
        // No birth date when the number does not begin with one.
        const QDate born = members::idnumber::dependantBirthDate(d.id, today).value_or(QDate());
        // An empty number is nobody's: it neither stops a dependant nor finds one.
        if (!rejoining && !d.id.isEmpty()
            && (members::idinuse::inForcePolicyHolding(db, d.id) || members::idinuse::dependantHolding(db, d.id, false)))
            continue;
        if (rejoining && !d.id.isEmpty()) {
            // The policy number is part of the search, so the same person on another policy is not
            // touched. Should the number occur twice here, the row with the lowest tranid is
            // taken.
            data::Query found(db, QStringLiteral("SELECT tranid, `status` FROM afhank WHERE idno = :id AND lidno = :lidno "
                                                 "ORDER BY tranid LIMIT 1"));
            found.bind("id", d.id).bind("lidno", number);
            found.open();
            if (!found.eof()) {
                // Still active on this policy, so the row keeps its values and no second one is
                // inserted.
                if (found.field("status").asString() == QLatin1String("ACTIVE"))
                    continue;
                // The existing row is revived instead of adding another for the same person. Its
                // statusdate becomes the new join date, while the row's JoinDate keeps its old
                // value.
                data::Query up(db, QStringLiteral("UPDATE afhank SET sur = :sur, ini = :ini, gebdat = :gebdat, "
                                                  "verwskap = :verwskap, sex = :sex, `status` = 'RE-JOINED', "
                                                  "statusdate = :joined WHERE tranid = :t"));
                up.bind("sur", d.surname)
                    .bind("ini", d.names)
                    .bind("gebdat", born)
                    .bind("verwskap", d.relation)
                    .bind("sex", d.sex)
                    .bind("joined", joined)
                    .bind("t", found.field("tranid").asInt64());
                up.execSql();
                // Without this the revived dependant would be inserted a second time below.
                continue;
            }
        }
        // A new dependant starts with a premium and insurer contribution of zero, and with the
        // policy's join date as its status date too.
        data::Query ins(db, QStringLiteral("INSERT INTO afhank (LIDNO, SUR, INI, GEBDAT, VERWSKAP, SEX, IDNO, Premie, "
                                           "InsurerContr, `STATUS`, JoinDate, StatusDate) VALUES (:lidno, :sur, :ini, "
                                           ":gebdat, :verwskap, :sex, :idno, '0', '0', 'ACTIVE', :joined, :joined)"));
        ins.bind("lidno", number)
            .bind("sur", d.surname)
            .bind("ini", d.names)
            .bind("gebdat", born)
            .bind("verwskap", d.relation)
            .bind("sex", d.sex)
            .bind("idno", d.id)
            .bind("joined", joined);
        ins.execSql();
    }
}

// Copies the payment taken at the branch into lidkwit and sets the policy's bettot to the same
// date as the receipt's. For a join date of 15 March 2024 both read 31 March 2024.
void ApplicationCompletion::writeFirstReceipt(const data::Query& a, const QString& number)
{
    data::Connection& db = m_form.db();
    const QDate paidUntil = FirstReceiptPaidUntil(a.field("JoinDate").asDate());
    // The receipt and the date it pays to stand or fall together, the policy's rows held between them.
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        // The policy just written: its company, plan and insurer contribution.
        data::Query policy(db, QStringLiteral("SELECT orgid, lidtipe, insurercontr FROM lededata WHERE lidno = :lidno "
                                              "ORDER BY tranid DESC FOR UPDATE"));
        policy.bind("lidno", number);
        // Held until the commit. Of several rows with this number, the fields come from the one
        // with the highest tranid.
        policy.open();
        const QString orgid = policy.field("orgid").asString(), groupid = policy.field("lidtipe").asString();
        const QString insurer = policy.field("insurercontr").asString();
        policy.close();
        data::Query ins = receipts::NoMoneyStatement(db, receipts::NoMoney::Claimed, QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, InitialPayment, `Operator`, Premium, OrgID, "
            "GroupID, InsurerContr, Bettot, mac, datemod) VALUES (:lidno, :kwitno, :datum, :bedrag, '1', '0', "
            ":operator, :premium, :orgid, :groupid, :insurercontr, :bettot, :mac, :datum)"));
        // datum fills both DATUM and datemod, so the receipt carries the time on the application,
        // not the time of completion. Amount, premium and operator are the application's; company,
        // plan and contribution are the policy's.
        ins.bind("lidno", number)
            .bind("kwitno", a.field("IdNo").asString())
            .bind("datum", a.field("datemod").asDateTime())
            .bind("bedrag", a.field("AmountPaid").asString())
            .bind("operator", a.field("Operator").asString())
            .bind("premium", a.field("Premium").asString())
            .bind("orgid", orgid)
            .bind("groupid", groupid)
            .bind("insurercontr", insurer)
            .bind("bettot", paidUntil)
            .bind("mac", m_form.login.mymac);
        ins.execSql();
        // Replaces the join date that rejoin had put in bettot.
        data::Query up(db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE lidno = :lidno"));
        up.bind("bettot", paidUntil).bind("lidno", number);
        up.execSql();
        t.commit();
    });
}

} // namespace amendments
