// The claim overview's signing forms: the company's death claim, the
// management comments and the insurer's claim form, opened from the sign
// picker and each started on the pad by its sign button.
#include "claims/claimoverviewscreen.h"
#include "claims/claimsigningforms.h"

#include "members/memberscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace claims {

namespace {

// Caption column of all three forms. A field box gets its column's width less this and a gap of 4,
// and the comments memo starts at the same offset, so widening the captions narrows the boxes.
constexpr int SigningFormCaptionWidth = 170;

// Clears the text only: visibility and read-only state stay as the last opening left them, so an
// opener that varies those has to set them itself.
void emptyFormBoxes(std::initializer_list<ui::Edit*> boxes)
{
    for (ui::Edit* e : boxes)
        e->setText(QString());
}

} // namespace

// Lays the three forms over the same rectangle from `formTop` down to the bottom margin, each
// hidden once built. Since they overlap completely, an opener has to show its panel and bring it
// to the front.
void ClaimOverviewScreen::placeForms(int formTop)
{
    using ui::layout::ButtonHeight;
    using ui::layout::Margin;
    using ui::layout::RowHeight;
    const int formWidth = ClaimOver.width() - 2 * Margin, formHeight = ClaimOver.height() - Margin - formTop;
    // Two equal columns with a margin left, between and right. With a margin of 8 and a form 1000
    // wide, a column is (1000 - 24) / 2 = 488, the right one starts at 8 + 488 + 8 = 504 and ends
    // at 992, and a box is 488 - 170 - 4 = 314 wide.
    const int columnWidth = (formWidth - 3 * Margin) / 2, right = Margin + columnWidth + Margin;
    const int boxWidth = columnWidth - SigningFormCaptionWidth - 4, buttonsTop = formHeight - Margin - ButtonHeight;
    // Made at 0, 0 because the caption goes straight to `ui::layout::fields` together with its
    // box, the column's left edge and its top.
    const auto label = [&](ui::Panel& panel, const char* text) -> ui::Label* {
        return &caption(panel, text, 0, 0, SigningFormCaptionWidth);
    };
    // The sign button at the left margin and the cancel button ending at the right one, both on
    // the bottom row. Coordinates are relative to the panel, not to the overview.
    const auto buttons = [&](ui::Button& sign, const char* signCaption, ui::Button& cancel) {
        sign.setCaption(QString::fromLatin1(signCaption));
        sign.setBounds(Margin, buttonsTop, 150, ButtonHeight);
        cancel.setCaption(QStringLiteral("Cancel"));
        cancel.setBounds(formWidth - Margin - 80, buttonsTop, 80, ButtonHeight);
    };

    // The death claim; the claimant's hidden labels keep their places along the title.
    Panel209.setBounds(Margin, formTop, formWidth, formHeight);
    caption(Panel209, "Death Claim", Margin, Margin, 200).setBold(true);
    Label3030.setBounds(220, Margin, 200, RowHeight);
    Label3032.setBounds(430, Margin, 100, RowHeight);
    Label3031.setBounds(540, Margin, 110, RowHeight);
    Label3033.setBounds(660, Margin, 100, RowHeight);
    for (ui::Label* hidden : {&Label3030, &Label3031, &Label3032, &Label3033})
        hidden->hide();
    dt180.setMode(ui::DateTimePicker::Mode::Date);
    constexpr int FieldsTop = 40;
    // The two rows with a null caption are the further lines of the postal address.
    ui::layout::fields({{label(Panel209, "Date Reported"), &dt180},
                        {label(Panel209, "Branch Claim Nr"), &Edit830},
                        {label(Panel209, "Claimant Postal address"), &Edit831},
                        {nullptr, &Edit832},
                        {nullptr, &Edit833},
                        {label(Panel209, "Bank Name"), &Edit834},
                        {label(Panel209, "Branch Name"), &Edit835},
                        {label(Panel209, "Branch Code"), &Edit836}},
                       Margin, FieldsTop, SigningFormCaptionWidth, boxWidth);
    // These three captions are kept in members because `openDeathClaim` shows or hides them along
    // with their boxes, by the kind of claim.
    m_cashCaption = label(Panel209, "Cash Amount");
    m_tentCaption = label(Panel209, "Tent Amount");
    m_groceryCaption = label(Panel209, "Grocery Amount");
    ui::layout::fields({{label(Panel209, "Account Nr"), &Edit837},
                        {label(Panel209, "Type Account"), &Edit838},
                        {label(Panel209, "Account Holder"), &Edit839},
                        {m_cashCaption, &Edit840},
                        {m_tentCaption, &Edit841},
                        {m_groceryCaption, &Edit842},
                        {label(Panel209, "Beneficiary"), &Edit845},
                        {label(Panel209, "Beneficiary ID"), &Edit846}},
                       right, FieldsTop, SigningFormCaptionWidth, boxWidth);
    buttons(Button706, "Account Holder Sign", Button705);
    Panel209.hide();

    // The management comments.
    Panel207.setBounds(Margin, formTop, formWidth, formHeight);
    caption(Panel207, "Management Comments", Margin, Margin, 200).setBold(true);
    // The layout's return value is the top for whatever follows the last row, so the memo moves
    // down by itself if a field is added above it.
    const int memoTop = ui::layout::fields({{label(Panel207, "Mortuary No"), &Edit828}}, Margin, FieldsTop,
                                           SigningFormCaptionWidth, boxWidth);
    caption(Panel207, "Comments", Margin, memoTop, SigningFormCaptionWidth);
    // The width takes off both margins, the caption and the gap, so the right edge falls on the
    // right margin; the height stops one margin above the buttons.
    Memo37.setBounds(Margin + SigningFormCaptionWidth + 4, memoTop, formWidth - 2 * Margin - SigningFormCaptionWidth - 4,
                     buttonsTop - Margin - memoTop);
    buttons(Button702, "Client Sign", Button701);
    Panel207.hide();

    // The insurer's claim form, in its groups.
    Panel212.setBounds(Margin, formTop, formWidth, formHeight);
    caption(Panel212, "Tarvik Claim Form", Margin, Margin, 200).setBold(true);
    // Right under the title: the left column's last box ends inside the form's lower border.
    constexpr int HeadingTop = 29, GroupTop = HeadingTop + RowHeight + 1;
    caption(Panel212, "Parlour doing funeral", Margin, HeadingTop, columnWidth).setBold(true);
    // Each group's heading is placed from the returned end of the group before it, so a row added
    // here pushes "Deceased Details" down and uses up height at the bottom of the column.
    const int deceasedTop = ui::layout::fields({{label(Panel212, "Parlour Name"), &Edit855},
                                                {label(Panel212, "Parlour Telephone"), &Edit856},
                                                {label(Panel212, "Parlour employee name"), &Edit857},
                                                {label(Panel212, "parlour employee surname"), &Edit858},
                                                {label(Panel212, "Claimant address"), &Edit859},
                                                {label(Panel212, "Claimant postal code"), &Edit860}},
                                               Margin, GroupTop, SigningFormCaptionWidth, boxWidth);
    caption(Panel212, "Deceased Details", Margin, deceasedTop, columnWidth).setBold(true);
    ui::layout::fields({{label(Panel212, "Doctor's name"), &Edit861},
                        {label(Panel212, "Practice number"), &Edit862},
                        {label(Panel212, "Mortuary name"), &Edit863},
                        {label(Panel212, "Mortuary Tel Nr"), &Edit864}},
                       Margin, deceasedTop + RowHeight + 1, SigningFormCaptionWidth, boxWidth);
    // The payment can only be picked from the three entries, not typed.
    ComboBox432.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox432.setItems({QStringLiteral("To my bank account"), QStringLiteral("To the parlour bank account"),
                          QStringLiteral("To both accounts")});
    const int bankTop = ui::layout::fields({{label(Panel212, "Amount paid to client"), &Edit865},
                                            {label(Panel212, "Amount paid to parlour"), &Edit866},
                                            {label(Panel212, "Payment of claim"), &ComboBox432}},
                                           right, GroupTop, SigningFormCaptionWidth, boxWidth);
    caption(Panel212, "Bank Details", right, bankTop, columnWidth).setBold(true);
    ui::layout::fields({{label(Panel212, "Account holder"), &Edit867},
                        {label(Panel212, "account number"), &Edit868},
                        {label(Panel212, "Branch Code"), &Edit869},
                        {label(Panel212, "Name of bank"), &Edit870},
                        {label(Panel212, "Branch"), &Edit871},
                        {label(Panel212, "Type of account"), &Edit872}},
                       right, bankTop + RowHeight + 1, SigningFormCaptionWidth, boxWidth);
    // Its buttons on the title's row: the two columns take the form's height below the tasks.
    buttons(Button722, "Save", Button723);
    // Has to follow the `buttons` call, which puts both on the bottom row. "Cancel" is placed
    // first because "Save" is measured from its left edge: with a form 1000 wide and a margin of
    // 8, "Cancel" starts at 912 and "Save" at 824, ending 8 before it.
    Button723.setBounds(formWidth - Margin - 80, Margin - 4, 80, ButtonHeight);
    Button722.setBounds(Button723.left() - Margin - 80, Margin - 4, 80, ButtonHeight);
    Panel212.hide();
}

// Opens the form whose document name equals the picker's text exactly; with any other text, or
// none, nothing opens. The two death claims share one panel, so the name is passed on to choose
// between their amounts.
void ClaimOverviewScreen::Button695Click()
{
    touch();
    const QString document = ComboBox426.text();
    if (document == QLatin1String(InsurerClaimFormDocument))
        openInsurerForm();
    else if (document == QLatin1String(ManagementCommentsDocument))
        openManagementComments();
    else if (document == QLatin1String(FuneralDeathClaimDocument) || document == QLatin1String(CashDeathClaimDocument))
        openDeathClaim(document);
}

void ClaimOverviewScreen::removeSignatures(int lastSigner)
{
    m_form.navigation->removeSignatures(lastSigner);
}

// Unlike the other two openers, this one leaves the signatures and `Label3011` alone.
void ClaimOverviewScreen::openInsurerForm()
{
    Panel212.show();
    Panel212.bringToFront();
    Panel209.hide();
    Panel207.hide();
    emptyFormBoxes({&Edit855, &Edit856, &Edit857, &Edit858, &Edit859, &Edit860, &Edit861, &Edit862, &Edit863,
                    &Edit864, &Edit865, &Edit866, &Edit867, &Edit868, &Edit869, &Edit870, &Edit871, &Edit872});
    // Drops the choice of an earlier opening, which clearing the edit boxes does not reach.
    ComboBox432.setItemIndex(-1);
    ComboBox432.setText(QString());
    // The contacts tab loads itself once per member.
    m_members.ContClick();
}

void ClaimOverviewScreen::openManagementComments()
{
    Panel209.hide();
    Panel212.hide();
    // The step and the button's caption go back to the start, so an opening doesn't continue from
    // where an earlier signing left them.
    Label3011.setCaption(QStringLiteral("1"));
    Button702.setCaption(QStringLiteral("Client Sign"));
    removeSignatures(2);
    Memo37.setText(QString());
    const std::optional<QString> tag = RegisteredBodyTag(m_form.db(), Label3010.caption());
    Edit828.setText(tag.value_or(QString()));
    // A number that was found is locked; without one the box is opened for typing. It is set both
    // ways because the box is reused for the next deceased.
    Edit828.setReadOnly(tag.has_value());
    Panel207.show();
    Panel207.bringToFront();
    // The cursor goes to the first box still to be filled: the number if it is empty, otherwise
    // the comments.
    if (Edit828.text().isEmpty())
        Edit828.setFocus();
    else
        Memo37.setFocus();
}

// Resets the shared panel, shows the amounts that belong to `document`, then fills in the
// beneficiary and the amounts from the database. The address and bank boxes are left empty for the
// operator.
void ClaimOverviewScreen::openDeathClaim(const QString& document)
{
    data::Connection& db = m_form.db();
    // Read once, so the reported date and the date the deceased's class is worked out for are the
    // same even around midnight.
    const QDate today = m_form.desktop().clock().now().date();
    Label3011.setCaption(QStringLiteral("1"));
    Button706.setCaption(QStringLiteral("Account Holder Sign"));
    Panel207.hide();
    dt180.setDate(today);
    emptyFormBoxes({&Edit830, &Edit831, &Edit832, &Edit833, &Edit834, &Edit835, &Edit836, &Edit837, &Edit838,
                    &Edit839, &Edit840, &Edit841, &Edit842, &Edit845, &Edit846});
    removeSignatures(3);
    const bool funeral = document == QLatin1String(FuneralDeathClaimDocument);
    // A funeral claim shows tent and grocery, a cash claim the cash amount. Box and caption are
    // switched together, and in both directions, because the panel may last have served the other
    // kind.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit841, &Edit842, m_tentCaption, m_groceryCaption})
        c->setVisible(funeral);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Edit840, m_cashCaption})
        c->setVisible(!funeral);
    Panel209.show();
    Panel209.bringToFront();
    // The order matters from here: the beneficiary's `betmet` gives the payment kind, and that,
    // the policy type and the deceased's class together select the amounts.
    const ClaimBeneficiary b = ReadClaimBeneficiary(db, member());
    Edit845.setText(b.benefname);
    Edit846.setText(b.benefid);
    const QString depen = DeceasedClass(db, member(), Label3034.caption(), Label3010.caption(), today);
    const std::optional<ClaimAmounts> amounts =
        ReadClaimAmounts(db, m_members.PolType.text(), depen, ClaimPaymentKind(b.betmet));
    // When no amounts are found the boxes stay empty from the clearing above. Otherwise all three
    // are filled, including those hidden for this kind of claim.
    if (amounts) {
        Edit840.setText(amounts->cover);
        Edit841.setText(amounts->tent);
        Edit842.setText(amounts->grocery);
    }
}

void ClaimOverviewScreen::Button706Click()
{
    touch();
    // Filled by position, so the order counts: twelve plain entries, then cash, tent and grocery,
    // then the document name. The amounts travel apart from the rest because the kind of claim
    // decides which of them are on show.
    const DeathClaimEntries entries{{Edit830.text(), Edit831.text(), Edit832.text(), Edit833.text(), Edit834.text(),
                                     Edit835.text(), Edit836.text(), Edit837.text(), Edit838.text(), Edit839.text(),
                                     Edit845.text(), Edit846.text()},
                                    Edit840.text(),
                                    Edit841.text(),
                                    Edit842.text(),
                                    ComboBox426.text()};
    if (DeathClaimComplete(entries))
        m_form.navigation->signDeathClaim(Button706);
}

// Signing starts only once the check passes on the mortuary number and the comments; otherwise the
// form stays open as it is.
void ClaimOverviewScreen::Button702Click()
{
    touch();
    if (ManagementCommentsComplete(Edit828.text(), Memo37.text()))
        m_form.navigation->signManagementComments(Button702);
}

void ClaimOverviewScreen::Button722Click()
{
    touch();
    // Six of the form's nineteen fields are checked: parlour name and telephone, claimant address
    // and postal code, and the two amounts. The doctor, mortuary, bank and payment fields can be
    // blank without stopping the save here.
    if (InsurerClaimComplete({Edit855.text(), Edit856.text(), Edit859.text(), Edit860.text(), Edit865.text(),
                              Edit866.text()}))
        m_form.navigation->signInsurerClaim(Button722);
}

// Only hides the panel: what was typed stays in the boxes until the next opening clears them.
void ClaimOverviewScreen::Button705Click()
{
    touch();
    Panel209.hide();
}

void ClaimOverviewScreen::Button701Click()
{
    touch();
    Panel207.hide();
}

// As with the other cancels nothing is stored or undone; `openInsurerForm` does the clearing.
void ClaimOverviewScreen::Button723Click()
{
    touch();
    Panel212.hide();
}

} // namespace claims
