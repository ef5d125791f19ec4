// Help > "My Contacts" against the real server: what each operator lists
// (own contacts, the branch's shared ones, every one for the operators of
// AllContactsViewers), adding and changing a contact in the form, and two
// desks saving one contact.

#include "data/data.h"
#include "office/contactbook.h"
#include "office/contactbookscreen.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

// The fixture plays several operators in one main window: as() swaps the signed-in name and
// branch, and open() goes through the menu again so that the list is read for them. Rows come
// either straight from contactOf() or through the form under test. Results are read back from two
// sides, the grid by listed() and the table by stored().
class ContactBook : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // sign-in would go on without its database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        // The list holds "Boss" and, after a blank, "Auditor". The first test signs in as "boss",
        // so the match has to ignore case, and signs in as "Auditor", so it has to ignore the
        // blank.
        settings = platform::EditionSettings::parse(QStringLiteral("AllContactsViewers=Boss, Auditor\n"));
    }

    // Only the login fields change. The grid keeps the previous operator's rows until open() is
    // called.
    void as(const QString& user, const QString& branch)
    {
        form.login.UserName = user;
        form.login.UserBranch = branch;
    }
    // Goes round the form, so a row can belong to someone other than the signed-in operator.
    // canview "Y" shares it with its branch, "N" keeps it to its owner.
    void contactOf(const char* user, const char* branch, const char* comp, const char* pers, const char* canview)
    {
        insert("contacts", {{"comp", comp}, {"pers", pers}, {"telland", "011"}, {"username", user},
                            {"branch", branch}, {"canview", canview}});
    }
    void open() { form.get<ui::MenuItem>("MyContacts1").click(); }
    /** Company, person and "Why" of every listed row. */
    QStringList listed() const
    {
        QStringList out;
        // Row 0 holds the headings. An empty list still has one blank row, which is skipped here
        // so that "nothing listed" compares as an empty list.
        for (int r = 1; r < book.sg99.rowCount(); ++r)
            if (!book.sg99.cell(0, r).isEmpty() || !book.sg99.cell(1, r).isEmpty())
                out << book.sg99.cell(0, r) + "|" + book.sg99.cell(1, r) + "|" + book.sg99.cell(7, r);
        return out;
    }
    // Gives the first row with that company, or -1 when it is not listed.
    int rowOf(const QString& company) const
    {
        for (int r = 1; r < book.sg99.rowCount(); ++r)
            if (book.sg99.cell(0, r) == company)
                return r;
        return -1;
    }
    void type(const QStringList& seven)
    {
        ui::Edit* boxes[] = {&book.ContactCompany,  &book.ContactPerson,   &book.ContactTel1,    &book.ContactTel2,
                             &book.ContactAddress1, &book.ContactAddress2, &book.ContactAddress3};
        // value(i) gives an empty string past the end of the list, so a shorter list clears the
        // remaining boxes: five values leave Address 2 and Address 3 empty.
        for (int i = 0; i < 7; ++i)
            boxes[i]->setText(seven.value(i));
    }
    // The statement must name its one column "v". Only the first row is read, and no row at all
    // gives an empty string, the same as an empty value.
    QString stored(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.field("v").asString();
    }

    // The other fields keep their defaults, so a save with this sends no telephone or address.
    static office::ContactFields named(const QString& comp, const QString& pers = {})
    {
        office::ContactFields f;
        f.comp = comp;
        f.pers = pers;
        return f;
    }

    office::ContactBookScreen& book = *form.ContactBook;
};

TEST_F(ContactBook, each_operator_lists_own_contacts_and_the_branchs_shared_ones)
{
    contactOf("Nomsa", "Korvash", "Bravo Motors", "Sipho", "N");
    contactOf("Thandi", "Korvash", "Alpha Florists", "Lerato", "Y");
    contactOf("Thandi", "Korvash", "Charlie Printers", "Vusi", "N");
    contactOf("Zola", "Saltrey", "Delta Stones", "Ayanda", "Y");
    contactOf("Zola", "Saltrey", "Alpha Florists", "Amos", "N");

    // "Why" shows the operator's name on an own contact and the branch on anyone else's, so Alpha
    // Florists of Lerato reads "Korvash" for Nomsa but "Thandi" for Thandi. Nomsa's ticked box
    // must not widen her list, because she is not among the viewers. Rows with the same company
    // are ordered by person, Amos before Lerato.
    const struct
    {
        const char* user;
        const char* branch;
        bool showAll;
        QStringList expected;
        bool offered;
    } cases[] = {
        {"Nomsa", "Korvash", true, {"Alpha Florists|Lerato|Korvash", "Bravo Motors|Sipho|Nomsa"}, false},
        {"Thandi", "Korvash", false,
         {"Alpha Florists|Lerato|Thandi", "Charlie Printers|Vusi|Thandi"}, false},
        {"Zola", "Saltrey", false, {"Alpha Florists|Amos|Zola", "Delta Stones|Ayanda|Zola"}, false},
        {"Ben", "Saltrey", false, {"Delta Stones|Ayanda|Saltrey"}, false},
        {"boss", "Dravell", false, {}, true},
        {"boss", "Dravell", true,
         {"Alpha Florists|Amos|Saltrey", "Alpha Florists|Lerato|Korvash", "Bravo Motors|Sipho|Korvash",
          "Charlie Printers|Vusi|Korvash", "Delta Stones|Ayanda|Saltrey"},
         true},
    };
    for (const auto& c : cases) {
        as(c.user, c.branch);
        book.CheckBox491.setChecked(c.showAll);
        open();
        EXPECT_EQ(form.topPanel(), &book.contact);
        EXPECT_EQ(book.CheckBox491.visible(), c.offered) << c.user;
        EXPECT_EQ(listed(), c.expected) << c.user << (c.showAll ? " ticked" : "");
        EXPECT_EQ(book.sg99.rowCells(0), (QStringList{"Company", "Person", "Tel 1", "Tel 2", "Address 1", "Address 2",
                                                      "Address 3", "Why", "ID"}));
        // The negative width keeps the ID column out of sight, though it is still part of the
        // grid.
        EXPECT_EQ(book.sg99.colWidth(8), -1);
        EXPECT_FALSE(book.Panel54.visible());
    }

    // Ticking "Show all" lists again.
    as("Auditor", "Dravell");
    // The last case above left the box ticked, so it is cleared first. The Auditor owns nothing
    // and has no branch contacts, hence the empty list.
    book.CheckBox491.setChecked(false);
    open();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(book.sg99.rowCount(), 2) << "the headings and one empty row";
    book.CheckBox491.click();
    EXPECT_EQ(listed().size(), 5);

    book.Button421.click();
    EXPECT_FALSE(book.contact.visible());
}

TEST_F(ContactBook, a_shared_contact_added_here_is_listed_and_changed_by_the_branch)
{
    as("Nomsa", "Korvash");
    open();
    // Ticked before "new" is pressed, so the unticked box below proves that starting a new contact
    // resets it.
    book.ContactShared.setChecked(true);
    book.Button422.click();
    ASSERT_TRUE(book.Panel54.visible());
    // 0 stands for a contact that has no row yet.
    EXPECT_EQ(book.shownContact(), 0);
    EXPECT_FALSE(book.ContactShared.checked()) << "a new contact starts private";
    EXPECT_EQ(book.ContactCompany.text(), "");
    type({"Echo Caterers", "Mary", "011 555", "082 555", "1 Main Rd", "Korvash", "0001"});
    book.ContactShared.click();
    book.Button424.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_FALSE(book.Panel54.visible());
    // Nobody calls open() here: the save itself has to list again.
    EXPECT_EQ(listed(), QStringList{"Echo Caterers|Mary|Nomsa"});
    // CONCAT_WS leaves out NULL values, so a column stored as NULL would shorten the text and fail
    // the comparison.
    EXPECT_EQ(stored("SELECT CONCAT_WS('|', comp, pers, telland, telcell, add1, add2, add3, username, branch, "
                     "canview) AS v FROM contacts"),
              "Echo Caterers|Mary|011 555|082 555|1 Main Rd|Korvash|0001|Nomsa|Korvash|Y");

    // Another operator of the branch sees it under the branch and may change it; owner and sharing stay.
    as("Thandi", "Korvash");
    open();
    EXPECT_EQ(listed(), QStringList{"Echo Caterers|Mary|Korvash"});
    // The box is unticked while the stored contact is shared. If the save wrote the box's state,
    // canview would turn to "N" below and Nomsa's contact would vanish from the branch.
    book.ContactShared.setChecked(false);
    book.sg99.selectCell(1, rowOf("Echo Caterers"));
    ASSERT_TRUE(book.Panel54.visible());
    EXPECT_EQ(book.ContactTel2.text(), "082 555");
    EXPECT_FALSE(book.ContactShared.checked()) << "the sharing box keeps its state";
    book.ContactTel2.setText("083 999");
    book.Button424.click();
    EXPECT_FALSE(book.Panel54.visible());
    EXPECT_EQ(stored("SELECT CONCAT_WS('|', telcell, username, branch, canview) AS v FROM contacts"),
              "083 999|Nomsa|Korvash|Y");
    // The change went into the existing row and added no second one.
    EXPECT_EQ(rowCount("contacts"), 1);

    // Another branch never lists it, and a row of the empty list opens nothing.
    as("Zola", "Saltrey");
    open();
    EXPECT_TRUE(listed().isEmpty());
    // Row 1 is the blank row under the headings, with no contact behind it.
    book.sg99.selectCell(1, 1);
    EXPECT_FALSE(book.Panel54.visible());
}

TEST_F(ContactBook, a_contact_without_company_and_person_is_not_stored_and_the_form_stays)
{
    as("Nomsa", "Korvash");
    open();
    book.Button422.click();
    type({"", "", "011 555", "", "1 Main Rd"});
    book.Button424.click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Company or person !");
    EXPECT_TRUE(book.Panel54.visible());
    EXPECT_EQ(book.ContactTel1.text(), "011 555") << "nothing typed is lost";
    EXPECT_EQ(rowCount("contacts"), 0);

    // A person alone is enough.
    book.ContactPerson.setText("Mary");
    book.Button424.click();
    EXPECT_EQ(rowCount("contacts"), 1);
    EXPECT_FALSE(book.Panel54.visible());
    // Button423 leaves the form without saving: the panel closes and the count stays at 1.
    book.Button422.click();
    book.Button423.click();
    EXPECT_FALSE(book.Panel54.visible());
    EXPECT_EQ(rowCount("contacts"), 1);
}

TEST_F(ContactBook, a_private_contact_cannot_be_changed_through_another_operators_form)
{
    contactOf("Thandi", "Korvash", "Private Ltd", "Vusi", "N");
    const QString id = stored("SELECT tranid AS v FROM contacts");
    // These calls skip the screen, so the rule must hold in the functions themselves. Nomsa is of
    // the same branch as the owner, but canview is "N", so she can neither read nor change the
    // row.
    const office::ContactReader other{"Nomsa", "Korvash", false};
    EXPECT_FALSE(office::ReadContact(db(), other, id.toLongLong()).has_value());
    EXPECT_FALSE(office::UpdateContact(db(), other, id.toLongLong(), named("Changed")));
    EXPECT_EQ(stored("SELECT comp AS v FROM contacts"), "Private Ltd");
    const office::ContactReader everyone{"Boss", "Dravell", true};
    // The second call repeats the first value for value. A result taken from the number of rows
    // really changed could be 0 there and pass for "not found".
    EXPECT_TRUE(office::UpdateContact(db(), everyone, id.toLongLong(), named("Private Ltd", "Vusi")));
    EXPECT_TRUE(office::UpdateContact(db(), everyone, id.toLongLong(), named("Private Ltd", "Vusi")))
        << "a save that changes nothing still found its contact";
}

TEST_F(ContactBook, two_desks_saving_one_contact_leave_one_of_the_saves_whole)
{
    // The contact is shared, so both Thandi, its owner, and Nomsa of the same branch are allowed
    // to save it.
    contactOf("Thandi", "Korvash", "Echo Caterers", "Mary", "Y");
    const qint64 id = stored("SELECT tranid AS v FROM contacts").toLongLong();
    // Each desk works on a connection of its own, and the result is how many of the saves returned
    // true.
    const int saved = testsupport::CountAtOnce(params(), 2, [id](data::Connection& own, int desk) {
        const QString d = QString::number(desk);
        return office::UpdateContact(own, {desk == 0 ? "Thandi" : "Nomsa", "Korvash", false}, id,
                                     {"Company " + d, "Person " + d, "Tel " + d, "", "", "", ""});
    });
    // Neither desk is turned away; the later save simply replaces the earlier one.
    EXPECT_EQ(saved, 2);
    const QString row = stored("SELECT CONCAT_WS('|', comp, pers, telland) AS v FROM contacts");
    // Each desk puts its number in all three fields, so a mixture such as "Company 0|Person 1|Tel
    // 0" would match neither text.
    EXPECT_TRUE(row == "Company 0|Person 0|Tel 0" || row == "Company 1|Person 1|Tel 1") << row.toStdString();
    EXPECT_EQ(rowCount("contacts"), 1);
}

} // namespace
