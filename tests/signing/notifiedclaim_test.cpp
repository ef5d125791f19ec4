// The signed claim notification against the real server with a scripted
// pad: the claimant's acknowledgement read back from its PDF, and the claim
// it opens (the routed tasks, the summary, the "Head Office" claim number,
// the claim and its checklist); the deceased found by whom the entry stands
// for; the age and the duration; two workstations signing at once.
#include "claims/claimfixture.h"

#include "claims/claimnotificationscreen.h"
#include "claims/claimscreens.h"
#include "claims/notifiedclaim.h"
#include "memberdocs/documentstore.h"
#include "shell/tform1.h"
#include "signing/claimnotification.h"
#include "signing/tform3.h"
#include "support/atonce.h"
#include "support/scriptedpad.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <mutex>
#include <set>

namespace {

using claims::ClaimTaskKind;
using claims::DeceasedCandidate;
using claims::DeceasedKind;
using claimstest::ClaimFixture;

// Expected dates are compared with this constant, so it has to be the day the desktop's fake clock
// shows; a signed claim is expected to be stamped with this day at 09:00.
const QDate Today(2024, 3, 15);

/** A word of pdftotext -bbox: its text, left edge and top (from the top of the page, in points). */
struct PdfWord
{
    // Compared as pdftotext prints it, so words holding markup characters would appear as
    // entities.
    QString text;
    double xMin = 0;
    double yMin = 0;
};

// Only standard output is returned. The exit status isn't looked at, so a tool that can't start
// gives an empty string and the failure shows in the caller's text expectations.
QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The "-" argument makes pdftotext write to standard output. Blank lines are dropped and the rest
// trimmed, so positions in the result count printed lines, not vertical gaps on the page.
QStringList pdfLines(const QString& file)
{
    QStringList lines;
    for (const QString& l : runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

/** The first word of the page with this text. */
PdfWord pdfWord(const QString& file, const QString& text)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // Captures 1, 2 and 3 are the left edge, the top and the text. The right and bottom edges must
    // be present for a match but aren't kept.
    static const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    for (const auto& m : re.globalMatch(html))
        if (m.captured(3) == text)
            return {m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
    // ADD_FAILURE doesn't stop the test: the zero position is returned and the caller's
    // comparisons still run.
    ADD_FAILURE() << "no word " << text.toStdString();
    return {};
}

// In printed order. The first line also serves as the end marker when a test checks that no extra
// document follows the outstanding ones.
const QStringList Notices{"Tombstones claims must be done within 12 months from date",
                          "of approved claim, otherwise additional cost will occur.",
                          "All claim and or requested documents must be submitted within",
                          "3 calendar months from date of this claim notification.",
                          "No claim will be entertained after such date."};

// Tests take one of two routes: through the form, with saveNotification() followed by
// signAndPressOk(), or straight into the claim functions with the data from notified(). The form
// route covers the PDF, its filing and the screens; the direct one gives control of dates,
// spelling and connections.
class NotifiedClaimTest : public ClaimFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the database, the form and the member row used below
        // belong to it. A fatal failure there only leaves that function, hence the check that
        // follows.
        ClaimFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Each test gets a new pad, so strokes and presses from an earlier test can't carry over.
        s_pads = std::make_unique<testsupport::ScriptedPad>();
        s_pads->addDevice(0xA1);
        signatureWindow.setPadDriver(*s_pads);
        // Fixes the server's NOW() to the fake clock, so times set by SQL and times set by the
        // program can be compared exactly. It is a session setting: connections opened separately,
        // as in the concurrency test, keep the real time.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));
        insert("branch", {{"branchname", "Fenrock"}, {"funbr", "Y"}, {"nextir", "77"}});
        // Claim numbers are expected from this row's nextclaim, not from the operator's branch:
        // the first claim gets 900 and leaves 901.
        insert("branch", {{"branchname", "Head Office"}, {"nextclaim", "900"}, {"nextir", "77"}});
        // Also covers the branch rows that were there before. The IR counter is held in each
        // branch row, and the tests expect all of them to stay equal.
        exec(QStringLiteral("UPDATE branch SET nextir = '77'"));
        // Method 3 is one of those that call for a payment-method task, so a claim makes three
        // tasks unless a test changes it.
        update("lededata", member, {{"betmet", "3"}, {"benefname", "Lerato Mokoena"}, {"benefid", "8006150123084"}});

        // Group 48 gives the instruction that ends a task's text: the key is in the Afrikaans
        // column and the text in the English one. "taskenq" is there twice to show that the first
        // line is used and the second ignored.
        for (const auto& [key, line] : {std::pair{"taskenq", "Phone the claimant."},
                                        {"taskclaimfuneral", "Open the funeral file."},
                                        {"taskclaimcash", "Pay out the cash claim."},
                                        {"taskenq", "A second enquiry line."}})
            insert("generics", {{"GenGroupID", 48}, {"GenericDescriptionENG", line}, {"GenericDescriptionAFR", key}});
        // Group 47 is the source of a claim's checklist. BranchDesc limits a document to one claim
        // type and empty means both, so Funeral and Cash each get four of these five rows.
        for (const auto& [doc, how, only] : {std::tuple{"Funeral Death Claim", "Claim Docs Sign", "Funeral"},
                                             {"Cash Death Claim", "Claim Docs Sign", "Cash"},
                                             {"Management Comments", "Claim Docs Sign", ""},
                                             {"ID Deceased", "Claim Docs Upload", ""},
                                             {"Tarvik Claim Form", "Claim Docs Print", ""}})
            insert("generics", {{"GenGroupID", 47}, {"GenericDescriptionENG", doc}, {"GenericDescriptionAFR", how},
                                {"BranchDesc", only}});
    }

    claims::ClaimNotificationScreen& note() { return form.claimScreens->ClaimNot; }

    void operatorFlagged(const QString& name, const char* branch, std::initializer_list<testsupport::Cell> flags)
    {
        // The key returned by the insert is needed to set the flags, which vary from caller to
        // caller in both column and number.
        const qint64 id = insert("users", {{"Name", name}, {"Code", name.toLower()}, {"Branch", branch}});
        update("users", id, flags);
    }

    /** A new notification of the member filled in and saved; the pad then waits for the claimant. */
    void saveNotification(const char* claimType, const char* cause, const QString& deceased, bool everyBox)
    {
        // The member has to be looked up before the menu item is clicked, as the notification is
        // made for the member on the form.
        lookUp(QStringLiteral("00002001"));
        form.get<ui::MenuItem>(QStringLiteral("ClaimNotification1")).click();
        note().Button574.click();
        note().BClaimNr.type(QStringLiteral("BC 7"));
        // Deliberately not the operator's branch, Korvash, so the tests can tell which of the two
        // decides the task routing and the place of signing.
        note().Branch.choose(QStringLiteral("Fenrock"));
        note().DecName.choose(deceased);
        note().Cause.choose(QString::fromLatin1(cause));
        note().ClaimType.choose(QString::fromLatin1(claimType));
        note().Reporting.type(QStringLiteral("Sipho Dube"));
        note().Claimant.type(QStringLiteral("Kagiso Mokoena"));
        note().Edit234.type(QStringLiteral("0832220000"));
        note().Edit827.type(QStringLiteral("0310025009082"));
        note().ComboBox429.choose(QStringLiteral("Child"));
        // A ticked box means the document has been handed in. No date of death is entered here, so
        // the form's own value is used, which the tests expect to be the current day.
        for (ui::CheckBox* box : note().documentBoxes())
            box->setChecked(everyBox);
        note().SaveNot.click();
        // An ASSERT in a helper returns from the helper only; the calling test goes on after the
        // failure is recorded.
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        // The caption shows that saving has opened the signature window for this notification,
        // which signAndPressOk() relies on.
        ASSERT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Claim Notification");
    }
    void signAndPressOk()
    {
        // There has to be something drawn before OK. The press does all the work before it
        // returns, so the tests can read the PDF and the new rows straight afterwards.
        s_pads->stroke({{100, 100}, {300, 160}, {420, 120}});
        s_pads->press(QStringLiteral("OK"));
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
    /** The acknowledgement written for the member: its one file in the reports folder. */
    QString acknowledgement()
    {
        // The program uses a Windows path; toLocal() gives the folder that stands for it in the
        // test.
        const QString folder = paths.toLocal(QStringLiteral("c:\\reports"));
        // The name ends in the minute and second of signing, so it is matched by pattern. Any
        // count other than one fails, which is why a test that signs more than once must clear the
        // folder in between.
        const QStringList files = QDir(folder).entryList({QStringLiteral("claim-noti-00002001-*.pdf")}, QDir::Files);
        if (files.size() != 1) {
            ADD_FAILURE() << "acknowledgements: " << files.join(", ").toStdString();
            return {};
        }
        return folder + QLatin1Char('/') + files[0];
    }
    QString task(qint64 tranid, const char* column) { return columnOf("tasks", tranid, column); }
    QString summary(qint64 tranid, const char* column) { return columnOf("claimsumm", tranid, column); }
    QStringList checklist(qint64 summaryKey)
    {
        // Each row becomes one string in key order. The last three columns are reduced to "null"
        // or "set", as a new checklist must leave them unset and their values don't matter.
        QStringList rows;
        data::Query q(form.db(), QStringLiteral("SELECT * FROM claimdoc WHERE claimsumm = :s ORDER BY tranid"));
        q.bind("s", QString::number(summaryKey));
        q.open();
        for (data::Query& r : q.rows())
            rows << QStringList{r.field("lidno").asString(), r.field("doc1").asString(), r.field("whatdoc").asString(),
                                r.field("doc1user").isNull() ? "null" : "set",
                                r.field("doc1date").isNull() ? "null" : "set",
                                r.field("notneeded").isNull() ? "null" : "set"}
                        .join(QLatin1Char('|'));
        return rows;
    }

    /** What the notification form would hand over for the member's wife, as a function call. */
    claims::NotifiedClaim notified(const QString& claimType)
    {
        // Both corrections are left empty, so the name and identity number come from the wife's
        // own row. Tests change single fields of the result to vary one thing at a time.
        claims::NotifiedClaim n;
        n.lidno = QStringLiteral("00002001");
        n.policyRow = member;
        n.operatorBranch = QStringLiteral("Korvash");
        n.deceasedLine = QStringLiteral("Deceased : Lerato Mokoena SPOUSE");
        n.deceased.entry = QStringLiteral("Lerato Mokoena SPOUSE");
        // The wife's key goes with the entry, so she is found by row and not by taking the text
        // apart.
        n.deceased.chosen = DeceasedCandidate{n.deceased.entry, DeceasedKind::Dependant, wife, QStringLiteral("SPOUSE")};
        n.claimType = claimType;
        n.cause = QStringLiteral("Natural Causes");
        n.dateOfDeath = QDate(2024, 3, 10);
        n.claimant = QStringLiteral("Kagiso Mokoena");
        // From July 2020 to March 2024 is 4 years less 4 months, which gives "3 Years 8 Months".
        n.statusDate = QDate(2020, 7, 1);
        n.today = Today;
        return n;
    }

    // Static, so the pad outlives the test object and the driver given to the signature window
    // stays valid until the next SetUp() replaces both.
    static inline std::unique_ptr<testsupport::ScriptedPad> s_pads;
};

TEST_F(NotifiedClaimTest, EveryBoxTickedAcknowledgesNoOutstandingDocumentAndOpensTheFuneralClaim)
{
    // The enquiry task should reach flagged users of the operator's branch and of Head Office. The
    // Fenrock user is flagged but in the branch chosen on the form, and the last user is in the
    // right branch without a flag; neither may appear.
    operatorFlagged("Enq Korvash", "Korvash", {{"taskenq", "Y"}});
    operatorFlagged("Enq Fenrock", "Fenrock", {{"taskenq", "Y"}});
    operatorFlagged("Enq Head", "Head Office", {{"taskenq", "Y"}});
    operatorFlagged("Unflagged", "Korvash", {});
    QStringList claimStaff;
    // Seventeen users for fifteen slots: the last two must be left out without an error. Claim
    // tasks aren't limited by branch, since Dravell is neither the operator's branch nor Head
    // Office.
    for (int i = 1; i <= 17; ++i) {
        // Two digits keep the order by name the same as the order of insertion, so "Claims 10"
        // can't come before "Claims 02".
        claimStaff << QStringLiteral("Claims %1").arg(i, 2, 10, QLatin1Char('0'));
        operatorFlagged(claimStaff.last(), "Dravell", {{"taskclaim", "Y"}});
    }
    saveNotification("Funeral", "UnNatural Causes", QStringLiteral("Lerato Mokoena SPOUSE"), true);
    // Read before signing: the acknowledgement must quote this key as the reference number.
    const qint64 notification = lastKey("claimnotify");
    // Counted after saving, so only audit rows written by the signing would make a difference.
    const qint64 audited = rowCount("accesslog");
    signAndPressOk();

    // The acknowledgement, filed with the member.
    const QString pdf = acknowledgement();
    // Minute and second are written without leading zeros: at 09:00:00 the name ends in
    // "-0-0.pdf".
    const QTime signedAt = desktop.fakeClock().now().time();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("claim-noti-00002001-%1-%2.pdf").arg(signedAt.minute()).arg(signedAt.second())));
    const QStringList lines = pdfLines(pdf);
    EXPECT_EQ(lines.mid(0, 12),
              (QStringList{"VLM GROUP Claim Notification", "Your claim has been received.", "Cashier : ann",
                           "Your Reference Number : " + QString::number(notification), "Policy Number : 00002001",
                           "Deceased : Lerato Mokoena SPOUSE", "Date of death : 15/03/2024", "Claim Type : Funeral",
                           "Claim reported by : Sipho Dube", "Claimant : Kagiso Mokoena",
                           "The following documents are outstanding :", "No outstanding documents."}));
    EXPECT_EQ(lines.mid(12, 5), Notices);
    EXPECT_TRUE(lines.contains(QStringLiteral("Signed at Korvash on this 15 day of March"))) << lines.join('\n').toStdString();
    // The layout counts up from the bottom of the page but pdftotext measures down from the top.
    // Differences between words avoid the page height: 550 - 530 = 20 and 550 - 500 = 50.
    const PdfWord heading = pdfWord(pdf, QStringLiteral("following"));
    const PdfWord none = pdfWord(pdf, QStringLiteral("No"));
    const PdfWord notice = pdfWord(pdf, QStringLiteral("Tombstones"));
    EXPECT_NEAR(none.xMin, 60, 0.5);
    EXPECT_NEAR(none.yMin - heading.yMin, 20, 0.5) << "at 530, below the heading at 550";
    EXPECT_NEAR(notice.yMin - heading.yMin, 50, 0.5) << "the first notice at 500";
    EXPECT_NEAR(notice.xMin, 40, 0.5);
    const QList<memberdocs::Document> filed =
        memberdocs::ListDocuments(form.db(), "00002001", memberdocs::Listing::Documents);
    ASSERT_EQ(filed.size(), 1);
    // Month and day have no leading zeros, unlike the dates printed in the PDF.
    EXPECT_EQ(filed[0].description, "Claim Notification 2024-3-15");
    EXPECT_EQ(filed[0].type, "pdf");
    EXPECT_EQ(filed[0].user, "ann");

    // The three tasks, in order, each with its own routing.
    ASSERT_EQ(rowCount("tasks"), 3);
    ASSERT_EQ(rowCount("claimsumm"), 1);
    const qint64 sum = lastKey("claimsumm");
    // The summary row holds the keys of its tasks, so each task is reached through the link and
    // not by guessing from its text. Rising keys then prove the order in which they were made.
    const qint64 enquiry = summary(sum, "taskenq").toLongLong();
    const qint64 claimTask = summary(sum, "taskclaim").toLongLong();
    const qint64 payTask = summary(sum, "taskpay").toLongLong();
    EXPECT_LT(enquiry, claimTask);
    EXPECT_LT(claimTask, payTask) << "a debit order gets the payment-method task";
    const struct
    {
        qint64 tranid;
        QString description;
        QStringList to;
        QString instruction;
        // Only the claim task takes an IR number, the 77 that stood in the counter. The other two
        // leave it empty.
        QString irnr;
    } tasks[] = {
        {enquiry, "Claim Enquiry Deceased : Lerato Mokoena SPOUSE", {"Enq Korvash", "Enq Head"}, "Phone the claimant.", ""},
        {claimTask, "Claim 00002001 Lerato Mokoena SPOUSE", claimStaff.mid(0, 15), "Open the funeral file.", "77"},
        {payTask, "Claim Payment Method Deceased : Lerato Mokoena SPOUSE", {}, "", ""},
    };
    for (const auto& t : tasks) {
        SCOPED_TRACE(t.description.toStdString());
        EXPECT_EQ(task(t.tranid, "description"), t.description);
        EXPECT_EQ(task(t.tranid, "taskfrom"), "System Attendant");
        // value() gives an empty string past the end of the list, so every slot after the last
        // expected user is checked to be empty.
        for (int slot = 1; slot <= 15; ++slot)
            EXPECT_EQ(task(t.tranid, QStringLiteral("taskto%1").arg(slot).toLatin1().constData()), t.to.value(slot - 1))
                << "slot " << slot;
        // "~" separates the lines of the text. The payment task has no instruction set up for it,
        // so its text ends with the separator.
        EXPECT_EQ(task(t.tranid, "taskfull"),
                  "Member : 00002001~Deceased : Lerato Mokoena SPOUSE~" + t.instruction);
        EXPECT_EQ(task(t.tranid, "recur"), "0");
        EXPECT_EQ(task(t.tranid, "taskprior"), "Normal");
        EXPECT_EQ(task(t.tranid, "taskstat"), "Not Started");
        // The dates count calendar days from the claim: the end is 10 days on, the 25th, and the
        // review 7 days on, the 22nd. Both have fixed hours, while taskdate has the clock's time.
        EXPECT_EQ(task(t.tranid, "startdate"), "15/03/2024 08:00:00");
        EXPECT_EQ(task(t.tranid, "enddate"), "25/03/2024 16:00:00");
        EXPECT_EQ(task(t.tranid, "revdate"), "22/03/2024 16:00:00");
        EXPECT_EQ(task(t.tranid, "taskdate"), "15/03/2024 09:00:00");
        EXPECT_EQ(task(t.tranid, "irnr"), t.irnr);
    }
    // The IR counter is raised alike in every branch row.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT nextir) AS v FROM branch"), "1");
    // One distinct value with a minimum of 78 means that every branch row went from 77 to 78.
    EXPECT_EQ(value("SELECT MIN(nextir) AS v FROM branch"), "78");

    // The summary, the claim under the "Head Office" number, linked to it, and its checklist.
    EXPECT_EQ(summary(sum, "lidno"), "00002001");
    EXPECT_EQ(summary(sum, "deceased"), "Lerato Mokoena");
    EXPECT_EQ(summary(sum, "relate"), "SPOUSE");
    EXPECT_EQ(summary(sum, "decid"), "8006150123084");
    ASSERT_EQ(rowCount("claims"), 1);
    const std::optional<claims::ClaimRow> c = claims::ReadClaim(form.db(), lastClaim());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lidno, "00002001");
    EXPECT_EQ(c->claimNr, "900");
    EXPECT_EQ(counter("Head Office"), "901");
    // The operator's branch has a claim counter too, and it must stay as it was.
    EXPECT_EQ(counter("Korvash"), "41");
    EXPECT_EQ(c->values.claimDate, Today);
    // The helper enters no date of death, so this is the form's own value.
    EXPECT_EQ(c->values.dateOfDeath, Today);
    EXPECT_EQ(c->values.claimSettled, 0);
    EXPECT_EQ(c->values.claimSur, "Kagiso Mokoena");
    EXPECT_EQ(c->values.claimId, "0310025009082");
    EXPECT_EQ(c->values.claimRel, "Child");
    EXPECT_EQ(c->values.claimtel, "0832220000");
    EXPECT_EQ(c->values.causeDeath2, "UnNatural Causes");
    EXPECT_EQ(c->values.deceasedId, "8006150123084");
    EXPECT_EQ(c->values.deceasedSur, "Mokoena");
    EXPECT_EQ(c->values.deceasedIni, "Lerato");
    // 1 stands for a funeral claim and 0 for a cash claim.
    EXPECT_EQ(c->values.cashfuneral, 1);
    EXPECT_EQ(c->values.claimStatus, "Waiting");
    EXPECT_EQ(c->values.claimstat2, "Waiting Documents");
    EXPECT_EQ(c->values.paid, "N");
    EXPECT_EQ(c->values.claimApp, "N");
    EXPECT_EQ(c->values.claimRelate, "Dependant");
    EXPECT_EQ(c->values.polduration, "3 Years 8 Months");
    EXPECT_EQ(c->values.benefName, "Lerato Mokoena");
    EXPECT_EQ(c->values.benefId, "8006150123084");
    // The age is that of the deceased, here the wife. From 15 June 1980 it is 15979 days, and
    // 15979 / 365.25 = 43.748, cut and not rounded to 43.74.
    EXPECT_EQ(c->memage, "43.74");
    EXPECT_EQ(c->claimuser, "System Claim");
    EXPECT_EQ(c->claimdone, QDateTime(Today, QTime(9, 0)));
    EXPECT_EQ(c->summid, sum);
    // The claim screen must show the claim just opened without another lookup.
    EXPECT_EQ(claims().ClaimNr.text(), "900");
    EXPECT_EQ(claims().PolDur.text(), "3 Years 8 Months");
    // "Cash Death Claim" is missing because it is limited to the other type; documents with no
    // type are included.
    EXPECT_EQ(checklist(sum), (QStringList{"00002001|Funeral Death Claim|Claim Docs Sign|null|null|null",
                                           "00002001|Management Comments|Claim Docs Sign|null|null|null",
                                           "00002001|ID Deceased|Claim Docs Upload|null|null|null",
                                           "00002001|Tarvik Claim Form|Claim Docs Print|null|null|null"}));
    EXPECT_EQ(rowCount("accesslog"), audited) << "no audit row";
    EXPECT_FALSE(signatureWindow.visible());
}

TEST_F(NotifiedClaimTest, TheAcknowledgementListsTheDocumentsOutstandingByCauseAndClaimType)
{
    // Asked for whatever the cause and type. The cases add to it: an unnatural death puts the
    // police declaration before the death certificate, and a cash claim puts BI-1663 after it.
    const QStringList everyOther{"Claim Notification", "Death Claim Notification", "Deceased Proof Of ID",
                                 "Claimant Proof Of ID", "VLM GROUP Affidavit"};
    const struct
    {
        const char* claimType;
        const char* cause;
        QStringList outstanding;
    } cases[] = {
        {"Cash", "Natural Causes", everyOther + QStringList{"Death Certificate", "BI-1663"}},
        {"Funeral", "UnNatural Causes", everyOther + QStringList{"Police Declaration", "Death Certificate"}},
        {"Funeral", "Natural Causes", everyOther + QStringList{"Death Certificate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.claimType) + " " + c.cause);
        // acknowledgement() accepts one file only, so the previous case's PDF has to go. The
        // folder itself is deleted too and must be made again by the program.
        QDir(paths.toLocal(QStringLiteral("c:\\reports"))).removeRecursively();
        saveNotification(c.claimType, c.cause, QStringLiteral("Thabo Mokoena MainMember"), false);
        // The form holds the saved row, whose checklist counts the documents a claim does not ask for as handed in.
        for (ui::CheckBox* box : {&note().ClaimNoti, &note().ClaimForm, &note().IDDec, &note().IDClaim, &note().VLMAff,
                                  &note().DecPol, &note().DeathCert, &note().BI})
            box->setChecked(false);
        signAndPressOk();
        const QString pdf = acknowledgement();
        const QStringList lines = pdfLines(pdf);
        const qsizetype at = lines.indexOf(QStringLiteral("The following documents are outstanding :"));
        ASSERT_GE(at, 0);
        // One line more than expected is taken: a surplus document would stand where the first
        // notice belongs and fail the comparison.
        EXPECT_EQ(lines.mid(at + 1, c.outstanding.size() + 1), c.outstanding + QStringList{Notices[0]});
        // From 530 down, 20 points a line, the notices 30 points below the last.
        const PdfWord heading = pdfWord(pdf, QStringLiteral("following"));
        // The position drops 20 after each document, so seven documents take it from 530 to 390
        // and the notices start 30 lower at 360: 550 - 360 = 190 = 50 + 20 * 7. The "No
        // outstanding documents." line doesn't move it, which gives the plain 50 of the first
        // test.
        EXPECT_NEAR(pdfWord(pdf, QStringLiteral("Tombstones")).yMin - heading.yMin,
                    50 + 20 * double(c.outstanding.size()), 0.5);
    }
}

TEST_F(NotifiedClaimTest, AMemberPayingCashGetsNoPaymentMethodTask)
{
    // Must come before the lookup in saveNotification(), so that the form works with the changed
    // payment method.
    update("lededata", member, {{"betmet", "1"}});
    saveNotification("Cash", "Natural Causes", QStringLiteral("Thabo Mokoena MainMember"), true);
    signAndPressOk();
    EXPECT_EQ(rowCount("tasks"), 2);
    const qint64 sum = lastKey("claimsumm");
    // No task was made, so the link stays empty.
    EXPECT_EQ(summary(sum, "taskpay"), "");
    EXPECT_EQ(summary(sum, "relate"), "MainMember");
    EXPECT_EQ(summary(sum, "deceased"), "Thabo Mokoena");
    const std::optional<claims::ClaimRow> c = claims::ReadClaim(form.db(), lastClaim());
    ASSERT_TRUE(c);
    // The claim has its own wording, "Main Member", while the summary keeps the word of the list
    // entry, "MainMember".
    EXPECT_EQ(c->values.claimRelate, "Main Member");
    EXPECT_EQ(c->values.deceasedId, "7804125009087");
    EXPECT_EQ(c->values.cashfuneral, 0);
    EXPECT_EQ(task(summary(sum, "taskclaim").toLongLong(), "taskfull"),
              "Member : 00002001~Deceased : Thabo Mokoena MainMember~Pay out the cash claim.");
    EXPECT_EQ(checklist(sum).size(), 4) << "the cash documents and those of every claim";
    EXPECT_TRUE(checklist(sum).first().contains("Cash Death Claim"));
    // Methods are compared as text; an empty one, for a member with none recorded, makes no task.
    for (const char* method : {"6", "3"})
        EXPECT_TRUE(claims::PaymentMethodTaskMade(QString::fromLatin1(method)));
    for (const char* method : {"1", "2", "4", ""})
        EXPECT_FALSE(claims::PaymentMethodTaskMade(QString::fromLatin1(method)));
}

TEST_F(NotifiedClaimTest, AChildExtraWithASurnameOfTwoWordsIsFoundByItsKey)
{
    // Relation code 7 is listed as "CHILD - EXTRA". With a surname of two words and a relation of
    // three, the entry can't be split reliably by counting words, so the dependant's key has to
    // identify him.
    const qint64 extra = dependant("00002001", "Pieter", {{"sur", "van Wyk"}, {"verwskap", "7"},
                                                          {"idno", "1505055009083"}, {"gebdat", QDate(2015, 5, 5)}});
    ASSERT_NE(extra, 0);
    saveNotification("Funeral", "Natural Causes", QStringLiteral("Pieter van Wyk CHILD - EXTRA"), true);
    signAndPressOk();
    const qint64 sum = lastKey("claimsumm");
    EXPECT_EQ(summary(sum, "deceased"), "Pieter van Wyk");
    EXPECT_EQ(summary(sum, "relate"), "CHILD - EXTRA");
    EXPECT_EQ(summary(sum, "decid"), "1505055009083");
    const std::optional<claims::ClaimRow> c = claims::ReadClaim(form.db(), lastClaim());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->values.deceasedId, "1505055009083");
    EXPECT_EQ(c->values.deceasedSur, "van Wyk");
    EXPECT_EQ(c->values.deceasedIni, "Pieter");
    EXPECT_EQ(c->values.claimRelate, "Dependant");
    // From 5 May 2015 it is 3237 days, and 3237 / 365.25 = 8.862, cut to 8.86.
    EXPECT_EQ(c->memage, "8.86");
    // The entry's text stays as it was listed.
    EXPECT_EQ(task(summary(sum, "taskenq").toLongLong(), "description"),
              "Claim Enquiry Deceased : Pieter van Wyk CHILD - EXTRA");
}

TEST_F(NotifiedClaimTest, TheDeceasedIsFoundByTheEntryOrItsCorrection)
{
    // The still-born entry has key 0, so this row has to be found by its name; its identity number
    // shows that it was.
    const qint64 stillbornRow = dependant("00002001", "Stillborn", {{"idno", "2403150000000"}});
    const struct
    {
        const char* name;
        // Holds the entry, the listed candidate if one was picked, then the corrected name and
        // identity number. With no candidate the last word of the typed entry gives the relation
        // and the rest the name.
        claims::DeceasedNamed named;
        // A corrected name is split at its last word: "Lerato Anne Dlamini" gives surname
        // "Dlamini" and initials "Lerato Anne", while "Dlamini" alone leaves the initials empty.
        // An empty corrected number keeps the recorded one. If nobody is found, name and relation
        // stay but the other three are empty; a dependant's key that matches no row isn't followed
        // by a search on the name.
        QString deceased, kindWord, relation, idno, surname, initials;
    } cases[] = {
        {"the still-born entry",
         {"Stillborn Stillborn", DeceasedCandidate{"Stillborn Stillborn", DeceasedKind::StillBorn, 0, "Stillborn"}, "", ""},
         "Stillborn", "Stillborn", "Still Born", "2403150000000", "Mokoena", "Stillborn"},
        {"a corrected name of three words",
         {"Lerato Mokoena SPOUSE", DeceasedCandidate{"Lerato Mokoena SPOUSE", DeceasedKind::Dependant, wife, "SPOUSE"},
          "Lerato Anne Dlamini", "8006150123999"},
         "Lerato Anne Dlamini", "SPOUSE", "Dependant", "8006150123999", "Dlamini", "Lerato Anne"},
        {"a corrected name of one word",
         {"Lerato Mokoena SPOUSE", DeceasedCandidate{"Lerato Mokoena SPOUSE", DeceasedKind::Dependant, wife, "SPOUSE"},
          "Dlamini", ""},
         "Dlamini", "SPOUSE", "Dependant", "8006150123084", "Dlamini", ""},
        {"a typed main member", {"T Mokoena mainmember", std::nullopt, "", ""},
         "T Mokoena", "mainmember", "Main Member", "7804125009087", "Mokoena", "Thabo"},
        {"a typed dependant found by the initials", {"Kagiso Mokoena CHILD", std::nullopt, "", ""},
         "Kagiso Mokoena", "CHILD", "Dependant", "0310025009082", "Mokoena", "Kagiso"},
        {"a typed dependant nobody has", {"Sello Mokoena CHILD", std::nullopt, "", ""},
         "Sello Mokoena", "CHILD", "Dependant", "", "", ""},
        {"a key of no dependant of the member",
         {"Lerato Mokoena SPOUSE", DeceasedCandidate{"Lerato Mokoena SPOUSE", DeceasedKind::Dependant, 0, "SPOUSE"}, "", ""},
         "Lerato Mokoena", "SPOUSE", "Dependant", "", "", ""},
    };
    // Without this row the first case would fail for a reason that has nothing to do with the
    // lookup.
    ASSERT_NE(stillbornRow, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const claims::NotifiedDeceased d = claims::IdentifyDeceased(form.db(), QStringLiteral("00002001"), member, c.named);
        EXPECT_EQ(d.name, c.deceased);
        EXPECT_EQ(d.kindWord, c.kindWord);
        EXPECT_EQ(d.relation, c.relation);
        EXPECT_EQ(d.idno, c.idno);
        EXPECT_EQ(d.surname, c.surname);
        EXPECT_EQ(d.initials, c.initials);
    }
}

TEST_F(NotifiedClaimTest, TheAgeIsCutToTwoDecimalsAndTheDurationCountsCalendarMonths)
{
    const struct
    {
        // The expected ages fit days divided by 365.25 and cut: 1915 gives 5.243 and 37074 gives
        // 101.503, where a divisor of 365 would give 101.57. A birth today is "0.00", but an
        // invalid date gives an empty text and not zero.
        QDate birth;
        const char* age;
    } ages[] = {
        {Today.addDays(-1915), "5.24"},
        {Today.addDays(-37074), "101.50"},
        {QDate(1980, 6, 15), "43.74"},
        {Today, "0.00"},
        {QDate(), ""},
    };
    for (const auto& a : ages)
        EXPECT_EQ(claims::MemberAge(a.birth, Today), a.age) << a.birth.toString(Qt::ISODate).toStdString();

    // Status date in November, claim in February: the years less one, and 3 months.
    claims::NotifiedClaim n = notified(QStringLiteral("Funeral"));
    // Days of the month don't count: (2024 - 2020) * 12 + (2 - 11) = 39 months, or 3 years and 3
    // months, though from the 28th to the 3rd the last month isn't complete.
    n.statusDate = QDate(2020, 11, 28);
    n.today = QDate(2024, 2, 3);
    const claims::OpenedClaim o = claims::OpenNotifiedClaim(form.db(), n);
    EXPECT_EQ(o.polduration, "3 Years 3 Months");
    EXPECT_EQ(claimColumn(o.claim, "polduration"), "3 Years 3 Months");

    // A still-born child is 0.01 whatever is recorded.
    n.deceased = {"Stillborn Stillborn", DeceasedCandidate{"Stillborn Stillborn", DeceasedKind::StillBorn, 0, "Stillborn"},
                  "Baby Mokoena", "240201"};
    // Opens a second claim from the same data, so the keys in this result, not the earlier ones,
    // must be used below.
    const claims::OpenedClaim still = claims::OpenNotifiedClaim(form.db(), n);
    EXPECT_EQ(claimColumn(still.claim, "memage"), "0.01");
    EXPECT_EQ(claimColumn(still.claim, "ClaimRelate"), "Still Born");
    // The summary keeps the entry's word "Stillborn", while the claim has "Still Born".
    EXPECT_EQ(summary(still.summary, "relate"), "Stillborn");
    EXPECT_EQ(summary(still.summary, "deceased"), "Baby Mokoena");
}

TEST_F(NotifiedClaimTest, AClaimTypeThatIsCashOnlyInCapitalsIsFlaggedCashButGetsNoChecklist)
{
    const claims::OpenedClaim o = claims::OpenNotifiedClaim(form.db(), notified(QStringLiteral("cash")));
    // The flag and the task key ignore capitals, so "cash" counts as a cash claim in both.
    EXPECT_EQ(claimColumn(o.claim, "cashfuneral"), "0");
    EXPECT_EQ(claims::ClaimTaskKey(ClaimTaskKind::Claim, QStringLiteral("cash")), "taskclaimcash");
    EXPECT_EQ(claims::ClaimTaskKey(ClaimTaskKind::Claim, QStringLiteral("FUNERAL")), "taskclaimfuneral");
    EXPECT_EQ(task(o.claimTask, "taskfull"), "Member : 00002001~Deceased : Lerato Mokoena SPOUSE~Pay out the cash claim.");
    // The checklist compares the type exactly. An unknown spelling gives no rows at all, not even
    // the documents meant for every type.
    EXPECT_EQ(o.checklistRows, 0);
    EXPECT_EQ(rowCount("claimdoc"), 0);
    // The braces set every element to false: nothing has been handed in, so a document missing
    // from the list was left out by the rules and not by a tick.
    std::array<bool, signing::NotifiedDocumentCount> none{};
    EXPECT_FALSE(signing::OutstandingNotifiedDocuments(none, QStringLiteral("Natural Causes"), QStringLiteral("cash"))
                     .contains(QStringLiteral("BI-1663")));
    // The cause is compared without regard to capitals, unlike the claim type, which must be
    // "Cash" exactly for BI-1663.
    EXPECT_TRUE(signing::OutstandingNotifiedDocuments(none, QStringLiteral("UNNATURAL causes"), QStringLiteral("Cash"))
                    .contains(QStringLiteral("Police Declaration")));
}

TEST_F(NotifiedClaimTest, TwoWorkstationsSigningAtOnceEachLinkTheirOwnRows)
{
    operatorFlagged("Claims 01", "Dravell", {{"taskclaim", "Y"}});
    // Each one runs on its own connection, so the counters and new keys are contended for in the
    // database itself.
    constexpr int Workstations = 4;
    std::mutex m;
    std::vector<claims::OpenedClaim> opened(Workstations);
    const claims::NotifiedClaim same = notified(QStringLiteral("Funeral"));
    testsupport::CountAtOnce(params(), Workstations, [&](data::Connection& db, int i) {
        claims::NotifiedClaim n = same; // the same member, deceased and descriptions
        // The only difference between the claims. Anything that found its rows again by member,
        // name or description could pick up another workstation's, and this number would then show
        // it.
        n.deceased.correctedId = QStringLiteral("ID %1").arg(i);
        const claims::OpenedClaim o = claims::OpenNotifiedClaim(db, n);
        // Taken only after the claim is open, to store the result. Held any earlier it would make
        // the workstations take turns and the test would prove nothing.
        const std::lock_guard lock(m);
        opened[std::size_t(i)] = o;
        return true;
    });
    // Sets drop duplicates, so a key or number given out twice makes a set smaller than the count
    // expected at the end.
    std::set<qint64> tasks, summaries, claimKeys;
    std::set<QString> numbers, irs;
    for (int i = 0; i < Workstations; ++i) {
        const claims::OpenedClaim& o = opened[std::size_t(i)];
        SCOPED_TRACE(i);
        // Checked before the value is read below; it also catches a workstation whose result was
        // never stored.
        ASSERT_TRUE(o.paymentTask);
        tasks.insert({o.enquiryTask, o.claimTask, *o.paymentTask});
        summaries.insert(o.summary);
        claimKeys.insert(o.claim);
        numbers.insert(o.claimNr);
        irs.insert(o.irnr);
        EXPECT_EQ(summary(o.summary, "decid"), QStringLiteral("ID %1").arg(i));
        EXPECT_EQ(summary(o.summary, "taskenq"), QString::number(o.enquiryTask));
        EXPECT_EQ(summary(o.summary, "taskclaim"), QString::number(o.claimTask));
        EXPECT_EQ(summary(o.summary, "taskpay"), QString::number(*o.paymentTask));
        // The number returned must be the one written to this workstation's own task, not one read
        // from the counter after somebody else had raised it.
        EXPECT_EQ(task(o.claimTask, "irnr"), o.irnr);
        EXPECT_EQ(claimColumn(o.claim, "summid"), QString::number(o.summary));
        EXPECT_EQ(claimColumn(o.claim, "DeceasedId"), QStringLiteral("ID %1").arg(i));
        EXPECT_EQ(claimColumn(o.claim, "ClaimNr"), o.claimNr);
        EXPECT_EQ(checklist(o.summary).size(), 4);
    }
    // Three tasks for each of the four workstations, 12 different keys in all.
    EXPECT_EQ(tasks.size(), std::size_t(3 * Workstations));
    EXPECT_EQ(summaries.size(), std::size_t(Workstations));
    EXPECT_EQ(claimKeys.size(), std::size_t(Workstations));
    EXPECT_EQ(numbers.size(), std::size_t(Workstations));
    EXPECT_EQ(irs.size(), std::size_t(Workstations));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT nextir) AS v FROM branch"), "1");
    // One step for each claim, 77 + 4 = 81: two workstations reading the same value would leave it
    // lower.
    EXPECT_EQ(value("SELECT MIN(nextir) AS v FROM branch"), QString::number(77 + Workstations));
}

} // namespace
