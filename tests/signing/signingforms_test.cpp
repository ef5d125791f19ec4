// The claim overview's signing forms: the death claim's amounts looked up
// by plan, class and payment kind, the management comments' mortuary
// number, which form covers which, the old signatures removed, and the
// sign buttons' checks before the scripted pad is started.
#include "signingfixture.h"

#include "claims/claimchecklist.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimsigningforms.h"
#include "shell/tform1.h"
#include "signing/completion.h"
#include "signing/tform3.h"
#include "support/scriptedpad.h"

#include <functional>

namespace {

using claimstest::ChildId;
using claimstest::Member;
using claimstest::SigningForms;

// Codes 1, 3 and 4 give MAIN MEMBER whatever the birth date, even a null one. Code 2 goes by age,
// with no upper end (born in 1960 is still 14-21), and without a birth date gives an empty class.
TEST(DependantClass, ByRelationshipOrAgeInYearsOf365AndAQuarterDays)
{
    const QDate today(2024, 3, 15);
    // Several rows stand a day either side of a limit. From 15 March 2010 there are 5114 days,
    // 5114 / 365.25 = 14.001, hence 14-21; born a day later it is 5113 days, 13.998, hence 6-13.
    // From 15 March 2018 it is 2192 days, 6.001, and from the 16th 2191 days, 5.999, which falls
    // in the class named 0-15.
    const struct
    {
        const char* verwskap;
        QDate birth;
        const char* depen;
    } cases[] = {
        {"1", QDate(1980, 6, 15), "MAIN MEMBER"}, {"3", QDate(), "MAIN MEMBER"},   {"4", QDate(2020, 1, 1), "MAIN MEMBER"},
        {"2", QDate(1960, 1, 1), "14-21"},        {"2", QDate(2010, 3, 15), "14-21"}, // 5113 days: 13.998 years
        {"2", QDate(2010, 3, 14), "14-21"},       {"2", QDate(2010, 3, 16), "6-13"},
        {"2", QDate(2018, 3, 15), "6-13"},        {"2", QDate(2018, 3, 16), "0-15"},
        {"2", QDate(2024, 3, 1), "0-15"},         {"2", QDate(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(claims::DependantClassOf(QString::fromLatin1(c.verwskap), c.birth, today), c.depen)
            << c.verwskap << " " << c.birth.toString().toStdString();
}

// Each case sets the payment code and the deceased, opens the claim afresh and reads the three
// boxes. Code 10 picks the PENSIONER row and 1 the CASH row, so the same child gives 4000, 900,
// 700 and then 5000, 800, 600. A spouse and the main member share the MAIN MEMBER row, and
// Stillborn finds STILL without an ID.
TEST_F(SigningForms, TheDeathClaimLooksUpItsAmountsByPlanClassAndPaymentKind)
{
    // Two dependants with one ID leave the class undecided, so all three boxes must come out empty
    // rather than take either one's amounts.
    dependant(Member, "Twin", {{"idno", "0505055009081"}, {"gebdat", QDate(2005, 5, 5)}});
    dependant(Member, "Twin", {{"idno", "0505055009081"}, {"gebdat", QDate(2005, 5, 5)}});
    // Aged 10 on the test's date, and no claimamount row names 6-13.
    dependant(Member, "Sello", {{"idno", "1402025009081"}, {"gebdat", QDate(2014, 2, 2)}});
    const struct
    {
        const char* why;
        const char* document;
        const char* relate;
        QString decid;
        const char* betmet;
        const char* cash;
        const char* tent;
        const char* grocery;
    } cases[] = {
        {"a pensioner's child aged 5", "Funeral Death Claim", "CHILD", ChildId, "10", "4000", "900", "700"},
        {"the same child paid in cash", "Funeral Death Claim", "CHILD", ChildId, "1", "5000", "800", "600"},
        {"a spouse", "Cash Death Claim", "SPOUSE", "8006150123084", "1", "15000", "1500", "1000"},
        {"the main member", "Cash Death Claim", "MainMember", "7804125009087", "1", "15000", "1500", "1000"},
        {"a still birth", "Funeral Death Claim", "Stillborn", "", "1", "2000", "300", "200"},
        {"an ID of two dependants", "Cash Death Claim", "CHILD", "0505055009081", "1", "", "", ""},
        {"no dependant of the ID", "Cash Death Claim", "CHILD", "9999999999999", "1", "", "", ""},
        {"a class without a row", "Cash Death Claim", "CHILD", "1402025009081", "1", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Written before openClaim so that the overview is opened on this case's rows.
        update("lededata", member, {{"betmet", c.betmet}});
        update("claimsumm", summary, {{"relate", c.relate}, {"decid", c.decid}});
        openClaim();
        claims::ClaimOverviewScreen& o = over();
        // Leftover text makes the empty results count: a lookup that finds nothing has to clear
        // the box, not leave it alone.
        o.Edit840.setText(QStringLiteral("typed before"));
        sign(c.document);
        EXPECT_TRUE(o.Panel209.visible());
        EXPECT_EQ(o.Edit840.text(), c.cash);
        EXPECT_EQ(o.Edit841.text(), c.tent);
        EXPECT_EQ(o.Edit842.text(), c.grocery);
        EXPECT_EQ(o.Edit845.text(), "Sipho Mokoena");
        EXPECT_EQ(o.Edit846.text(), "7001015009081");
        EXPECT_EQ(o.dt180.date(), QDate(2024, 3, 15));
        EXPECT_EQ(o.Label3011.caption(), "1");
        EXPECT_EQ(o.Button706.caption(), "Account Holder Sign");
        const bool funeral = QLatin1String(c.document) == QLatin1String("Funeral Death Claim");
        // The lookup fills all three boxes on either form; only the visible ones differ, the cash
        // amount on one and tent and grocery on the other.
        EXPECT_EQ(o.Edit840.visible(), !funeral);
        EXPECT_EQ(o.Edit841.visible(), funeral);
        EXPECT_EQ(o.Edit842.visible(), funeral);
    }
}

// The deceased's ID on the claim summary is looked up in the body table. With no row the number is
// left for the user to type and takes the focus; with one it is filled in and locked, and the
// focus moves on to the comments.
TEST_F(SigningForms, TheManagementCommentsShowARegisteredBodysTagReadOnly)
{
    openClaim();
    claims::ClaimOverviewScreen& o = over();
    oldSignature(1);
    oldSignature(2);
    oldSignature(3);
    o.Edit828.setText(QStringLiteral("typed before"));
    sign("Management Comments");
    EXPECT_TRUE(o.Panel207.visible());
    EXPECT_EQ(o.Edit828.text(), "");
    EXPECT_FALSE(o.Edit828.readOnly());
    EXPECT_TRUE(o.Edit828.focused());
    EXPECT_FALSE(signatureLeft(1));
    EXPECT_FALSE(signatureLeft(2));
    EXPECT_TRUE(signatureLeft(3)) << "the comments have two signers";
    EXPECT_EQ(o.Label3011.caption(), "1");
    EXPECT_EQ(o.Button702.caption(), "Client Sign");

    // The idno equals the summary's decid, which is what ties this body to the claim.
    insert("body", {{"bodytag", "KO0000412"}, {"idno", "8006150123084"}, {"name", "Lerato Mokoena"}});
    o.Memo37.setText(QStringLiteral("old comments"));
    sign("Management Comments");
    EXPECT_EQ(o.Edit828.text(), "KO0000412");
    EXPECT_TRUE(o.Edit828.readOnly());
    EXPECT_TRUE(o.Memo37.focused());
    EXPECT_EQ(o.Memo37.text(), "");
}

TEST_F(SigningForms, EachFormHidesTheOthersAsItOpens)
{
    openClaim();
    claims::ClaimOverviewScreen& o = over();
    oldSignature(3);
    sign("Tarvik Claim Form");
    EXPECT_TRUE(o.Panel212.visible());
    // Typed so that the reopening further down can show that both boxes are cleared.
    o.Edit855.type(QStringLiteral("Dravell Funerals"));
    o.ComboBox432.choose(QStringLiteral("To both accounts"));

    sign("Funeral Death Claim");
    EXPECT_TRUE(o.Panel209.visible());
    EXPECT_TRUE(o.Panel212.visible()) << "the insurer's form stays behind";
    EXPECT_TRUE(inFront(o.Panel209, o.Panel212));
    EXPECT_FALSE(signatureLeft(3));

    // Unlike the death claim, which just comes in front of the insurer's form, the comments hide
    // both other forms.
    sign("Management Comments");
    EXPECT_TRUE(o.Panel207.visible());
    EXPECT_FALSE(o.Panel209.visible());
    EXPECT_FALSE(o.Panel212.visible());

    sign("Tarvik Claim Form");
    EXPECT_TRUE(o.Panel212.visible());
    EXPECT_FALSE(o.Panel207.visible());
    EXPECT_EQ(o.Edit855.text(), "") << "the form opens empty";
    EXPECT_EQ(o.ComboBox432.text(), "");
    EXPECT_TRUE(form.member.CContact) << "the contacts loaded";

    // Each form's own button closes it again: 723 the insurer's, 705 the death claim, 701 the
    // comments. All three are shut before the last document, which must open none of them.
    o.Button723.click();
    EXPECT_FALSE(o.Panel212.visible());
    sign("Cash Death Claim");
    o.Button705.click();
    EXPECT_FALSE(o.Panel209.visible());
    sign("Management Comments");
    o.Button701.click();
    EXPECT_FALSE(o.Panel207.visible());

    sign("Claim Notification");
    EXPECT_FALSE(o.Panel207.visible() || o.Panel209.visible() || o.Panel212.visible()) << "another document opens none";
    // None of the openings above has connected the pad; that waits for the sign button.
    EXPECT_TRUE(pads().connects().empty());
}

// The limits are tried from both sides: comments of five characters are refused and six pass,
// insurer boxes of two are refused and three pass. A cash claim needs Edit840 alone; a funeral
// claim needs Edit841 and Edit842, and a filled Edit840 does not make up for a missing grocery
// amount.
TEST_F(SigningForms, EachSignButtonStartsThePadOnlyWhenItsFormIsComplete)
{
    using Form = claims::ClaimOverviewScreen;
    const struct
    {
        const char* why;
        const char* document;
        std::function<void(Form&)> fill;
        ui::Button Form::*sign;
        signing::PadDocument launched; // None: refused
    } cases[] = {
        {"comments of five characters", "Management Comments",
         [](Form& o) { o.Edit828.type(QStringLiteral("KO")); o.Memo37.type(QStringLiteral("12345")); }, &Form::Button702, signing::PadDocument::None},
        {"comments of six characters", "Management Comments",
         [](Form& o) { o.Edit828.type(QStringLiteral("KO")); o.Memo37.type(QStringLiteral("123456")); }, &Form::Button702,
         signing::PadDocument::ManagementComments},
        {"a mortuary number of one character", "Management Comments",
         [](Form& o) { o.Edit828.type(QStringLiteral("K")); o.Memo37.type(QStringLiteral("Collected at home.")); }, &Form::Button702,
         signing::PadDocument::None},
        {"a parlour name of two characters", "Tarvik Claim Form",
         [this](Form& o) { fillInsurerForm(); o.Edit855.setText(QStringLiteral("ab")); }, &Form::Button722, signing::PadDocument::None},
        {"a postal code of two characters", "Tarvik Claim Form",
         [this](Form& o) { fillInsurerForm(); o.Edit860.setText(QStringLiteral("12")); }, &Form::Button722, signing::PadDocument::None},
        {"an insurer's form of three characters a box", "Tarvik Claim Form", [this](Form&) { fillInsurerForm(); },
         &Form::Button722, signing::PadDocument::InsurerDeathClaim},
        {"a cash claim without its cash amount", "Cash Death Claim",
         [this](Form& o) { fillDeathClaim(); o.Edit841.type(QStringLiteral("900")); o.Edit842.type(QStringLiteral("700")); }, &Form::Button706,
         signing::PadDocument::None},
        {"a cash claim with its cash amount", "Cash Death Claim",
         [this](Form& o) { fillDeathClaim(); o.Edit840.type(QStringLiteral("5000")); }, &Form::Button706,
         signing::PadDocument::CompanyDeathClaim},
        {"a funeral claim without its grocery amount", "Funeral Death Claim",
         [this](Form& o) { fillDeathClaim(); o.Edit840.type(QStringLiteral("5000")); o.Edit841.type(QStringLiteral("900")); }, &Form::Button706,
         signing::PadDocument::None},
        {"a funeral claim with tent and grocery", "Funeral Death Claim",
         [this](Form& o) { fillDeathClaim(); o.Edit841.type(QStringLiteral("900")); o.Edit842.type(QStringLiteral("700")); }, &Form::Button706,
         signing::PadDocument::CompanyDeathClaim},
        {"a death claim without its account holder", "Funeral Death Claim",
         [this](Form& o) { fillDeathClaim(); o.Edit839.setText(QStringLiteral("")); o.Edit841.type(QStringLiteral("9")); o.Edit842.type(QStringLiteral("7")); },
         &Form::Button706, signing::PadDocument::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        openClaim();
        // The window outlives a case, so a page left by the one before would otherwise pass for a
        // launch by this one.
        signatureWindow.hide();
        signatureWindow.PadPageShown = {};
        sign(c.document);
        // Counted after the form has opened, so that only messages caused by filling and signing
        // are compared.
        const std::size_t shown = desktop.messages().size();
        Form& o = over();
        c.fill(o);
        (o.*c.sign).click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        EXPECT_EQ(desktop.messages().size(), shown) << "a refusal shows nothing";
        EXPECT_EQ(signatureWindow.PadPageShown.document, c.launched);
        EXPECT_EQ(signatureWindow.visible(), c.launched != signing::PadDocument::None);
    }
}

} // namespace
