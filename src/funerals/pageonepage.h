#pragma once

#include "ui/controls.h"

#include <vector>

namespace data {
class Connection;
class Query;
} // namespace data
namespace shell {
class TForm1;
}

namespace funerals {

struct WizardState;
enum class BenefitField;
struct BenefitCell;

/** The payment method of the member with this number, or `missing` when there is no such member. */
QString paymentMethod(data::Connection& db, const QString& lidno, const QString& missing);

/** The funeral type is a cash funeral (letter case aside). */
bool isCashFuneral(const QString& funeralType);

/**
 * The wizard's page 1 `FunArr`: the deceased, the person reporting the
 * death, the coffin size, the policy and, for a cash funeral, the package
 * and the member who referred it. Its boxes carry their own handlers: the
 * deceased looked up, the plan's benefits by coffin size and by the person
 * who died (written onto the later pages through the wizard's state). Its
 * Next and Cancel move through the wizard, which binds them.
 */
class PageOne
{
public:
    PageOne(shell::TForm1& form, ui::Control& parent, WizardState& wizard);

    ui::Panel FunArr;
    ui::Edit FunLidno{FunArr, "FunLidno"};
    ui::Edit Edit338{FunArr, "Edit338"};
    ui::Edit FunId{FunArr, "FunId"};
    ui::Edit FunName{FunArr, "FunName"};
    ui::ComboBox FunGend{FunArr, "FunGend"};
    ui::Label FunBranchCaption{FunArr, ""};
    ui::ComboBox FunBranch{FunArr, "FunBranch"};
    ui::DateTimePicker FunRec{FunArr, "FunRec"};
    ui::ComboBox FunCause{FunArr, "FunCause"};
    ui::DateTimePicker DeathDate{FunArr, "DeathDate"};
    ui::Edit DeathAdres{FunArr, "DeathAdres"};
    ui::Edit Edit334{FunArr, "Edit334"};
    ui::Edit Edit335{FunArr, "Edit335"};
    ui::Label ReportNameCaption{FunArr, ""};
    ui::Edit ReportName{FunArr, "ReportName"};
    ui::Edit ReportId{FunArr, "ReportId"};
    ui::Edit ReportRel{FunArr, "ReportRel"};
    ui::Label ReportPhoneCaption{FunArr, ""};
    ui::Edit ReportPhone{FunArr, "ReportPhone"};
    ui::ComboBox FunTipe{FunArr, "FunTipe"};
    ui::ComboBox PolTipe{FunArr, "PolTipe"};
    ui::ComboBox ComboBox33{FunArr, "ComboBox33"};
    ui::Edit FunValue{FunArr, "FunValue"};
    ui::ComboBox ComboBox34{FunArr, "ComboBox34"};
    // "Cash" or "Credit"; hidden
    ui::ComboBox ComboBox35{FunArr, "ComboBox35"};
    ui::GroupBox GroupBox1{FunArr, "GroupBox1"};
    ui::CheckBox CheckBox1{GroupBox1, "CheckBox1"};
    ui::CheckBox CheckBox2{GroupBox1, "CheckBox2"};
    ui::CheckBox CheckBox3{GroupBox1, "CheckBox3"};
    ui::CheckBox CheckBox4{GroupBox1, "CheckBox4"};
    ui::CheckBox CheckBox5{GroupBox1, "CheckBox5"};
    ui::CheckBox CheckBox39{GroupBox1, "CheckBox39"};
    ui::CheckBox CheckBox47{FunArr, "CheckBox47"};
    // "Package" and "Referred by member", shown for cash funerals
    ui::Label Label2617{FunArr, "Label2617"};
    ui::ComboBox ComboBox259{FunArr, "ComboBox259"};
    ui::Label Label2618{FunArr, "Label2618"};
    ui::Edit Edit755{FunArr, "Edit755"};
    // hidden: the mortuary number and the extra invoice amount
    ui::Edit MortNo{FunArr, "MortNo"};
    ui::Edit Edit169{FunArr, "Edit169"};
    // "Duplicate. Allready done !!!"
    ui::Label Label2003{FunArr, "Label2003"};
    // hidden: the deceased's birth date as the transport page's Next reads it from the identity number
    ui::DateTimePicker rrdt{FunArr, "rrdt"};
    // the cancelled authorisation's notice
    ui::Label Label2066{FunArr, "Label2066"};
    ui::Button NextP1{FunArr, "NextP1"};
    ui::Button CancelP1{FunArr, "CancelP1"};

    /** An opened arrangement's particulars, policy and person reporting; the package boxes by the funeral type. */
    void load(data::Query& row);
    /** The size box of the stored size ticked, the others unticked; the boxes' clicks apply the plan's defaults to page 2. */
    void loadCoffinSize(data::Query& row);
    /** Outside the "VLM" firm the plan list is the firm's own plans (code group 33). */
    void replacePlansOutsideVlm();
    /** The stored package, "no package" for none (before page 3's package options load). */
    void loadPackage(data::Query& row);
    /** A cash funeral's package boxes shown, the package as stored and the member who referred it (after page 3's options). */
    void loadCashPackage(data::Query& row);
    /** A cancelled authorisation's note naming the deceased's arrangement that holds one now; only opened from the list. */
    void loadCancelledNote(data::Query& row, bool fromList);
    /** The body tag box left (Tarvik edition): the tag completed, red when the body register has no such tag. */
    void Edit338Exit();
    /** The member type changed: the policy value `FunValue`. */
    void combobox33Change();
    /** The funeral type changed: the cash-funeral fields. */
    void FunTipeChange();
    /** "Referred by member": a card's "P" restarts the count; with no package deal chosen the box stays empty. */
    void Edit755KeyDown(int& key, ui::Shift shift);
    void Edit755Change();
    /** Accepts only the number of a member in force, not paid as staff, read from the card. */
    void Edit755Exit();
    /** The plan's boxes, the size boxes, "Funeral / Cremate" and the ID number bound (after the screen's captions and lists). */
    void bind();
    /** "Deceased ID Nr." left with 13 characters on a new arrangement: the holder, else the dependant, filled in. */
    void FunIdExit();
    /**
     * The plan, or a coffin size, changed: empties the benefit items and, for
     * a member number of two or more characters (padded to eight), writes
     * the plan's items for the ticked size.
     */
    void PolTipeChange();
    /** "StillBorn": the rule every size box follows. */
    void CheckBox39Click();
    // "OverSize", "Adult", "14-21 Years", "6-13 Years", "0-5 Years".
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    /** A size box clicked: ticked, it unticks the other five and runs PolTipeChange; unticked, nothing. */
    void sizeBoxClick(ui::CheckBox& box);
    /** "Funeral / Cremate" changed: the cremation fees and the payment terms. */
    void combobox34Change();
    /**
     * Page 1's defaults by the person who died, over those of the size
     * boxes; page 1's Next runs it for a new arrangement until page 2 has
     * been left.
     */
    void applyPageOneDefaults();
    /** Whether a package deal is chosen in the package box. */
    bool packageChosen() const;
    /** The arrangement is a package deal: a package chosen now, or one a stored arrangement was saved with. */
    bool packageDeal() const;

private:
    /** A plan benefit into its box: page 1's repatriation charge here, the others on the later pages. */
    void writeBenefit(BenefitField field, const QString& text);
    void writeBenefits(const std::vector<BenefitCell>& cells);

    shell::TForm1& m_form;
    WizardState& m_wizard;
};

} // namespace funerals
