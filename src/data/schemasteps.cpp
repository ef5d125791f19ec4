/*
 * Turns SQL scripts into steps: each file's statements, with the tables, columns, keys and column
 * types they make, so that the upgrade can ask the database whether a step is needed. A script is
 * first cut into tokens, grouped by statement; a cursor then walks each statement's tokens and
 * either records what it makes or throws a Refusal with a line number. The two functions that take
 * a script's text turn a Refusal into an UpgradeError, so callers see only the latter. Splitting
 * stops after the tokens, while reading a step also judges every statement. Nothing here talks to
 * a database.
 */
#include "data/schemasteps.h"

#include <QDir>
#include <QFile>

#include <initializer_list>

namespace data::schemaupgrade {

namespace {

// Word and Name are kept apart because keywords are matched against Word alone: a column written
// `key` in backticks is never taken for the keyword KEY. Comments give no token at all.
struct Token
{
    enum class Kind { Word, Name, Text, Symbol };
    Kind kind = Kind::Symbol;
    QString text;         // a word as written, a `name` unquoted, a symbol's character
    qsizetype begin = 0;  // offsets in the statement's text
    qsizetype end = 0;
};

// The tokens' offsets index into statement.sql, so the two are only good together: once the
// statement is moved out, the tokens must not be used to cut text.
struct Tokenized
{
    Statement statement;
    std::vector<Token> tokens;
};

// Thrown by the reading below with the line it concerns; readStep adds the file.
struct Refusal
{
    // Counted from 1 over the whole script, not from the start of the statement.
    int line;
    QString why;
};

// Digits count, so a number is a Word too: varchar(120) gives the tokens varchar, "(", 120 and
// ")". alterTable relies on this to take the number after WAIT with name().
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Reads the script in one pass. Comments and white space between tokens are stepped over, so they
// stay in a statement's text only when they lie between its first and last token. A stray ";" with
// no token before it gives no statement, and the last statement needs no ";".
std::vector<Tokenized> tokenize(const QString& script)
{
    std::vector<Tokenized> out;
    Tokenized current;
    // Offset of the current statement's first token; -1 while it has none, which is how finish()
    // knows there is nothing to keep.
    qsizetype start = -1;
    qsizetype lastEnd = 0;
    int line = 1;
    const qsizetype n = script.size();
    auto finish = [&] {
        if (start >= 0) {
            current.statement.sql = script.mid(start, lastEnd - start);
            // Offsets were taken in the script and are made relative to the statement: if it
            // starts at 10, a token at 16 to 21 becomes 6 to 11.
            for (Token& t : current.tokens) {
                t.begin -= start;
                t.end -= start;
            }
            out.push_back(std::move(current));
        }
        // Needed after the move above, which leaves the object's content unspecified; the next
        // statement must start with no tokens.
        current = Tokenized();
        start = -1;
    };
    // The line is passed in rather than read from the counter, because a quoted text may span
    // lines and the counter then already stands at its end.
    auto add = [&](Token::Kind kind, QString text, qsizetype begin, qsizetype end, int firstLine) {
        if (start < 0) {
            start = begin;
            current.statement.line = firstLine;
        }
        current.tokens.push_back({kind, std::move(text), begin, end});
        lastEnd = end;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if ((c == u'-' && next == u'-' && (i + 2 >= n || script[i + 2].isSpace())) || c == u'#') {
            // Two dashes open a comment only before white space or the end of the script, so 5--3
            // stays arithmetic. The line break is left in place for the main loop, which counts
            // it.
            while (i < n && script[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            // The line of the opening is kept so that a refusal points there and not at the end of
            // the script, where the missing close is noticed.
            const int from = line;
            i += 2;
            while (i < n && !(script[i] == u'*' && i + 1 < n && script[i + 1] == u'/')) {
                if (script[i] == u'\n')
                    ++line;
                ++i;
            }
            if (i >= n)
                throw Refusal{from, QStringLiteral("a comment \"/*\" is not closed")};
            i += 2;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            const int from = line;
            const qsizetype begin = i++;
            QString text;
            for (;;) {
                if (i >= n)
                    throw Refusal{from, QStringLiteral("a quote %1 is not closed").arg(c)};
                const QChar d = script[i];
                if (d == u'\n')
                    ++line;
                // Backslash escapes hold in single and double quotes but not in backticks. The
                // escaped character is taken as it stands, so an escaped quote does not end the
                // text.
                if (d == u'\\' && c != u'`' && i + 1 < n) {
                    text += script[i + 1];
                    i += 2;
                } else if (d == c && i + 1 < n && script[i + 1] == c) {
                    // A doubled quote stands for one: 'it''s' reads as it's. This is tested before
                    // the closing quote, or the text would fall apart into two tokens.
                    text += c;
                    i += 2;
                } else if (d == c) {
                    ++i;
                    break;
                } else {
                    text += d;
                    ++i;
                }
            }
            add(c == u'`' ? Token::Kind::Name : Token::Kind::Text, text, begin, i, from);
        } else if (isWordChar(c)) {
            const qsizetype begin = i;
            while (i < n && isWordChar(script[i]))
                ++i;
            add(Token::Kind::Word, script.mid(begin, i - begin), begin, i, line);
        } else if (c == u';') {
            finish();
            ++i;
        } else {
            add(Token::Kind::Symbol, QString(c), i, i + 1, line);
            ++i;
        }
    }
    // Keeps a last statement that no ";" ends.
    finish();
    return out;
}

// Reads the tokens [from, to) of one statement.
class Cursor
{
public:
    // The range may be empty, but "to" must be at least 1, since refuse() falls back on the token
    // before it. The Tokenized is held by reference and must outlive the cursor.
    Cursor(const Tokenized& t, size_t from, size_t to)
        : m_t(t)
        , m_pos(from)
        , m_to(to)
    {
    }

    bool atEnd() const { return m_pos >= m_to; }
    size_t pos() const { return m_pos; }
    void skipTo(size_t pos) { m_pos = pos; }
    // Null past the end of the range, not of the statement: a cursor over one comma-separated part
    // cannot see into the next.
    const Token* peek(size_t ahead = 0) const { return m_pos + ahead < m_to ? &m_t.tokens[m_pos + ahead] : nullptr; }

    bool peekWord(const char* w, size_t ahead = 0) const
    {
        const Token* t = peek(ahead);
        return t && t->kind == Token::Kind::Word && t->text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool peekAnyWord(std::initializer_list<const char*> words) const
    {
        for (const char* w : words)
            if (peekWord(w))
                return true;
        return false;
    }
    // Moves on only when the word is there. Callers ignore the result where a word is optional.
    bool word(const char* w)
    {
        if (!peekWord(w))
            return false;
        ++m_pos;
        return true;
    }
    /** The words in this order, all taken, or none. */
    bool words(std::initializer_list<const char*> ws)
    {
        // The position changes only after every word has matched: asked for IF EXISTS at IF NOT
        // EXISTS, it stays at IF.
        size_t k = 0;
        for (const char* w : ws)
            if (!peekWord(w, k++))
                return false;
        m_pos += ws.size();
        return true;
    }
    bool symbol(char16_t c)
    {
        const Token* t = peek();
        if (!t || t->kind != Token::Kind::Symbol || t->text != QChar(c))
            return false;
        ++m_pos;
        return true;
    }
    /** A table, column or key name, plain or in backticks, never qualified by a database. */
    QString name(const char* what)
    {
        const Token* t = peek();
        if (!t || (t->kind != Token::Kind::Word && t->kind != Token::Kind::Name))
            refuse(QStringLiteral("%1 is missing").arg(QLatin1String(what)));
        ++m_pos;
        // The cursor has already passed the name here, so this looks at what follows it: db.t is
        // refused at the dot.
        if (const Token* dot = peek(); dot && dot->kind == Token::Kind::Symbol && dot->text == u'.')
            refuse(QStringLiteral("%1 is named with its database: name it alone").arg(QLatin1String(what)));
        return t->text;
    }
    /**
     * A table's name: in lower case, as the program's statements name it, so
     * that a server that keeps letter case in names finds it.
     */
    QString table(const char* what)
    {
        const QString t = name(what);
        if (t != t.toLower()) {
            // Steps back so that the refusal gives the line of the name and not of the token after
            // it.
            --m_pos;
            refuse(QStringLiteral("the table %1 is not written in lower case: the program names every table in "
                                  "lower case, and a server that keeps letter case in names "
                                  "(lower_case_table_names=0) would not find it")
                       .arg(t));
        }
        return t;
    }
    /** The text of the statement from the next token to the end of the range. */
    qsizetype textBegin() const { return atEnd() ? m_t.tokens[m_to - 1].end : m_t.tokens[m_pos].begin; }
    qsizetype textEnd() const { return m_t.tokens[m_to - 1].end; }

    [[noreturn]] void refuse(const QString& why) const
    {
        // At the end of the range there is no current token, so the last one of the range gives
        // the line.
        const Token& at = m_t.tokens[m_pos < m_to ? m_pos : m_to - 1];
        int line = m_t.statement.line + int(m_t.statement.sql.left(at.begin).count(u'\n'));
        throw Refusal{line, why};
    }

private:
    const Tokenized& m_t;
    size_t m_pos;
    size_t m_to;
};

/** The ranges [from, to) of the comma-separated parts in [from, to), outside parentheses. */
std::vector<std::pair<size_t, size_t>> parts(const Tokenized& t, size_t from, size_t to)
{
    // Splits at top-level commas only: a DECIMAL(10,2), b INT gives two ranges, not three. Commas
    // and parentheses in quotes are part of a Text token and do not count. There is at least one
    // range, and a range may be empty, so callers must check for that.
    std::vector<std::pair<size_t, size_t>> out;
    int depth = 0;
    size_t begin = from;
    for (size_t i = from; i < to; ++i) {
        const Token& k = t.tokens[i];
        if (k.kind != Token::Kind::Symbol)
            continue;
        if (k.text == u'(')
            ++depth;
        else if (k.text == u')')
            --depth;
        else if (k.text == u',' && depth == 0) {
            out.emplace_back(begin, i);
            begin = i + 1;
        }
    }
    out.emplace_back(begin, to);
    return out;
}

// Leaves the cursor past EXISTS, where the name is expected next.
void requireIfNotExists(Cursor& c, const char* what)
{
    if (!c.words({"IF", "NOT", "EXISTS"}))
        c.refuse(QStringLiteral("%1 without IF NOT EXISTS: a step must finish when it runs again after stopping "
                                "part way")
                     .arg(QLatin1String(what)));
}

/** "(a, b(10) DESC)": the column names, the cursor past the ")". */
QStringList keyColumns(const Tokenized& t, Cursor& c)
{
    const size_t open = c.pos();
    if (!c.symbol(u'('))
        c.refuse(QStringLiteral("the key's columns are missing"));
    int depth = 1;
    // Ends one past the matching ")". For (a, b(10)) with the "(" at token 0, the inner pair is at
    // 4 and 6 and the match at 7, so close becomes 8 and the columns are read from tokens 1 to 6.
    size_t close = open + 1;
    for (; close < t.tokens.size() && depth > 0; ++close) {
        const Token& k = t.tokens[close];
        if (k.kind == Token::Kind::Symbol && k.text == u'(')
            ++depth;
        else if (k.kind == Token::Kind::Symbol && k.text == u')')
            --depth;
    }
    if (depth != 0)
        c.refuse(QStringLiteral("the key's columns are not closed"));
    QStringList columns;
    for (auto [from, to] : parts(t, open + 1, close - 1)) {
        Cursor part(t, from, to);
        // Takes only the first token of each part, so a prefix length or DESC is dropped and keys
        // are later compared by column names alone. Empty parentheses give one empty part, which
        // is refused here.
        columns << part.name("a key's column");
    }
    c.skipTo(close);
    return columns;
}

/** What follows ADD, when it is a key. */
Made addKey(const Tokenized& t, Cursor& c, const QString& table)
{
    // Reads the words in the order the grammar sets them: constraint name, kind, IF NOT EXISTS,
    // key name, USING, columns. The constraint's name serves as the key's name when the key has
    // none of its own.
    Made m;
    m.kind = Made::Kind::Key;
    m.table = table;
    QString symbol;
    if (c.word("CONSTRAINT")) {
        // The name after CONSTRAINT is optional; one of these words there is already the
        // constraint's kind.
        if (!c.peekAnyWord({"UNIQUE", "PRIMARY", "FOREIGN", "CHECK"}))
            symbol = c.name("the constraint's name");
        if (!c.peekWord("UNIQUE"))
            c.refuse(QStringLiteral("of constraints only a UNIQUE key can be looked up"));
    }
    if (c.word("UNIQUE"))
        m.unique = true;
    else if (c.peekAnyWord({"PRIMARY", "FOREIGN", "CHECK", "PERIOD", "SYSTEM", "PARTITION"}))
        c.refuse(QStringLiteral("ADD %1: not a form the upgrade can look up").arg(c.peek()->text.toUpper()));
    else
        c.word("FULLTEXT") || c.word("SPATIAL");
    c.word("KEY") || c.word("INDEX");
    requireIfNotExists(c, "ADD KEY");
    // The key's name is optional: a "(" or USING here means that none is given.
    if (const Token* k = c.peek(); k && !(k->kind == Token::Kind::Symbol) && !c.peekWord("USING"))
        m.name = c.name("the key's name");
    else
        m.name = symbol;
    if (m.name.isEmpty())
        c.refuse(QStringLiteral("a key without a name cannot be looked up: give it one"));
    // The kind (such as BTREE) is read past and not recorded, so it plays no part in the look-up.
    if (c.word("USING"))
        c.name("the key's kind");
    m.columns = keyColumns(t, c);
    return m;
}

/** A MODIFY's definition: the text after the column's name, without a closing FIRST or AFTER column. */
QString definitionText(const Tokenized& t, Cursor& c, size_t to)
{
    // A closing FIRST or AFTER is cut off because the catalogue makes a temporary table with this
    // definition as its single column, where the column named after AFTER does not exist. From
    // varchar(120) NOT NULL AFTER title, varchar(120) NOT NULL is kept.
    const qsizetype begin = c.textBegin();
    size_t last = to;
    Cursor tail(t, to >= 1 ? to - 1 : to, to);
    if (tail.peekWord("FIRST"))
        last = to - 1;
    else if (to >= 2 && Cursor(t, to - 2, to).peekWord("AFTER"))
        last = to - 2;
    // When only FIRST or AFTER follows the name, last does not lie past the cursor; the text is
    // then empty and refused below.
    const qsizetype end = last > c.pos() ? t.tokens[last - 1].end : begin;
    const QString text = t.statement.sql.mid(begin, end - begin).simplified();
    if (text.isEmpty())
        c.refuse(QStringLiteral("the column's definition is missing"));
    return text;
}

// One statement may make several things: ADD COLUMN IF NOT EXISTS a INT, ADD KEY IF NOT EXISTS k
// (a) records a column and then a key, in the order written.
void alterTable(Tokenized& t, Cursor& c)
{
    c.word("ONLINE");
    c.word("IGNORE");
    if (!c.word("TABLE"))
        c.refuse(QStringLiteral("only ALTER TABLE may be used"));
    c.words({"IF", "EXISTS"});
    const QString table = c.table("the table's name");
    if (c.word("WAIT"))
        c.name("the wait");
    else
        c.word("NOWAIT");
    if (c.atEnd())
        c.refuse(QStringLiteral("ALTER TABLE changes nothing"));
    std::vector<Made>& made = t.statement.made;
    for (auto [from, to] : parts(t, c.pos(), t.tokens.size())) {
        // Each change gets a cursor bounded to its own part, so that reading one cannot run on
        // into the next.
        Cursor s(t, from, to);
        if (s.atEnd())
            s.refuse(QStringLiteral("an empty change"));
        if (s.word("ADD")) {
            const bool column = s.word("COLUMN");
            // These words mean a key or constraint only when COLUMN is not written; after COLUMN
            // the same word is read as part of a column's change.
            if (!column && s.peekAnyWord({"KEY", "INDEX", "UNIQUE", "FULLTEXT", "SPATIAL", "CONSTRAINT", "PRIMARY",
                                          "FOREIGN", "CHECK", "PERIOD", "SYSTEM", "PARTITION"})) {
                made.push_back(addKey(t, s, table));
                continue;
            }
            requireIfNotExists(s, "ADD COLUMN");
            std::vector<std::pair<size_t, size_t>> columns;
            if (s.symbol(u'(')) {
                // The part's last token must be the ")" that closes the list. The first test also
                // refuses an empty "()", where the cursor already stands on that token.
                if (to - 1 <= s.pos() || !Cursor(t, to - 1, to).symbol(u')'))
                    s.refuse(QStringLiteral("the columns are not closed"));
                // The outer split left these commas alone because they are inside parentheses: (a
                // INT, b DECIMAL(10,2)) gives the columns a and b here.
                columns = parts(t, s.pos(), to - 1);
            } else {
                columns.emplace_back(s.pos(), to);
            }
            for (auto [cf, ct] : columns) {
                Cursor col(t, cf, ct);
                Made m;
                m.kind = Made::Kind::Column;
                m.table = table;
                // Only the name is recorded, so an added column counts as there whatever its type;
                // a step that must set the type does so with MODIFY.
                m.name = col.name("the column's name");
                made.push_back(m);
            }
        } else if (s.word("MODIFY")) {
            s.word("COLUMN");
            s.words({"IF", "EXISTS"});
            Made m;
            m.kind = Made::Kind::ColumnType;
            m.table = table;
            m.name = s.name("the column's name");
            m.definition = definitionText(t, s, to);
            made.push_back(m);
        } else if (s.word("DROP")) {
            if (!s.word("INDEX") && !s.word("KEY"))
                s.refuse(QStringLiteral("a step drops no column and no table, and of keys only by name"));
            if (!s.words({"IF", "EXISTS"}))
                s.refuse(QStringLiteral("DROP KEY without IF EXISTS: a step must finish when it runs again after "
                                        "stopping part way"));
            // Read only to be sure that a name is given. A dropped key is not recorded as
            // something made, so a file of nothing but DROP KEY is refused by readStep.
            s.name("the key's name");
        } else {
            s.refuse(QStringLiteral("ALTER TABLE ... %1: not a form the upgrade can look up (ADD COLUMN, ADD KEY, "
                                    "ADD UNIQUE KEY, MODIFY and DROP KEY can be)")
                         .arg(s.peek()->text.toUpper()));
        }
    }
}

void create(Tokenized& t, Cursor& c)
{
    if (c.peekAnyWord({"OR", "TEMPORARY"}))
        c.refuse(QStringLiteral("CREATE %1: not a form a step may use").arg(c.peek()->text.toUpper()));
    Made m;
    if (c.word("TABLE")) {
        requireIfNotExists(c, "CREATE TABLE");
        m.kind = Made::Kind::Table;
        // The columns and options after the name are not read: a table that exists counts as made,
        // whatever its columns.
        m.table = c.table("the table's name");
    } else {
        m.kind = Made::Kind::Key;
        if (c.word("UNIQUE"))
            m.unique = true;
        else
            c.word("FULLTEXT") || c.word("SPATIAL");
        if (!c.word("INDEX"))
            c.refuse(QStringLiteral("only CREATE TABLE and CREATE INDEX may be used"));
        requireIfNotExists(c, "CREATE INDEX");
        m.name = c.name("the key's name");
        if (c.word("USING"))
            c.name("the key's kind");
        if (!c.word("ON"))
            c.refuse(QStringLiteral("ON and the table are missing"));
        m.table = c.table("the table's name");
        m.columns = keyColumns(t, c);
    }
    t.statement.made.push_back(m);
}

// The tokenizer keeps no statement without tokens, so the first peek() is never null here. An
// UPDATE or INSERT passes but records nothing made.
void readStatement(Tokenized& t)
{
    Cursor c(t, 0, t.tokens.size());
    // Set before the first word is taken, while the cursor still stands on it. The run uses this
    // flag to commit its open transaction before such a statement.
    t.statement.definition = c.peekAnyWord({"CREATE", "ALTER"});
    if (c.word("CREATE"))
        create(t, c);
    else if (c.word("ALTER"))
        alterTable(t, c);
    else if (c.peekAnyWord({"DROP", "DELETE", "TRUNCATE", "REPLACE"}))
        c.refuse(QStringLiteral("%1: a step drops no table and deletes no row").arg(c.peek()->text.toUpper()));
    else if (!c.peekAnyWord({"UPDATE", "INSERT"}))
        c.refuse(QStringLiteral("%1: not a statement a step may hold (CREATE TABLE, CREATE INDEX, ALTER TABLE, "
                                "UPDATE, INSERT)")
                     .arg(c.peek()->text.toUpper()));
}

} // namespace

QString Made::describe() const
{
    switch (kind) {
    case Kind::Table:
        return QStringLiteral("table %1").arg(table);
    case Kind::Column:
        return QStringLiteral("column %1.%2").arg(table, name);
    case Kind::Key:
        return QStringLiteral("%1 %2 on %3 (%4)")
            .arg(unique ? QStringLiteral("unique key") : QStringLiteral("key"), name, table,
                 columns.join(QStringLiteral(", ")));
    case Kind::ColumnType:
        return QStringLiteral("column %1.%2 as %3").arg(table, name, definition);
    }
    // Every kind returns above; this is reached only with a value outside the enum.
    return {};
}

std::vector<Made> Step::made() const
{
    // Gathered anew on each call, so a caller that needs the list more than once should keep it.
    std::vector<Made> all;
    for (const Statement& s : statements)
        all.insert(all.end(), s.made.begin(), s.made.end());
    return all;
}

UpgradeError::UpgradeError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

// Judges nothing: a DROP TABLE passes here. Only a quote or comment left open throws, and the
// message gives the line without a file, since only the text is known.
std::vector<Statement> splitStatements(const QString& script)
{
    std::vector<Statement> out;
    try {
        for (Tokenized& t : tokenize(script))
            out.push_back(std::move(t.statement));
    } catch (const Refusal& r) {
        throw UpgradeError(QStringLiteral("line %1: %2").arg(r.line).arg(r.why));
    }
    return out;
}

// Stops at the first refusal, so no half-read step is returned. The upgrade flag stays false here,
// as the folder is not known.
Step readStep(const QString& name, const QString& script)
{
    Step step;
    step.name = name;
    try {
        for (Tokenized& t : tokenize(script)) {
            // Must come before the move below, because it fills in the statement and cuts its text
            // by the tokens' offsets.
            readStatement(t);
            step.statements.push_back(std::move(t.statement));
        }
    } catch (const Refusal& r) {
        throw UpgradeError(QStringLiteral("%1, line %2: %3").arg(name).arg(r.line).arg(r.why));
    }
    // A step is applied only when something it makes is missing, so one that makes nothing, such
    // as a lone UPDATE, would be skipped on every run.
    if (step.made().empty())
        throw UpgradeError(QStringLiteral("%1 makes no table, column, key or column type that the database can be "
                                          "asked about, so whether it is needed cannot be told")
                               .arg(name));
    return step;
}

std::vector<Step> readSchemaFolder(const QString& schemaDir)
{
    const QDir dir(schemaDir);
    if (!dir.exists())
        throw UpgradeError(QStringLiteral("there is no schema folder %1").arg(schemaDir));
    std::vector<Step> steps;
    // The folder's last name only: for /srv/app/schema the steps are shown as
    // schema/05-banking.sql.
    const QString prefix = dir.dirName() + u'/';
    auto readFolder = [&](const QDir& folder, const QString& shown, bool upgrade) {
        // Names sort as text, and the steps run in this order, so numbers need leading zeros:
        // 10-b.sql comes before 9-a.sql but after 09-a.sql.
        for (const QString& f : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(f));
            if (!file.open(QIODevice::ReadOnly))
                throw UpgradeError(QStringLiteral("cannot read %1%2").arg(shown, f));
            steps.push_back(readStep(shown + f, QString::fromUtf8(file.readAll())));
            // Tells the steps of upgrade/ apart from those that define a new database; only the
            // latter are used to build the tables the database is compared with.
            steps.back().upgrade = upgrade;
        }
    };
    readFolder(dir, prefix, false);
    const QDir upgrades(dir.filePath(QStringLiteral("upgrade")));
    // The subfolder is optional: without it the steps are the schema files alone.
    if (upgrades.exists())
        readFolder(upgrades, prefix + QStringLiteral("upgrade/"), true);
    return steps;
}

} // namespace data::schemaupgrade
