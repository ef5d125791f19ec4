// The workflow steps of an open order: the action panel `Panel115` as the
// opening sets it, the questions of the confirmation panel `ActNow`, the
// steps "OK" performs and the delivery slips of transport and erection.

#include "app/rights.h"
#include "data/data.h"
#include "receipts/counterreceipt.h"
#include "shell/tform1.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

StepColumns stepColumnsOf(data::Query& o)
{
    const auto who = [&o](const char* column) { return o.field(column).asString(); };
    const auto day = [&o](const char* column) { return o.field(column).asDate(); };
    StepColumns c;
    c.claimed = o.field("Claimed").isNull() ? std::nullopt : std::optional<QString>(who("Claimed"));
    c.claimDate = day("ClaimDate");
    c.authName = who("AuthName");
    c.authDate = day("AuthDate");
    c.stoneCut = who("StoneCut");
    c.cutDate = day("CutDate");
    c.stoneDone = who("stonedone");
    c.doneDate = day("doneDate");
    c.transName = who("transname");
    c.transDate = day("transdate");
    c.stoneErect = who("StoneErect");
    c.erectedDate = day("ErectedDate");
    c.docRecWho = who("docrecwho");
    c.docRecWhen = day("docrecwhen");
    c.retName = who("retname");
    c.retDate = day("retdate");
    c.reuseWho = who("reusewho");
    c.reuseWhen = day("reusewhen");
    c.erectDate = day("ErectDate");
    c.authNo = who("AuthNo");
    return c;
}

} // namespace

ActionPanelState TombstoneScreen::setActionPanel(data::Query& order, Opening how)
{
    const auto rule = how == Opening::Search ? ActionPanelAfterSearch : ActionPanelOnOpening;
    const ActionPanelState s = rule(stepColumnsOf(order), m_form.login.SecureString, m_form.login.UserBranch, today());
    Button275.setEnabled(s.action);
    const struct
    {
        const StepRow& row;
        ui::CheckBox* box;
        ui::Edit& name;
        ui::Button& step;
    } rows[] = {
        {s.claim, &StoneClaimed, ClaimUser, ClaimNow},  {s.authorise, &SelAuth, AuthName, AuthNow},
        {s.cut, &SelStoneCut, CutName, CutNow},         {s.done, &CheckBox49, Edit205, BlastStone},
        {s.transport, &CheckBox422, Edit496, Button279}, {s.erect, &SelErect, ErectName, ErectNow},
        {s.documents, nullptr, Edit500, Button280},      {s.returned, &CheckBox424, Edit502, Button281},
        {s.reuse, &CheckBox426, Edit506, Button282},
    };
    for (const auto& r : rows) {
        r.name.setText(r.row.name);
        if (r.box)
            r.box->setChecked(r.row.ticked);
        r.step.setEnabled(r.row.offered);
    }
    CheckBox423.setChecked(s.inspected);
    return s;
}

void TombstoneScreen::placeConfirmation()
{
    namespace layout = ui::layout;
    // Over the middle of the action panel, wide enough for the longest question.
    constexpr int Width = 340, Height = 96;
    Label326.setBounds(16, 16, Width - 32, layout::RowHeight);
    StoneNext.setCaption(QStringLiteral("OK"));
    CancelStoneNext.setCaption(QStringLiteral("Cancel"));
    layout::buttonRow({&StoneNext, &CancelStoneNext}, Width - 2 * 90 - 6 - 16, Height - layout::ButtonHeight - 14, 90);
    ActNow.setBounds(Panel115.left() + (Panel115.width() - Width) / 2, Panel115.top() + (Panel115.height() - Height) / 2,
                     Width, Height);
    ActNow.hide();
}

void TombstoneScreen::bindStepHandlers()
{
    Button275.onClick = [this] { Button275Click(); };
    Button276.onClick = [this] { Button276Click(); };
    ClaimNow.onClick = [this] { ClaimNowClick(); };
    AuthNow.onClick = [this] { AuthNowClick(); };
    CutNow.onClick = [this] { CutNowClick(); };
    BlastStone.onClick = [this] { BlastStoneClick(); };
    Button279.onClick = [this] { Button279Click(); };
    ErectNow.onClick = [this] { ErectNowClick(); };
    Button281.onClick = [this] { Button281Click(); };
    Button282.onClick = [this] { Button282Click(); };
    Button280.onClick = [this] { Button280Click(); };
    StoneNext.onClick = [this] { StoneNextClick(); };
    CancelStoneNext.onClick = [this] { CancelStoneNextClick(); };
}

void TombstoneScreen::Button275Click()
{
    Panel115.show();
    Panel115.bringToFront();
    auditStone(QStringLiteral("Tombstone action clicked : "));
    // The HOT number is stored with the order's save; the order is opened again after that.
    if (Edit813.text().size() < 5 && ErectNow.enabled()) {
        ErectNow.setEnabled(false);
        ErectName.setText(QStringLiteral("Obtain HOT nr first"));
    }
}

void TombstoneScreen::Button276Click()
{
    Panel115.hide();
    auditStone(QStringLiteral("Tombstone action closed : "));
}

void TombstoneScreen::ask(Step step)
{
    ActNow.show();
    ActNow.bringToFront();
    Label326.setCaption(QuestionFor(step));
}

void TombstoneScreen::ClaimNowClick() { ask(Step::Claim); }
void TombstoneScreen::AuthNowClick() { ask(Step::Authorise); }
void TombstoneScreen::CutNowClick() { ask(Step::Cut); }
void TombstoneScreen::Button279Click() { ask(Step::Transport); }
void TombstoneScreen::ErectNowClick() { ask(Step::Erect); }
void TombstoneScreen::Button281Click() { ask(Step::Return); }
void TombstoneScreen::Button282Click() { ask(Step::Reuse); }

void TombstoneScreen::BlastStoneClick()
{
    if (CheckBox423.checked())
        ask(Step::Done);
}

void TombstoneScreen::CancelStoneNextClick() { ActNow.hide(); }

void TombstoneScreen::StoneNextClick()
{
    const StepQuestion* asked = StepAsked(Label326.caption());
    if (!asked || (asked->right != 0 && !hasRight(asked->right)))
        return;
    performStep(asked->step);
    ActNow.hide();
}

void TombstoneScreen::performStep(Step step)
{
    data::Connection& db = m_form.db();
    const QString& who = m_form.login.UserName;
    const QDate day = today();
    // The claim, authorisation, return and re-use are written only to an order that still exists.
    const bool looksUp = step == Step::Claim || step == Step::Authorise || step == Step::Return || step == Step::Reuse;
    if (looksUp && !OrderExists(db, StoneRow))
        return;

    switch (step) {
    case Step::Reuse:
        WriteStep(db, StoneRow, step, who, day);
        Button281.setEnabled(false);
        CheckBox426.setChecked(true);
        Edit506.setText(who);
        break;
    case Step::Return:
        WriteStep(db, StoneRow, step, who, day);
        Button281.setEnabled(false);
        CheckBox424.setChecked(true);
        Edit502.setText(who);
        break;
    case Step::Authorise:
        WriteStep(db, StoneRow, step, who, day);
        AuthNow.setEnabled(false);
        SelAuth.setChecked(true);
        AuthName.setText(who);
        CutNow.setEnabled(hasRight(31));
        if (const std::optional<qint64> invoice = TakeStoneInvoice(db, StoneRow))
            StoneInv.setText(QString::number(*invoice));
        break;
    case Step::Claim:
        WriteStep(db, StoneRow, step, who, day);
        ClaimNow.setEnabled(false);
        ClaimUser.setText(who);
        StoneClaimed.setChecked(true);
        AuthNow.setEnabled(hasRight(30));
        break;
    case Step::Cut: {
        const StoneCutting cut{who, day, StoneNr.text(), StoneDec.text(), m_form.login.UserBranch};
        CutNow.setEnabled(false);
        SelStoneCut.setChecked(true);
        CutName.setText(who);
        BlastStone.setEnabled(hasRight(32));
        RecordCut(db, StoneRow, cut);
        break;
    }
    case Step::Done:
        WriteStep(db, StoneRow, step, who, day);
        BlastStone.setEnabled(false);
        CheckBox49.setChecked(true);
        Edit205.setText(who);
        Button279.setEnabled(hasRight(32) && Edit205.text().size() > 5);
        break;
    case Step::Erect:
        WriteStep(db, StoneRow, step, who, day);
        ErectNow.setEnabled(false);
        SelErect.setChecked(true);
        ErectName.setText(who);
        printDeliverySlip(DeliverySlip::CollectionErection);
        break;
    case Step::Transport:
        WriteStep(db, StoneRow, step, who, day);
        Button279.setEnabled(false);
        CheckBox422.setChecked(true);
        Edit496.setText(who);
        printDeliverySlip(DeliverySlip::Transport);
        break;
    case Step::Documents:
        // "Received" asks no question: Button280Click records it.
        break;
    }
}

void TombstoneScreen::Button280Click()
{
    WriteStep(m_form.db(), StoneRow, Step::Documents, m_form.login.UserName, today());
    Edit500.setText(m_form.login.UserName + QLatin1Char(' ') + today().toString(QStringLiteral("dd/MM/yyyy")));
    Button280.setEnabled(false);
}

void TombstoneScreen::printDeliverySlip(DeliverySlip slip)
{
    const shell::LoginState& login = m_form.login;
    DeliverySlipValues v;
    v.header = login.recHeader;
    v.deceased = StoneDec.text();
    v.stoneNr = StoneNr.text();
    v.trNr = StoneAuth.text();
    v.branch = StoneBr.text();
    if (const auto* installation = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.installation = installation->caption();
    // A missing logo ends the step with the standard error message, the step written.
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    PrintDeliverySlip(*m_form.printers, slip, v, login.recSpacing(), logo);
}

} // namespace tombstones
