#pragma once

#include "office/contactbook.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * Help > "My Contacts": the contact book `contact`, the operator's own
 * contacts and the ones the branch shares in `sg99` (every contact for the
 * operators of `AllContactsViewers` with "Show all" ticked), and the form
 * `Panel54` in which a contact is added or changed.
 */
class ContactBookScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit ContactBookScreen(shell::TForm1& form);

    shell::ScreenPanel contact;
    ui::Label Heading; ///< "My Contacts"
    /** Company, Person, Tel 1, Tel 2, Address 1 to 3, Why, ID (hidden). */
    ui::StringGrid sg99;
    ui::CheckBox CheckBox491; ///< "Show all"
    ui::Button Button422;     ///< "Add"
    ui::Button Button421;     ///< "Close"
    // "Add Contact"
    ui::Panel Panel54;
    ui::Label FormHeading; ///< "Add Contact"
    ui::Label CompanyCaption, PersonCaption, Tel1Caption, Tel2Caption, Address1Caption, Address2Caption,
        Address3Caption;
    ui::Edit ContactCompany, ContactPerson, ContactTel1, ContactTel2, ContactAddress1, ContactAddress2,
        ContactAddress3;
    ui::CheckBox ContactShared; ///< "Other people in my branch may view this."
    ui::Button Button424;       ///< "Add"
    ui::Button Button423;       ///< "Close"

    /** The menu item (and every refill): the book listed anew, the form hidden. */
    void MyContacts1Click();
    /** "Show all" ticked or unticked: the book listed again. */
    void CheckBox491Click();
    /** "Add": an empty form for a new contact. */
    void Button422Click();
    /** A contact chosen in the list: the form with its fields. */
    void sg99SelectCell(int col, int row);
    /** "Add" in the form: the new contact stored, or the shown one changed; the book listed again. */
    void Button424Click();
    /** "Close" in the form. */
    void Button423Click();
    /** "Close": hides the book. */
    void Button421Click();

    /** The `tranid` of the contact the form shows, 0 for a new one. */
    qint64 shownContact() const { return m_shown; }

private:
    ContactReader reader() const;
    ContactFields typed() const;
    void show(const ContactFields& f);

    qint64 m_shown = 0;
};

} // namespace office
