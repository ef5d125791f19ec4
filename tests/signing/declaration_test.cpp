// The arrears declaration signed end to end against the real server, with a
// scripted pad: "Sign Declaration" on the arrears panel, the payer's
// signature, the PDF read back, its row in the member's documents, and the
// receipt panel that follows, saved as any counter receipt is.
#include "../receipts/receiptfixture.h"

#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "memberdocs/documentstore.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/scriptedpad.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using testsupport::Pads;

// Returns the text of a PDF as trimmed lines without the empty ones. Trimming also removes the
// form feed pdftotext puts at the end of a page, so the result can be compared with a complete
// list. If the program cannot start, the list is empty.
QStringList pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    p.waitForFinished();
    QStringList lines;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

// The part every kind of declaration begins with. The strings are split where the printed lines
// end, because the PDF is compared line by line.
QStringList notice(const QString& member)
{
    return {"VLM GROUP Client Declaration",
            "1. Notification is hereby given by VLM GROUP with regards to policy number " + member + " that",
            "premiums for the current month are required to be paid before closure of the 7th business day of each",
            "month, or policy benefits will be suspended and the policy may lapse."};
}
// The items are kept without their number, since it depends on the kind: this one is item 2 in the
// first kind and item 3 in the second, after the double premium.
const QStringList Late{
    "In the event that premiums can only be paid between the 8th and last day of the month, notification",
    "is given that such premiums must be in advance for the month to follow."};
const QStringList NoClaims{
    "The premium payer hereby declares that there is no outstanding claims in regards with un-reported",
    "deaths on this policy and VLM GROUP places on record that it receives the arrear premium for",
    "the sole purpose of bringing the policy contributions up to date for policy benefits to be",
    "un-suspended and be made active from the date and time the premium was received."};
const QStringList Double{
    "The policy is currently in arrears and requies a double (2X) premium to be paid in order",
    "to bring the policy up to date and un-suspend the policy benefits."};

// Puts the number before the first line only. The list is taken by value, so the shared constants
// stay as they are, and it must not be empty.
QStringList numbered(int n, QStringList item)
{
    item[0] = QStringLiteral("%1. ").arg(n) + item[0];
    return item;
}

// Adds a scripted pad to the receipt screen's fixture. A test brings a member into arrears, starts
// the declaration from the panel and signs it, then looks at the PDF, the rows and the receipt
// panel.
class DeclarationSigning : protected Pads, public receipttest::ReceiptScreenFixture
{
protected:
    void SetUp() override
    {
        ReceiptScreenFixture::SetUp();
        // A fatal check in the base SetUp leaves only that function, so without this test the
        // set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        pads.addDevice(0x00);
        signatureWindow.setPadDriver(pads);
    }

    /**
     * The member (paid until the end of February, his documents in
     * imagelibrary01) opened on this day, "New Rec" pressed: the arrears
     * panel asks for the declaration.
     */
    void arrears(const QDate& day, const QString& member = QStringLiteral("00005001"))
    {
        // The day is set before the member is opened, because the kind and the amount the panel
        // shows depend on it: with premiums paid to 29 February, 10 March asks for 100 and 20
        // March for 200.
        today(day);
        policy(member, QDate(2024, 2, 29));
        open(member);
        // Left by an earlier receipt: the declaration's receipt starts without them.
        receipts().Edit145.setText(QStringLiteral("Earlier Payer"));
        receipts().ComboBox20.setText(QStringLiteral("Aunt"));
        members().NewRec.click();
        ASSERT_TRUE(receipts().Panel191.visible());
        // This name comes back in the PDF as "Signed by : Bea Payer".
        receipts().Edit139.type(QStringLiteral("Bea Payer"));
        receipts().ComboBox337.choose(QStringLiteral("Child"));
    }
    void signAndPressOk()
    {
        pads.stroke({{100, 100}, {300, 160}, {420, 120}});
        pads.press(QStringLiteral("OK"));
        // The fatal check leaves only this helper, so a caller goes on after a failure and has to
        // check for itself whatever it relies on.
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    }
    QString reports(const QString& name) const { return paths.toLocal(QStringLiteral("c:\\reports\\") + name); }
    // An empty name makes reports() return the folder itself.
    QStringList reportsFiles() const { return QDir(reports({})).entryList(QDir::Files); }
};

// Each case has its own member. The clock is set to the same minute and second every time, so the
// member number is what keeps the file names apart. All three numbers end in 01 and so share one
// table.
TEST_F(DeclarationSigning, EachKindFilesItsPdfAndOpensTheReceiptForTheDeclaredAmount)
{
    const struct
    {
        const char* member;
        QDate day;
        const char* kind;   // as the arrears panel set it, or forced
        const char* amount;
        QStringList items;  // after the notice
        bool signedLines;
        bool amountFixed;
    } cases[] = {
        {"00005101", QDate(2024, 3, 10), "1", "100", numbered(2, Late) + numbered(3, NoClaims), true, false},
        {"00005201", QDate(2024, 3, 20), "2", "200", numbered(2, Double) + numbered(3, Late) + numbered(4, NoClaims), true, true},
        {"00005301", QDate(2024, 3, 20), "3", "200", {}, false, false},
    };
    receipts::ReceiptScreen& r = receipts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString member = QString::fromLatin1(c.member);
        arrears(c.day, member);
        // The third kind is written over the one the panel chose. The amount stays the one for the
        // day, 200 for 20 March.
        if (r.Label2873.caption() != QLatin1String(c.kind))
            r.Label2873.setCaption(QString::fromLatin1(c.kind));
        ASSERT_EQ(r.Label2866.caption(), c.amount);
        const QStringList auditsBefore = audits();
        const qint64 rowsBefore = rowCount("imagelibrary01");
        // Shown on purpose, so that finding it hidden afterwards proves the completion closed it.
        form.PleaseWait->PleaseWait.show();
        r.Button36.click();
        ASSERT_TRUE(signatureWindow.visible());
        EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Policy Declaration");
        // Set after the launch and just before signing, so the time the launcher takes does not
        // count and the file name ends in exactly 7-3.
        desktop.fakeClock().set(QDateTime(c.day, QTime(10, 7, 3)));
        signAndPressOk();

        // The PDF under its minute and second, read back.
        const QString file = reports("client-dec-" + member + "-7-3.pdf");
        ASSERT_TRUE(QFile::exists(file)) << reportsFiles().join(", ").toStdString();
        // The third kind has no items and no signature lines, so its PDF must hold the notice and
        // nothing more.
        QStringList expected = notice(member) + c.items;
        if (c.signedLines)
            expected << QStringLiteral("Signed at Korvash on this %1 day of March").arg(c.day.day())
                     << "Signed by : Bea Payer" << QStringLiteral("2024-3-%1 10:7:3").arg(c.day.day());
        EXPECT_EQ(pdfText(file), expected);

        // Filed with the member, the bytes of the file.
        ASSERT_EQ(rowCount("imagelibrary01"), rowsBefore + 1);
        // The highest tranid is the row just filed, as the count above has shown that exactly one
        // was added.
        data::Query row(db(), "SELECT tranid, LidNo, Description, ImageType, user FROM imagelibrary01 "
                              "ORDER BY tranid DESC LIMIT 1");
        row.open();
        EXPECT_EQ(row.field("LidNo").asString(), member);
        EXPECT_EQ(row.field("Description").asString(), QStringLiteral("Client Declaration 2024-3-%1").arg(c.day.day()));
        EXPECT_EQ(row.field("ImageType").asString(), "pdf");
        EXPECT_EQ(row.field("user").asString(), "ann");
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(memberdocs::ReadBlob(db(), member, row.field("tranid").asInt()), written.readAll());
        EXPECT_EQ(audits(), auditsBefore) << "no audit row for the declaration";

        // The receipt panel in front, for the declared amount.
        EXPECT_FALSE(signatureWindow.visible());
        EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
        EXPECT_FALSE(r.Panel191.visible());
        EXPECT_TRUE(members().PanNewRec.visible());
        // These two fields were filled by arrears() with an earlier payer, so empty here means
        // they were really cleared.
        EXPECT_EQ(r.Edit145.text(), "");
        EXPECT_EQ(r.ComboBox20.text(), "");
        EXPECT_FALSE(members().NewRec.enabled());
        EXPECT_TRUE(r.SaveRec.enabled());
        EXPECT_TRUE(r.CancelRec.enabled());
        EXPECT_FALSE(r.AuthRec.visible());
        EXPECT_FALSE(r.Label495.visible());
        EXPECT_EQ(r.RecNr.text(), "Auto Allocate");
        EXPECT_FALSE(r.InitPay.checked());
        EXPECT_FALSE(r.InitPay.enabled());
        EXPECT_EQ(r.RecPrem.text(), members().AllPremie.text());
        EXPECT_EQ(r.RecPaidTo.text(), "29/02/2024");
        EXPECT_EQ(r.RecDate.date(), c.day);
        EXPECT_EQ(r.RecMeth.itemIndex(), 0);
        EXPECT_EQ(r.RecDesc.text(), "");
        EXPECT_EQ(r.Payment.text(), c.amount);
        // Only the second kind locks the amount. The third has the same 200 but leaves it open to
        // change.
        EXPECT_EQ(r.Payment.readOnly(), c.amountFixed);
        EXPECT_EQ(form.get<ui::Label>("Label2565").caption(), "end");
        // Closes the receipt without saving. The next round starts with "New Rec", which is
        // disabled while a receipt is open.
        r.CancelRec.click();
    }
}

TEST_F(DeclarationSigning, TheDeclaredReceiptIsSavedAsACounterReceipt)
{
    arrears(QDate(2024, 3, 20));
    receipts::ReceiptScreen& r = receipts();
    r.Button36.click();
    signAndPressOk();
    // Fatal, because pressing save below makes sense only when the declaration has opened the
    // receipt panel.
    ASSERT_TRUE(members().PanNewRec.visible());
    r.SaveRec.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    data::Query row(db(), "SELECT * FROM lidkwit");
    row.open();
    // Exactly one receipt may exist. The query has no condition, so the fields below are sure to
    // be those of this receipt.
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("LIDNO").asString(), "00005001");
    EXPECT_EQ(row.field("KWITNO").asString(), number());
    EXPECT_EQ(row.field("BEDRAG").asString(), "200");
    EXPECT_EQ(row.field("decsign").asString(), "Declaration");
    // The double premium pays for two months: from 29 February 2024 the paid-to date moves past
    // March to 30 April. The member's own record must show the same date.
    EXPECT_EQ(row.field("Bettot").asDate(), QDate(2024, 4, 30));
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "30/04/2024");
    // The receipt took number(), so the branch's counter must now stand at the one after it.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), number(1));
    EXPECT_TRUE(audits().contains("Receipt Print Completed."));
    EXPECT_FALSE(members().PanNewRec.visible());
}

// The declaration's panel is open and would accept a signature, but the page on the pad belongs to
// a claim. Nothing of the declaration may happen: no PDF, no row and no receipt.
TEST_F(DeclarationSigning, AClaimPageSignedWhileTheArrearsPanelIsOpenFilesNoDeclaration)
{
    arrears(QDate(2024, 3, 20));
    claims::ClaimOverviewScreen& o = form.claimScreens->ClaimOver;
    o.Label3011.setCaption(QStringLiteral("1"));
    o.Memo37.setLines({QStringLiteral("Body collected")});
    desktop.dispatcher().fire([&] { form.Launchers->sign_now4(o.ClaimOver); });
    // Makes sure the claim's page really is on the pad. Otherwise the checks for things that did
    // not happen would prove nothing.
    ASSERT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Management Comments");
    signAndPressOk();

    // Only names with the declaration's prefix are looked for, so a file written for the claim
    // itself does not disturb the check.
    EXPECT_TRUE(reportsFiles().filter(QStringLiteral("client-dec-")).isEmpty()) << reportsFiles().join(", ").toStdString();
    EXPECT_EQ(rowCount("imagelibrary01"), 0);
    // A completed declaration hides this panel and opens the receipt, so the panel still being
    // open shows that its steps did not run.
    EXPECT_TRUE(receipts().Panel191.visible());
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_EQ(rowCount("lidkwit"), 0);
}

} // namespace
