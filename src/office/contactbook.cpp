/*
 * Lists, reads, adds and changes rows of `contacts` for one reader. The list, the single read and
 * the update all append the same condition, `SeenBy`, so a contact that is not listed for a reader
 * can be neither opened nor changed by that reader. The insert needs no such condition and stamps
 * the reader's name and branch on the new row. Binding and unpacking go through shared helpers,
 * which keep the seven fields the same in every statement.
 */
#include "office/contactbook.h"

#include "data/data.h"

namespace office {

namespace {

// Who sees a contact: with every contact asked for, anybody's; else the
// reader's own and the shared ones of the reader's branch.
const QString SeenBy = QStringLiteral("(:every = 1 OR username = :user OR (branch = :branch AND canview = 'Y'))");

// Fills the three parameters of `SeenBy`, so every query that appends `SeenBy` has to call this
// before it runs.
void bindReader(data::Query& q, const ContactReader& reader)
{
    q.bind("every", reader.everyContact ? 1 : 0).bind("user", reader.user).bind("branch", reader.branch);
}

void bindFields(data::Query& q, const ContactFields& f)
{
    q.bind("comp", f.comp)
        .bind("pers", f.pers)
        .bind("telland", f.telland)
        .bind("telcell", f.telcell)
        .bind("add1", f.add1)
        .bind("add2", f.add2)
        .bind("add3", f.add3);
}

// The braces fill `ContactFields` by position: the order here must follow the order of its
// declaration.
ContactFields fieldsOf(const data::Query& q)
{
    return {q.field("comp").asString(), q.field("pers").asString(), q.field("telland").asString(),
            q.field("telcell").asString(), q.field("add1").asString(), q.field("add2").asString(),
            q.field("add3").asString()};
}

} // namespace

QList<ListedContact> ListContacts(data::Connection& db, const ContactReader& reader)
{
    data::Query q(db, QStringLiteral("SELECT tranid, comp, pers, telland, telcell, add1, add2, add3, username, branch "
                                     "FROM contacts WHERE ") +
                          SeenBy + QStringLiteral(" ORDER BY comp, pers, tranid"));
    bindReader(q, reader);
    q.open();
    QList<ListedContact> out;
    for (data::Query& r : q.rows()) {
        const QString owner = r.field("username").asString();
        // The names are compared without regard to case: a row owned by "ANNA" and read by "anna"
        // counts as the reader's own and shows "ANNA", while another owner's row shows its branch.
        out.append(ListedContact{r.field("tranid").asInt64(), fieldsOf(r),
                    owner.compare(reader.user, Qt::CaseInsensitive) == 0 ? owner : r.field("branch").asString()});
    }
    return out;
}

std::optional<ContactFields> ReadContact(data::Connection& db, const ContactReader& reader, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT comp, pers, telland, telcell, add1, add2, add3 FROM contacts "
                                     "WHERE tranid = :id AND ") +
                          SeenBy);
    q.bind("id", tranid);
    bindReader(q, reader);
    q.open();
    if (q.eof())
        return std::nullopt;
    return fieldsOf(q);
}

qint64 AddContact(data::Connection& db, const ContactReader& reader, const ContactFields& fields, bool shared)
{
    data::Query q(db, QStringLiteral("INSERT INTO contacts (comp, pers, telland, telcell, add1, add2, add3, "
                                     "username, branch, canview) VALUES (:comp, :pers, :telland, :telcell, "
                                     ":add1, :add2, :add3, :user, :branch, :canview)"));
    bindFields(q, fields);
    // Bound by hand, since this statement has no `:every` for `bindReader` to fill.
    q.bind("user", reader.user).bind("branch", reader.branch);
    q.bind("canview", shared ? QStringLiteral("Y") : QStringLiteral("N"));
    q.execSql();
    return q.lastInsertId();
}

bool UpdateContact(data::Connection& db, const ContactReader& reader, qint64 tranid, const ContactFields& fields)
{
    data::Query q(db, QStringLiteral("UPDATE contacts SET comp = :comp, pers = :pers, telland = :telland, "
                                     "telcell = :telcell, add1 = :add1, add2 = :add2, add3 = :add3 "
                                     "WHERE tranid = :id AND ") +
                          SeenBy);
    bindFields(q, fields);
    q.bind("id", tranid);
    bindReader(q, reader);
    // Matched rows, not changed ones: a save that stores what is there already still found its contact.
    return q.execSql() > 0 || ReadContact(db, reader, tranid).has_value();
}

} // namespace office
