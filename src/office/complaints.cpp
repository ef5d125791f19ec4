/*
 * Keeps complaints in the `complain` table and turns them into printed rows. Taking a complaint
 * hands back its reference number, by which later reads, saves and document uploads find the row.
 * One table of the people's columns feeds the INSERT, SELECT and UPDATE texts and their values, so
 * these stay in step. Texts of several lines are stored as one string with "}" after each line.
 * The printouts do not read the database: row builders turn ready values into numbered rows, and
 * the drawing functions place each row by its number.
 */
#include "office/complaints.h"

#include "data/data.h"
#include "print/canvas.h"
#include "print/pagerows.h"

namespace office {

namespace {

/** The people's columns of `complain`, in the order the statements list them. */
struct PeopleColumn
{
    const char* column;
    QString ComplaintPeople::* field;
};

// Adding a pair here carries the new column into taking, reading and saving a complaint at once;
// the column must exist in `complain` and the field in ComplaintPeople. The order only shapes the
// SQL text, since values are bound and read by name.
const PeopleColumn PeopleColumns[] = {
    {"member", &ComplaintPeople::member},       {"mname", &ComplaintPeople::mname},
    {"mid", &ComplaintPeople::mid},             {"maddress", &ComplaintPeople::maddress},
    {"mtelhome", &ComplaintPeople::mtelhome},   {"mtelwork", &ComplaintPeople::mtelwork},
    {"mtelcell", &ComplaintPeople::mtelcell},   {"cname", &ComplaintPeople::cname},
    {"cid", &ComplaintPeople::cid},             {"caddress", &ComplaintPeople::caddress},
    {"ctellhome", &ComplaintPeople::ctellhome}, {"ctellwork", &ComplaintPeople::ctellwork},
    {"ctellcell", &ComplaintPeople::ctellcell}, {"relate", &ComplaintPeople::relate},
    {"bodynr", &ComplaintPeople::bodynr},       {"comcat", &ComplaintPeople::comcat},
};

/** "a = :a, b = :b, ..." or "a, b, ..." / ":a, :b, ..." of the people's columns. */
QString peopleList(const char* form)
{
    QStringList parts;
    // `arg` replaces each %1 of the form, so "%1 = :%1" with column `cid` gives "cid = :cid",
    // while ":%1" gives ":cid".
    for (const PeopleColumn& c : PeopleColumns)
        parts << QString::fromLatin1(form).arg(QLatin1String(c.column));
    return parts.join(QStringLiteral(", "));
}

void bindPeople(data::Query& q, const ComplaintPeople& p)
{
    for (const PeopleColumn& c : PeopleColumns)
        q.bind(c.column, p.*c.field);
}

/** The slot's columns; the slot is a number 1 to 5 made here, never outside input. */
QString slotColumn(int slot)
{
    // Column names cannot be bound as values, so the name goes into the SQL text itself; slot 3
    // gives `imag3`, and callers append "desc" for its description column.
    return QStringLiteral("imag%1").arg(slot);
}

const char* const QueryLineBranches[] = {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow"};

bool printsQueryLine(const QString& branch)
{
    for (const char* b : QueryLineBranches)
        if (branch == QLatin1String(b))
            return true;
    return false;
}

QString dayFirst(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QString JoinComplaintLines(const QStringList& lines)
{
    QString out;
    // The mark ends a line rather than parting two, so an empty last line survives: "a" and "b"
    // become "a}b}", "a" and "" become "a}}".
    for (const QString& l : lines)
        out += l + QLatin1Char('}');
    return out;
}

QStringList SplitComplaintLines(const QString& text)
{
    // `split` yields at least one piece even for an empty text, so `last` below has an element to
    // look at. "a}b}" splits into "a", "b" and "", and the empty tail is dropped; "None" stays as
    // one line.
    QStringList lines = text.split(QLatin1Char('}'));
    // What follows the last "}" is a line only when there is some.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

qint64 TakeComplaint(data::Connection& db, const NewComplaint& c)
{
    data::Query q(db, QStringLiteral("INSERT INTO complain (user, branch, subdate, %1, comdet, notes, letter1, "
                                     "letter2, postsend, letter1by, letter2by, received, resolved) "
                                     "VALUES (:user, :branch, NOW(), %2, 'None', 'None', :letter1, :letter2, "
                                     "'000000', 'nobody', 'nobody', :received, 'N')")
                          .arg(peopleList("%1"), peopleList(":%1")));
    q.bind("user", c.user).bind("branch", c.branch);
    bindPeople(q, c.people);
    // A complaint taken on 1 March 2024 has its letters due on 22 March and 12 April.
    q.bind("letter1", c.today.addDays(FirstLetterDays)).bind("letter2", c.today.addDays(SecondLetterDays));
    q.bind("received", c.written ? "1" : "0");
    q.execSql();
    const qint64 reference = q.lastInsertId();

    data::Query note(db, QStringLiteral("INSERT INTO tblcomments (LidNo, TranDate, TranDescr, TranComment, "
                                        "TranUserID, datemod) VALUES (:lidno, NOW(), 'Complaint Received', "
                                        ":comment, :user, NOW())"));
    note.bind("lidno", c.people.member);
    note.bind("comment", QStringLiteral("Complaint received from ") + c.people.cname
                             + QStringLiteral(" , complaint received by ") + c.user + QLatin1Char(' '));
    note.bind("user", c.user);
    note.execSql();
    return reference;
}

std::optional<StoredComplaint> ReadComplaint(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT tranid, user, branch, subdate, %1, comdet, notes, letter1, letter2, "
                                     "postsend, letter1by, letter2by, letter1send, letter2send, resolved, "
                                     "imag1desc, imag2desc, imag3desc, imag4desc, imag5desc "
                                     "FROM complain WHERE tranid = :id")
                          .arg(peopleList("%1")));
    q.bind("id", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    StoredComplaint c;
    c.tranid = q.field("tranid").asInt64();
    for (const PeopleColumn& col : PeopleColumns)
        c.people.*col.field = q.field(QString::fromLatin1(col.column)).asString();
    c.user = q.field("user").asString();
    c.branch = q.field("branch").asString();
    c.subdate = q.field("subdate").asDateTime();
    c.details = SplitComplaintLines(q.field("comdet").asString());
    c.notes = SplitComplaintLines(q.field("notes").asString());
    c.letter1 = q.field("letter1").asDate();
    c.letter2 = q.field("letter2").asDate();
    c.postsend = q.field("postsend").asString();
    c.letter1by = q.field("letter1by").asString();
    c.letter2by = q.field("letter2by").asString();
    c.letter1send = q.field("letter1send").asDateTime();
    c.letter2send = q.field("letter2send").asDateTime();
    c.resolved = q.field("resolved").asString();
    for (int i = 0; i < DocumentSlots; ++i)
        c.documents[std::size_t(i)] = q.field(slotColumn(i + 1) + QStringLiteral("desc")).asString();
    return c;
}

LettersStamped SaveComplaintDetails(data::Connection& db, qint64 tranid, const DetailsSave& s)
{
    const auto flag = [](bool b) { return QString::fromLatin1(b ? "1" : "0"); };
    // One commit at the end covers the stamps and the main update, so flags and senders are stored
    // as one save.
    data::Transaction t(db);
    LettersStamped stamped;
    // A letter ticked now that was not sent as the form loaded it is stamped
    // while the row still says so: of two desks ticking it, the first stamps.
    for (int letter = 1; letter <= 2; ++letter) {
        const bool ticked = letter == 1 ? s.letter1 : s.letter2;
        // The first two characters of `loadedPostsend` stand for letters 1 and 2. With "10" and
        // letter 2 ticked, `mid(1, 1)` is "0" and the stamp is tried; with "11" it is skipped. A
        // text too short gives an empty piece and no stamp either.
        if (!ticked || s.loadedPostsend.mid(letter - 1, 1) != QLatin1String("0"))
            continue;
        // Only the letter's own character is replaced: for letter 2, "000000" becomes "0" + "1" +
        // "0000". SQL counts characters from 1, hence %3 is the letter plus one. The WHERE tests
        // the character now in the row, which may differ from the loaded one.
        data::Query q(db, QStringLiteral("UPDATE complain SET letter%1by = :user, letter%1send = NOW(), "
                                         "postsend = CONCAT(LEFT(postsend, %2), '1', SUBSTRING(postsend, %3)) "
                                         "WHERE tranid = :id AND SUBSTRING(postsend, %1, 1) = '0'")
                              .arg(letter)
                              .arg(letter - 1)
                              .arg(letter + 1));
        q.bind("user", s.user).bind("id", tranid);
        (letter == 1 ? stamped.letter1 : stamped.letter2) = q.execSql() == 1;
    }
    // Must run after the stamping: it overwrites `postsend`, and once the character is '1' the
    // stamping's WHERE would match no row.
    data::Query q(db, QStringLiteral("UPDATE complain SET postsend = :postsend, resolved = :resolved, "
                                     "comdet = :comdet, %1 WHERE tranid = :id")
                          .arg(peopleList("%1 = :%1")));
    // Letter 1 ticked and letter 2 not gives "10". The stamping tests only the first two
    // characters, so the shorter text works in later saves: "10" stamped for letter 2 becomes
    // "11".
    q.bind("postsend", flag(s.letter1) + flag(s.letter2));
    q.bind("resolved", s.resolved ? "Y" : "N");
    q.bind("comdet", JoinComplaintLines(s.details));
    bindPeople(q, s.people);
    q.bind("id", tranid);
    q.execSql();
    t.commit();
    return stamped;
}

void SaveComplaintNotes(data::Connection& db, qint64 tranid, const QStringList& notes)
{
    data::Query q(db, QStringLiteral("UPDATE complain SET notes = :notes WHERE tranid = :id"));
    // The list replaces the stored text whole, so it must hold the earlier notes too; an empty
    // list clears them.
    q.bind("notes", JoinComplaintLines(notes)).bind("id", tranid);
    q.execSql();
}

std::optional<RelatedComplaint> FindRelatedComplaint(data::Connection& db, qint64 tranid, const QString& cid,
                                                     const QString& member)
{
    const QString id = cid.trimmed(), number = member.trimmed();
    if (id.isEmpty() && number.isEmpty())
        return std::nullopt;
    // The test <> '' beside each comparison keeps an empty ID from matching the rows whose `cid`
    // is empty. "Newest" means the highest `tranid`, not the latest `subdate`.
    data::Query q(db, QStringLiteral("SELECT tranid, subdate FROM complain WHERE tranid <> :tranid AND "
                                     "((:cid <> '' AND cid = :cid) OR (:member <> '' AND member = :member)) "
                                     "ORDER BY tranid DESC LIMIT 1"));
    q.bind("tranid", tranid).bind("cid", id).bind("member", number);
    q.open();
    if (q.eof())
        return std::nullopt;
    return RelatedComplaint{q.field("tranid").asInt64(), q.field("subdate").asDateTime()};
}

std::optional<int> StoreComplaintDocument(data::Connection& db, qint64 tranid, int firstSlot,
                                          const QByteArray& bytes, const QString& description)
{
    // A `firstSlot` below 1 starts at slot 1; one above 5 tries nothing and returns nullopt.
    for (int slot = std::max(firstSlot, 1); slot <= DocumentSlots; ++slot) {
        const QString col = slotColumn(slot);
        // The description marks a slot as taken, not the bytes, with NULL counted as empty, so
        // callers need to pass a description that is not empty. Testing and filling in one
        // statement leaves no gap in which another desk could take the slot.
        data::Query q(db, QStringLiteral("UPDATE complain SET %1 = :bytes, %1desc = :description "
                                         "WHERE tranid = :id AND COALESCE(%1desc, '') = ''")
                              .arg(col));
        q.bind("bytes", bytes).bind("description", description).bind("id", tranid);
        // A slot already filled changes no row, and the loop goes on. With slots 1 and 2 filled
        // and `firstSlot` 1, the third update succeeds and 3 is returned.
        if (q.execSql() == 1)
            return slot;
    }
    // Reached when the slots tried are filled, and also when no row has this `tranid`.
    return std::nullopt;
}

std::optional<QByteArray> ReadComplaintDocument(data::Connection& db, qint64 tranid, int slot)
{
    if (slot < 1 || slot > DocumentSlots)
        return std::nullopt;
    data::Query q(db, QStringLiteral("SELECT %1 FROM complain WHERE tranid = :id").arg(slotColumn(slot)));
    q.bind("id", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(slotColumn(slot)).asBytes();
}

std::array<QString, DocumentSlots> ReadDocumentDescriptions(data::Connection& db, qint64 tranid)
{
    std::array<QString, DocumentSlots> out;
    data::Query q(db, QStringLiteral("SELECT imag1desc, imag2desc, imag3desc, imag4desc, imag5desc "
                                     "FROM complain WHERE tranid = :id"));
    q.bind("id", tranid);
    q.open();
    if (!q.eof())
        for (int i = 0; i < DocumentSlots; ++i)
            out[std::size_t(i)] = q.field(slotColumn(i + 1) + QStringLiteral("desc")).asString();
    return out;
}

std::vector<PrintRow> AcknowledgementRows(const AcknowledgementValues& v)
{
    const QDateTime& at = v.printedAt;
    // Counted from the day of printing, not read from `letter1`: printed on 10 May 2024, the slip
    // names 31/05/2024.
    const QDate due = at.date().addDays(FirstLetterDays);
    std::vector<PrintRow> rows = {
        {7, QStringLiteral(" ")},
        {8, QStringLiteral(" ")},
        {9, QStringLiteral("  Your complaint has been received : ")},
        {10, QStringLiteral("   Your Reference number : ") + v.reference},
        {11, QStringLiteral("  Policy Nr : ") + v.member},
        {12, QStringLiteral("  Complainant  : ") + v.complainant},
        {13, QStringLiteral("  Tel Nr Home : ") + v.telHome},
        {14, QStringLiteral("  Tel Nr Work : ") + v.telWork},
        {15, QStringLiteral("  Tel Nr Cell : ") + v.telCell},
        {16, QStringLiteral("  ")},
        {17, QStringLiteral("  Complaint reported by : ") + v.user},
        {18, QStringLiteral("  Branch : ") + v.branch},
        {19, QStringLiteral("  Date : %1/%2/%3  %4:%5")
                 .arg(at.date().day())
                 .arg(at.date().month())
                 .arg(at.date().year())
                 .arg(at.time().hour())
                 .arg(at.time().minute())},
        {20, QStringLiteral("  Body Nr : ") + v.bodyNr},
        {21, QStringLiteral(" Complaint response will be before : ")},
        {22, QStringLiteral("      ") + dayFirst(due)},
        {23, QStringLiteral("  ")},
        {24, QStringLiteral(" ")},
        {25, QStringLiteral(" ") + QString(39, QLatin1Char('_'))},
        {26, QStringLiteral("        Complainant Signature ")},
        {27, QStringLiteral(" ")},
    };
    // When these rows are left out, 28 and 29 stay as a gap; rows carry their own numbers, so
    // those that follow do not move up.
    if (printsQueryLine(v.branch)) {
        rows.push_back({28, QStringLiteral(" For any queries, phone ") + v.companyTel});
        rows.push_back({29, QStringLiteral(" and ask for the complaints department.")});
    }
    for (int n = 30; n <= 32; ++n)
        rows.push_back({n, QStringLiteral(" ")});
    return rows;
}

void DrawAcknowledgement(print::Canvas& canvas, const AcknowledgementValues& v, int spacing, const QImage& logo)
{
    print::DrawCompanyHead(canvas, v.header, spacing, logo);
    for (const PrintRow& r : AcknowledgementRows(v))
        canvas.textOut(10, r.row * spacing + 60, r.text);
}

std::vector<PrintRow> DetailsPrintRows(const DetailsPrintValues& v)
{
    const ComplaintPeople& p = v.people;
    std::vector<PrintRow> rows = {
        {5, QStringLiteral("   Complaint received by : ") + v.user + QStringLiteral(" at ") + v.branch
                + QStringLiteral(" branch, on ") + v.received + QLatin1Char('.')},
        {7, QStringLiteral("   Member Details :")},
        {8, QStringLiteral("   Member Nr : ") + p.member},
        {9, QStringLiteral("   Client Name : ") + p.mname},
        {10, QStringLiteral("   Client ID : ") + p.mid},
        {11, QStringLiteral("   Client Address : ") + p.maddress},
        {12, QStringLiteral("   Tel Nr Home : ") + p.mtelhome},
        {13, QStringLiteral("   Tel Nr Work : ") + p.mtelwork},
        {14, QStringLiteral("   Tel Nr Cell : ") + p.mtelcell},
        {17, QStringLiteral("   Complainant Details")},
        {18, QStringLiteral("   Complainant Name : ") + p.cname},
        {19, QStringLiteral("   Complainant ID : ") + p.cid},
        {20, QStringLiteral("   Complainant Address : ") + p.caddress},
        {21, QStringLiteral("   Tel Nr Home : ") + p.ctellhome},
        {22, QStringLiteral("   Tel Nr Work : ") + p.ctellwork},
        {23, QStringLiteral("   Tel Nr Cell : ") + p.ctellcell},
        {24, QStringLiteral("   Relation : ") + p.relate},
        {26, QStringLiteral("   3 Week Letter : ") + v.letter1Due},
        {27, QStringLiteral("       Send By : ") + v.letter1By + QStringLiteral("   ") + v.letter1Sent},
        {28, QStringLiteral("   6 Week Letter : ") + v.letter2Due},
        {29, QStringLiteral("       Send By : ") + v.letter2By + QStringLiteral("   ") + v.letter2Sent},
        {31, QStringLiteral("   Complaint Details :")},
    };
    // With two details and one note, the details are on rows 33 and 34, the heading "Notes" on 37,
    // the note on 38 and the closing line on 40. With neither, the heading is on 35 and the
    // closing line on 37.
    const int d = int(v.details.size()), n = int(v.notes.size());
    for (int i = 0; i < d; ++i)
        rows.push_back({33 + i, QStringLiteral("     ") + v.details[i]});
    rows.push_back({35 + d, QStringLiteral("   Notes : ")});
    for (int i = 0; i < n; ++i)
        rows.push_back({36 + d + i, QStringLiteral("     ") + v.notes[i]});
    rows.push_back({37 + d + n, v.resolved ? QStringLiteral("This complaint has been resolved.")
                                           : QStringLiteral("     This complaint has not been resolved.")});
    return rows;
}

void DrawDetailsPrint(print::Canvas& canvas, const DetailsPrintValues& v, int spacing)
{
    print::Font font;
    // One font object is reused, and setFont is called again after each change of size, before the
    // text that needs it: 22 for the company, 16 for the title, 10 for the rows.
    font.size = 22;
    canvas.setFont(font);
    canvas.textOut(10, spacing + 10, QString(20, QLatin1Char(' ')) + v.companyLongName);
    font.size = 16;
    canvas.setFont(font);
    canvas.textOut(10, 3 * spacing + 10, QStringLiteral("      Complaint Details. "));
    font.size = 10;
    canvas.setFont(font);
    // The headings use rows 1 and 3 and the listed rows begin at 5, so they share one grid: with a
    // spacing of 30, the title is at y = 100 and row 5 at 160.
    for (const PrintRow& r : DetailsPrintRows(v))
        canvas.textOut(10, r.row * spacing + 10, r.text);
}

} // namespace office
