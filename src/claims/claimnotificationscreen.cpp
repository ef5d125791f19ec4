#include "claims/claimnotificationscreen.h"

#include "app/rights.h"
#include "claims/claimnotificationlist.h"
#include "claims/storedvalues.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "shell/screens.h"
#include "shell/toplevelpanels.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace claims {

namespace {

// The branch list is narrowed at every opening.
constexpr int BranchListWidth = 140;

const QString Yes = QStringLiteral("Yes");

/** The answer to a correctness question as loaded: "Yes" when none was stored. */
QString answerOrYes(const QString& stored)
{
    return stored.isEmpty() ? Yes : stored;
}

} // namespace

ClaimNotificationScreen::ClaimNotificationScreen(shell::TForm1& form)
    : m_form(form)
    , m_members(*form.Members)
    , ClaimNot(form, QStringLiteral("ClaimNot"))
    , BClaimNr(ClaimNot, QStringLiteral("BClaimNr"))
    , Branch(ClaimNot, QStringLiteral("Branch"))
    , DecName(ClaimNot, QStringLiteral("DecName"))
    , ComboBox430(ClaimNot, QStringLiteral("ComboBox430"))
    , Label3039(ClaimNot, QStringLiteral("Label3039"))
    , Edit843(ClaimNot, QStringLiteral("Edit843"))
    , ComboBox431(ClaimNot, QStringLiteral("ComboBox431"))
    , Label3041(ClaimNot, QStringLiteral("Label3041"))
    , Edit844(ClaimNot, QStringLiteral("Edit844"))
    , Cause(ClaimNot, QStringLiteral("Cause"))
    , DateDeath(ClaimNot, QStringLiteral("DateDeath"))
    , DPaidTo(ClaimNot, QStringLiteral("DPaidTo"))
    , ClamDat(ClaimNot, QStringLiteral("ClamDat"))
    , ClaimType(ClaimNot, QStringLiteral("ClaimType"))
    , Label2218(ClaimNot, QStringLiteral("Label2218"))
    , Edit636(ClaimNot, QStringLiteral("Edit636"))
    , Edit638(ClaimNot, QStringLiteral("Edit638"))
    , Reporting(ClaimNot, QStringLiteral("Reporting"))
    , Edit233(ClaimNot, QStringLiteral("Edit233"))
    , Edit826(ClaimNot, QStringLiteral("Edit826"))
    , Claimant(ClaimNot, QStringLiteral("Claimant"))
    , Edit234(ClaimNot, QStringLiteral("Edit234"))
    , Edit827(ClaimNot, QStringLiteral("Edit827"))
    , ComboBox429(ClaimNot, QStringLiteral("ComboBox429"))
    , ComboBox260(ClaimNot, QStringLiteral("ComboBox260"))
    , DeathNote(ClaimNot, QStringLiteral("DeathNote"))
    , ClaimNoti(ClaimNot, QStringLiteral("ClaimNoti"))
    , ClaimForm(ClaimNot, QStringLiteral("ClaimForm"))
    , OrderReq(ClaimNot, QStringLiteral("OrderReq"))
    , IDDec(ClaimNot, QStringLiteral("IDDec"))
    , IDClaim(ClaimNot, QStringLiteral("IDClaim"))
    , MarryCert(ClaimNot, QStringLiteral("MarryCert"))
    , VLMAff(ClaimNot, QStringLiteral("VLMAff"))
    , PolAff(ClaimNot, QStringLiteral("PolAff"))
    , MedRep(ClaimNot, QStringLiteral("MedRep"))
    , DecPol(ClaimNot, QStringLiteral("DecPol"))
    , Still(ClaimNot, QStringLiteral("Still"))
    , ApplicForm(ClaimNot, QStringLiteral("ApplicForm"))
    , premEnq(ClaimNot, QStringLiteral("premEnq"))
    , Ammend(ClaimNot, QStringLiteral("Ammend"))
    , DeathCert(ClaimNot, QStringLiteral("DeathCert"))
    , BI(ClaimNot, QStringLiteral("BI"))
    , FunCheck(ClaimNot, QStringLiteral("FunCheck"))
    , Accepted(ClaimNot, QStringLiteral("Accepted"))
    , ErrorMess(ClaimNot, QStringLiteral("ErrorMess"))
    , Button574(ClaimNot, QStringLiteral("Button574"))
    , SaveNot(ClaimNot, QStringLiteral("SaveNot"))
    , CloseNot(ClaimNot, QStringLiteral("CloseNot"))
{
    ComboBox430.setItems({Yes, QStringLiteral("No")});
    ComboBox431.setItems({Yes, QStringLiteral("No")});
    Cause.setItems({QStringLiteral("Natural Causes"), QStringLiteral("UnNatural Causes")});
    ClaimType.setItems({QStringLiteral("Cash"), QStringLiteral("Funeral")});
    ComboBox429.setItems({QStringLiteral("Child"), QStringLiteral("Parent"), QStringLiteral("Spouce"),
                          QStringLiteral("Family"), QStringLiteral("Friend")});
    DPaidTo.setEnabled(false);
    ClamDat.setEnabled(false);
    Edit638.hide();
    ErrorMess.setFontColour(ui::colour::Red);
    place();
    ClaimNot.hide();
}

ClaimNotificationScreen::~ClaimNotificationScreen() = default;

std::array<ui::CheckBox*, 17> ClaimNotificationScreen::documentBoxes()
{
    return {&ClaimNoti, &ClaimForm, &OrderReq, &IDDec,    &IDClaim,   &MarryCert, &VLMAff, &PolAff,  &MedRep,
            &DecPol,    &Still,     &ApplicForm, &premEnq, &Ammend, &DeathCert, &BI,     &FunCheck};
}

ui::Label& ClaimNotificationScreen::caption(const char* text, int left, int top, int width)
{
    auto label = std::make_unique<ui::Label>(ClaimNot, QString());
    label->setCaption(QString::fromUtf8(text));
    label->setBounds(left, top, width, ui::layout::RowHeight);
    m_captions.push_back(std::move(label));
    return *m_captions.back();
}

void ClaimNotificationScreen::place()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    constexpr int Margin = 8, Pitch = 23, Top = 36;
    namespace top = shell::toplevel;
    ClaimNot.setBounds(top::ScreenLeft, top::ScreenTop, top::ScreenWidth, top::ScreenHeight);
    // The deceased and the claim on the left, the people and the notes on
    // the right, the documents across the foot, the buttons under them.
    constexpr int LeftCaption = 205, LeftBox = 180, LeftBoxAt = Margin + LeftCaption + 4;
    constexpr int RightAt = LeftBoxAt + LeftBox + 8, RightCaption = 156, RightBoxAt = RightAt + RightCaption + 4;
    const int rightBox = ClaimNot.width() - Margin - RightBoxAt;

    ui::Label& title = caption("Document Confirmation ", Margin, Margin, 300);
    title.setBold(true);

    const auto leftRow = [&](int row) { return Top + row * Pitch; };
    const std::pair<const char*, ui::Control*> left[] = {
        {"Branch Claim Nr", &BClaimNr}, {"Branch", &Branch},
        {"Deceased", &DecName},         {"Is the deceased name correct", &ComboBox430},
        {nullptr, &Edit843},            {"Is the deceased id no correct", &ComboBox431},
        {nullptr, &Edit844},            {"Cause Of Death", &Cause},
        {"Date Of Death", &DateDeath},  {"Policy Paid To", &DPaidTo},
        {"Policy Claim Date", &ClamDat}, {"Type Of Claim", &ClaimType},
        {nullptr, &Edit636}};
    int row = 0;
    for (const auto& [text, box] : left) {
        if (text)
            caption(text, Margin, leftRow(row), LeftCaption);
        box->setBounds(LeftBoxAt, leftRow(row), LeftBox, RowHeight);
        ++row;
    }
    Branch.setWidth(BranchListWidth);
    for (ui::Control* answer : {&ComboBox430, &ComboBox431})
        answer->setWidth(60);
    Label3039.setCaption(QStringLiteral("Enter correct name"));
    Label3039.setBounds(Margin, leftRow(4), LeftCaption, RowHeight);
    Label3041.setCaption(QStringLiteral("Enter correct id no"));
    Label3041.setBounds(Margin, leftRow(6), LeftCaption, RowHeight);
    Label2218.setCaption(QStringLiteral("Auth Nr"));
    Label2218.setBounds(Margin, leftRow(12), LeftCaption, RowHeight);
    // Never shown: clear of the boxes all the same.
    Edit638.setBounds(LeftBoxAt + 120, Margin, 100, RowHeight);

    const std::pair<const char*, ui::Control*> right[] = {
        {"Person Reporting Death", &Reporting}, {"Telephone Nr :", &Edit233}, {"Id Nr", &Edit826},
        {"Claimant", &Claimant},                {"Telephone Nr :", &Edit234}, {"Id Nr", &Edit827},
        {"Relation", &ComboBox429}};
    row = 0;
    for (const auto& [text, box] : right) {
        caption(text, RightAt, leftRow(row), RightCaption);
        box->setBounds(RightBoxAt, leftRow(row), rightBox, RowHeight);
        ++row;
    }
    const int rightWidth = ClaimNot.width() - Margin - RightAt;
    caption("Work with another claim notification", RightAt, leftRow(row), rightWidth);
    ComboBox260.setBounds(RightAt, leftRow(row) + RowHeight + 2, rightWidth, RowHeight);
    const int noteTop = ComboBox260.top() + RowHeight + 6;
    ErrorMess.setBounds(RightAt, leftRow(12), rightWidth, RowHeight);
    DeathNote.setBounds(RightAt, noteTop, rightWidth, ErrorMess.top() - 4 - noteTop);

    const std::pair<ui::CheckBox*, const char*> documents[] = {
        {&ClaimNoti, "Claim Notification"},  {&ClaimForm, "Death Calim Form"},
        {&OrderReq, "Order Request Form"},   {&IDDec, "Proof Of ID Deceased"},
        {&IDClaim, "Proof Of ID Claimant"},  {&MarryCert, "Marriage Certicate"},
        {&VLMAff, "Affidavit"},              {&PolAff, "Police Affidavit"},
        {&MedRep, "Medical Report"},         {&DecPol, "Declaration By Police"},
        {&Still, "Still Birth Form"},        {&ApplicForm, "Application Form"},
        {&premEnq, "Premium Enquiry"},       {&Ammend, "Amendment"},
        {&DeathCert, "Death Certificate"},   {&BI, "BI-1663"},
        {&FunCheck, "Funeral Checklist"},    {&Accepted, "Documents Accepted"}};
    constexpr int Columns = 4, BoxPitch = 22;
    const int boxTop = leftRow(13) + 8;
    const int boxWidth = (ClaimNot.width() - 2 * Margin) / Columns;
    int n = 0;
    for (const auto& [box, text] : documents) {
        box->setCaption(QString::fromLatin1(text));
        box->setBounds(Margin + (n % Columns) * boxWidth, boxTop + (n / Columns) * BoxPitch, boxWidth - 6, RowHeight);
        ++n;
    }

    Button574.setCaption(QStringLiteral("New"));
    SaveNot.setCaption(QStringLiteral("Save"));
    CloseNot.setCaption(QStringLiteral("Close"));
    const int buttonTop = ClaimNot.height() - Margin - ButtonHeight;
    constexpr int ButtonWidth = 80;
    int at = ClaimNot.width() - Margin - 3 * ButtonWidth - 2 * Margin;
    for (ui::Button* b : {&Button574, &SaveNot, &CloseNot}) {
        b->setBounds(at, buttonTop, ButtonWidth, ButtonHeight);
        at += ButtonWidth + Margin;
    }
}

void ClaimNotificationScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

bool ClaimNotificationScreen::granted(int position) const
{
    return app::SecurePosition(m_form.login.SecureString, position);
}

void ClaimNotificationScreen::showCorrection(ui::Label& label, ui::Edit& box, const QString& answer)
{
    const bool shown = answer != Yes;
    label.setVisible(shown);
    box.setVisible(shown);
}

std::optional<DeceasedCandidate> ClaimNotificationScreen::chosenDeceased() const
{
    for (const DeceasedCandidate& c : candidates)
        if (c.text == DecName.text())
            return c;
    return std::nullopt;
}

void ClaimNotificationScreen::fillBranches()
{
    if (Branch.count() >= 2)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch WHERE funbr = 'Y' ORDER BY branchname"));
    q.open();
    QStringList branches;
    for (; !q.eof(); q.next())
        branches << q.field("branchname").asString();
    // In place of what it held: with one funeral branch the list stays
    // below two entries and would gain a copy at every opening.
    Branch.setItems(branches);
}

void ClaimNotificationScreen::ClaimNotification1Click()
{
    app::LoginState& login = m_form.login;
    // 1.
    SaveNot.setEnabled(false);
    touch();
    // 2.
    if (!m_form.member.accountloaded)
        m_members.AccountClick();
    // 3.
    if (granted(SubmitClaimNote)) {
        Edit636.setEnabled(granted(AuthCashClaim));
        currnoti = QStringLiteral("0");
        Edit636.show();
        Label2218.hide();
        Edit636.setText(QString());
        Edit638.setText(QString());
        ClaimNot.show();
        Branch.setWidth(BranchListWidth);
        ClaimNot.bringToFront();
        ApplicForm.setEnabled(false);
        Accepted.setEnabled(false);
        DeathRepClick();
        Branch.setText(login.UserBranch);
        const std::vector<NotificationRow> recent = RecentNotifications(
            m_form.db(), m_form.member.CurrentMem, RecentNotificationsSince(m_form.desktop().clock().now().date()));
        if (!recent.empty()) {
            ShowNotification(recent.front());
            ComboBox260.setItems({recent.front().deceased});
            ComboBox260.setText(recent.front().deceased);
            ComboBox260.setEnabled(false);
            for (std::size_t i = 1; i < recent.size(); ++i) {
                ComboBox260.addItem(recent[i].deceased);
                ComboBox260.setEnabled(true);
            }
            Accepted.setEnabled(granted(AcceptClaimNote));
        }
    }
    // 4.
    if (granted(AcceptClaimNote))
        m_form.screens->claimnotif.ShowOpen();
    // 5.
    const qsizetype typed = m_members.EditFind.text().size();
    SaveNot.setEnabled(typed == 8 || typed == 12 || login.UserBranch == QLatin1String("Head Office"));
    // 6.
    fillBranches();
    // 7.
    m_form.desktop().processMessages();
}

void ClaimNotificationScreen::DeathRepClick()
{
    // 1.
    touch();
    for (ui::Edit* e : {&BClaimNr, &Reporting, &Claimant})
        e->setText(QString());
    for (ui::ComboBox* c : {&Cause, &DecName, &ClaimType})
        c->setText(QString());
    DeathNote.setText(QString());
    DateDeath.setDate(m_form.desktop().clock().now().date());
    // 2.
    for (ui::CheckBox* box : documentBoxes())
        box->setChecked(box == &OrderReq || box == &MedRep || box == &ApplicForm || box == &FunCheck);
    for (ui::CheckBox* box : {&OrderReq, &MedRep, &FunCheck})
        box->setEnabled(false);
    // 3.
    Edit636.show();
    Edit636.setText(QString());
    Edit638.setText(QString());
    Label2218.hide();
    Edit233.setText(QString());
    Edit234.setText(QString());
    // 4.
    ComboBox260.clearItems();
    ComboBox260.setText(QString());
    // 5.
    Accepted.setEnabled(granted(AcceptClaimNote));
    // 6.
    if (granted(SubmitClaimNote)) {
        ClaimNot.show();
        for (ui::Edit* e : {&Edit826, &Edit827, &Edit843, &Edit844})
            e->setText(QString());
        for (ui::ComboBox* c : {&ComboBox429, &ComboBox430, &ComboBox431})
            c->setText(QString());
        ApplicForm.setEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&Label3039, &Edit843, &Label3041, &Edit844})
            c->hide();
        Branch.setWidth(BranchListWidth);
        ClaimNot.bringToFront();
        if (!m_form.member.CDepen)
            m_members.DepentClick();
        candidates = DeceasedCandidates(m_members.Ini.text(), m_members.Sur.text(), m_members.Depen);
        QStringList entries;
        for (const DeceasedCandidate& c : candidates)
            entries << c.text;
        DecName.setItems(entries);
        DPaidTo.setDate(m_members.PaidTo.date());
    }
    // 7.
    fillBranches();
}

void ClaimNotificationScreen::ShowNotification(const NotificationRow& row)
{
    // 1.
    currnoti = QString::number(row.tranid);
    // 2.
    BClaimNr.setText(row.branchClaim);
    DecName.setText(row.deceased);
    Cause.setText(row.causeDeath);
    DateDeath.setDate(row.dateDeath.isValid() ? row.dateDeath : data::Field::zeroDate());
    Reporting.setText(row.personReport);
    Claimant.setText(row.claimant);
    DeathNote.setText(row.notes);
    Edit233.setText(row.telrep);
    Edit234.setText(row.telclaim);
    // 3.
    int position = FirstDocumentPosition;
    for (ui::CheckBox* box : documentBoxes())
        box->setChecked(CheckListTicked(row.checkList, position++));
    // 4.
    Edit636.setText(row.authnr);
    Edit638.setText(row.authnr);
    Label2218.setCaption(QStringLiteral("Auth : ") + row.authby);
    // 5. The identity number's pair follows its answer as the name's does,
    // so that a stored correction is seen.
    ComboBox429.setText(row.rel1);
    ComboBox430.setText(answerOrYes(row.namecorr));
    ComboBox431.setText(answerOrYes(row.idcorr));
    Edit843.setText(row.corrname);
    Edit844.setText(row.corrid);
    showCorrection(Label3039, Edit843, ComboBox430.text());
    showCorrection(Label3041, Edit844, ComboBox431.text());
    Edit826.setText(row.id1);
    Edit827.setText(row.id2);
    // 6.
    ClaimType.setText(row.claimtype);
    Edit636.show();
    Label2218.show();
    // 7.
    Branch.setText(row.branch);
    // 8.
    Accepted.setChecked(row.accepted != QLatin1String("0"));
    // 9. The paid-until date of the notification's own member, who need not be the one on screen.
    data::Query q(m_form.db(), QStringLiteral("SELECT bettot FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    q.bind("lidno", row.lidno);
    q.open();
    const QDate paidTo = q.eof() ? QDate() : dateOrNone(q.field("bettot"));
    DPaidTo.setDate(paidTo.isValid() ? paidTo : data::Field::zeroDate());
}

} // namespace claims
