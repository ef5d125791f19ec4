// The plan's benefits through the wizard's controls: the size boxes and a plan
// change, the policy value, page 1's defaults by insured person, and the
// cash-funeral and cremation fields.

#include "funerals/plandefaults.h"
#include "vlmwizard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using funerals::BenefitField;
using F = BenefitField;

// Filling, reading and comparing all run over this list, so a benefit field left out of it goes
// unchecked without any test failing. A new field has to be added here by hand.
constexpr F kAllFields[] = {F::Coffin,  F::CoffinAm,  F::TentAm,  F::MortAm,    F::LowerAm, F::GraveTentAm, F::ProgAm,
                            F::ProgQuan, F::Stone,    F::StoneAm, F::BodyBag,   F::BodyBagAm, F::AdminAm,   F::HandAm,
                            F::ServAm,  F::GrocMonAm, F::VehCost, F::Edit169,   F::Shroud,  F::ShroudAm,    F::GrocMon};

/** The fields a plan change keeps. */
constexpr F kKept[] = {F::MortAm, F::GraveTentAm, F::Stone, F::BodyBag};

using Fields = std::map<BenefitField, QString>;

/** An operator of the "VLM" firm at work, the wizard's page 1 in front, and three members by payment method. */
class PlanBenefits : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        // The pensioner and the debit-order member differ only in their payment method, which
        // picks the column of amounts. The third number gets no row here, and the tests expect it
        // to be treated like the debit-order member.
        insert("lededata", {{"lidno", kPensioner}, {"betmet", "10"}});
        insert("lededata", {{"lidno", kDebitOrder}, {"betmet", "3"}});
        s.ViewArrange.show();
        s.pageOne.FunArr.show();
    }

    // Member numbers are held as eight digits with leading zeros. The tests also enter short forms
    // such as "1234" to see them filled up to this length.
    static inline const QString kPensioner = QStringLiteral("00001234");
    static inline const QString kDebitOrder = QStringLiteral("00005678");
    static inline const QString kNoMember = QStringLiteral("00009999");

    // The coffin and the shroud are combo boxes and the other fields plain edits. The lookup by
    // name asks for the control's type, so a field of the wrong kind here would be asked for as
    // the wrong control.
    static bool isList(BenefitField f) { return f == F::Coffin || f == F::Shroud; }

    // The control is looked up on the whole form by the field's name, so fields on different
    // pages, such as the coffin amount and the vehicle cost, are read in the same way.
    QString text(BenefitField f)
    {
        const QString name = funerals::fieldName(f);
        return isList(f) ? form.get<ui::ComboBox>(name).text() : form.get<ui::Edit>(name).text();
    }

    // A snapshot of every listed field, so that two states can be compared as a whole and a stray
    // write to any one of them is seen.
    Fields fields()
    {
        Fields out;
        for (F f : kAllFields)
            out[f] = text(f);
        return out;
    }

    /** Every benefit field holding the same marker text, as typed by the operator. */
    void fillAll(const QString& marker)
    {
        for (F f : kAllFields) {
            const QString name = funerals::fieldName(f);
            if (isList(f))
                form.get<ui::ComboBox>(name).setText(marker);
            else
                form.get<ui::Edit>(name).setText(marker);
        }
    }

    // The boxes' numbers do not follow the sizes, so the tests choose them by caption. An unknown
    // caption throws, which makes a misspelt case fail at once instead of ticking another box.
    ui::CheckBox& sizeBox(const char* caption)
    {
        for (ui::CheckBox* b : {&s.pageOne.CheckBox1, &s.pageOne.CheckBox2, &s.pageOne.CheckBox3, &s.pageOne.CheckBox4,
                                &s.pageOne.CheckBox5, &s.pageOne.CheckBox39})
            if (b->caption() == QLatin1String(caption))
                return *b;
        throw std::logic_error("no such size box");
    }

    /** The plan and member number set from code (no event), then the operator ticks the size box. */
    void tick(const QString& plan, const char* size, const QString& member)
    {
        // Plan and member must stand before the toggle, because ticking the box reads both. A
        // toggle also unticks a box that is already ticked, so callers that use the same size
        // again clear it first.
        s.pageOne.PolTipe.setText(plan);
        s.pageOne.FunLidno.setText(member);
        sizeBox(size).toggle();
    }
};

TEST_F(PlanBenefits, plan_change_without_a_size_clears_the_items_but_four)
{
    fillAll(QStringLiteral("x"));
    s.pageOne.FunLidno.setText(QStringLiteral("1234"));
    // Choosing raises the change event. With no size ticked, this plan has no column to write, so
    // the clearing is all that can be seen.
    s.pageOne.PolTipe.choose(QStringLiteral("Economy"));

    EXPECT_EQ(s.pageOne.FunLidno.text(), kPensioner);
    for (F f : kAllFields) {
        SCOPED_TRACE(funerals::fieldName(f).toStdString());
        // The marker tells the cases apart: a kept field still reads "x", a cleared one is empty,
        // and anything else would be a value from the plan.
        const bool kept = std::ranges::find(kKept, f) != std::end(kKept);
        EXPECT_EQ(text(f), kept ? "x" : "");
    }

    // A member number of one character: cleared all the same, nothing written, the number left.
    fillAll(QStringLiteral("x"));
    s.pageOne.FunLidno.setText(QStringLiteral("7"));
    // Ticked so that a size is present and only the member number stands in the way. "Express
    // Plan" would have written "0" into the mortuary amount, so the "x" found there shows that
    // nothing was written.
    s.pageOne.CheckBox2.setChecked(true);
    s.pageOne.PolTipe.choose(QStringLiteral("Express Plan"));
    EXPECT_EQ(s.pageOne.FunLidno.text(), "7");
    EXPECT_EQ(text(F::Coffin), "");
    EXPECT_EQ(text(F::MortAm), "x");
}

TEST_F(PlanBenefits, express_plan_is_one_column_and_a_plan_without_the_size_only_clears)
{
    s.pageOne.FunLidno.setText(kDebitOrder);
    fillAll(QStringLiteral("x"));
    // No size is ticked, yet the values arrive, because this plan does not depend on one. It also
    // writes over the fields that a plan change otherwise keeps: the mortuary becomes "0" and the
    // tombstone is emptied.
    s.pageOne.PolTipe.choose(QStringLiteral("Express Plan"));
    const Fields express = fields();
    EXPECT_EQ(express.at(F::Coffin), "Chip - 6ft - Flat Lid - Shell - Maluti");
    EXPECT_EQ(express.at(F::MortAm), "0");
    EXPECT_EQ(express.at(F::Stone), "");
    EXPECT_EQ(express.at(F::VehCost), "900");

    // A different marker from the first round. Equality with the earlier snapshot then means that
    // each field was written again, since a field passed over would still hold "y".
    fillAll(QStringLiteral("y"));
    s.pageOne.CheckBox5.toggle();
    EXPECT_EQ(fields(), express);
    // Paid by pension deduction, the same.
    fillAll(QStringLiteral("y"));
    s.pageOne.FunLidno.setText(kPensioner);
    s.pageOne.PolTipe.choose(QStringLiteral("Express Plan"));
    EXPECT_EQ(fields(), express);

    // "Pensioner" has no "0-5 Years"; a code-group plan of another firm has no row at all.
    for (const char* plan : {"Pensioner", "Funeral Plan A"}) {
        SCOPED_TRACE(plan);
        fillAll(QStringLiteral("x"));
        s.pageOne.PolTipe.setText(QString::fromLatin1(plan));
        // The box may still be ticked from the step before, and a bare toggle would then untick
        // it, which changes nothing in the fields.
        s.pageOne.CheckBox5.setChecked(false);
        s.pageOne.CheckBox5.toggle();
        for (F f : kAllFields)
            EXPECT_EQ(text(f), std::ranges::find(kKept, f) != std::end(kKept) ? "x" : "")
                << funerals::fieldName(f).toStdString();
    }
}

TEST_F(PlanBenefits, size_columns_by_payment_method)
{
    struct Case
    {
        const char* plan;
        const char* size;
        // A reference is enough because the member numbers are static members of the fixture and
        // outlive the table.
        const QString& member;
        BenefitField field;
        const char* expected; // "x": left as it was
    };
    // Values are compared as text, so "1000.00" for Economy and "1000" for Executive are different
    // results. An empty result means the column blanks the field, and "x" means it leaves it
    // alone. The plan name is matched by case: "golden" finds no plan, and the coffin is only
    // cleared.
    const Case cases[] = {
        {"Golden", "Adult", kPensioner, F::Coffin, "Casket - 6ft Painted"},
        {"Golden", "Adult", kPensioner, F::Edit169, "4385.97"},
        {"Golden", "Adult", kDebitOrder, F::Coffin, "CASKET - 6FT PAINTED"},
        {"Golden", "Adult", kDebitOrder, F::Edit169, "0"},
        {"Golden", "Adult", kNoMember, F::Edit169, "0"},
        {"Golden", "OverSize", kPensioner, F::Coffin, "Casket - 6ft Painted"},
        {"Golden", "0-5 Years", kDebitOrder, F::VehCost, "472.79"},
        {"Golden", "6-13 Years", kPensioner, F::Edit169, "0"},
        {"Golden", "6-13 Years", kDebitOrder, F::Edit169, ""},
        {"Economy", "6-13 Years", kDebitOrder, F::Coffin, "Painted Coffin - 4ft"},
        {"Economy", "0-5 Years", kDebitOrder, F::Coffin, "PAINTED COFFIN - 4FT"},
        {"Economy", "0-5 Years", kDebitOrder, F::MortAm, "x"},
        {"Economy", "0-5 Years", kDebitOrder, F::Edit169, ""},
        {"Economy", "0-5 Years", kPensioner, F::Edit169, "0"},
        {"Economy", "Adult", kPensioner, F::MortAm, ""},
        {"Economy", "Adult", kPensioner, F::HandAm, "85.96"},
        {"Economy", "Adult", kDebitOrder, F::HandAm, "100"},
        {"Economy", "Adult", kDebitOrder, F::VehCost, "1000.00"},
        {"Executive", "Adult", kDebitOrder, F::VehCost, "1000"},
        {"Executive", "14-21 Years", kDebitOrder, F::Edit169, ""},
        {"Luxury", "StillBorn", kDebitOrder, F::ServAm, "231.79"},
        {"Luxury", "StillBorn", kDebitOrder, F::Stone, "x"},
        {"Luxury", "StillBorn", kDebitOrder, F::Shroud, ""},
        {"Luxury", "0-5 Years", kDebitOrder, F::ProgQuan, ""},
        {"Luxury", "Adult", kPensioner, F::ServAm, "72.82"},
        {"Old Age", "OverSize", kDebitOrder, F::CoffinAm, "1265.19"},
        {"Old Age", "OverSize", kPensioner, F::CoffinAm, "900.00"},
        {"Old Age", "OverSize", kPensioner, F::AdminAm, ""},
        {"Old Age", "Adult", kPensioner, F::Stone, "x"},
        {"Old Age", "Adult", kPensioner, F::BodyBag, "x"},
        {"Old Age", "Adult", kDebitOrder, F::BodyBag, "1"},
        {"Pensioner", "OverSize", kPensioner, F::LowerAm, "301.58"},
        {"Pensioner", "OverSize", kDebitOrder, F::GraveTentAm, "150.00"},
        {"golden", "Adult", kDebitOrder, F::Coffin, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3, %4")
                         .arg(QString::fromLatin1(c.plan), QString::fromLatin1(c.size), c.member,
                              funerals::fieldName(c.field))
                         .toStdString());
        fillAll(QStringLiteral("x"));
        // Neighbouring rows often use the same size, so the box is unticked first; otherwise every
        // second toggle would untick it and write nothing.
        sizeBox(c.size).setChecked(false);
        tick(QString::fromLatin1(c.plan), c.size, c.member);
        EXPECT_EQ(text(c.field), c.expected);
    }
}

TEST_F(PlanBenefits, one_size_box_at_a_time_and_unticking_changes_nothing)
{
    fillAll(QStringLiteral("x"));
    // Debit order is used because its Economy column writes a mortuary amount of 200, while the
    // pensioner's leaves it empty. That value is the trace followed into the next tick.
    tick(QStringLiteral("Economy"), "Adult", kDebitOrder);
    EXPECT_EQ(text(F::MortAm), "200");

    // The new tick has to untick the adult box, and that unticking must not clear or write
    // anything after the new column has been written.
    s.pageOne.CheckBox39.toggle();
    EXPECT_TRUE(s.pageOne.CheckBox39.checked());
    EXPECT_FALSE(s.pageOne.CheckBox2.checked());
    EXPECT_EQ(text(F::Coffin), "Painted Coffin - 1ft6");
    EXPECT_EQ(text(F::VehCost), "178.60");
    EXPECT_EQ(text(F::TentAm), "");
    // StillBorn leaves the mortuary as Adult wrote it.
    EXPECT_EQ(text(F::MortAm), "200");

    // A typed amount survives unticking the ticked box.
    s.pageTwo.CoffinAm.setText(QStringLiteral("555"));
    const Fields before = fields();
    s.pageOne.CheckBox39.toggle();
    EXPECT_FALSE(s.pageOne.CheckBox39.checked());
    EXPECT_EQ(fields(), before);

    // Ticking another size from code works as the operator's tick.
    s.pageOne.CheckBox4.setChecked(true);
    EXPECT_EQ(text(F::Coffin), "Painted Coffin - 4ft");
    for (ui::CheckBox* b : {&s.pageOne.CheckBox1, &s.pageOne.CheckBox2, &s.pageOne.CheckBox3, &s.pageOne.CheckBox5,
                            &s.pageOne.CheckBox39})
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
}

TEST_F(PlanBenefits, policy_value_by_plan_member_type_and_payment_method)
{
    struct Case
    {
        const char* funeral;
        const char* plan;
        const char* member;
        const char* type;
        const char* expected; // "9" : the value box kept its text
        const char* shownMember;
    };
    // The outcomes differ in kind. A plan without a value for the member's payment method keeps
    // the old text, as "Express Plan" does for the pensioner. A funeral that is not on the firm's
    // policy, an empty plan or an unusable number empties the box. Numbers of four and seven
    // digits are filled up to eight, while one digit or nine are left as typed. Unlike the size
    // columns, this lookup ignores the case of the plan.
    const Case cases[] = {
        {"VLM Policy", "Economy", "5678", "Main Member", "6000", "00005678"},
        {"VLM Policy", "Economy", "1234", "Main Member", "5000", "00001234"},
        {"VLM Policy", "Economy", "1234", "Spouse", "5000", "00001234"},
        {"VLM Policy", "Economy", "9999", "Spouse", "6000", "00009999"},
        {"VLM Policy", "Luxury", "0009999", "Child 0-5", "2500", "00009999"},
        {"VLM Policy", "Luxury", "5678", "Child 6-13", "2000", "00005678"},
        {"VLM Policy", "Pensioner", "5678", "Child 6-13", "0", "00005678"},
        {"VLM Policy", "Golden", "1234", "Still Born", "1000", "00001234"},
        {"VLM Policy", "Express Plan", "5678", "Child 0-5", "3000", "00005678"},
        {"VLM Policy", "Express Plan", "1234", "Main Member", "9", "00001234"},
        {"VLM Policy", "Funeral Plan A", "5678", "Main Member", "9", "00005678"},
        {"vlm policy", "old age", "1234", "Main Member", "2000", "00001234"},
        {"Cash Funeral", "Economy", "5678", "Main Member", "", "00005678"},
        {"VLM Policy", "Economy", "5", "Main Member", "", "5"},
        {"VLM Policy", "Economy", "123456789", "Main Member", "", "123456789"},
        {"VLM Policy", "", "5678", "Main Member", "", "00005678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3, %4")
                         .arg(QString::fromLatin1(c.funeral), QString::fromLatin1(c.plan), QString::fromLatin1(c.member),
                              QString::fromLatin1(c.type))
                         .toStdString());
        // The old value is put back for each row, so that "kept" and "emptied" can be told apart.
        s.pageOne.FunValue.setText(QStringLiteral("9"));
        s.pageOne.FunTipe.setText(QString::fromLatin1(c.funeral));
        s.pageOne.PolTipe.setText(QString::fromLatin1(c.plan));
        s.pageOne.FunLidno.setText(QString::fromLatin1(c.member));
        // Several neighbouring rows choose the same person. Emptying the box first makes each
        // choice a change, and choosing comes last because the value is worked out from the fields
        // set before it.
        s.pageOne.ComboBox33.setText(QString());
        s.pageOne.ComboBox33.choose(QString::fromLatin1(c.type));
        EXPECT_EQ(s.pageOne.FunValue.text(), c.expected);
        EXPECT_EQ(s.pageOne.FunLidno.text(), c.shownMember);
    }
}

TEST_F(PlanBenefits, page_one_defaults_by_insured_person)
{
    // The defaults are called directly instead of through a control's event, so each result
    // depends only on the inputs set here and on the vehicle type, which stays as it was between
    // calls.
    const auto apply = [&](const char* funeral, const char* plan, const char* insured, const QString& member) {
        fillAll(QStringLiteral("x"));
        s.pageOne.FunTipe.setText(QString::fromLatin1(funeral));
        s.pageOne.PolTipe.setText(QString::fromLatin1(plan));
        s.pageOne.ComboBox33.setText(QString::fromLatin1(insured));
        s.pageOne.FunLidno.setText(member);
        s.pageOne.applyPageOneDefaults();
        return fields();
    };
    // The snapshot to compare with when the defaults must do nothing: every field holding the
    // marker.
    const Fields untouched = [&] {
        fillAll(QStringLiteral("x"));
        return fields();
    }();

    // Neither of these plans has a row for the person named, and without a row nothing is cleared.
    // That differs from ticking a size the plan lacks, which still empties the fields.
    EXPECT_EQ(apply("VLM Policy", "Pensioner", "Child 14-21", kPensioner), untouched);
    EXPECT_EQ(apply("VLM Policy", "Old Age", "Still Born", kDebitOrder), untouched);
    EXPECT_EQ(apply("VLM Policy", "Funeral Plan A", "Main Member", kDebitOrder), untouched);
    // An executive vehicle on a policy funeral stops the defaults altogether, even for a plan and
    // person that have a row.
    s.transportPage.VehTipe.setText(QStringLiteral("Executive"));
    EXPECT_EQ(apply("vlm policy", "Economy", "Main Member", kDebitOrder), untouched);
    // Has to be cleared again, or the policy cases that follow would all come back untouched.
    s.transportPage.VehTipe.setText(QString());

    // One plan and person: the pensioner's cells, the table's for any other member or none.
    const Fields pensioner = apply("VLM Policy", "Economy", "Main Member", kPensioner);
    const Fields debit = apply("VLM Policy", "Economy", "Main Member", kDebitOrder);
    const Fields none = apply("VLM Policy", "Economy", "Main Member", kNoMember);
    // A member without a row in the table is treated as one who does not pay by pension deduction.
    EXPECT_EQ(debit, none);
    EXPECT_EQ(pensioner.at(F::MortAm), "");
    EXPECT_EQ(debit.at(F::MortAm), "200");
    EXPECT_EQ(pensioner.at(F::HandAm), "85.96");
    EXPECT_EQ(debit.at(F::HandAm), "100");
    EXPECT_EQ(pensioner.at(F::GrocMonAm), "800");
    EXPECT_EQ(debit.at(F::VehCost), "1000.00");
    // The payment method changes amounts here but not the coffin; for Golden, just below, it
    // changes the coffin's spelling too.
    EXPECT_EQ(pensioner.at(F::Coffin), debit.at(F::Coffin));
    // Page 1's defaults leave the repatriation charge, the shroud and the grocery description alone.
    for (F f : {F::Edit169, F::Shroud, F::ShroudAm, F::GrocMon})
        EXPECT_EQ(debit.at(f), "x") << funerals::fieldName(f).toStdString();

    // "Spouse" takes the main member's row, the pensioner's coffin too.
    EXPECT_EQ(apply("VLM Policy", "Golden", "Spouse", kPensioner).at(F::Coffin), "Casket - 6ft Painted");
    EXPECT_EQ(apply("VLM Policy", "Golden", "Spouse", kDebitOrder).at(F::Coffin), "CASKET - 6FT PAINTED");
    // The pensioner's cells are used for the spouse as well, since the payment method belongs to
    // the member number and not to the insured person.
    const Fields oldAge = apply("VLM Policy", "Old Age", "Spouse", kPensioner);
    EXPECT_EQ(oldAge.at(F::LowerAm), "300");
    EXPECT_EQ(oldAge.at(F::VehCost), "261.39");

    // The children's rows: "–" keeps, a blank empties; only Luxury and Golden 6-13 empty the shroud.
    const Fields economyChild = apply("VLM Policy", "Economy", "Child 6-13", kDebitOrder);
    EXPECT_EQ(economyChild.at(F::Coffin), "PAINTED COFFIN - 5FT");
    EXPECT_EQ(economyChild.at(F::MortAm), "x");
    EXPECT_EQ(economyChild.at(F::TentAm), "");
    EXPECT_EQ(economyChild.at(F::Shroud), "x");
    for (const char* plan : {"Luxury", "Golden"}) {
        const Fields child = apply("VLM Policy", plan, "Child 6-13", kDebitOrder);
        EXPECT_EQ(child.at(F::Shroud), "") << plan;
        EXPECT_EQ(child.at(F::ShroudAm), "") << plan;
        EXPECT_EQ(child.at(F::GraveTentAm), "x") << plan;
    }
    // One cent below the 231.79 that the "StillBorn" size box writes for the same plan and member.
    // The two tables hold their own figures, so one cannot stand in for the other.
    EXPECT_EQ(apply("VLM Policy", "Luxury", "Still Born", kDebitOrder).at(F::ServAm), "231.78");

    // "Express Plan": one row for anyone.
    const Fields express = apply("VLM Policy", "Express Plan", "Still Born", kPensioner);
    EXPECT_EQ(express.at(F::CoffinAm), "984.40");
    EXPECT_EQ(express.at(F::GrocMonAm), "");
    // An empty insured person and another payment method give the very same fields, so neither may
    // be required for this plan.
    EXPECT_EQ(apply("VLM Policy", "Express Plan", "", kDebitOrder), express);

    // A cash funeral with an executive vehicle: "1500" over what was typed, every time.
    s.transportPage.VehTipe.setText(QStringLiteral("Executive"));
    fillAll(QStringLiteral("x"));
    s.pageOne.FunTipe.setText(QStringLiteral("Cash Funeral"));
    s.transportPage.VehCost.setText(QStringLiteral("750"));
    s.pageOne.applyPageOneDefaults();
    // Only the vehicle cost may differ from the markers: a cash funeral takes nothing from the
    // plan still standing in its box.
    Fields expected = untouched;
    expected[F::VehCost] = QStringLiteral("1500");
    EXPECT_EQ(fields(), expected);
    // A second run over a newly typed amount shows that the rule does not hold back because it was
    // applied before.
    s.transportPage.VehCost.setText(QStringLiteral("800"));
    s.pageOne.applyPageOneDefaults();
    EXPECT_EQ(s.transportPage.VehCost.text(), "1500");
    // With any other vehicle type the typed cost has to stay; "LDV" stands for that case here.
    s.transportPage.VehTipe.setText(QStringLiteral("LDV"));
    s.transportPage.VehCost.setText(QStringLiteral("800"));
    s.pageOne.applyPageOneDefaults();
    EXPECT_EQ(s.transportPage.VehCost.text(), "800");
}

TEST_F(PlanBenefits, cash_funeral_fields_and_cremation_fees)
{
    const std::initializer_list<ui::Control*> cashFields{
        &s.pageOne.ComboBox35, &s.pageOne.Label2617, &s.pageOne.ComboBox259, &s.pageOne.Label2618, &s.pageOne.Edit755};
    // Both fields are given content first, so that the reset by the choice below is seen and not
    // just assumed from a fresh page.
    s.pageOne.Edit755.setText(QStringLiteral("00004321"));
    s.pageOne.ComboBox259.setText(QStringLiteral("Adult Super Dome"));
    s.pageOne.FunTipe.choose(QStringLiteral("Cash Funeral"));
    for (ui::Control* c : cashFields)
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(s.pageOne.ComboBox259.text(), "Not a package deal");
    EXPECT_EQ(s.pageOne.Edit755.text(), "");

    s.pageOne.Edit755.setText(QStringLiteral("00004321"));
    // Leaving the cash funeral hides the whole group and empties Edit755 once more, so no number
    // stays behind in a box the operator cannot see.
    s.pageOne.FunTipe.choose(QStringLiteral("VLM Policy"));
    for (ui::Control* c : cashFields)
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(s.pageOne.Edit755.text(), "");

    const std::initializer_list<ui::Edit*> fees{
        &s.cremationPage.Edit197, &s.cremationPage.Edit198, &s.cremationPage.Edit199, &s.cremationPage.Edit200,
        &s.cremationPage.Edit201, &s.cremationPage.Edit202, &s.cremationPage.Edit203, &s.cremationPage.Edit204};
    for (ui::Edit* fee : fees)
        fee->setText(QStringLiteral("150.00"));
    // Typed in small letters, so the comparison behind the cash fields has to ignore case.
    s.pageOne.FunTipe.type(QStringLiteral("cash funeral"));
    // Choosing a cremation must not touch the fees already entered; they are emptied only by the
    // change back to "Funeral".
    s.pageOne.ComboBox34.choose(QStringLiteral("Cremation"));
    EXPECT_TRUE(s.pageOne.ComboBox35.visible());
    for (ui::Edit* fee : fees)
        EXPECT_EQ(fee->text(), "150.00") << fee->name().toStdString();

    // Set from code, so the cash fields are not refreshed at this point. It is the next choice, in
    // ComboBox34, that reads the funeral type again and hides them.
    s.pageOne.FunTipe.setText(QStringLiteral("VLM Policy"));
    s.pageOne.ComboBox34.choose(QStringLiteral("Funeral"));
    EXPECT_FALSE(s.pageOne.ComboBox35.visible());
    for (ui::Edit* fee : fees)
        EXPECT_EQ(fee->text(), "") << fee->name().toStdString();
}

} // namespace
