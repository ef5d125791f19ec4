// Page 1's deceased lookup by identity number (policy holder first, then
// dependant) and the referring member's number, taken only from a card.

#include "shell/pleasewait.h"
#include "vlmwizard.h"

namespace {

constexpr const char* kHolderId = "6501015800081";
constexpr const char* kChildId = "1801015800082";

/** A new arrangement of the "VLM" firm at Korvash, page 1 in front. */
class DeceasedLookup : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        if (HasFatalFailure())
            return;
        form.edition = shell::Edition::Dorsql6;
        s.Arrangements1Click();
    }

    QDate today() { return desktop.fakeClock().now().date(); }

    void holder(const char* idno, const char* status, const char* lidtipe, const char* lidno = "00004321")
    {
        insert("lededata", {{"lidno", lidno}, {"idno", idno}, {"status", status}, {"ini", "T"}, {"sur", "Holder"},
                            {"sex", "1"}, {"lidtipe", lidtipe}, {"betmet", "3"}});
    }

    void dependant(const char* idno, const char* relation, const QDate& born, const char* status = "ACTIVE")
    {
        insert("afhank", {{"lidno", "00004321"}, {"idno", idno}, {"status", status}, {"ini", "K"}, {"sur", "Child"},
                          {"sex", "2"}, {"verwskap", relation}, {"gebdat", born}});
    }

    /** The operator types the number and leaves the box. */
    void lookUp(const char* idno)
    {
        s.pageOne.FunId.focus();
        s.pageOne.FunId.type(QString::fromLatin1(idno));
        s.pageOne.FunName.focus();
    }

    ui::CheckBox* ticked()
    {
        for (ui::CheckBox* b : {&s.pageOne.CheckBox1, &s.pageOne.CheckBox2, &s.pageOne.CheckBox3, &s.pageOne.CheckBox4,
                                &s.pageOne.CheckBox5, &s.pageOne.CheckBox39})
            if (b->checked())
                return b;
        return nullptr;
    }
};

TEST_F(DeceasedLookup, a_main_member_fills_the_policy_plan_vehicle_and_adult_size)
{
    holder(kHolderId, "3", "39");
    insert("body", {{"bodytag", "Ko0000042"}, {"idno", kHolderId}, {"branch", "Korvash"}});
    insert("body", {{"bodytag", "Dr0000042"}, {"idno", kHolderId}, {"branch", "Dravell"}});

    // Twelve characters do nothing.
    lookUp("650101580008");
    EXPECT_EQ(s.pageOne.FunName.text(), "");
    EXPECT_EQ(s.pageOne.Edit338.text(), "");

    lookUp(kHolderId);
    EXPECT_EQ(s.pageOne.FunName.text(), "T Holder");
    EXPECT_EQ(s.pageOne.FunGend.text(), "Male");
    EXPECT_EQ(s.pageOne.FunLidno.text(), "00004321");
    EXPECT_EQ(s.pageOne.FunTipe.text(), "VLM Policy");
    EXPECT_EQ(s.pageOne.PolTipe.text(), "Golden");
    EXPECT_EQ(s.transportPage.VehTipe.text(), "Executive");
    EXPECT_EQ(s.transportPage.VehCost.text(), "450");
    EXPECT_EQ(s.pageOne.ComboBox33.text(), "Main Member");
    EXPECT_EQ(s.pageOne.ComboBox34.text(), "Funeral");
    EXPECT_EQ(ticked(), &s.pageOne.CheckBox2);
    EXPECT_EQ(s.pageTwo.Coffin.text(), "CASKET - 6FT PAINTED") << "ticking Adult applied the plan's items";
    EXPECT_EQ(s.pageOne.FunValue.text(), "11000");
    EXPECT_EQ(s.pageOne.FunBranch.text(), "Korvash");
    EXPECT_EQ(s.pageOne.Edit338.text(), "Ko0000042") << "the body the own branch's mortuary holds";
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());

    // Adult ticked already: nothing is applied again.
    s.pageTwo.Coffin.setText(QStringLiteral("Changed"));
    lookUp(kHolderId);
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Changed");

    // An arrangement opened rather than started is left alone.
    s.holdArrangement(s.openArrangement());
    s.pageOne.FunName.setText(QString());
    lookUp(kHolderId);
    EXPECT_EQ(s.pageOne.FunName.text(), "");
}

/** The same at head office, whose operators choose the arrangement's branch. */
class HeadOfficeLookup : public DeceasedLookup
{
protected:
    void SetUp() override
    {
        DeceasedLookup::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
        s.pageOne.FunBranch.setItems({"Dravell", "Head Office", "Korvash"}); // as login fills it
        s.Arrangements1Click();
    }
};

TEST_F(HeadOfficeLookup, the_lookup_says_so_when_it_sets_back_a_branch_the_operator_chose)
{
    holder(kHolderId, "3", "17");
    ASSERT_TRUE(s.pageOne.FunBranch.enabled());
    s.pageOne.FunBranch.focus();
    s.pageOne.FunBranch.choose(QStringLiteral("Korvash"));
    desktop.clearMessages();
    lookUp(kHolderId);
    EXPECT_EQ(s.pageOne.FunBranch.text(), "Head Office");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages().front().text,
              "Looking up the ID number set the branch back to Head Office, your own: choose Korvash again if the "
              "arrangement is theirs.");

    // Chosen again after the lookup, the branch stands and gives the tag its letters.
    s.pageOne.FunBranch.focus();
    s.pageOne.FunBranch.choose(QStringLiteral("Korvash"));
    s.pageOne.Edit338.focus();
    s.pageOne.Edit338.type(QStringLiteral("104"));
    s.pageOne.FunName.focus();
    EXPECT_EQ(s.pageOne.Edit338.text(), "Ko0000104");
    EXPECT_EQ(s.pageOne.FunBranch.text(), "Korvash");

    // Left on the operator's own branch, the lookup has nothing to say.
    s.pageOne.FunBranch.choose(QStringLiteral("Head Office"));
    desktop.clearMessages();
    s.pageOne.FunId.focus();
    s.pageOne.FunId.type(QString());
    lookUp(kHolderId);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(DeceasedLookup, a_holder_out_of_force_is_looked_for_among_the_dependants)
{
    holder("0000000000001", "3", "39");
    holder(kChildId, "4", "17", "00009999");
    dependant(kChildId, "2", today().addYears(-16));
    lookUp(kChildId);
    EXPECT_EQ(s.pageOne.FunName.text(), "K Child");
    EXPECT_EQ(s.pageOne.FunGend.text(), "Female");
    EXPECT_EQ(s.pageOne.FunLidno.text(), "00004321") << "the dependant's policy";
    EXPECT_EQ(s.pageOne.PolTipe.text(), "Golden");
    EXPECT_EQ(s.transportPage.VehTipe.text(), "") << "the vehicle rule is the main member's";
    EXPECT_EQ(s.pageOne.ComboBox33.text(), "Child 14-21");
    EXPECT_EQ(ticked(), &s.pageOne.CheckBox3);
    EXPECT_EQ(s.pageOne.FunValue.text(), "4000");
}

TEST_F(DeceasedLookup, a_dependants_member_type_and_size_come_from_relation_and_age)
{
    holder("0000000000001", "8", "17");
    const struct
    {
        const char* label;
        const char* relation;
        int daysOld;
        const char* memberType;
        ui::CheckBox* size; // null: the box ticked before stays
        const char* value;
    } cases[] = {
        {"2191 days", "2", 2191, "Child 0-5", &s.pageOne.CheckBox5, "1000"},
        {"2192 days", "7", 2192, "Child 6-13", &s.pageOne.CheckBox4, "1500"},
        {"spouse", "1", 12000, "Spouse", nullptr, "6000"},
        {"parent", "5", 20000, "", nullptr, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString idno = QStringLiteral("99000000000%1").arg(++n, 2, 10, QLatin1Char('0'));
        dependant(idno.toLatin1().constData(), c.relation, today().addDays(-c.daysOld));
        ui::CheckBox* before = ticked();
        lookUp(idno.toLatin1().constData());
        EXPECT_EQ(s.pageOne.PolTipe.text(), "Economy");
        EXPECT_EQ(s.pageOne.ComboBox33.text(), c.memberType);
        EXPECT_EQ(ticked(), c.size ? c.size : before);
        EXPECT_EQ(s.pageOne.FunValue.text(), c.value);
    }

    // Neither holder nor dependant: only the branch (and a registered body's tag).
    s.pageOne.FunBranch.setText(QStringLiteral("Dravell"));
    s.pageOne.FunName.setText(QStringLiteral("kept"));
    lookUp("1111111111111");
    EXPECT_EQ(s.pageOne.FunName.text(), "kept");
    EXPECT_EQ(s.pageOne.FunBranch.text(), "Korvash");
}

/** The referral box of a package deal, typed into key by key as the card reader or the operator does. */
class Referral : public DeceasedLookup
{
protected:
    void SetUp() override
    {
        DeceasedLookup::SetUp();
        if (HasFatalFailure())
            return;
        insert("lededata", {{"lidno", "00001234"}, {"status", "3"}, {"betmet", "3"}});
        insert("lededata", {{"lidno", "00005678"}, {"status", "3"}, {"betmet", "9"}});
        insert("lededata", {{"lidno", "00002222"}, {"status", "6"}, {"betmet", "3"}});
        s.pageOne.FunTipe.choose(QStringLiteral("Cash Funeral"));
        s.pageOne.ComboBox259.choose(QStringLiteral("Adult Plain Deal Coffin"));
        s.pageOne.Edit755.focus();
    }

    void key(QChar c)
    {
        int code = int(Qt::Key_0) + (c.unicode() - '0');
        if (c.isLetter())
            code = int(Qt::Key_A) + (c.toUpper().unicode() - 'A');
        else if (c == QLatin1Char(' '))
            code = int(Qt::Key_Space);
        s.pageOne.Edit755.pressKey(code, Qt::NoModifier, c);
        s.pageOne.Edit755.type(s.pageOne.Edit755.text() + c);
    }
    void keys(const char* text)
    {
        for (const char* p = text; *p; ++p)
            key(QLatin1Char(*p));
    }
    /** Leaves the box; the text it keeps. */
    QString leave()
    {
        s.pageOne.FunName.focus();
        return s.pageOne.Edit755.text();
    }
};

TEST_F(Referral, a_card_of_a_member_in_force_is_taken_and_typed_digits_are_not)
{
    keys("P00001234");
    EXPECT_EQ(s.pageOne.Edit755.text(), "00001234");
    EXPECT_EQ(leave(), "00001234");

    // The same digits typed right after starting the arrangement.
    s.pageOne.Edit755.focus();
    s.pageOne.Edit755.setText(QString());
    form.member.cardcount = 50;
    keys("00001234");
    EXPECT_EQ(leave(), "");
    EXPECT_TRUE(s.pageOne.Edit755.focused()) << "the box keeps the focus";

    // Cards of a member paid as staff, of a cancelled policy, and a short number.
    for (const char* card : {"P00005678", "P00002222", "P1234"}) {
        SCOPED_TRACE(card);
        s.pageOne.Edit755.focus();
        keys(card);
        EXPECT_EQ(leave(), "");
    }
    // A typing correction after a card counts too many changes.
    s.pageOne.Edit755.focus();
    keys("P00001235");
    s.pageOne.Edit755.type(QStringLiteral("0000123"));
    s.pageOne.Edit755.type(QStringLiteral("00001234"));
    EXPECT_EQ(leave(), "");
}

TEST_F(Referral, without_a_package_deal_nothing_stays_in_the_box)
{
    s.pageOne.ComboBox259.setText(QStringLiteral("Not a package deal"));
    keys("P00001234");
    EXPECT_EQ(s.pageOne.Edit755.text(), "");
    s.pageOne.Edit755.type(QStringLiteral("00001234"));
    EXPECT_EQ(s.pageOne.Edit755.text(), "");
    // A blank never stays either.
    s.pageOne.ComboBox259.choose(0);
    key(QLatin1Char(' '));
    EXPECT_EQ(s.pageOne.Edit755.text(), "");
}

} // namespace
