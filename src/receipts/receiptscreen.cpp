#include "receipts/receiptscreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/authnumbers.h"
#include "data/error.h"
#include "data/installrow.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "platform/sodium.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "print/receiptslip.h"
#include "receipts/counterreceipt.h"
#include "receipts/doubtwatch.h"
#include "receipts/paiduntil.h"
#include "receipts/slipnotes.h"
#include "receipts/wrongamount.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QImage>
#include <QScopeGuard>

#include <utility>

namespace receipts {

namespace {

constexpr int IssueReceiptRight = 8;
const QString AutoAllocate = QStringLiteral("Auto Allocate");
const QString Declaration = QStringLiteral("Declaration");

/**
 * Whether the code typed is the installation's code, in time that does not
 * depend on where the two first differ or on their lengths (both are hashed
 * first). An empty entry, or an installation without a code, never matches.
 */
bool IsInstallationCode(const QString& typed, const QString& code)
{
    if (typed.isEmpty() || code.isEmpty())
        return false;
    const QByteArray a = typed.toUtf8();
    const QByteArray b = code.toUtf8();
    const platform::Sodium& sodium = platform::sodium();
    const auto hash = [&sodium](unsigned char (&out)[crypto_generichash_BYTES], const QByteArray& text) {
        sodium.crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.constData()),
                                  size_t(text.size()), nullptr, 0);
    };
    unsigned char ha[crypto_generichash_BYTES];
    unsigned char hb[crypto_generichash_BYTES];
    hash(ha, a);
    hash(hb, b);
    const bool same = sodium.sodium_memcmp(ha, hb, sizeof ha) == 0;
    sodium.sodium_memzero(ha, sizeof ha);
    sodium.sodium_memzero(hb, sizeof hb);
    return same;
}

} // namespace

ReceiptScreen::ReceiptScreen(shell::TForm1& form, members::MemberScreen& members, DoubtWatch& doubts)
    : m_form(form)
    , m_members(members)
    , m_doubts(doubts)
    , RecPrem(m_members.PanNewRec, QStringLiteral("RecPrem"))
    , RecPaidTo(m_members.PanNewRec, QStringLiteral("RecPaidTo"))
    , RecNr(m_members.PanNewRec, QStringLiteral("RecNr"))
    , RecDate(m_members.PanNewRec, QStringLiteral("RecDate"))
    , RecDesc(m_members.PanNewRec, QStringLiteral("RecDesc"))
    , Payment(m_members.PanNewRec, QStringLiteral("Payment"))
    , RecMeth(m_members.PanNewRec, QStringLiteral("RecMeth"))
    , Edit145(m_members.PanNewRec, QStringLiteral("Edit145"))
    , ComboBox20(m_members.PanNewRec, QStringLiteral("ComboBox20"))
    , InitPay(m_members.PanNewRec, QStringLiteral("InitPay"))
    , Label495(m_members.PanNewRec, QStringLiteral("Label495"))
    , SaveRec(m_members.PanNewRec, QStringLiteral("SaveRec"))
    , CancelRec(m_members.PanNewRec, QStringLiteral("CancelRec"))
    , AuthRec(m_members.PanNewRec, QStringLiteral("AuthRec"))
    , RecAuthCode(AuthRec, QStringLiteral("RecAuthCode"))
    , Label527(AuthRec, QStringLiteral("Label527"))
    , CanAuth(AuthRec, QStringLiteral("CanAuth"))
    , OkAuth(AuthRec, QStringLiteral("OkAuth"))
    , Panel191(m_members.ReceiptsTab, QStringLiteral("Panel191"))
    , Label2866(Panel191, QStringLiteral("Label2866"))
    , Edit139(Panel191, QStringLiteral("Edit139"))
    , ComboBox337(Panel191, QStringLiteral("ComboBox337"))
    , Label2873(Panel191, QStringLiteral("Label2873"))
    , Label2874(Panel191, QStringLiteral("Label2874"))
    , Button36(Panel191, QStringLiteral("Button36"))
    , Button56(Panel191, QStringLiteral("Button56"))
    , Edit296(m_members.Panel63, QStringLiteral("Edit296"))
    , Button116(m_members.Panel63, QStringLiteral("Button116"))
    , Button115(m_members.Panel63, QStringLiteral("Button115"))
    , Button212(m_members.Panel98, QStringLiteral("Button212"))
    , RichEdit1(form, QStringLiteral("RichEdit1"))
{
    // The receipt panels open over the Receipts tab's grid (771 x 198 at
    // 4, 58 of its 779 x 261 page). The toolkit draws a panel's caption in
    // its middle: each panel leaves a gap there between its two halves.
    constexpr int Row = 21;
    const auto field = [this](ui::Control& box, const char* text, int x, int y, int labelWidth, int boxWidth) {
        caption(*box.parent(), text).setBounds(x, y, labelWidth, Row);
        box.setBounds(x + labelWidth + 4, y, boxWidth, Row);
    };

    ui::Panel& rec = m_members.PanNewRec;
    rec.setCaption(QStringLiteral("Issue New Receipt"));
    // A column of its own over the member screen; the receipt above the
    // caption the panel shows in its middle, the payment below it.
    constexpr int PanelWidth = 400, PanelHeight = 372, LabelWidth = 124, BoxWidth = 250, Pitch = 23;
    rec.setBounds((m_members.Members.width() - PanelWidth) / 2, 100, PanelWidth, PanelHeight);
    int top = 8;
    for (auto [box, text] : {std::pair<ui::Control*, const char*>{&RecPrem, "Premium"}, {&RecPaidTo, "Paid Up To "},
                             {&RecNr, "Receipt Nr"}, {&RecDate, "Receipt Date"}, {&RecDesc, "Receipt Description"}}) {
        field(*box, text, 10, top, LabelWidth, BoxWidth);
        top += Pitch;
    }
    top = 200;
    for (auto [box, text] : {std::pair<ui::Control*, const char*>{&Payment, "Payment Received"},
                             {&RecMeth, "Payment Method"}, {&Edit145, "Payer Name"}, {&ComboBox20, "Payer Relation"}}) {
        field(*box, text, 10, top, LabelWidth, BoxWidth);
        top += Pitch;
    }
    InitPay.setBounds(10, top, 300, Row);
    Label495.setBounds(10, top + Pitch, 200, Row);
    SaveRec.setBounds(PanelWidth - 176, PanelHeight - 32, 80, 24);
    CancelRec.setBounds(PanelWidth - 90, PanelHeight - 32, 80, 24);
    RecNr.setText(AutoAllocate);
    RecPrem.setReadOnly(true); // the member's premium, which the receipt stores
    ComboBox20.setStyle(ui::ComboBox::Style::DropDown);
    // The payment methods and the arrears relations are fixed lists: a box takes only their items.
    RecMeth.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox337.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox20.setItems({"Aunt", "Brother", "Brother In Law", "Cousin", "Daughter", "Daughter In Law", "Father",
                         "Father In Law", "Friend", "Grand Daughter", "Grand Father", "Grand Mother", "Grand Son",
                         "Husband", "Main Member", "Mother", "Mother In Law", "Neighbour", "Nephew", "Niece", "Sister",
                         "Sister In Law", "Son", "Son In Law", "Spouse", "Uncle", "Unknown", "Wife"});
    InitPay.setCaption(QStringLiteral("Member must pay joining fee."));
    InitPay.setEnabled(false);
    Label495.setCaption(QStringLiteral("Amount not correct !"));
    Label495.setFontColour(ui::colour::Red);
    Label495.hide();
    SaveRec.setCaption(QStringLiteral("Save"));
    CancelRec.setCaption(QStringLiteral("Cancel"));

    AuthRec.setCaption(QStringLiteral("Authorize wrong payment amount !"));
    AuthRec.setBounds(0, 70, 400, 190);
    caption(AuthRec, "The payment amount is not correct.").setBounds(10, 8, 380, Row);
    caption(AuthRec, "Enter authority code to accept this payment.").setBounds(10, 30, 380, Row);
    RecAuthCode.setBounds(125, 56, 150, Row);
    RecAuthCode.setPasswordChar(QLatin1Char('*'));
    Label527.setBounds(125, 118, 150, Row);
    Label527.setCaption(QStringLiteral("Code Not Correct !"));
    Label527.setFontColour(ui::colour::Red);
    Label527.hide();
    OkAuth.setBounds(110, 156, 80, 24);
    CanAuth.setBounds(210, 156, 80, 24);
    CanAuth.setCaption(QStringLiteral("Cancel"));
    OkAuth.setCaption(QStringLiteral("OK"));
    AuthRec.hide();

    // Over the grid in the receipt panel's place: the notice on the left,
    // the payer and the buttons on the right.
    Panel191.setCaption(QStringLiteral("Policy In Arrears"));
    Panel191.setBounds(4, 58, 771, 198);
    caption(Panel191, "This policy payment is late").setBounds(10, 6, 340, Row);
    caption(Panel191, "A payment of R ").setBounds(10, 29, 98, Row);
    Label2866.setBounds(110, 29, 60, Row);
    Label2866.setBold(true);
    caption(Panel191, "must be made on this policy.").setBounds(174, 29, 190, Row);
    caption(Panel191, "You may not accept any other amount.").setBounds(10, 52, 340, Row);
    caption(Panel191, "The payer must sign the declaration").setBounds(10, 118, 340, Row);
    caption(Panel191, "Click on the sign declaration button to continue.").setBounds(10, 141, 340, Row);
    field(Edit139, "Payer Name", 420, 6, 80, 200);
    field(ComboBox337, "Relation", 420, 29, 80, 200);
    Label2873.setBounds(420, 52, 60, Row);
    Label2874.setBounds(484, 52, 120, Row);
    Button36.setBounds(544, 166, 130, 24);
    Button56.setBounds(680, 166, 80, 24);
    ComboBox337.setItems({"Main Member", "Spouse", "Child", "Parent", "Friend", "Neighbour"});
    Label2873.hide();
    Label2874.hide();
    Button36.setCaption(QStringLiteral("Sign Declaration"));
    Button56.setCaption(QStringLiteral("Cancel"));
    Panel191.hide();

    ui::Panel& auth = m_members.Panel63;
    auth.setCaption(QStringLiteral("Authorize Receipt"));
    auth.setBounds(230, 62, 320, 190);
    caption(auth, "This policy is not active.").setBounds(10, 8, 300, Row);
    caption(auth, "Please authorize this receipt.").setBounds(10, 30, 300, Row);
    Edit296.setBounds(85, 56, 150, Row);
    Edit296.setPasswordChar(QLatin1Char('*'));
    Button116.setBounds(70, 156, 80, 24);
    Button115.setBounds(170, 156, 80, 24);
    Button116.setCaption(QStringLiteral("OK"));
    Button115.setCaption(QStringLiteral("Cancel"));

    ui::Panel& problem = m_members.Panel98;
    problem.setCaption(QStringLiteral("Receipt Problem"));
    problem.setBounds(230, 62, 320, 160);
    caption(problem, "You may not issue a receipt on this policy.").setBounds(10, 8, 300, Row);
    caption(problem, "Please contact head office !!!").setBounds(10, 30, 300, Row);
    Button212.setBounds(120, 126, 80, 24);
    Button212.setCaption(QStringLiteral("Close"));

    RichEdit1.hide();

    m_members.NewRec.setCaption(QStringLiteral("New Rec"));
    m_members.NewRec.onClick = [this] { NewRecClick(); };
    m_members.Button29.onClick = [this] { Button29Click(); };
    SaveRec.onClick = [this] { SaveRecClick(); };
    CancelRec.onClick = [this] { CancelRecClick(); };
    Payment.onExit = [this] { PaymentExit(); };
    CanAuth.onClick = [this] { CanAuthClick(); };
    OkAuth.onClick = [this] { OkAuthClick(); };
    Button36.onClick = [this] { Button36Click(); };
    Button56.onClick = [this] { Button56Click(); };
    Button116.onClick = [this] { Button116Click(); };
    Button115.onClick = [this] { Button115Click(); };
    Button212.onClick = [this] { Button212Click(); };

    sign_now = [this](ui::Control& sender) { m_form.navigation->signNow(sender); };
}

ReceiptScreen::~ReceiptScreen() = default;

ui::Label& ReceiptScreen::caption(ui::Control& parent, const char* text)
{
    auto label = std::make_unique<ui::Label>(parent, QString());
    label->setCaption(QString::fromUtf8(text));
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

void ReceiptScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

void ReceiptScreen::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

void ReceiptScreen::openingResets()
{
    Edit145.setText(QString());
    ComboBox20.setText(QString());
    m_members.NewRec.setEnabled(false);
    SaveRec.setEnabled(true);
    CancelRec.setEnabled(true);
    AuthRec.hide();
    Label495.hide();
    RecNr.setText(AutoAllocate);
    InitPay.setChecked(false);
    InitPay.setEnabled(false);
    RecPrem.setText(m_members.AllPremie.text());
    RecPaidTo.setText(data::DateDdMmYyyy(m_members.PaidTo.date()));
    RecDate.setDate(m_form.desktop().clock().now().date());
    // The payment methods are the member screen's: code group 3 in the order loaded at login.
    RecMeth.setItems(m_members.PayMeth.items());
    RecMeth.setItemIndex(0);
    RecDesc.setText(QString());
    Payment.setText(QString());
    Payment.setReadOnly(false);
}

void ReceiptScreen::showReceiptPanel()
{
    m_members.PanNewRec.show();
    m_members.PanNewRec.bringToFront();
}

void ReceiptScreen::NewRecClick()
{
    const shell::LoginState& login = m_form.login;
    // The button the resets disable is given back at the end; when a step
    // fails before it (the audit row on a lost server), all the same.
    const auto giveBack = qScopeGuard([this] { m_members.NewRec.setEnabled(true); });
    // Activity keeps the session from timing out.
    touch();
    // A receipt in doubt is told before any new payment is taken.
    if (!m_doubts.opening())
        return;
    Label2874.setCaption(QString());

    // A policy that is not in force opens only with the installation's code.
    const QString status = m_members.Status.selectedItem().toUpper();
    const bool rightToReceipt = shell::SecurePosition(login.SecureString, IssueReceiptRight);
    if ((status == QLatin1String("CANCELLED") || status == QLatin1String("DECEASED")) && rightToReceipt) {
        m_members.Panel63.show();
        m_members.Panel63.bringToFront();
        Edit296.setText(QString());
        Edit296.setFocus();
        planCheck();
        return;
    }

    // The arrears declaration where its rules apply, else the receipt panel.
    if (rightToReceipt) {
        const QDate today = m_form.desktop().clock().now().date();
        if (ArrearsRulesApply(today, login.UserBranch)) {
            for (const char* name : {"ComboBox233", "ComboBox234"}) {
                if (auto* request = m_form.find<ui::ComboBox>(QString::fromLatin1(name)))
                    request->setText(QString());
            }
            Button36.setEnabled(true);
            Edit139.setText(QString());
            ComboBox337.setItemIndex(-1);
            const ArrearsDeclaration d =
                ArrearsRuleFor(today, m_members.PaidTo.date(), ToCents(m_members.AllPremie.text()).value_or(0));
            if (d.rule != ArrearsRule::None) {
                Label2866.setCaption(RandText(d.amountCents));
                Label2873.setCaption(d.kind);
                Button36.setEnabled(d.signEnabled);
                Panel191.show();
                Panel191.bringToFront();
                Label2874.setCaption(Declaration);
            }
        }
        openingResets();
        if (!Panel191.visible()) {
            showReceiptPanel();
            Payment.setFocus();
        }
        audit(QStringLiteral("Issue receipt process started."));
    }

    // The button back, then the check of a plan that needs a linked policy.
    m_members.NewRec.setEnabled(true);
    planCheck();
}

void ReceiptScreen::planCheck()
{
    const QString plan = m_members.PolType.selectedItem();
    if (plan != QLatin1String("VLM Single Economy 21") && plan != QLatin1String("VLM Single Luxury 21"))
        return;
    bool linkedInForce = false;
    if (m_members.EPol1.visible()) {
        data::Query q(m_form.db(), QStringLiteral("SELECT status FROM lededata WHERE lidno = :lidno"));
        q.bind("lidno", m_members.EPol1.caption());
        q.open();
        const QString linked = q.eof() ? QString() : q.field("status").asString().trimmed();
        linkedInForce = linked == QLatin1String("3") || linked == QLatin1String("8");
    }
    if (linkedInForce) {
        m_members.Panel98.hide();
        return;
    }
    m_members.PanNewRec.hide();
    m_members.Panel98.show();
    m_members.Panel98.bringToFront();
}

void ReceiptScreen::Button36Click()
{
    const bool named = Edit139.text().size() > 4;
    const bool related = ComboBox337.itemIndex() >= 0;
    if (named && related)
        sign_now(Button36);
    if (!named)
        Edit139.setFocus();
    if (!related)
        ComboBox337.setFocus();
    // Said, not only the focus moved: the payer would not know what is missing.
    if (!named || !related)
        m_form.desktop().warning(!named
                                     ? QStringLiteral("Type the payer's name (five letters or more) in \"Payer Name\".")
                                     : QStringLiteral("Choose the payer's relation in \"Relation\"."));
    if (auto* step = m_form.find<ui::Label>(QStringLiteral("Label2565")))
        step->setCaption(QStringLiteral("start"));
}

void ReceiptScreen::Button56Click()
{
    Panel191.hide();
}

void ReceiptScreen::DeclarationSigned()
{
    Panel191.hide();
    openingResets();
    Payment.setText(Label2866.caption());
    Payment.setReadOnly(Label2873.caption() == QLatin1String("2"));
    showReceiptPanel();
    Payment.setFocus(); // as New Rec leaves it
}

void ReceiptScreen::Button116Click()
{
    touch();
    const std::optional<data::InstallRow> install = data::ReadInstallRow(m_form.db());
    if (!install || !IsInstallationCode(Edit296.text(), install->canrecauth))
        return;
    m_members.Panel63.hide();
    openingResets();
    showReceiptPanel();
    audit(QStringLiteral("Issue receipt process started."));
    RecDesc.setFocus();
}

void ReceiptScreen::Button115Click()
{
    touch();
    m_members.Panel63.hide();
}

void ReceiptScreen::Button212Click()
{
    touch();
    m_members.Panel98.hide();
}

void ReceiptScreen::CancelRecClick()
{
    touch();
    m_members.PanNewRec.hide();
    audit(QStringLiteral("Issue receipt process cancelled."));
}

void ReceiptScreen::CanAuthClick()
{
    touch();
    AuthRec.hide();
    SaveRec.setEnabled(true);
    CancelRec.setEnabled(true);
    Payment.setFocus();
}

void ReceiptScreen::PaymentExit()
{
    touch();
    const QString typed = Payment.text();
    const QString limited = LimitedPayment(typed, RecPrem.text(), m_form.login.UserBranch);
    Payment.setText(limited);
    if (!limited.isEmpty() && limited != typed)
        Payment.setFocus();
    if (limited.isEmpty() && !typed.isEmpty()) {
        m_form.desktop().information(
            QStringLiteral("The amount \"%1\" is not a whole number of rands: please type digits only.").arg(typed));
        Payment.setFocus(); // the cashier types the amount again, where it goes
    }
}

void ReceiptScreen::Button29Click()
{
    touch();
    // The print system asked within a slip's time, so that a printer that
    // does not answer never holds the counter: the standard error message.
    print::Printers& printers = *m_form.printers;
    print::AnswerTime time;
    if (printers.PrinterSetTo != QLatin1String(print::ReceiptPrinter)) {
        printers.selectSlipPrinter(time);
        printers.PrinterSetTo = QString::fromLatin1(print::ReceiptPrinter);
    }
    printers.openCashDrawer(time);
}

void ReceiptScreen::endSave()
{
    // Also when a statement or the printer failed: a receipt that may be
    // written is never offered for a second save or OK.
    AuthRec.hide();
    m_members.PanNewRec.hide();
    SaveRec.setEnabled(true);
    CancelRec.setEnabled(true);
    m_members.EditFind.setEnabled(true);
    m_members.EditFind.setFocus();
}

void ReceiptScreen::SaveRecClick()
{
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();

    // An amount that is not one is refused; nothing is taken on a policy without a premium.
    const std::optional<qint64> amount = ToCents(Payment.text());
    if (!amount) {
        if (!Payment.text().trimmed().isEmpty())
            desktop.error(NotAnAmount.arg(Payment.text()));
        return;
    }
    if (*amount == 0)
        return;
    const QString amountText = Payment.text().trimmed();
    const std::optional<qint64> premium = ToCents(m_members.AllPremie.text());
    if (!premium || *premium <= 0) {
        desktop.error(QStringLiteral("This policy has no premium: a receipt cannot be issued on it."));
        return;
    }

    // The panel is held while the receipt is saved.
    touch();
    m_members.EditFind.setEnabled(false);
    SaveRec.setEnabled(false);
    CancelRec.setEnabled(false);
    desktop.processMessages();

    // The slip always goes to the slip printer: make it current first, so
    // that the audit row names the printer the slip is sent to. The slip's
    // time starts here: a print system that did not answer before the save
    // is not waited for again after it.
    const bool printing = login.PrinterOn == QLatin1String("Y");
    print::AnswerTime slipTime;
    SavedReceipt saved;
    try {
        const QString currentPrinter = printerBeforeTheSave(printing, slipTime);
        CounterReceipt r;
        r.member = m_form.member.CurrentMem;
        r.allPremie = m_members.AllPremie.text();
        r.amount = Payment.text();
        r.description = RecDesc.text();
        r.methodIndex = RecMeth.itemIndex();
        r.companyIndex = m_members.Comp.itemIndex();
        r.planIndex = m_members.PolType.itemIndex();
        r.insurerShare = m_form.member.CurrMemInsCont;
        r.payerName = Edit145.text();
        r.payerRelation = ComboBox20.text();
        r.cardcount = m_form.member.cardcount;
        r.declaration = Label2874.caption();
        r.branch = login.UserBranch;
        r.operatorName = login.UserName;
        r.mac = login.mymac;
        // The desk's doubts on this policy are looked up first; this receipt is a payment of its own.
        DoubtsOfSave done;
        if (!m_doubts.take(
                {this, PolicyHolder(r.member)}, done,
                [&](DoubtsOfSave& d) { saved = SaveCounterReceipt(m_form.db(), r, currentPrinter, &d); },
                [this] { endSave(); }, SaveLost, SaveUnknown))
            return;
    } catch (...) {
        endSave();
        throw;
    }
    if (saved.outcome == SaveOutcome::BeyondPaidUntil) {
        // Nothing written: the panel stays open for the amount to be put right.
        SaveRec.setEnabled(true);
        CancelRec.setEnabled(true);
        m_members.EditFind.setEnabled(true);
        desktop.error(BeyondPaidUntilMessage(amountText));
        Payment.setFocus();
        return;
    }
    if (saved.outcome == SaveOutcome::NotWholePremiums) {
        // The wrong-amount panel takes over; Save and Cancel stay disabled until it is left.
        if (!m_doubts.opening()) {
            endSave();
            return;
        }
        m_members.PaidTo.setDate(saved.paidBefore);
        m_form.member.paidToAsLoaded = saved.paidBefore; // the row's date, read just now
        AuthRec.show();
        AuthRec.bringToFront();
        Label527.hide();
        RecAuthCode.setText(QString());
        m_members.EditFind.setEnabled(true);
        m_members.EditFind.setFocus();
        return;
    }
    if (saved.outcome != SaveOutcome::Saved) {
        endSave();
        return;
    }

    // Saved: the new paid-until and receipt on screen, the slip printed. The
    // desk notes the receipt at once, until its slip is out or the cashier told.
    std::optional<StoredSlipNote> note;
    if (printing)
        note.emplace(m_form, storedSlip(saved.receiptNo));
    m_members.PaidTo.setDate(saved.paidUntil);
    RecNr.setText(saved.receiptNo);
    const QString paidUntilText = data::DateYmd(saved.paidUntil);
    showNewReceipt(saved, paidUntilText);
    try {
        printSlip(saved, slipTime, note);
    } catch (...) {
        endSave();
        reloadMember();
        throw;
    }
    endSave();
    reloadMember();
}

void ReceiptScreen::showNewReceipt(const SavedReceipt& saved, const QString& paidUntilText)
{
    ui::StringGrid& g = m_members.Recs;
    g.setRowCells(0, {"Receipt Nr", "Date", "Amount", "Method", "Description", "Operator", "Paid Until", "Card Used",
                      "Declaration"});
    if (g.rowCount() > 7 || (g.rowCount() == 7 && !g.cell(0, 6).isEmpty()) || g.rowCount() < 2)
        g.setRowCount(g.rowCount() + 1);
    for (int r = g.rowCount() - 1; r > 1; --r)
        g.setRowCells(r, g.rowCells(r - 1));
    g.setRowCells(1, {saved.receiptNo, data::DateDdMmYyyy(m_form.desktop().clock().now().date()), Payment.text(),
                      RecMeth.selectedItem(), RecDesc.text(), m_form.login.UserName, paidUntilText, QString(),
                      QString()});
    m_members.Label530.setCaption(QStringLiteral("This Policy Paid Until : ") + data::DateDmy(saved.paidUntil));
}

print::SlipValues ReceiptScreen::slipValues(const QString& receiptNo, const QDate& paidUntil, bool listDependants)
{
    const shell::LoginState& login = m_form.login;
    shell::CurrentMember& cm = m_form.member;
    print::SlipValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.member = cm.CurrentMem;
    v.receiptNo = receiptNo;
    v.amount = Payment.text().trimmed();
    v.paidUntil = data::DateYmd(paidUntil);
    v.today = m_form.desktop().clock().now().date();
    if (auto* company = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.companyName = company->caption();
    v.notices.postalAddressIncorrect = m_members.Label165.visible();
    v.notices.idNumberIncorrect = m_members.Label166.visible();
    v.notices.cellphoneIncorrect = m_members.Label167.visible();
    v.notices.checkDependants = m_members.Label827.visible();
    if (login.UserBranch != QLatin1String("Quellmar") && listDependants) {
        if (!cm.CDepen)
            m_members.DepentClick();
        const ui::StringGrid& d = m_members.Depen;
        for (int r = 1; r < d.rowCount(); ++r)
            v.notices.dependants.push_back({d.cell(0, r), d.cell(0, r), d.cell(1, r), d.cell(4, r), d.cell(7, r),
                                            d.cell(5, r)});
    }
    return v;
}

QString ReceiptScreen::printerBeforeTheSave(bool printing, print::AnswerTime& time)
{
    print::Printers& printers = *m_form.printers;
    try {
        if (printing && printers.selectSlipPrinter(time))
            return printers.selected();
        return printers.current(time);
    } catch (const print::PrinterNotAnswering&) {
        // The receipt is taken all the same; the audit row names the printer this program chose last.
        return printers.selected();
    }
}

StoredSlip ReceiptScreen::storedSlip(const QString& receiptNo) const
{
    return {QStringLiteral("Receipt"), receiptNo, m_form.member.CurrentMem, QString(), Payment.text().trimmed(),
            ReprintFromReceiptsTab};
}

bool ReceiptScreen::printStoredSlip(StoredSlipNote& note,
                                    const std::function<SlipOutcome(print::Printers::SlipProgress&)>& job)
{
    if (!note.print(NoSlipPrinter(note.slip()), job))
        return false;
    audit(QStringLiteral("Receipt Print Completed."));
    return true;
}

void ReceiptScreen::printSlip(const SavedReceipt& saved, print::AnswerTime& time, std::optional<StoredSlipNote>& note)
{
    const shell::LoginState& login = m_form.login;
    const print::SlipValues v = slipValues(saved.receiptNo, saved.paidUntil, true);
    RichEdit1.setLines(print::ComposeCounterSlip(v));
    if (login.PrinterOn != QLatin1String("Y") || !note)
        return;
    const int spacing = login.recSpacing();
    printStoredSlip(*note, [&](print::Printers::SlipProgress& progress) {
        const QImage logo = ReadSlipLogo(m_form.paths());
        return PrintCounterSlip(*m_form.printers, time, progress, v, spacing, logo);
    });
}

void ReceiptScreen::OkAuthClick()
{
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    data::Connection& db = m_form.db();

    touch();
    desktop.processMessages();
    // Whole premiums are taken from the total one by one: a premium of 0 would never end.
    const std::optional<qint64> premium = WholeRands(m_members.AllPremie.text());
    if (!premium || *premium <= 0) {
        desktop.error(QStringLiteral("This policy has no premium of whole rands: a receipt cannot be issued on it."));
        return;
    }
    const std::optional<qint64> amount = WholeRands(Payment.text());
    if (!amount || *amount <= 0) {
        desktop.error(QStringLiteral("The payment received must be a whole number of rands."));
        return;
    }

    // The code is checked; the audit row names the code by its length only: at head office it
    // is the installation's standing code.
    const QString code = RecAuthCode.text();
    const QString described =
        QStringLiteral("Receipt wrong amount auth #") + QString(code.size(), QLatin1Char('*')) + QLatin1Char('#');
    WrongAmountReceipt r;
    if (login.UserBranch == QLatin1String("Head Office")) {
        const std::optional<data::InstallRow> install = data::ReadInstallRow(db);
        const bool accepted = install && IsInstallationCode(code, install->instId);
        audit(described);
        if (!accepted) {
            Label527.show();
            return;
        }
    } else {
        audit(described);
        // Spent with the receipt, in its transaction: a save that fails leaves the number spare.
        r.spendNumber = [&](data::Connection& c) {
            return data::SpendAuthNumber(c, data::AuthTable::premauth, code,
                                         {login.UserName, login.UserBranch, m_form.member.CurrentMem,
                                          QString::number(*amount), {}});
        };
    }

    // The receipt as the panel and the member screen show it.
    r.member = m_form.member.CurrentMem;
    r.premium = *premium;
    r.amount = *amount;
    r.shownPremium = m_members.AllPremie.text().trimmed();
    r.description = RecDesc.text();
    r.methodIndex = RecMeth.itemIndex();
    r.companyIndex = m_members.Comp.itemIndex();
    r.planIndex = m_members.PolType.itemIndex();
    r.paidTo = m_members.PaidTo.date();
    r.branch = login.UserBranch;
    r.operatorName = login.UserName;
    r.mac = login.mymac;
    // A receipt whose commit was never answered is kept in doubt until the desk has looked it up.
    WrongAmountSaved saved;
    DoubtsOfSave done;
    if (!m_doubts.take(
            {this, PolicyHolder(r.member)}, done, [&](DoubtsOfSave& d) { saved = SaveWrongAmountReceipt(db, r, &d); },
            [this] { endSave(); }, SaveLost, SaveUnknown))
        return;
    if (saved.refused) {
        Label527.show();
        return;
    }

    // The panel closes also when printing fails: a receipt that is written is never offered for a second OK.
    const auto close = [&] {
        endSave();
        reloadMember();
    };
    if (saved.saved) {
        // The new paid-until on screen and the slip printed, the receipt noted at once until it is out.
        std::optional<StoredSlipNote> note;
        if (login.PrinterOn == QLatin1String("Y"))
            note.emplace(m_form, storedSlip(saved.receiptNo));
        try {
            RecNr.setText(saved.receiptNo);
            m_members.PaidTo.setDate(saved.credit.paidUntil);
            m_members.Label530.setCaption(QStringLiteral("This Policy Paid Until : ")
                                          + data::DateDmy(saved.credit.paidUntil));
            const print::SlipValues v = slipValues(saved.receiptNo, saved.credit.paidUntil,
                                                   m_members.Label827.visible());
            RichEdit1.setLines(print::ComposeWrongAmountSlip(v));
            if (note) {
                const QString company = m_members.Label46.caption();
                const int spacing = login.recSpacing();
                const QStringList lines = RichEdit1.lines();
                print::AnswerTime time;
                printStoredSlip(*note, [&](print::Printers::SlipProgress& progress) {
                    const QImage logo = ReadSlipLogo(m_form.paths());
                    return PrintOnSlipPrinter(
                        *m_form.printers, time, progress, QStringLiteral("Receipt ") + saved.receiptNo,
                        [&](print::Canvas& canvas) {
                            print::DrawWrongAmountSlip(canvas, lines, spacing, logo, company);
                        },
                        true);
                });
            }
        } catch (...) {
            close();
            throw;
        }
    }
    close();
}

void ReceiptScreen::reloadMember(bool keepPaidUntilCaption)
{
    // Reloaded as the lookup loads it (the stored paid-until date, the
    // dependants), on the Receipts tab that shows the new receipt. The
    // reload is not a scan, so the card counter stays as it was.
    shell::CurrentMember& cm = m_form.member;
    if (cm.CurrentMem.isEmpty())
        return;
    const int cardcount = cm.cardcount;
    const QString paidUntil = m_members.Label530.caption();
    m_members.EditFindChange(!cm.cmemb.isEmpty());
    cm.cardcount = cardcount;
    m_members.Pages.setActivePage(&m_members.ReceiptsTab);
    if (keepPaidUntilCaption)
        m_members.Label530.setCaption(paidUntil);
}

} // namespace receipts
