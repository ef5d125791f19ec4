#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

/**
 * The contact book `contacts`: every operator's telephone and address
 * book. A contact belongs to the operator who added it and to that
 * operator's branch of the day; shared ("canview" "Y"), the branch's other
 * operators see it too. Whoever sees a contact may change its seven fields;
 * its owner, branch and sharing stay as they were added.
 */
namespace office {

/** The seven fields an operator types. */
struct ContactFields
{
    QString comp, pers, telland, telcell, add1, add2, add3;
};

/** One line of the book as listed. */
struct ListedContact
{
    qint64 tranid = 0;
    ContactFields fields;
    QString why; ///< the owner's name on the operator's own contacts, else the contact's branch
};

/** Who reads the book: the operator, the operator's branch, and whether every contact is asked for. */
struct ContactReader
{
    QString user;
    QString branch;
    bool everyContact = false;
};

/** The contacts the reader sees, ordered by company, then person. */
QList<ListedContact> ListContacts(data::Connection& db, const ContactReader& reader);

/** The fields of the contact, when the reader sees it. */
std::optional<ContactFields> ReadContact(data::Connection& db, const ContactReader& reader, qint64 tranid);

/** Adds the reader's contact, shared with the reader's branch or not; returns its key. */
qint64 AddContact(data::Connection& db, const ContactReader& reader, const ContactFields& fields, bool shared);

/**
 * Stores the seven fields of a contact the reader sees, over whatever
 * another desk saved before (the later save stands). Returns whether there
 * was such a contact.
 */
bool UpdateContact(data::Connection& db, const ContactReader& reader, qint64 tranid, const ContactFields& fields);

} // namespace office
