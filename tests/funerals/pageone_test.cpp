// A new arrangement and page 1 of the wizard through its controls: the body
// tag, page 1's Next in the two editions that work it (the duplicate body
// tag, the checks, the package deals, the pages it moves to), Cancel, and
// the cremation page's buttons.

#include "funerals/bodytag.h"
#include "vlmwizard.h"

namespace {

// The prefix is the first two letters of the branch box. A box shorter than two letters, such as
// "K" or an empty one, gives way to the operator's branch, hence "Dr". The digits are padded with
// zeros to seven: "123" on Korvash becomes "Ko" plus "0000123". Text that is already longer than
// seven characters, whether eight digits or a finished "Ko0001234", comes back as it was typed, so
// completing a tag twice does no harm.
TEST(BodyTag, is_completed_to_the_branch_letters_and_seven_digits)
{
    const struct
    {
        const char *typed, *branchBox, *operatorBranch, *tag;
    } cases[] = {
        {"1234", "Korvash", "Dravell", "Ko0001234"},
        {"123", "Korvash", "Dravell", "Ko0000123"},
        {"1234567", "Korvash", "Dravell", "Ko1234567"},
        {"12345678", "Korvash", "Dravell", "12345678"},
        {"Ko0001234", "Korvash", "Dravell", "Ko0001234"},
        {"1234", "K", "Dravell", "Dr0001234"},
        {"1234", "", "Dravell", "Dr0001234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(funerals::formatBodyTag(c.typed, c.branchBox, c.operatorBranch), c.tag)
            << c.typed << " on " << c.branchBox;
}

/** An operator of Korvash of the "VLM" firm with a new arrangement on page 1. */
class PageOne : public funeraltest::VlmWizard
{
protected:
    void SetUp() override
    {
        VlmWizard::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this test the
        // wizard would be driven on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The wizard looks at the edition when a button is clicked, not once at the start. Tests
        // can therefore switch form.edition halfway and go on with the same page.
        form.edition = shell::Edition::Dorsql6;
        startNew();
    }

    // The ASSERT returns from this helper and not from the calling test. It marks the test as
    // failed, but the lines after the call still run.
    void startNew()
    {
        s.Arrangements1Click();
        ASSERT_TRUE(s.pageOne.FunArr.showing());
    }

    // Taken from the fake clock and not the machine's, so that a row stored "89 days ago" keeps
    // its distance to the wizard's idea of today on whatever day the tests run.
    QDate today() { return desktop.fakeClock().now().date(); }

    /** A page that passes the checks: name, contact and a size. */
    void fillPage(const char* reporter = "Mpho Dlamini", const char* contact = "0821234567", bool size = true)
    {
        s.pageOne.FunName.type(QStringLiteral("A Person"));
        s.pageOne.ReportName.type(QString::fromUtf8(reporter));
        s.pageOne.ReportPhone.type(QString::fromUtf8(contact));
        // toggle() flips the box, so a second call on a page that already has a size would take
        // the size away without this guard.
        if (size && !s.pageOne.CheckBox2.checked())
            s.pageOne.CheckBox2.toggle();
    }

    /** A stored arrangement of that tag, received that many days ago. */
    void stored(const char* tag, int daysAgo, const char* authcan = nullptr)
    {
        if (authcan)
            insert("funeral", {{"bodytag", tag}, {"DateRec", today().addDays(-daysAgo)}, {"authcan", authcan}});
        else
            insert("funeral", {{"bodytag", tag}, {"DateRec", today().addDays(-daysAgo)}});
    }

    void next() { s.pageOne.NextP1.click(); }
};

TEST_F(PageOne, a_new_arrangement_starts_empty_in_the_operators_branch)
{
    // What an earlier arrangement left.
    s.pageOne.FunName.setText(QStringLiteral("Old"));
    // The leftovers are spread over pages 1 and 3 and over texts, ticks, captions and wizard
    // state, because the new arrangement has to clear each kind.
    s.pageThree.Edit406.setText(QStringLiteral("12.00"));
    s.pageThree.FunCom.setLines({QStringLiteral("note")});
    s.pageOne.CheckBox47.setChecked(true);
    s.pageThree.CheckBox371.setChecked(true);
    s.pageOne.Label2066.setCaption(QStringLiteral("This auth cancelled."));
    s.setPageTwoLeft(true);
    // Holding an arrangement puts the wizard in the state of an opened one. The click below has to
    // undo that before newArrangement() can be true.
    s.holdArrangement(s.openArrangement());
    form.member.cardcount = 3;
    // Set before the click, since the date and time boxes are filled while the arrangement starts;
    // 14:30 on 2 May 2024 is then expected back from them.
    desktop.fakeClock().set(QDateTime(QDate(2024, 5, 2), QTime(14, 30)));
    for (const char* plan : {"Plan One", "Plan Two"})
        insert("generics", {{"GenGroupID", 33}, {"GenericDescriptionENG", "x"}, {"BranchDesc", plan}});
    insert("stock", {{"stockcode", "CF001"}, {"description", "Casket - Dome"}, {"branch", "Korvash"}});
    // Emptied so that the list found afterwards must have been built by the click: the fixed entry
    // "Special Order" first, then the description of the stock row at Korvash.
    s.pageTwo.Coffin.clearItems();

    s.list.NewFunButton.click();

    EXPECT_TRUE(s.newArrangement());
    EXPECT_FALSE(s.pageTwoLeft());
    EXPECT_EQ(form.member.cardcount, 50);
    EXPECT_EQ(s.pageOne.FunName.text(), "");
    EXPECT_EQ(s.pageThree.Edit406.text(), "");
    EXPECT_EQ(s.pageThree.FunCom.text(), "");
    EXPECT_EQ(s.pageOne.Label2066.caption(), "");
    EXPECT_FALSE(s.pageOne.CheckBox47.checked());
    EXPECT_FALSE(s.pageThree.CheckBox371.checked());
    EXPECT_EQ(s.pageOne.FunBranch.text(), "Korvash");
    EXPECT_FALSE(s.pageOne.FunBranch.enabled()) << "a branch operator arranges for the own branch";
    EXPECT_FALSE(s.list.Pastweek.enabled());
    EXPECT_FALSE(s.pageThree.Edit206.enabled());
    EXPECT_EQ(s.pageOne.FunRec.date(), QDate(2024, 5, 2));
    EXPECT_EQ(s.transportPage.ChurchToGrave.date(), QDate(2024, 5, 2));
    EXPECT_EQ(s.transportPage.dt52.time(), QTime(14, 30));
    EXPECT_EQ(s.pageTwo.Coffin.items(), (QStringList{"Special Order", "Casket - Dome"}));
    // The two rows of list 33 are already in the table here, so seven entries also show that this
    // firm's plans are not read from it.
    EXPECT_EQ(s.pageOne.PolTipe.items().size(), 7) << "the VLM firm keeps its own plans";
    EXPECT_TRUE(s.pageOne.FunId.focused());
    EXPECT_EQ(front(), "FunArr");

    // Another firm offers its plans of code list 33; Finance operators reach the past and the financial number.
    form.Welcome->Label2693.setCaption(QStringLiteral("RNL"));
    // The operator's branch is changed without a new login. The next start of an arrangement picks
    // it up and opens the three controls that were closed to Korvash above.
    form.login.UserBranch = QStringLiteral("Finance");
    s.Arrangements1Click();
    EXPECT_EQ(s.pageOne.PolTipe.items(), (QStringList{"Plan One", "Plan Two"}));
    EXPECT_TRUE(s.list.Pastweek.enabled());
    EXPECT_TRUE(s.pageThree.Edit206.enabled());
    EXPECT_TRUE(s.pageOne.FunBranch.enabled());
}

// The Korvash operator found Edit206 closed in the test above, so here it can be open through the
// FinAuthOperators setting alone. The setting is a comma-separated list in which a space may
// follow the comma.
TEST_F(PageOne, the_financial_number_is_open_to_the_named_operators_and_the_menu_starts_an_arrangement)
{
    settings = platform::EditionSettings::parse(QStringLiteral("FinAuthOperators=Bea, ann\n"));
    // With the list hidden first, the menu item has to bring up page 1 by itself and cannot lean
    // on the list being on screen.
    s.ViewArrange.hide();
    form.get<ui::MenuItem>(QStringLiteral("Arrangements1")).onClick();
    EXPECT_TRUE(s.pageOne.FunArr.showing());
    EXPECT_TRUE(s.pageThree.Edit206.enabled());
}

// The window is counted in whole days from the received date: 89 days back still blocks, 90 no
// longer does. A row with authcan "Y" does not count, however recent. The comparison is made with
// the completed tag, so a typed "1234" meets the stored "Ko0001234", while "Ko0001235" is a
// different tag.
TEST_F(PageOne, the_duplicate_check_blocks_a_tag_of_the_last_ninety_days_whose_authorisation_stands)
{
    const struct
    {
        const char* label;
        shell::Edition edition;
        const char* stored;
        int daysAgo;
        const char* authcan;
        const char* typed;
        bool blocked;
    } cases[] = {
        {"89 days ago", shell::Edition::Dorsql6, "Ko0001234", 89, nullptr, "Ko0001234", true},
        {"90 days ago", shell::Edition::Dorsql6, "Ko0001234", 90, nullptr, "Ko0001234", false},
        {"cancelled", shell::Edition::Dorsql6, "Ko0001234", 10, "Y", "Ko0001234", false},
        {"typed without letters", shell::Edition::Rnl, "Ko0001234", 10, nullptr, "1234", true},
        {"another tag", shell::Edition::Rnl, "Ko0001235", 10, nullptr, "1234", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both the arrangements and the audit rows must go between cases. A leftover tag could
        // block the next case, and the audit count of 1 below would grow with each round.
        testsupport::emptyTables(db());
        form.edition = c.edition;
        stored(c.stored, c.daysAgo, c.authcan);
        startNew();
        fillPage();
        s.pageOne.Edit338.setText(QString::fromUtf8(c.typed));
        next();
        EXPECT_EQ(s.pageOne.Label2003.visible(), c.blocked);
        EXPECT_EQ(front(), c.blocked ? "FunArr" : "Panel19");
        // A refused tag is left as typed; an accepted one is completed.
        EXPECT_EQ(s.pageOne.Edit338.text(), c.blocked ? c.typed : "Ko0001234");
        // The row is written for a refused Next as well as for an accepted one, so it records the
        // click and not the success.
        EXPECT_EQ(auditCount(QStringLiteral("Funeral p1 next A Person")), 1);
    }

    // An opened arrangement is never blocked, and only moves on.
    testsupport::emptyTables(db());
    stored("Ko0001234", 1);
    startNew();
    // This has to follow startNew(), which would turn the wizard back to a new arrangement. The
    // stored row is one day old and would block a new one. Name, contact and size are still empty,
    // so reaching Panel19 also shows that the other checks are skipped.
    s.holdArrangement(s.openArrangement());
    s.pageOne.Edit338.setText(QStringLiteral("Ko0001234"));
    next();
    EXPECT_FALSE(s.pageOne.Label2003.visible());
    EXPECT_EQ(front(), "Panel19");
    EXPECT_TRUE(s.transportPage.Button217.enabled()) << "Netstar Km for a stored arrangement";
}

// The limits are five characters for the reporter and seven for the contact, and a trailing space
// counts: "Mpho " passes where "Mpho" fails, "0821234" passes where "082123" fails. In the Tarvik
// edition, which is Dorsql6 here, the contact is checked when the tag is in the body register;
// with an unregistered tag even "08" is let through.
TEST_F(PageOne, the_checks_colour_what_is_missing_and_keep_the_page)
{
    const struct
    {
        const char* label;
        shell::Edition edition;
        const char* reporter;
        const char* contact;
        bool size;
        bool registered; // the tag is in the body register
        bool accepted;
        bool redReporter, redContact, redSize;
    } cases[] = {
        {"7 and 5 characters", shell::Edition::Rnl, "Mpho ", "0821234", true, false, true, false, false, false},
        {"short contact", shell::Edition::Rnl, "Mpho D", "082123", true, false, false, false, true, false},
        {"short name", shell::Edition::Rnl, "Mpho", "0821234", true, false, false, true, false, false},
        {"no size", shell::Edition::Rnl, "Mpho D", "0821234", false, false, false, false, false, true},
        {"Tarvik, tag not registered", shell::Edition::Dorsql6, "Mpho D", "08", true, false, true, false, false, false},
        {"Tarvik, tag registered", shell::Edition::Dorsql6, "Mpho D", "08", true, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::emptyTables(db());
        form.edition = c.edition;
        if (c.registered)
            insert("body", {{"bodytag", "Ko0000077"}, {"branch", "Korvash"}});
        // Starting afresh clears the size tick that an earlier case set. Without it the "no size"
        // row would find the box still ticked.
        startNew();
        fillPage(c.reporter, c.contact, c.size);
        // "77" is completed to "Ko0000077", the very tag put in the register above. The lookup
        // must therefore work on the completed tag and not on the typed one.
        s.pageOne.Edit338.setText(QStringLiteral("77"));
        next();
        EXPECT_EQ(front(), c.accepted ? "Panel19" : "FunArr");
        const auto red = [](const ui::Control& caption) { return caption.fontColour() == ui::colour::Red; };
        EXPECT_EQ(red(s.pageOne.ReportNameCaption), c.redReporter);
        EXPECT_EQ(red(s.pageOne.ReportPhoneCaption), c.redContact);
        EXPECT_EQ(red(s.pageOne.GroupBox1), c.redSize);
        // Unlike a duplicate, a failed check does not leave the tag as typed: it is completed
        // whether or not the page is accepted.
        EXPECT_EQ(s.pageOne.Edit338.text(), "Ko0000077");
        const bool redTag = c.edition == shell::Edition::Dorsql6 && !c.registered;
        // Red marks an unregistered tag in the Tarvik edition. It is a hint and not a refusal, as
        // the accepted Tarvik case shows.
        EXPECT_EQ(s.pageOne.Edit338.fontColour(), redTag ? ui::colour::Red : ui::colour::Black);
        EXPECT_TRUE(desktop.messages().empty()) << "checks show no message";
        if (c.accepted) {
            EXPECT_FALSE(s.transportPage.Button217.enabled());
            EXPECT_FALSE(s.tracker.Panel101.visible());
        }
    }

    // Mended, the captions turn back; a cremation goes to the cremation page.
    s.pageOne.ReportPhone.type(QStringLiteral("0821234567"));
    // The state is that of the last case, a registered tag in the Tarvik edition with just the
    // contact too short, so a longer number is enough to pass.
    s.pageOne.ComboBox34.setText(QStringLiteral("Cremation"));
    next();
    EXPECT_EQ(s.pageOne.ReportPhoneCaption.fontColour(), ui::colour::Default);
    EXPECT_EQ(front(), "Panel23");
}

TEST_F(PageOne, the_tarvik_edition_puts_the_plans_defaults_on_page_two_at_every_next_until_page_two_is_left)
{
    // The row is found through the member number in FunLidno, which has to match with its leading
    // zeros.
    insert("lededata", {{"lidno", "00001234"}, {"betmet", "3"}});
    s.pageOne.FunLidno.setText(QStringLiteral("00001234"));
    s.pageOne.FunTipe.setText(QStringLiteral("VLM Policy"));
    s.pageOne.PolTipe.setText(QStringLiteral("Economy"));
    s.pageOne.ComboBox33.setText(QStringLiteral("Main Member"));
    // Refused (no name, no size): the defaults all the same, and the member's upgrades shown.
    next();
    EXPECT_EQ(front(), "FunArr");
    EXPECT_EQ(s.pageTwo.Coffin.text(), "PAINTED COFFIN - 6FT");
    EXPECT_EQ(s.transportPage.VehCost.text(), "1000.00");
    EXPECT_TRUE(s.pageThree.ComboBox105.visible());

    // "Mine" is a marker. If Next were still to put the plan's defaults on page 2, it would be
    // overwritten by the painted coffin.
    s.pageTwo.Coffin.setText(QStringLiteral("Mine"));
    s.setPageTwoLeft(true);
    // Name and size are still missing, so getting to Panel19 shows that the checks too are passed
    // over once page 2 has been left.
    next();
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Mine") << "once page 2 was left, Next only moves on";
    EXPECT_EQ(front(), "Panel19");

    // The Harwick edition has no such defaults, and its own policy funeral's upgrades.
    form.edition = shell::Edition::Rnl;
    // Without this reset Next would merely move on, and "Mine" would survive for that reason
    // instead of because of the edition.
    s.setPageTwoLeft(false);
    fillPage();
    s.pageTwo.Coffin.setText(QStringLiteral("Mine"));
    next();
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Mine");
    EXPECT_FALSE(s.pageThree.ComboBox105.visible());
}

TEST_F(PageOne, a_package_deal_skips_every_check_but_the_duplicate)
{
    // Choosing the cash funeral is what brings up ComboBox259, the list from which a package is
    // picked.
    s.pageOne.FunTipe.choose(QStringLiteral("Cash Funeral"));
    ASSERT_TRUE(s.pageOne.ComboBox259.visible());
    s.pageTwo.Coffin.setText(QStringLiteral("Before"));
    // A leftover on page 1 that the package has to empty, just as it has to replace the coffin on
    // page 2.
    s.pageOne.Edit169.setText(QStringLiteral("12"));
    s.pageOne.ComboBox259.choose(QStringLiteral("Adult Foil Crucifix"));
    next();
    EXPECT_EQ(front(), "Panel19");
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Foil Coffin - Crucifix");
    EXPECT_EQ(s.pageOne.Edit169.text(), "");
    EXPECT_EQ(s.pageOne.ReportNameCaption.fontColour(), ui::colour::Default) << "no check was made";
    EXPECT_EQ(s.pageOne.Edit338.text(), "") << "nor the tag completed";

    // The twentieth package names no coffin of the table.
    s.pageOne.FunArr.bringToFront();
    s.pageTwo.Coffin.setText(QStringLiteral("Before"));
    // The index counts from zero, so 19 is the twentieth entry. The ASSERT below pins its name, so
    // that a reordered list fails there and not with a puzzling coffin.
    s.pageOne.ComboBox259.choose(19);
    ASSERT_EQ(s.pageOne.ComboBox259.text(), "Dome Casket Tranquility");
    next();
    // A package without a coffin of its own leaves the box alone and does not empty it.
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Before");
    EXPECT_EQ(front(), "Panel19");

    // A duplicate tag stops a package too.
    stored("Ko0000009", 3);
    s.pageOne.FunArr.bringToFront();
    s.pageOne.Edit338.setText(QStringLiteral("Ko0000009"));
    // The twentieth package is still chosen, so the duplicate check has to come before the
    // package's short way to the next page.
    next();
    EXPECT_TRUE(s.pageOne.Label2003.visible());
    EXPECT_EQ(front(), "FunArr");
}

TEST_F(PageOne, harwick_plan_packages_set_the_coffin_and_other_editions_write_only_the_audit_row)
{
    form.edition = shell::Edition::Rnl;
    // The list is replaced by two entries so that "Package D" can be selected whatever plans the
    // firm offers.
    s.pageOne.PolTipe.setItems({QStringLiteral("Package A"), QStringLiteral("Package D")});
    s.pageOne.PolTipe.setText(QStringLiteral("Package D"));
    fillPage();
    next();
    EXPECT_EQ(s.pageTwo.Coffin.text(), "Princeton Dome");

    form.edition = shell::Edition::Default;
    startNew();
    // In the other two editions "1" would be completed to "Ko0000001" and stopped by this row.
    // Here the tag stays as typed and no duplicate is reported, so neither step runs.
    stored("Ko0000001", 1);
    fillPage();
    s.pageOne.Edit338.setText(QStringLiteral("1"));
    next();
    EXPECT_EQ(front(), "FunArr");
    EXPECT_EQ(s.pageOne.Edit338.text(), "1");
    EXPECT_FALSE(s.pageOne.Label2003.visible());
    // One row comes from the Harwick Next above and one from this click, as the tables are not
    // emptied in between.
    EXPECT_EQ(auditCount(QStringLiteral("Funeral p1 next A Person")), 2);
}

TEST_F(PageOne, the_tag_box_completes_and_checks_the_tag_in_the_tarvik_edition_only)
{
    // The registered tag belongs to Dravell while the arrangement is Korvash's. It still turns
    // black below, so the register is searched without regard to the branch.
    insert("body", {{"bodytag", "12345678"}, {"branch", "Dravell"}});
    s.pageOne.Edit338.focus();
    s.pageOne.Edit338.type(QStringLiteral("1234"));
    // Moving the focus away is what sets off the completion and the register check; typing alone
    // does not finish the tag.
    s.pageOne.FunId.focus();
    EXPECT_EQ(s.pageOne.Edit338.text(), "Ko0001234");
    EXPECT_EQ(s.pageOne.Edit338.fontColour(), ui::colour::Red);

    s.pageOne.Edit338.focus();
    s.pageOne.Edit338.type(QStringLiteral("12345678"));
    s.pageOne.FunId.focus();
    EXPECT_EQ(s.pageOne.Edit338.text(), "12345678");
    EXPECT_EQ(s.pageOne.Edit338.fontColour(), ui::colour::Black);

    form.edition = shell::Edition::Rnl;
    s.pageOne.Edit338.focus();
    s.pageOne.Edit338.type(QStringLiteral("55"));
    s.pageOne.FunId.focus();
    EXPECT_EQ(s.pageOne.Edit338.text(), "55");
}

TEST_F(PageOne, cancel_closes_the_wizard_with_an_audit_row_naming_page_ones_deceased)
{
    fillPage();
    next();
    ASSERT_EQ(front(), "Panel19");
    // Enabled by hand so that Cancel has something to switch off; otherwise the check below could
    // pass without Cancel doing anything.
    s.pageThree.ViewRec.setEnabled(true);
    s.transportPage.Button81.click();
    // Five panels make up the wizard's pages. Cancel has to hide each of them, and not just the
    // one in front.
    for (ui::Panel* p : {&s.transportPage.Panel19, &s.cremationPage.Panel23, &s.pageOne.FunArr, &s.pageTwo.FunArrP2,
                         &s.pageThree.FunArrP3})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_TRUE(s.ViewArrange.visible()) << "the list stays";
    EXPECT_FALSE(s.pageThree.ViewRec.enabled());
    EXPECT_TRUE(s.list.NewFunButton.focused());
    EXPECT_EQ(auditCount(QStringLiteral("Funeral cancel edit p1 A Person")), 1);
}

TEST_F(PageOne, the_cremation_pages_buttons)
{
    fillPage();
    s.pageOne.ComboBox34.setText(QStringLiteral("Cremation"));
    next();
    ASSERT_EQ(front(), "Panel23");
    EXPECT_EQ(s.cremationPage.Panel23.caption(), "Cremation");
    // The duplicate warning is shown by hand, as no duplicate exists here, to see that going back
    // to page 1 takes it away.
    s.pageOne.Label2003.show();
    s.cremationPage.Funback21.click();
    EXPECT_EQ(front(), "FunArr");
    EXPECT_FALSE(s.pageOne.Label2003.visible());

    // Page 2 left once: Next only moves on, and fills the urn list of every branch.
    insert("stock", {{"stockcode", "UR001"}, {"description", "Urn Brass"}, {"branch", "Dravell"}});
    s.setPageTwoLeft(true);
    next();
    // The stock row is Dravell's and the operator Korvash's, so the entry shows that the urns are
    // not narrowed to the own branch.
    EXPECT_EQ(s.cremationPage.ComboBox174.items(), (QStringList{"Urn Brass"}));
    s.cremationPage.FunNext23.click();
    EXPECT_EQ(front(), "Panel19");
    EXPECT_FALSE(s.transportPage.Button217.enabled());

    // Panel19 is in front after FunNext23, so the cremation page is fetched back to press its own
    // Cancel.
    s.cremationPage.Panel23.bringToFront();
    s.cremationPage.Button82.click();
    for (ui::Panel* p : {&s.transportPage.Panel19, &s.cremationPage.Panel23, &s.pageOne.FunArr, &s.pageTwo.FunArrP2,
                         &s.pageThree.FunArrP3})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
}

} // namespace
