/*
 * Takes the contracts screen and then the contact book through one hosted window, saving a picture
 * and expecting no layout faults at each stop. The fixture fills users, one contract and three
 * contacts before either menu item is clicked, so the screens open on stored rows. The contact
 * form is reached last, by selecting a cell in the contact list.
 */
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "office/contactbookscreen.h"
#include "office/contractscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The contracts screen and the contact book with its form, filled as an
// operator finds them, checked for fit and grabbed to PNGs.
class ContactsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        form.login.SecureString = testsupport::rightsWith({1, 105});
        // The viewer named here is the name signed in above. The setting has to be in place before
        // the contact book opens, where the test requires CheckBox491 to be visible.
        settings = platform::EditionSettings::parse(QStringLiteral("AllContactsViewers=Nomsa\n"));
        for (const char* name : {"Anele", "Bongani", "Lindiwe", "Nomsa", "Thandi", "Zola"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insert("contracts", {{"empname", "Thandi"}});
        // Gives "Alpha Florists 0" to "Alpha Florists 2", all under the user name and branch that
        // signIn was given.
        for (int i = 0; i < 3; ++i)
            insert("contacts", {{"comp", QStringLiteral("Alpha Florists %1").arg(i)}, {"pers", "Lerato Mokoena"},
                                {"telland", "011 555 0101"}, {"telcell", "082 555 0101"}, {"add1", "12 Main Road"},
                                {"add2", "Korvash"}, {"add3", "0001"}, {"username", "Nomsa"}, {"branch", "Korvash"},
                                {"canview", "Y"}});
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
};

TEST_F(ContactsGui, the_contracts_screen_and_the_contact_book_with_its_form_fit_and_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();

    office::ContractScreen& contracts = *form.Contracts;
    operate([this] { form.get<ui::MenuItem>("ReadMyContract1").click(); });
    // A long path is put in the edit before the grab, so the layout is checked with the field
    // filled.
    operate([&] { contracts.Edit528.setText("c:\\contracts\\Thandi signed contract.pdf"); });
    grabTo(host, QStringLiteral("contracts"));
    EXPECT_EQ(lines(layoutFaults(host, contracts.contracts)), "");

    office::ContactBookScreen& book = *form.ContactBook;
    operate([this] { form.get<ui::MenuItem>("MyContacts1").click(); });
    ASSERT_TRUE(book.CheckBox491.visible());
    grabTo(host, QStringLiteral("contacts"));
    EXPECT_EQ(lines(layoutFaults(host, book.contact)), "");
    operate([&] { book.sg99.selectCell(1, 1); });
    // Without the form open, the grab and the check below would be about a hidden panel, so the
    // test ends here instead.
    ASSERT_TRUE(book.Panel54.visible());
    grabTo(host, QStringLiteral("contacts-form"));
    EXPECT_EQ(lines(layoutFaults(host, book.Panel54)), "");
}

} // namespace
