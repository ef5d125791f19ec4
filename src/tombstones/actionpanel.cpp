// The workflow steps of an open order: the action panel `Panel115` as the
// opening sets it, the questions of the confirmation panel `ActNow`, the
// steps "OK" performs and the delivery slips of transport and erection.

#include "tombstones/actionpanel.h"

#include "app/rights.h"
#include "data/data.h"
#include "receipts/counterreceipt.h"
#include "shell/tform1.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tombstones {

namespace {

// Reads the step columns of the order's current row once into plain values, so that the rules
// which decide the panel work without the query. The query must stand on the order's row when this
// is called.
StepColumns stepColumnsOf(const data::Query& o)
{
    const auto who = [&o](const char* column) { return o.field(column).asString(); };
    const auto day = [&o](const char* column) { return o.field(column).asDate(); };
    StepColumns c;
    // A NULL `Claimed` becomes nullopt while an empty text stays a value, so the rules can tell
    // the two apart; the other names are passed on as plain text without that distinction.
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

// The controls are built by their default initialisers from `m_tombPan`, so the three references
// must stay declared ahead of them in the class: members are initialised in order of declaration,
// whatever this list says.
OrderActionPanel::OrderActionPanel(shell::TForm1& form, TombstoneScreen& screen, ui::Panel& tombPan)
    : m_form(form)
    , m_screen(screen)
    , m_tombPan(tombPan)
{
}

// Works out the state of all rows first and then copies it to the controls, overwriting whatever
// `performStep` or "Action" changed for the order shown before. The rule sees the order's columns,
// the operator's rights string and branch, and the screen's day.
ActionPanelState OrderActionPanel::set(const data::Query& order, bool afterSearch)
{
    const auto rule = afterSearch ? ActionPanelAfterSearch : ActionPanelOnOpening;
    const ActionPanelState s =
        rule(stepColumnsOf(order), m_form.login.SecureString, m_form.login.UserBranch, m_screen.today());
    m_screen.pageOne.Button275.setEnabled(s.action);
    // Pairs each row of the state with its controls. The entries refer into `s`, so the table must
    // not outlive it. The documents row has a caption label instead of a box, hence its null
    // pointer and the test in the loop.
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
    // The inspection has a tick but no name or button, so it is set apart from the table;
    // `BlastStoneClick` reads this box.
    CheckBox423.setChecked(s.inspected);
    return s;
}

// Lays the rows out downwards with `top` as the running position, and takes the panel's height
// from where the last row ends. A step added to the table therefore makes the panel taller without
// further changes.
void OrderActionPanel::place(int pageWidth, int pageHeight)
{
    namespace layout = ui::layout;
    constexpr int Row = layout::RowHeight, Pitch = layout::RowHeight + 7, ButtonHeight = layout::ButtonHeight;
    // One row per step, the inspection under the done step.
    constexpr int ActionWidth = 500;
    const struct
    {
        ui::Control* box;
        ui::Edit* name;
        ui::Button* step;
        const char *boxText, *stepText;
    } steps[] = {
        {&StoneClaimed, &ClaimUser, &ClaimNow, "Claimed", "Claim"},
        {&SelAuth, &AuthName, &AuthNow, "Authorized", "Authorize"},
        {&SelStoneCut, &CutName, &CutNow, "Stone Cut", "Cut"},
        {&CheckBox49, &Edit205, &BlastStone, "Stone Done", "Done"},
        {&CheckBox423, nullptr, nullptr, "I have inspected this stone, and it is correct.", nullptr},
        {&CheckBox422, &Edit496, &Button279, "Transported", "Transport"},
        {&SelErect, &ErectName, &ErectNow, "Erected / Collected", "Erect / Collect"},
        {&DocsCaption, &Edit500, &Button280, "Original documents received from branch", "Received"},
        {&CheckBox424, &Edit502, &Button281, "Not Collected", "Return to WS"},
        {&CheckBox426, &Edit506, &Button282, "Re-Used", "Re-Use"},
    };
    int top = 12;
    for (const auto& st : steps) {
        st.box->setCaption(QString::fromUtf8(st.boxText));
        // Only the inspection row has no name field; its text runs over the full 476 pixels
        // between the margins, and its null name and button must not be touched below.
        if (!st.name) {
            st.box->setBounds(12, top, ActionWidth - 24, Row);
        } else if (st.box == &DocsCaption) {
            // The documents row's caption is long: it takes a line above its name and button.
            st.box->setBounds(12, top, ActionWidth - 24, Row);
            // The name and button drop to a second line, RowHeight + 3 lower, and the usual pitch
            // is added after them, so this row takes two lines in all.
            top += Pitch - 4;
        } else {
            st.box->setBounds(12, top, 150, Row);
        }
        if (st.name) {
            st.name->setBounds(168, top, 200, Row);
            st.name->setReadOnly(true);
            st.step->setCaption(QString::fromUtf8(st.stepText));
            // The button ends at 376 + 110 = 486 of the 500 pixels, and starts 2 pixels above the
            // text fields of its row.
            st.step->setBounds(376, top - 2, 110, ButtonHeight);
        }
        top += Pitch;
    }
    PrintTomb.setCaption(QStringLiteral("Print"));
    PrintTomb.setBounds(12, top + 4, 90, ButtonHeight);
    Button276.setCaption(QStringLiteral("Close"));
    Button276.setBounds(ActionWidth - 102, top + 4, 90, ButtonHeight);
    // `top` already stands one pitch below the last row. The buttons end at top + 4 +
    // ButtonHeight, so 16 leaves 12 pixels under them, the same as above the first row.
    const int height = top + ButtonHeight + 16;
    Panel115.setBounds((pageWidth - ActionWidth) / 2, (pageHeight - height) / 2, ActionWidth, height);
    Panel115.hide();
}

// Takes its position from the bounds of `Panel115`, so `place` must have run first.
void OrderActionPanel::placeConfirmation()
{
    namespace layout = ui::layout;
    // Over the middle of the action panel, wide enough for the longest question.
    constexpr int Width = 340, Height = 96;
    Label326.setBounds(16, 16, Width - 32, layout::RowHeight);
    StoneNext.setCaption(QStringLiteral("OK"));
    CancelStoneNext.setCaption(QStringLiteral("Cancel"));
    // The start is 340 - 180 - 6 - 16 = 138: two buttons of 90 with 6 between them end at 324, 16
    // short of the right edge.
    layout::buttonRow({&StoneNext, &CancelStoneNext}, Width - 2 * 90 - 6 - 16, Height - layout::ButtonHeight - 14, 90);
    ActNow.setBounds(Panel115.left() + (Panel115.width() - Width) / 2, Panel115.top() + (Panel115.height() - Height) / 2,
                     Width, Height);
    ActNow.hide();
}

void OrderActionPanel::bindHandlers()
{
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

void OrderActionPanel::Button276Click()
{
    Panel115.hide();
    m_screen.auditStone(QStringLiteral("Tombstone action closed : "));
}

// The caption of `Label326` is the only record of which step is pending; `StoneNextClick` reads it
// back. Pressing another step button while a question is open replaces the question, and "OK" then
// performs the later step.
void OrderActionPanel::ask(Step step)
{
    ActNow.show();
    ActNow.bringToFront();
    Label326.setCaption(QuestionFor(step));
}

void OrderActionPanel::ClaimNowClick() { ask(Step::Claim); }
void OrderActionPanel::AuthNowClick() { ask(Step::Authorise); }
void OrderActionPanel::CutNowClick() { ask(Step::Cut); }
void OrderActionPanel::Button279Click() { ask(Step::Transport); }
void OrderActionPanel::ErectNowClick() { ask(Step::Erect); }
void OrderActionPanel::Button281Click() { ask(Step::Return); }
void OrderActionPanel::Button282Click() { ask(Step::Reuse); }

// Without the inspection tick the click does nothing and shows no message. The box is read at the
// click, so a tick the operator has just set counts.
void OrderActionPanel::BlastStoneClick()
{
    if (CheckBox423.checked())
        ask(Step::Done);
}

void OrderActionPanel::CancelStoneNextClick() { ActNow.hide(); }

// Turns the question's text back into its step, so each text must name one step and reach
// `StepAsked` unchanged. A required right of 0 means that none is checked.
void OrderActionPanel::StoneNextClick()
{
    const StepQuestion* asked = StepAsked(Label326.caption());
    if (!asked || (asked->right != 0 && !m_screen.hasRight(asked->right)))
        return;
    performStep(asked->step);
    ActNow.hide();
}

// Writes the step to the order and then brings the panel up to date by hand, without reading the
// order again. Claim, authorisation, cut and done also offer the step that follows, if the
// operator holds its right, so the work can go on without reopening the order.
void OrderActionPanel::performStep(Step step)
{
    data::Connection& db = m_form.db();
    const QString& who = m_form.login.UserName;
    const QDate day = m_screen.today();
    // The claim, authorisation, return and re-use are written only to an order that still exists.
    const bool looksUp = step == Step::Claim || step == Step::Authorise || step == Step::Return || step == Step::Reuse;
    // Nothing is written and the row stays as it was, but `StoneNextClick` still closes the
    // question.
    if (looksUp && !OrderExists(db, m_screen.StoneRow))
        return;

    switch (step) {
    case Step::Reuse:
        WriteStep(db, m_screen.StoneRow, step, who, day);
        Button281.setEnabled(false);
        CheckBox426.setChecked(true);
        Edit506.setText(who);
        break;
    case Step::Return:
        WriteStep(db, m_screen.StoneRow, step, who, day);
        Button281.setEnabled(false);
        CheckBox424.setChecked(true);
        Edit502.setText(who);
        break;
    case Step::Authorise:
        WriteStep(db, m_screen.StoneRow, step, who, day);
        AuthNow.setEnabled(false);
        SelAuth.setChecked(true);
        AuthName.setText(who);
        CutNow.setEnabled(m_screen.hasRight(31));
        // When no number comes back, page 1 keeps the invoice text it has.
        if (const std::optional<qint64> invoice = TakeStoneInvoice(db, m_screen.StoneRow))
            m_screen.pageOne.StoneInv.setText(QString::number(*invoice));
        break;
    case Step::Claim:
        WriteStep(db, m_screen.StoneRow, step, who, day);
        ClaimNow.setEnabled(false);
        ClaimUser.setText(who);
        StoneClaimed.setChecked(true);
        AuthNow.setEnabled(m_screen.hasRight(30));
        break;
    case Step::Cut: {
        // The stone number and the deceased are taken from the boxes of page 1 as they read now,
        // not from the stored order.
        const StoneCutting cut{who, day, m_screen.pageOne.StoneNr.text(), m_screen.pageOne.StoneDec.text(),
                               m_form.login.UserBranch};
        CutNow.setEnabled(false);
        SelStoneCut.setChecked(true);
        CutName.setText(who);
        BlastStone.setEnabled(m_screen.hasRight(32));
        RecordCut(db, m_screen.StoneRow, cut);
        break;
    }
    case Step::Done:
        WriteStep(db, m_screen.StoneRow, step, who, day);
        BlastStone.setEnabled(false);
        CheckBox49.setChecked(true);
        Edit205.setText(who);
        // `Edit205` has just received the operator's name, so the length test measures that name:
        // six characters pass, five do not. The text must be set before this line.
        Button279.setEnabled(m_screen.hasRight(32) && Edit205.text().size() > 5);
        break;
    case Step::Erect:
        WriteStep(db, m_screen.StoneRow, step, who, day);
        ErectNow.setEnabled(false);
        SelErect.setChecked(true);
        ErectName.setText(who);
        // The slip comes after the write and the row's update, so an error while printing leaves
        // both in place; the question then stays open, because the hide in `StoneNextClick` is not
        // reached.
        printDeliverySlip(DeliverySlip::CollectionErection);
        break;
    case Step::Transport:
        WriteStep(db, m_screen.StoneRow, step, who, day);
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

// Goes past `ask` and `performStep`: no question, no check of a right and no look-up of the order
// here. Whether the operator may do it rests on `set` having enabled the button.
void OrderActionPanel::Button280Click()
{
    WriteStep(m_form.db(), m_screen.StoneRow, Step::Documents, m_form.login.UserName, m_screen.today());
    // This field shows the name and the day together, unlike the fields of the confirmed steps,
    // which get the name alone.
    Edit500.setText(m_form.login.UserName + QLatin1Char(' ') + m_screen.today().toString(QStringLiteral("dd/MM/yyyy")));
    Button280.setEnabled(false);
}

// Fills the slip from the boxes of page 1 as they stand, so text changed there but not yet saved
// is printed too.
void OrderActionPanel::printDeliverySlip(DeliverySlip slip)
{
    const shell::LoginState& login = m_form.login;
    DeliverySlipValues v;
    v.header = login.recHeader;
    v.deceased = m_screen.pageOne.StoneDec.text();
    v.stoneNr = m_screen.pageOne.StoneNr.text();
    v.trNr = m_screen.pageOne.StoneAuth.text();
    v.branch = m_screen.pageOne.StoneBr.text();
    // The label is looked up by name at run time; if the form has none, the installation stays
    // empty and the slip is still printed.
    if (const auto* installation = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.installation = installation->caption();
    // A missing logo ends the step with the standard error message, the step written.
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    PrintDeliverySlip(*m_form.printers, slip, v, login.recSpacing(), logo);
}

// Shows the panel as `set` and later steps left it; the order is not read again here.
void TombstoneScreen::Button275Click()
{
    Actions.Panel115.show();
    Actions.Panel115.bringToFront();
    auditStone(QStringLiteral("Tombstone action clicked : "));
    // The HOT number is stored with the order's save; the order is opened again after that.
    if (pageOne.Edit813.text().size() < 5 && Actions.ErectNow.enabled()) {
        // Four characters of HOT number hold the erection back, five let it through. The button is
        // tested first, so where erection is not offered `ErectName` keeps its text. Typing the
        // number afterwards does not bring the button back; `set` does, at the next opening.
        Actions.ErectNow.setEnabled(false);
        Actions.ErectName.setText(QStringLiteral("Obtain HOT nr first"));
    }
}

} // namespace tombstones
