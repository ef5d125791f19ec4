// The receipt the collector signs for a member's post at the counter.
#include "signing/postreceipt.h"

#include "data/query.h"
#include "members/memberscreen.h"
#include "print/pdfdocument.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "signing/authoritylines.h"
#include "signing/completion.h"
#include "signing/newpolicypages.h"

#include <memory>
#include <stdexcept>

namespace signing {

namespace {

// Draws the whole receipt on one document: the text lines first, the foot with the signature ink
// last. CompletePostReceipt saves the document afterwards, so everything must be on it by the time
// this returns.
void drawPostReceipt(print::PdfDocument& doc, const shell::TForm1& main, const members::MemberScreen& m,
                     const QString& line, const QDateTime& now, const print::Bitmap& ink)
{
    const QString collector = m.Edit770.text();
    // Each entry is x, y and text. The columns at x 40 and x 350 share the heights 770, 750, 730
    // and 710, so moving a row means changing both entries.
    std::vector<SignedPdfLine> lines{
        {20, 800, main.Welcome->Label2693.caption() + QStringLiteral("       VLM GROUP Post Received")},
        {40, 770, QStringLiteral("Received: ") + line},
        {40, 750, QStringLiteral("Date : ") + DocumentDate(now.date())},
        {40, 730, QStringLiteral("Policy Paid To : ") + DocumentDate(m.PaidTo.date())},
        {40, 710, QStringLiteral("Post given by : ") + main.login.UserName},
        {350, 770, QStringLiteral("Member : ") + main.member.CurrentMem},
        {350, 750, QStringLiteral("Name : ") + m.MTitle.text() + QLatin1Char(' ') + m.Ini.text() + QLatin1Char(' ') +
                       m.Sur.text()},
        {350, 730, QStringLiteral("ID Nr : ") + m.Id.text()},
        {350, 710, QStringLiteral("Contact : ") + m.Edit772.text()},
        {40, 620, QStringLiteral("Signed by : ") + collector + QStringLiteral("    Relation : ") + m.Edit771.text()},
    };
    print::PdfTextFlow flow(doc, 20);
    // The foot is planned before any line is drawn, because the flow must know the space to keep
    // free. The same plan then places the foot, so the reserved space and the drawn foot agree.
    const SignedFoot foot = PlanSignedFoot(doc, SignedPdfFooter(main.login.UserBranch, now, collector),
                                           AmendmentSignerPlace.x, AmendmentSignerPlace.y);
    ReserveSignedFoot(flow, foot);
    DrawSignedPdfLines(doc, flow, lines);
    DrawSignedFoot(doc, foot, QStringLiteral("image1"), ink);
}

/** The item received by the collector, its signed form already back; false when no row has the key. */
bool receivePost(data::Connection& db, const QString& key, const shell::TForm1& main, const members::MemberScreen& m)
{
    // The placeholder scan stands in two columns, formback and scanby, and one bind fills both.
    // The dates come from the database's clock, while the receipt prints the completion's own
    // time.
    data::Query q(db, QStringLiteral(
                          "UPDATE postsend SET recby = :recby, recbranch = :recbranch, recdate = current_timestamp, "
                          "formback = :scan, formbackdate = current_timestamp, scanby = :scan, "
                          "scandate = current_timestamp, cellnr = :cellnr, add1 = :add1, add2 = :add2, "
                          "add3 = :add3, add4 = :add4 WHERE tranid = :tranid"));
    q.bind("recby", main.login.UserName);
    q.bind("recbranch", main.login.UserBranch);
    q.bind("scan", QStringLiteral("System Scan"));
    q.bind("cellnr", m.Edit772.text());
    q.bind("add1", m.Edit773.text());
    q.bind("add2", m.Edit774.text());
    q.bind("add3", m.Edit775.text());
    q.bind("add4", m.Edit776.text());
    // Bound as a number, so leading zeros make no difference: "007" updates row 7.
    q.bind("tranid", key.toLongLong());
    return q.execSql() > 0;
}

} // namespace

QString PostItemKey(const QString& postLine)
{
    qsizetype end = 0;
    // The size test comes first, so an empty line never reaches at(). "4711 Letter" stops at index
    // 4 and gives "4711"; " 4711" stops at 0 and gives an empty key.
    while (end < postLine.size() && postLine.at(end).isDigit())
        ++end;
    return postLine.left(end);
}

void CompletePostReceipt(SignedCompletion& c)
{
    // Set before the checks below, so a hand-over that throws later has already moved the step on.
    c.setStep(QString::fromLatin1(StepEnd));
    shell::TForm1& main = c.main();
    members::MemberScreen& m = c.screens().member;
    const QString line = m.Label2019.caption();
    const QString key = PostItemKey(line);
    // Checked before anything is drawn, so a line without a key files no receipt.
    if (key.isEmpty())
        throw std::runtime_error("The post item chosen is not known: choose it again from the post list.");
    // A copy, so the file name and the reload use the same member even if CurrentMem changes in
    // between.
    const QString member = main.member.CurrentMem;
    {
        const std::unique_ptr<print::PdfDocument> doc = c.newDocument();
        drawPostReceipt(*doc, main, m, line, c.now(), c.signature());
        // The bytes just drawn are filed, never a receipt left in the file by an earlier hand-over.
        const QByteArray bytes = c.saveDocument(*doc, PostReceiptFile(member, main.login.UserBranch));
        c.fileDocument(PostDescription(line), bytes);
    }
    // Hidden once the receipt is filed but before the update, so the panel stays closed even when
    // the update finds no row.
    m.Panel12.hide();
    if (!receivePost(main.db(), key, main, m))
        throw std::runtime_error("The post item is no longer registered: its receipt is filed, but it is not marked "
                                 "received.");
    // Setting the box reloads the member; one already shown is reloaded all the same.
    if (m.EditFind.text() != member)
        m.EditFind.setText(member);
    else
        m.EditFindChange();
}

} // namespace signing
