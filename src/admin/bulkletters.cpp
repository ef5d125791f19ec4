/*
 * Produces the mailings started from the admin panel. The four letter buttons hand their
 * PolicyLetter to bulkLetters, which finds the matching row of Runs, loads the wording and
 * settings once, then files one letter for each selected member and records the new document row
 * inside an AdminRun::Change. The empty compliance page is a single PDF written directly, without
 * the run frame, while the post registration inserts one `postsend` row a member under that frame.
 * Each button first asks adminOperator() and sets Nowlogged to 0 before the work begins.
 */
#include "admin/bulkletters.h"

#include "admin/adminrun.h"
#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "memberdocs/documentstore.h"
#include "memberdocs/letterfiling.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/plainname.h"
#include "platform/textfile.h"
#include "print/bitmap.h"
#include "print/pdfdocument.h"
#include "print/printerror.h"
#include "shell/tform1.h"
#include "signing/applicationdocuments.h"
#include "signing/completion.h"
#include "ui/desktop.h"

#include <QFile>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace admin {

namespace {

using print::PolicyLetter;

// The "All letter" run takes the members numbered after this one, compared as text.
constexpr BulkLetterRun Runs[] = {
    {"ee letter", PolicyLetter::ExecutiveContract,
     "`status` IN ('3', '4', '8', '9') AND lidtipe = '34' ORDER BY tranid", "Executive Contract and Letter"},
    {"gg letter", PolicyLetter::GoldenContract,
     "`status` IN ('3', '4', '8', '9') AND lidtipe = '39' ORDER BY lidno, tranid", "Golden Contract and Letter"},
    {"All letter", PolicyLetter::MoveWithContract,
     "`status` IN ('3', '8', '9') AND lidtipe NOT IN ('34', '39') AND lidno > '06006033' ORDER BY lidno, tranid",
     "Move Letter and Contract"},
    {"all ee gg", PolicyLetter::Move, "`status` IN ('3', '4', '8', '9') AND lidtipe IN ('34', '39') ORDER BY tranid",
     "Move Letter"},
};

// Milliseconds handed to run.pause by the callback that each LetterFiling carries.
constexpr int LetterPauseMs = 100;

/** The letter logo of the compliance page, read from this path in every edition. */
constexpr char ComplianceLogo[] = "c:\\dorsql6\\logo1.bmp";

/** The clause wording: the program folder's "contracts.txt" when there is one, else the one the program ships. */
print::ContractClauses loadClauses(const platform::Paths& paths)
{
    // A file in the program folder replaces the shipped wording as a whole. The two are not
    // merged, so a clause left out of that file is not taken from the shipped text.
    const QString own = paths.inProgramFolder(QString::fromLatin1(print::ContractClauseFile));
    if (paths.exists(own))
        return print::ContractClauses::parse(platform::TextFile::read(paths, own).lines().join(QLatin1Char('\n')));
    // The ":/" path is a Qt resource built into the program. If it cannot be opened, the error
    // names the program folder's path, since that is where an operator can put a file.
    QFile shipped(QStringLiteral(":/letters/contracts.txt"));
    if (!shipped.open(QIODevice::ReadOnly))
        throw platform::FileError(own, QStringLiteral("Cannot read file"), QStringLiteral("The file does not exist."));
    return print::ContractClauses::parse(QString::fromUtf8(shipped.readAll()));
}

} // namespace

// Searches Runs for the letter and returns a reference into that constant table, so the reference
// stays valid for the whole program. A letter with no row is a programming error and throws; a new
// PolicyLetter used with bulkLetters therefore needs its row first.
const BulkLetterRun& BulkLetterRunOf(PolicyLetter letter)
{
    const auto* it = std::find_if(std::begin(Runs), std::end(Runs),
                                  [letter](const BulkLetterRun& r) { return r.letter == letter; });
    if (it == std::end(Runs))
        throw std::logic_error("a policy letter without a run");
    return *it;
}

// Member 06001234 at 09:05:07 gives "c:\reports\welc06001234957.pdf": hour 9, minute 5 and second
// 7 follow the member number directly.
QString BulkLetterWorkingFile(const QString& lidno, const QTime& now)
{
    return QStringLiteral("c:\\reports\\welc%1%2%3%4.pdf").arg(lidno).arg(now.hour()).arg(now.minute()).arg(now.second());
}

// Tests the member first, then the branch, and reports the first part that is not a plain name.
// The caller must look at `file` before using it. An empty member with branch "Main" gives
// "c:\reports\pol  Amendment  Main branch.pdf".
CompliancePageName CompliancePageFile(const QString& member, const QString& branch)
{
    for (const QString& part : {member, branch})
        if (!part.isEmpty() && !platform::IsPlainName(part))
            return {std::nullopt, part};
    return {QStringLiteral("c:\\reports\\pol ") + member + QStringLiteral(" Amendment  ") + branch +
                QStringLiteral(" branch.pdf"),
            {}};
}

// Settles the file name before anything is drawn, so a refused member or branch ends with a
// message and no file.
void SystemAdminScreen::Button646Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    const CompliancePageName name = CompliancePageFile(m_form.member.CurrentMem, m_form.login.UserBranch);
    if (!name.file) {
        m_form.desktop().information(QStringLiteral("Not a file name : ") + name.notPlain);
        return;
    }
    const platform::Paths& paths = m_form.paths();
    // Only the letterhead is filled in; every other field keeps its default, which is what leaves
    // the form empty.
    signing::ApplicationForm empty;
    empty.letterhead = signing::Letterhead::fromSettings(m_form.settings());
    print::PdfDocument doc(print::PdfInfo{QString::fromLatin1(memberdocs::SignedPdfAuthor),
                                          QString::fromLatin1(memberdocs::SignedPdfCreator),
                                          m_form.desktop().clock().now()});
    doc.addPage();
    // The page is saved as far as it was drawn, and only then is the failure shown.
    std::exception_ptr failure;
    // Only a PrintError is held back. If the logo raises it, the drawing call below is skipped and
    // the saved file holds the added page without its form. Any other exception leaves at once and
    // nothing is written.
    try {
        doc.addImageFile(QStringLiteral("logo1"), paths.toLocal(QString::fromLatin1(ComplianceLogo)));
        signing::DrawComplianceRecordPage(doc, empty, signing::ComplianceRecordUse::EmptyForm);
    } catch (const print::PrintError&) {
        failure = std::current_exception();
    }
    // Written before the held error is raised again. If the writing itself throws, that error is
    // the one reported and the drawing error is dropped.
    memberdocs::WriteWorkingFile(paths, *name.file, doc.bytes());
    if (failure)
        std::rethrow_exception(failure);
}

void SystemAdminScreen::Button714Click()
{
    bulkLetters(PolicyLetter::ExecutiveContract);
}

void SystemAdminScreen::Button715Click()
{
    bulkLetters(PolicyLetter::GoldenContract);
}

// The one letter run that leaves out status 4, and that selects by excluding `lidtipe` 34 and 39.
void SystemAdminScreen::Button717Click()
{
    bulkLetters(PolicyLetter::MoveWithContract);
}

// Covers the members of the "ee letter" and "gg letter" runs together, but draws
// PolicyLetter::Move for them.
void SystemAdminScreen::Button719Click()
{
    bulkLetters(PolicyLetter::Move);
}

// Loads everything the letters share before AdminRun::execute is called, so missing wording stops
// the work with no letter filed. Inside the run each member is handled in turn: read the address,
// draw and file the letter, record it, commit.
void SystemAdminScreen::bulkLetters(PolicyLetter letter)
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    const BulkLetterRun& plan = BulkLetterRunOf(letter);
    // Every clause the contract prints is there before the first letter is made.
    const print::ContractClauses clauses = loadClauses(m_form.paths());
    // Called for its check alone; the clause it returns is not used here.
    for (const QString& number : print::ContractClauseNumbers(letter))
        clauses.of(number);
    const print::PolicyLetterSettings settings = print::PolicyLetterSettings::fromSettings(m_form.settings());
    const memberdocs::MemberLetters letters(m_form);

    AdminRun::execute(m_form, *this, QString::fromLatin1(plan.caption), [&](AdminRun& run) {
        data::Connection& db = m_form.db();
        // The selection is fixed text from Runs and already ends with its ORDER BY, so no further
        // condition can be appended after it.
        data::Query members(db, QStringLiteral("SELECT lidno, shortname, ini, sur, pobox, street, city, zip "
                                               "FROM lededata WHERE %1")
                                    .arg(QLatin1String(plan.selection)));
        members.open();
        const qint64 total = members.recordCount();
        qint64 done = 0, failedCopies = 0;
        run.ownCounter();
        const memberdocs::LetterFilingPlace place = letters.filingPlace();
        for (; !members.eof(); members.next()) {
            print::PolicyLetterMember m;
            m.lidno = members.field("lidno").asString();
            m.shortname = members.field("shortname").asString();
            m.ini = members.field("ini").asString();
            m.sur = members.field("sur").asString();
            m.pobox = members.field("pobox").asString();
            m.street = members.field("street").asString();
            m.city = members.field("city").asString();
            m.zip = members.field("zip").asString();
            run.at(QStringLiteral("member %1").arg(m.lidno));
            run.screen.Edit6.setText(m.lidno);

            const print::Bitmap logo = letters.logo();
            // The callbacks hold references to this pass's member and to the run, so the filing
            // must not be kept beyond the pass.
            const memberdocs::LetterFiling filing{
                [&m](const QTime& now) { return BulkLetterWorkingFile(m.lidno, now); },
                QString::fromLatin1(plan.description), [&run] { run.pause(LetterPauseMs); }};
            // Only a failed share copy lets the loop go on. Any other error ends the run at this
            // member, with the changes of earlier members already committed.
            try {
                AdminRun::Change change(run);
                // FileLetter supplies the document and the lambda draws into it. The `tranid` it
                // returns identifies the new row in the table that DocumentTable names for this
                // member, and both go into the change record.
                const memberdocs::FiledLetter filed =
                    memberdocs::FileLetter(place, m.lidno, filing, [&](print::PdfDocument& doc) {
                        print::DrawPolicyLetter(doc, logo, letter, m, settings, clauses);
                    });
                change.recordInsert(memberdocs::DocumentTable(m.lidno), filed.tranid);
                change.commit();
            } catch (const memberdocs::ShareCopyFailed&) {
                // The letter is written and the next member follows; nothing names the missing copy.
                run.screen.Edit7.setText(QString::number(++failedCopies));
            }
            // Counts every member handled, including those whose share copy failed; Edit7 shows
            // the failures separately.
            run.screen.Edit8.setText(QStringLiteral("%1 of %2").arg(++done).arg(total));
            run.step();
        }
        run.at({});
    });
}

// Registers the notification as sent, one row for each selected member. It does not look for
// earlier rows, so every run adds a new set.
void SystemAdminScreen::Button718Click()
{
    if (!adminOperator())
        return;
    m_form.login.Nowlogged = 0;
    AdminRun::execute(m_form, *this, QString::fromLatin1(PostRegistrationKind), [&](AdminRun& run) {
        data::Connection& db = m_form.db();
        data::Query members(db, QStringLiteral("SELECT lidno, branch FROM lededata "
                                               "WHERE `status` IN ('3', '8', '9') "
                                               "AND betmet IN ('1', '2', '4', '5', '7', '8', '11') ORDER BY tranid"));
        members.open();
        // Prepared once and bound anew for each member. NOW() takes `datesend` from the database
        // server's clock, not the workstation's.
        data::Query insert(db, QStringLiteral("INSERT INTO postsend (lidno, lidbranch, datesend, sendby, whatsend, recby) "
                                              "VALUES (:lidno, :branch, NOW(), :sendby, :what, :recby)"));
        qint64 done = 0;
        run.ownCounter();
        for (; !members.eof(); members.next()) {
            const QString lidno = members.field("lidno").asString();
            run.at(QStringLiteral("member %1").arg(lidno));
            run.screen.Edit6.setText(lidno);
            // One change a member: an error loses only the row in hand, and the rows before it
            // stay committed.
            AdminRun::Change change(run);
            insert.bind("lidno", lidno)
                .bind("branch", members.field("branch").asString())
                .bind("sendby", QString::fromLatin1(PostSentBy))
                .bind("what", QString::fromLatin1(PostWhat))
                .bind("recby", QString::fromLatin1(PostReceivedBy))
                .execSql();
            // The id belongs to the insert just executed, so it has to be read before the
            // statement runs again.
            change.recordInsert(QStringLiteral("postsend"), insert.lastInsertId());
            change.commit();
            run.screen.Edit8.setText(QString::number(++done));
            run.step();
        }
        run.at({});
    });
}

} // namespace admin
