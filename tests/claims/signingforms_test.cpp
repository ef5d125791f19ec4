// The claim overview's signing forms: the death claim's amounts looked up
// by plan, class and payment kind, the management comments' mortuary
// number, which form covers which, the old signatures removed, and the
// sign buttons' checks before the scripted pad is started.
#include "claimfixture.h"

#include "claims/claimchecklist.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimsigningforms.h"
#include "shell/screens.h"
#include "signing/completion.h"
#include "signing/tform3.h"
#include "support/scriptedpad.h"

#include <functional>

namespace {

using claimstest::ClaimFixture;

// The member all the fixture's rows belong to. It is text because the leading zeros are part of
// the number.
const QString Member = QStringLiteral("00002001");
const QString ChildId = QStringLiteral("1901105009081");

// Seeds one member with a child dependant, the claim amounts, a death summary, a claim and five
// documents to sign. A test calls openClaim() first and sign() after it, since sign() works on the
// overview that openClaim() brings up.
class SigningForms : public ClaimFixture
{
protected:
    void SetUp() override
    {
        ClaimFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the database and the screens are used.
        if (HasFatalFailure())
            return;
        // Kept past the signature window, which holds on to its driver.
        s_pads = std::make_unique<testsupport::ScriptedPad>();
        s_pads->addDevice(0xA1);
        signatureWindow.setPadDriver(*s_pads);
        // Code 32 is the one the member's lidtipe gets below. The plan's name differs in case from
        // the "EXPRESS PLAN" of the amounts, and the lookup has to match them all the same.
        insertCodes(33, 32, {"Express Plan"});
        // Read again after the insert, so that the screen knows the new plan code.
        screen().loadCodeLists(form.db());
        // The beneficiary's name and ID are what a death claim shows in Edit845 and Edit846. A
        // betmet of 1 leads to the CASH amounts.
        update("lededata", member, {{"lidtipe", "32"}, {"betmet", "1"}, {"benefname", "Sipho Mokoena"},
                                    {"benefid", "7001015009081"}});
        // Aged 5 on 15 March 2024.
        dependant(Member, "Naledi", {{"idno", ChildId}, {"verwskap", "2"}, {"gebdat", QDate(2019, 1, 10)}});
        // The child's class has a PENSIONER and a CASH row that differ in every amount, so a
        // lookup by the wrong payment kind shows in each box.
        amounts("EXPRESS PLAN", "0-15", "PENSIONER", "4000", "900", "700");
        amounts("EXPRESS PLAN", "0-15", "CASH", "5000", "800", "600");
        amounts("EXPRESS PLAN", "MAIN MEMBER", "CASH", "15000", "1500", "1000");
        amounts("EXPRESS PLAN", "STILL", "CASH", "2000", "300", "200");
        // Same class and payment kind as the main member's row above but another plan: a lookup
        // that left out the plan would meet two rows.
        amounts("PLAN 4", "MAIN MEMBER", "CASH", "9999", "99", "98");
        // The deceased is a spouse unless a test changes relate and decid. The row's key ties both
        // the claim and its documents to this death.
        summary = insert("claimsumm", {{"lidno", Member}, {"deceased", "Lerato Mokoena"},
                                       {"decid", "8006150123084"}, {"relate", "SPOUSE"}});
        claim = insert("claims", {{"LidNo", Member}, {"ClaimNr", "H 41"}, {"ClaimStatus", "Waiting"},
                                  {"ClaimSur", "Kagiso Mokoena"}, {"ClaimID", "0310025009082"}, {"ClaimRel", "Son"},
                                  {"claimtel", "0832220000"}, {"summid", summary}});
        // Each document a test passes to sign() has its row here, tied to the summary's key and
        // not to the claim's.
        for (const char* doc : {"Cash Death Claim", "Funeral Death Claim", "Management Comments", "Tarvik Claim Form",
                                "Claim Notification"})
            insert("claimdoc", {{"lidno", Member}, {"claimsumm", QString::number(summary)}, {"doc1", doc},
                                {"whatdoc", claims::ClaimDocsSign}});
    }

    claims::ClaimOverviewScreen& over() { return form.screens->ClaimOver; }
    testsupport::ScriptedPad& pads() { return *s_pads; }

    // The class goes into depen. The last three arguments are the amounts that reach Edit840,
    // Edit841 and Edit842, in that order.
    void amounts(const char* plan, const char* depen, const char* paymeth, const char* cover, const char* tent,
                 const char* grocery)
    {
        insert("claimamount", {{"plan", plan}, {"depen", depen}, {"paymeth", paymeth}, {"cover", cover},
                               {"tent", tent}, {"grocery", grocery}});
    }
    /** The claim opened on the overview from the Claims tab. */
    void openClaim()
    {
        // Finds the claim by its key in column 6, as cells are addressed column first. Selecting
        // the row is enough to open the overview.
        show(Member);
        for (int r = 1; r < screen().ClaimGrid.rowCount(); ++r)
            if (screen().ClaimGrid.cell(6, r) == QString::number(claim)) {
                screen().ClaimGrid.selectCell(0, r);
                ASSERT_EQ(form.topPanel(), &over().ClaimOver);
                return;
            }
        // Like the assertion above, this leaves only the helper: the calling test is marked as
        // failed but runs on.
        FAIL() << "the claim is not listed";
    }
    /** "Sign Document", the document chosen, "Sign". */
    void sign(const char* document)
    {
        // Opens the document's form and does not touch the form's own sign button, so the pad is
        // not yet asked for anything.
        over().Button692.click();
        over().ComboBox426.choose(QString::fromLatin1(document));
        over().Button695.click();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
    /** A signature bitmap of an earlier signing. */
    void oldSignature(int signer)
    {
        QDir().mkpath(local(QStringLiteral("c/reports")));
        QFile f(local(QStringLiteral("c/reports/sign%1.bmp").arg(signer)));
        // Only the file's existence matters, so two bytes will do. The file is closed, and so on
        // disk, when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("BM") == 2);
    }
    bool signatureLeft(int signer) const
    {
        return QFileInfo::exists(local(QStringLiteral("c/reports/sign%1.bmp").arg(signer)));
    }
    /** Whether `a` lies in front of `b` among the overview's panels. */
    bool inFront(const ui::Control& a, const ui::Control& b)
    {
        // A later child lies in front of an earlier one. Both controls must be children of
        // ClaimOver: one that is missing counts as the end of the list, and would pass as the
        // front one.
        const auto& c = over().ClaimOver.children();
        return std::find(c.begin(), c.end(), &a) > std::find(c.begin(), c.end(), &b);
    }
    /** A complete death claim, its amounts aside. */
    void fillDeathClaim()
    {
        claims::ClaimOverviewScreen& o = over();
        // One character is enough for each of these boxes. The amounts are left to the test,
        // because which of them are needed depends on the document.
        for (ui::Edit* e : {&o.Edit830, &o.Edit831, &o.Edit832, &o.Edit833, &o.Edit834, &o.Edit835, &o.Edit836,
                            &o.Edit837, &o.Edit838, &o.Edit839, &o.Edit845, &o.Edit846})
            e->type(QStringLiteral("x"));
        // Opening the form has already looked the amounts up: for the fixture's spouse they are
        // 15000, 1500 and 1000. Left in place, they would let a claim through that is meant to
        // lack an amount.
        for (ui::Edit* e : {&o.Edit840, &o.Edit841, &o.Edit842})
            e->setText(QString());
    }
    void fillInsurerForm()
    {
        // Three characters is the shortest entry the form accepts, so a test can cut a single box
        // to two and have just that box refused.
        claims::ClaimOverviewScreen& o = over();
        for (ui::Edit* e : {&o.Edit855, &o.Edit856, &o.Edit859, &o.Edit860, &o.Edit865, &o.Edit866})
            e->type(QStringLiteral("abc"));
    }

    // Static, so the pad is still there while the fixture object is destroyed. The next SetUp
    // replaces it, and with it the connects it recorded.
    static inline std::unique_ptr<testsupport::ScriptedPad> s_pads;
    qint64 summary = 0, claim = 0;
};

// Relationships 1, 3 and 4 give MAIN MEMBER at any age, even without a birth date. Relationship 2
// goes by age: below 6 is "0-15", from 6 "6-13" and from 14 "14-21", which also takes a person
// born in 1960. Without a birth date it has no class.
TEST(DependantClass, ByRelationshipOrAgeInYearsOf365AndAQuarterDays)
{
    // Fixed, because the cases sit on the borders. Born on 15 March 2018 makes 2192 days, / 365.25
    // = 6.001, so "6-13"; a day later makes 2191 days, 5.999, so "0-15". At the upper border 5114
    // days are 14.001 years and 5113 are 13.998.
    const QDate today(2024, 3, 15);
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

TEST_F(SigningForms, TheDeathClaimLooksUpItsAmountsByPlanClassAndPaymentKind)
{
    // Two dependants with one ID: the lookup cannot tell which is meant and has to leave the
    // amounts empty.
    dependant(Member, "Twin", {{"idno", "0505055009081"}, {"gebdat", QDate(2005, 5, 5)}});
    dependant(Member, "Twin", {{"idno", "0505055009081"}, {"gebdat", QDate(2005, 5, 5)}});
    // Aged 10, and the fixture has no amounts for the class "6-13".
    dependant(Member, "Sello", {{"idno", "1402025009081"}, {"gebdat", QDate(2014, 2, 2)}});
    // A spouse and the main member get the MAIN MEMBER amounts and a still birth the STILL ones,
    // none of them needing a dependant's row. A child's class comes from the dependant whose ID is
    // decid.
    const struct
    {
        const char* why;
        const char* document;
        const char* relate;
        QString decid;
        // 10 picks the PENSIONER row and 1 the CASH row: the same child gets 4000 with the one and
        // 5000 with the other.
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
        // The rows are changed before the claim is opened, so that the overview and the form both
        // start from this case's values.
        update("lededata", member, {{"betmet", c.betmet}});
        update("claimsumm", summary, {{"relate", c.relate}, {"decid", c.decid}});
        openClaim();
        claims::ClaimOverviewScreen& o = over();
        // Stale text, so that the cases expecting nothing prove that a failed lookup empties the
        // box and does not just leave it alone.
        o.Edit840.setText(QStringLiteral("typed before"));
        sign(c.document);
        EXPECT_TRUE(o.Panel209.visible());
        // All three amounts are filled in for either document, also in the boxes that are hidden.
        // A spouse's cash claim still holds 1500 and 1000 out of sight.
        EXPECT_EQ(o.Edit840.text(), c.cash);
        EXPECT_EQ(o.Edit841.text(), c.tent);
        EXPECT_EQ(o.Edit842.text(), c.grocery);
        // The account holder comes from the member's beneficiary, not from the claimant, Kagiso
        // Mokoena.
        EXPECT_EQ(o.Edit845.text(), "Sipho Mokoena");
        EXPECT_EQ(o.Edit846.text(), "7001015009081");
        EXPECT_EQ(o.dt180.date(), QDate(2024, 3, 15));
        EXPECT_EQ(o.Label3011.caption(), "1");
        EXPECT_EQ(o.Button706.caption(), "Account Holder Sign");
        const bool funeral = QLatin1String(c.document) == QLatin1String("Funeral Death Claim");
        // A cash claim shows the one cash amount, a funeral claim the tent and grocery amounts in
        // its place.
        EXPECT_EQ(o.Edit840.visible(), !funeral);
        EXPECT_EQ(o.Edit841.visible(), funeral);
        EXPECT_EQ(o.Edit842.visible(), funeral);
    }
}

TEST_F(SigningForms, TheManagementCommentsShowARegisteredBodysTagReadOnly)
{
    openClaim();
    claims::ClaimOverviewScreen& o = over();
    // Written after the claim is opened, so it is the opening of the form that must remove them.
    oldSignature(1);
    oldSignature(2);
    oldSignature(3);
    o.Edit828.setText(QStringLiteral("typed before"));
    sign("Management Comments");
    EXPECT_TRUE(o.Panel207.visible());
    // No body is registered under the deceased's ID yet, so the box is emptied and left open for
    // typing, with the focus in it.
    EXPECT_EQ(o.Edit828.text(), "");
    EXPECT_FALSE(o.Edit828.readOnly());
    EXPECT_TRUE(o.Edit828.focused());
    EXPECT_FALSE(signatureLeft(1));
    EXPECT_FALSE(signatureLeft(2));
    EXPECT_TRUE(signatureLeft(3)) << "the comments have two signers";
    EXPECT_EQ(o.Label3011.caption(), "1");
    EXPECT_EQ(o.Button702.caption(), "Client Sign");

    // The body is found by idno, which equals the summary's decid. The claim is not opened again:
    // the lookup is made each time the form opens.
    insert("body", {{"bodytag", "KO0000412"}, {"idno", "8006150123084"}, {"name", "Lerato Mokoena"}});
    o.Memo37.setText(QStringLiteral("old comments"));
    sign("Management Comments");
    EXPECT_EQ(o.Edit828.text(), "KO0000412");
    EXPECT_TRUE(o.Edit828.readOnly());
    // With the tag filled in and locked, the focus goes on to the comments, the first box left to
    // type in.
    EXPECT_TRUE(o.Memo37.focused());
    EXPECT_EQ(o.Memo37.text(), "");
}

TEST_F(SigningForms, EachFormHidesTheOthersAsItOpens)
{
    openClaim();
    claims::ClaimOverviewScreen& o = over();
    // The management comments leave a third signature alone; the death claim below has to remove
    // it.
    oldSignature(3);
    sign("Tarvik Claim Form");
    EXPECT_TRUE(o.Panel212.visible());
    // Typed and chosen here so that the second opening further down can show that both are
    // emptied.
    o.Edit855.type(QStringLiteral("Dravell Funerals"));
    o.ComboBox432.choose(QStringLiteral("To both accounts"));

    sign("Funeral Death Claim");
    EXPECT_TRUE(o.Panel209.visible());
    EXPECT_TRUE(o.Panel212.visible()) << "the insurer's form stays behind";
    // Both panels report themselves visible here, so only their order tells which one the user
    // sees.
    EXPECT_TRUE(inFront(o.Panel209, o.Panel212));
    EXPECT_FALSE(signatureLeft(3));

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

    // Each form has its own close button: Button723 for the insurer's, Button705 for the death
    // claim and Button701 for the comments.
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
    // Opening and closing forms must not reach the pad; only a form's sign button may.
    EXPECT_TRUE(pads().connects().empty());
}

TEST_F(SigningForms, EachSignButtonStartsThePadOnlyWhenItsFormIsComplete)
{
    using Form = claims::ClaimOverviewScreen;
    // The cases stand on both sides of each limit: comments need six characters, the mortuary
    // number two, the insurer's boxes three. A cash claim needs Edit840, a funeral claim both
    // Edit841 and Edit842, and a cash amount does not make up for a missing one of those.
    const struct
    {
        const char* why;
        const char* document;
        std::function<void(Form&)> fill;
        // A pointer to the member, so that the table can name the button before the loop has a
        // screen to press it on.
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
        // An accepted case leaves the window open and its document recorded. Both are reset, or
        // the next refusal would be judged by the launch before it.
        signatureWindow.hide();
        signatureWindow.PadPageShown = {};
        sign(c.document);
        // Counted once the form is open, so that only messages from filling in and signing are
        // compared.
        const std::size_t shown = desktop.messages().size();
        Form& o = over();
        // Filled in after sign(), because opening a form empties its boxes or looks their values
        // up and would overwrite what the case typed.
        c.fill(o);
        (o.*c.sign).click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
        EXPECT_EQ(desktop.messages().size(), shown) << "a refusal shows nothing";
        // PadPageShown was cleared above, so None means that this click launched nothing, and
        // another value names the document handed to the pad.
        EXPECT_EQ(signatureWindow.PadPageShown.document, c.launched);
        EXPECT_EQ(signatureWindow.visible(), c.launched != signing::PadDocument::None);
    }
}

} // namespace
