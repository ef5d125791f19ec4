#include "data/schemaupgrade.h"

#include "data/error.h"
#include "data/query.h"
#include "data/transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <optional>

namespace data::schemaupgrade {

namespace {

QString backticked(const QString& name)
{
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}

struct KeyShape
{
    bool unique = false;
    QStringList columns; // lower case
};

/** A column as SHOW FULL COLUMNS gives it; a MODIFY's result is compared on these. */
struct ColumnShape
{
    QString type;
    QString collation;
    QString null;
    bool hasDefault = false;
    QString defaultValue;
    QString extra;
    bool operator==(const ColumnShape&) const = default;

    /** "varchar(120) NOT NULL DEFAULT '' COLLATE utf8mb4_general_ci" */
    QString describe() const
    {
        QString text = type + (null == QLatin1String("YES") ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
        if (hasDefault)
            text += QStringLiteral(" DEFAULT ")
                + (defaultValue.endsWith(QLatin1String("()")) ? defaultValue : u'\'' + defaultValue + u'\'');
        else if (null == QLatin1String("YES"))
            text += QStringLiteral(" DEFAULT NULL");
        if (!extra.isEmpty())
            text += u' ' + extra;
        if (!collation.isEmpty())
            text += QStringLiteral(" COLLATE ") + collation;
        return text;
    }
};

ColumnShape columnShape(const Query& q)
{
    return {q.field("Type").asString().toLower(), q.field("Collation").asString(), q.field("Null").asString(),
            !q.field("Default").isNull(),         q.field("Default").asString(), q.field("Extra").asString()};
}

struct TableShape
{
    QString collation;
    QSet<QString> columns;         // lower case
    QHash<QString, KeyShape> keys; // by lower-case name
    bool assumedNew = false;       // a dry run's table that schema/ would create as it stands
    QSet<QString> assumedTypes;    // a dry run's MODIFY, by lower-case column
};

constexpr char kProbe[] = "brannock_upgrade_probe";

/** The database's tables, columns and keys, read from information_schema in three statements. */
class Catalogue
{
public:
    /**
     * keepsCase: the server tells table names apart by letter case (lower_case_table_names 0).
     * probes: the account may make temporary tables, in which a column type is compared.
     */
    Catalogue(Connection& db, bool keepsCase, bool probes = true)
        : m_db(db)
        , m_keepsCase(keepsCase)
        , m_probes(probes)
    {
        load();
    }

    void load()
    {
        m_tables.clear();
        Query tables(m_db, QStringLiteral("SELECT table_name AS t, table_collation AS c FROM information_schema.tables "
                                          "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'"));
        tables.open();
        for (; !tables.eof(); tables.next())
            m_tables[tableKey(tables.field("t").asString())].collation = tables.field("c").asString();
        Query columns(m_db, QStringLiteral("SELECT table_name AS t, column_name AS c FROM information_schema.columns "
                                           "WHERE table_schema = DATABASE()"));
        columns.open();
        for (; !columns.eof(); columns.next())
            if (auto t = m_tables.find(tableKey(columns.field("t").asString())); t != m_tables.end())
                t->columns.insert(columns.field("c").asString().toLower());
        Query keys(m_db, QStringLiteral("SELECT table_name AS t, index_name AS k, non_unique AS nu, column_name AS c "
                                        "FROM information_schema.statistics WHERE table_schema = DATABASE() "
                                        "ORDER BY table_name, index_name, seq_in_index"));
        keys.open();
        for (; !keys.eof(); keys.next()) {
            auto t = m_tables.find(tableKey(keys.field("t").asString()));
            if (t == m_tables.end())
                continue;
            KeyShape& k = t->keys[keys.field("k").asString().toLower()];
            k.unique = keys.field("nu").asInt() == 0;
            k.columns << keys.field("c").asString().toLower();
        }
    }

    bool has(const Made& m)
    {
        const auto t = m_tables.constFind(tableKey(m.table));
        if (t == m_tables.constEnd())
            return false;
        if (m.kind == Made::Kind::Table || t->assumedNew)
            return true;
        switch (m.kind) {
        case Made::Kind::Table:
            return true;
        case Made::Kind::Column:
            return t->columns.contains(m.name.toLower());
        case Made::Kind::Key: {
            const auto k = t->keys.constFind(m.name.toLower());
            QStringList wanted;
            for (const QString& c : m.columns)
                wanted << c.toLower();
            return k != t->keys.constEnd() && k->unique == m.unique && k->columns == wanted;
        }
        case Made::Kind::ColumnType:
            if (t->assumedTypes.contains(m.name.toLower()))
                return true;
            return t->columns.contains(m.name.toLower())
                && shapeOf(m.table, m.name) == probeShape(m.definition, t->collation);
        }
        return false;
    }

    /** Whether has() can answer for it: a column type there is compared only in a temporary table. */
    bool canTell(const Made& m) const
    {
        if (m.kind != Made::Kind::ColumnType || m_probes)
            return true;
        const auto t = m_tables.constFind(tableKey(m.table));
        return t == m_tables.constEnd() || t->assumedNew || t->assumedTypes.contains(m.name.toLower())
            || !t->columns.contains(m.name.toLower());
    }

    /** The database holds the table itself (not one a dry run takes as made). */
    bool holds(const QString& table) const
    {
        const auto t = m_tables.constFind(tableKey(table));
        return t != m_tables.constEnd() && !t->assumedNew;
    }

    /** A dry run goes on as if the table had been renamed. */
    void assumeRenamed(const QString& from, const QString& to) { m_tables[tableKey(to)] = m_tables.take(tableKey(from)); }

    /** A dry run goes on as if the step had been applied. */
    void assume(const Made& m)
    {
        TableShape& t = m_tables[tableKey(m.table)];
        switch (m.kind) {
        case Made::Kind::Table:
            if (t.columns.isEmpty())
                t.assumedNew = true;
            break;
        case Made::Kind::Column:
            t.columns.insert(m.name.toLower());
            break;
        case Made::Kind::Key: {
            KeyShape& k = t.keys[m.name.toLower()];
            k.unique = m.unique;
            k.columns.clear();
            for (const QString& c : m.columns)
                k.columns << c.toLower();
            break;
        }
        case Made::Kind::ColumnType:
            t.assumedTypes.insert(m.name.toLower());
            break;
        }
    }

private:
    /** Table names as the server compares them: a server that keeps case finds a table only as written. */
    QString tableKey(const QString& name) const { return m_keepsCase ? name : name.toLower(); }

    ColumnShape shapeOf(const QString& table, const QString& column)
    {
        Query q(m_db, QStringLiteral("SHOW FULL COLUMNS FROM %1").arg(backticked(table)));
        q.open();
        for (; !q.eof(); q.next()) {
            if (q.field("Field").asString().compare(column, Qt::CaseInsensitive) != 0)
                continue;
            return columnShape(q);
        }
        return {};
    }

    /** The column a MODIFY would make, made in a temporary table of the table's collation. */
    ColumnShape probeShape(const QString& definition, const QString& collation)
    {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
        const QString probe = QLatin1String(kProbe);
        m_db.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(probe));
        m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (probe %2)%3")
                      .arg(probe, definition,
                           plain.match(collation).hasMatch() ? QStringLiteral(" COLLATE=") + collation : QString()));
        const ColumnShape shape = shapeOf(probe, QStringLiteral("probe"));
        m_db.exec(QStringLiteral("DROP TEMPORARY TABLE %1").arg(probe));
        return shape;
    }

    Connection& m_db;
    bool m_keepsCase;
    bool m_probes;
    QHash<QString, TableShape> m_tables;
};

/** A table's columns in order and its keys, as SHOW FULL COLUMNS and SHOW INDEX give them. */
struct WholeTable
{
    std::vector<std::pair<QString, ColumnShape>> columns;
    struct Key
    {
        QString name; // as the server holds it, letter case kept
        bool unique = false;
        QStringList columns; // "description", "notes(20)"
    };
    std::vector<Key> keys;

    static WholeTable of(Connection& db, const QString& table)
    {
        WholeTable t;
        Query columns(db, QStringLiteral("SHOW FULL COLUMNS FROM %1").arg(backticked(table)));
        columns.open();
        for (; !columns.eof(); columns.next())
            t.columns.emplace_back(columns.field("Field").asString(), columnShape(columns));
        Query keys(db, QStringLiteral("SHOW INDEX FROM %1").arg(backticked(table)));
        keys.open();
        for (; !keys.eof(); keys.next()) {
            const QString name = keys.field("Key_name").asString();
            if (t.keys.empty() || t.keys.back().name != name)
                t.keys.push_back({name, keys.field("Non_unique").asInt() == 0, {}});
            const QString part = keys.field("Sub_part").isNull()
                                     ? QString()
                                     : QStringLiteral("(%1)").arg(keys.field("Sub_part").asString());
            t.keys.back().columns << keys.field("Column_name").asString().toLower() + part;
        }
        return t;
    }

    const ColumnShape* column(const QString& name) const
    {
        for (const auto& [n, shape] : columns)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return &shape;
        return nullptr;
    }

    /** The key of that name, in any letter case (the server compares key names so). */
    const Key* key(const QString& name) const
    {
        for (const Key& k : keys)
            if (k.name.compare(name, Qt::CaseInsensitive) == 0)
                return &k;
        return nullptr;
    }
};

/** "unique key (a, b)" */
QString keyText(const WholeTable::Key& k)
{
    return QStringLiteral("%1 (%2)")
        .arg(k.unique ? QStringLiteral("unique key") : QStringLiteral("key"), k.columns.join(QStringLiteral(", ")));
}

/**
 * The tables of schema/ as a new database has them: every definition of the
 * schema files run again on temporary tables of the connection, named apart
 * from the real ones, so that the server itself says what each column and
 * key of a new database is. A table made LIKE another is read as that one
 * unless a later definition changes it. Nothing of the database changes; the
 * temporary tables go with the object (or the connection).
 */
class NewDatabaseShape
{
public:
    NewDatabaseShape(Connection& db, const std::vector<Step>& steps)
        : m_db(db)
    {
        try {
            for (const Step& step : steps)
                if (!step.upgrade)
                    for (const Statement& s : step.statements)
                        if (s.definition)
                            define(s.sql);
        } catch (const DatabaseError& e) {
            drop();
            throw UpgradeError(QStringLiteral("what a new database holds cannot be told: %1").arg(e.message()));
        }
    }
    ~NewDatabaseShape() { drop(); }
    NewDatabaseShape(const NewDatabaseShape&) = delete;
    NewDatabaseShape& operator=(const NewDatabaseShape&) = delete;

    /** The tables schema/ creates, by lower-case name, in the files' order. */
    const QStringList& tables() const { return m_tables; }

    const WholeTable& of(const QString& table)
    {
        const QString made = m_like.value(table, table);
        auto read = m_read.find(made);
        if (read == m_read.end())
            read = m_read.insert(made, WholeTable::of(m_db, probe(made)));
        return *read;
    }

private:
    static QString probe(const QString& table) { return QStringLiteral("brannock_new_") + table; }

    static QString unquoted(const QString& name) { return QString(name).remove(u'`').toLower(); }

    /** Runs the definition on the temporary tables, each table it names replaced by its own. */
    void define(const QString& sql)
    {
        static const QString name = QStringLiteral("(`[^`]+`|[A-Za-z0-9_$]+)");
        static const QRegularExpression createTable(
            QStringLiteral(R"(^CREATE\s+TABLE\s+IF\s+NOT\s+EXISTS\s+%1(\s+LIKE\s+%1)?)").arg(name),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression alterTable(
            QStringLiteral(R"(^(ALTER\s+(?:ONLINE\s+)?(?:IGNORE\s+)?TABLE\s+(?:IF\s+EXISTS\s+)?)%1)").arg(name),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression createIndex(
            QStringLiteral(R"(^(CREATE\s+(?:UNIQUE\s+|FULLTEXT\s+|SPATIAL\s+)?INDEX\s+IF\s+NOT\s+EXISTS\s+\S+\s+)"
                           R"((?:USING\s+\w+\s+)?ON\s+)%1)")
                .arg(name),
            QRegularExpression::CaseInsensitiveOption);
        if (const auto m = createTable.match(sql); m.hasMatch()) {
            const QString table = unquoted(m.captured(1));
            if (m_tables.contains(table))
                return; // IF NOT EXISTS: the first definition holds
            m_tables << table;
            if (m.hasCaptured(3)) {
                const QString like = unquoted(m.captured(3));
                m_like.insert(table, m_like.value(like, like));
                return;
            }
            run(QStringLiteral("CREATE TEMPORARY TABLE ") + backticked(probe(table)) + sql.mid(m.capturedEnd(0)));
            m_made << probe(table);
            return;
        }
        for (const QRegularExpression* form : {&alterTable, &createIndex})
            if (const auto m = form->match(sql); m.hasMatch()) {
                const QString table = unquoted(m.captured(2));
                if (const auto like = m_like.constFind(table); like != m_like.constEnd()) {
                    // Changed after it was made like another: a table of its own from here on.
                    run(QStringLiteral("CREATE TEMPORARY TABLE %1 LIKE %2")
                            .arg(backticked(probe(table)), backticked(probe(*like))));
                    m_made << probe(table);
                    m_like.erase(like);
                }
                run(m.captured(1) + backticked(probe(table)) + sql.mid(m.capturedEnd(0)));
                return;
            }
        throw UpgradeError(QStringLiteral("what a new database holds cannot be told from: %1").arg(sql.left(90)));
    }

    void run(const QString& sql)
    {
        m_read.clear();
        m_db.exec(sql);
    }

    void drop()
    {
        try {
            while (!m_made.isEmpty())
                m_db.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(backticked(m_made.takeLast())));
        } catch (const DatabaseError&) {
            // The connection has failed; its temporary tables went with it.
        }
    }

    Connection& m_db;
    QStringList m_tables;
    QStringList m_made;                 // the temporary tables, in the order made
    QHash<QString, QString> m_like;     // a table made like another, to the one it is read as
    QHash<QString, WholeTable> m_read;  // by the table it was read from
};

/**
 * The database's own tables, read in two statements from information_schema
 * (a statement a table would take too long over hundreds of tables), in the
 * form SHOW FULL COLUMNS and SHOW INDEX give them. By lower-case name where
 * the server folds names, else as named.
 */
QHash<QString, WholeTable> databaseTables(Connection& db, bool keepsCase)
{
    const auto keyOf = [&](const QString& t) { return keepsCase ? t : t.toLower(); };
    QHash<QString, WholeTable> tables;
    Query columns(db, QStringLiteral("SELECT table_name AS t, column_name AS c, column_type AS ty, collation_name AS co, "
                                     "is_nullable AS n, column_default AS d, extra AS e FROM information_schema.columns "
                                     "WHERE table_schema = DATABASE() ORDER BY table_name, ordinal_position"));
    columns.open();
    for (; !columns.eof(); columns.next()) {
        // A default is a quoted literal, an expression, or NULL (the word) for a default of null;
        // SQL null for none.
        const QString d = columns.field("d").asString();
        const bool none = columns.field("d").isNull() || d == QLatin1String("NULL");
        const bool literal = d.size() >= 2 && d.startsWith(u'\'') && d.endsWith(u'\'');
        ColumnShape shape{columns.field("ty").asString().toLower(),
                          columns.field("co").asString(),
                          columns.field("n").asString(),
                          !none,
                          none      ? QString()
                          : literal ? d.mid(1, d.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"))
                                    : d,
                          columns.field("e").asString()};
        if (shape.extra == QLatin1String("DEFAULT_GENERATED"))
            shape.extra.clear();
        tables[keyOf(columns.field("t").asString())].columns.emplace_back(columns.field("c").asString(), shape);
    }
    Query keys(db, QStringLiteral("SELECT table_name AS t, index_name AS k, non_unique AS nu, column_name AS c, "
                                  "sub_part AS p FROM information_schema.statistics WHERE table_schema = DATABASE() "
                                  "ORDER BY table_name, index_name, seq_in_index"));
    keys.open();
    for (; !keys.eof(); keys.next()) {
        WholeTable& t = tables[keyOf(keys.field("t").asString())];
        const QString name = keys.field("k").asString();
        if (t.keys.empty() || t.keys.back().name != name)
            t.keys.push_back({name, keys.field("nu").asInt() == 0, {}});
        const QString part =
            keys.field("p").isNull() ? QString() : QStringLiteral("(%1)").arg(keys.field("p").asString());
        t.keys.back().columns << keys.field("c").asString().toLower() + part;
    }
    return tables;
}

/** A way the database differs from a new one, as the whole comparison finds it. */
struct Difference
{
    QString table;
    QString column; // a column's difference
    QString key;    // a key's difference
    QString text;
};

/**
 * The database's tables of schema/ compared with a new database's (fresh) on every
 * column (type and length, nullability, default, collation, extra) and every
 * key (name, uniqueness, columns). A key that differs from a new one's only
 * in the letter case of its name is renamed (or, dry, would be); the rest is
 * returned. Columns and keys a new database does not have are the site's
 * own and are left alone. tableThere says whether the database holds the
 * table (a dry run's table to be made is not compared); assumedRenames are a
 * dry run's table renames, "from to", which it compares as done.
 */
std::vector<Difference> compareWhole(Connection& db, NewDatabaseShape& fresh, bool dryRun, bool keepsCase,
                                     const std::vector<std::pair<QString, QString>>& assumedRenames,
                                     const std::function<bool(const QString&)>& tableThere,
                                     const std::function<void(const QString&)>& tell, QStringList& renamedKeys)
{
    QHash<QString, WholeTable> database = databaseTables(db, keepsCase);
    // A dry run compares the tables as the run would find them, after its renames.
    for (const auto& [from, to] : assumedRenames)
        if (database.contains(from))
            database.insert(to, database.take(from));
    std::vector<Difference> found;
    for (const QString& table : fresh.tables()) {
        if (!tableThere(table))
            continue;
        const WholeTable& wanted = fresh.of(table);
        const WholeTable there = database.value(table);
        for (const auto& [name, shape] : wanted.columns) {
            const ColumnShape* has = there.column(name);
            if (!has)
                found.push_back({table, name, {}, QStringLiteral("column %1.%2 is missing").arg(table, name)});
            else if (!(*has == shape))
                found.push_back({table, name, {},
                                 QStringLiteral("column %1.%2 is %3, in a new database %4")
                                     .arg(table, name, has->describe(), shape.describe())});
        }
        for (const WholeTable::Key& k : wanted.keys) {
            const WholeTable::Key* has = there.key(k.name);
            if (!has) {
                found.push_back({table, {}, k.name,
                                 QStringLiteral("key %1 on %2 is missing: in a new database %3").arg(k.name, table, keyText(k))});
            } else if (has->unique != k.unique || has->columns != k.columns) {
                found.push_back({table, {}, k.name,
                                 QStringLiteral("key %1 on %2 is %3, in a new database %4")
                                     .arg(has->name, table, keyText(*has), keyText(k))});
            } else if (has->name != k.name) {
                tell(QStringLiteral("%1 key %2 on %3 to %4 (the program names it so)")
                         .arg(dryRun ? QStringLiteral("would rename") : QStringLiteral("rename      "), has->name,
                              table, k.name));
                renamedKeys << table + u'.' + has->name;
                if (dryRun)
                    continue;
                try {
                    db.exec(QStringLiteral("ALTER TABLE %1 RENAME INDEX %2 TO %3")
                                .arg(backticked(table), backticked(has->name), backticked(k.name)));
                } catch (const DatabaseError& e) {
                    throw UpgradeError(QStringLiteral("the key %1 on %2 cannot be renamed to %3: %4")
                                           .arg(has->name, table, k.name, e.message()));
                }
            }
        }
    }
    return found;
}

/** Whether the server tells table names apart by letter case (lower_case_table_names 0). */
bool keepsCase(Connection& db)
{
    Query q(db, QStringLiteral("SELECT @@lower_case_table_names AS l"));
    q.open();
    return q.field("l").asInt() == 0;
}

/**
 * On a server that keeps letter case in names, the tables of the database
 * named in another case than the steps name them (a database made for a
 * server that folds names, or by an earlier release) are renamed to the
 * steps' names, before any step looks for them: otherwise a step would make
 * an empty table beside the old one and the program would not see the old
 * one's rows. Returns "from to" pairs in the steps' order. A table held
 * twice, in two cases, stops the run: which one holds the rows is the
 * office's to tell.
 */
std::vector<std::pair<QString, QString>> renamesToSteps(Connection& db, const std::vector<Step>& steps)
{
    QHash<QString, QStringList> byFolded; // every table of the database, by its lower-case name
    Query tables(db, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                    "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    tables.open();
    for (; !tables.eof(); tables.next()) {
        const QString t = tables.field("t").asString();
        byFolded[t.toLower()] << t;
    }
    std::vector<std::pair<QString, QString>> renames;
    QSet<QString> seen;
    for (const Step& step : steps)
        for (const Made& m : step.made()) {
            if (seen.contains(m.table.toLower()))
                continue;
            seen.insert(m.table.toLower());
            const QStringList there = byFolded.value(m.table.toLower());
            if (there.isEmpty() || there == QStringList{m.table})
                continue;
            if (there.size() > 1)
                throw UpgradeError(QStringLiteral("the database holds the table %1 %2 times, in different letter "
                                                  "case (%3), on a server that keeps letter case in names: keep the one "
                                                  "that holds the rows, named %1, and drop or rename the others by "
                                                  "hand, then run the upgrade again")
                                       .arg(m.table)
                                       .arg(there.size())
                                       .arg(there.join(QStringLiteral(", "))));
            renames.emplace_back(there.first(), m.table);
        }
    return renames;
}

QString shortList(QStringList items)
{
    constexpr qsizetype kShown = 6;
    if (items.size() > kShown + 1) {
        const qsizetype more = items.size() - kShown;
        items.resize(kShown);
        items << QStringLiteral("and %1 more").arg(more);
    }
    return items.join(QStringLiteral("; "));
}

QString listed(const std::vector<Made>& made)
{
    QStringList items;
    for (const Made& m : made)
        items << m.describe();
    return shortList(items);
}

QString shortened(const QString& sql)
{
    const QString one = sql.simplified();
    return one.size() > 90 ? one.left(87) + QStringLiteral("...") : one;
}

void run(Connection& db, const Step& step)
{
    std::optional<Transaction> data;
    const Statement* at = nullptr;
    try {
        for (const Statement& s : step.statements) {
            at = &s;
            if (s.definition && data) {
                data->commit();
                data.reset();
            }
            if (!s.definition && !data)
                data.emplace(db);
            db.exec(s.sql);
        }
        if (data)
            data->commit();
    } catch (const DatabaseError& e) {
        data.reset(); // rolls back the data statements since the last definition
        throw UpgradeError(QStringLiteral("%1 stopped at line %2 (%3): %4")
                               .arg(step.name)
                               .arg(at->line)
                               .arg(shortened(at->sql), e.message()));
    }
}

/** The session's mode for the run: strict, and as it was afterwards. */
class StrictSession
{
public:
    explicit StrictSession(Connection& db)
        : m_db(db)
    {
        Query mode(m_db, QStringLiteral("SELECT @@SESSION.sql_mode AS m"));
        mode.open();
        m_was = mode.field("m").asString();
        m_db.exec(QStringLiteral(
            "SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), 'STRICT_ALL_TABLES')"));
    }
    ~StrictSession()
    {
        try {
            if (m_db.isOpen())
                Query(m_db, QStringLiteral("SET SESSION sql_mode = :m")).bind("m", m_was).execSql();
        } catch (const DatabaseError&) {
            // The connection is closed with the run's failure; the mode goes with it.
        }
    }
    StrictSession(const StrictSession&) = delete;
    StrictSession& operator=(const StrictSession&) = delete;

private:
    Connection& m_db;
    QString m_was;
};

/** A table of schema/ whose engine is not the one a new database gives it. */
struct OtherEngine
{
    QString table;     // as the database names it
    QString engine;    // as it is now
    QString wanted;    // as schema/ makes it
    QString rowFormat; // as schema/ makes it: DEFAULT where it names none
};

/** A table option schema/'s CREATE TABLE names ("ENGINE", "ROW_FORMAT"), or otherwise. */
QString optionOf(const Statement& s, const char* option, const char* otherwise)
{
    // With its "=", as schema/ writes them: a comment's word "engine" is no option.
    const QRegularExpression named(QStringLiteral("\\b%1\\s*=\\s*(\\w+)").arg(QLatin1String(option)),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(s.sql);
    return m.hasMatch() ? m.captured(1) : QString::fromLatin1(otherwise);
}

/**
 * The base tables of schema/ that the database holds on another engine than
 * schema/ makes them on; a table still to be renamed to the steps' name
 * ("from to") is taken by that name, and named as the database holds it.
 */
std::vector<OtherEngine> otherEngines(Connection& db, const std::vector<Step>& steps, bool keepsCase,
                                      const std::vector<std::pair<QString, QString>>& renames = {})
{
    QHash<QString, QString> renamedTo;
    for (const auto& [from, to] : renames)
        renamedTo.insert(from, to);
    QHash<QString, std::pair<QString, QString>> wanted; // engine and row format, by the name as the server compares it
    const auto key = [keepsCase](const QString& name) { return keepsCase ? name : name.toLower(); };
    for (const Step& step : steps) {
        if (step.upgrade)
            continue;
        for (const Statement& s : step.statements)
            for (const Made& m : s.made)
                if (m.kind == Made::Kind::Table && !wanted.contains(key(m.table)))
                    wanted.insert(key(m.table), {optionOf(s, "ENGINE", "InnoDB"), optionOf(s, "ROW_FORMAT", "DEFAULT")});
    }
    Query q(db, QStringLiteral("SELECT table_name AS t, engine AS e FROM information_schema.tables "
                               "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' ORDER BY table_name"));
    q.open();
    std::vector<OtherEngine> out;
    for (; !q.eof(); q.next()) {
        const QString table = q.field("t").asString();
        const auto it = wanted.constFind(key(renamedTo.value(table, table)));
        const QString engine = q.field("e").asString();
        if (it != wanted.constEnd() && engine.compare(it->first, Qt::CaseInsensitive) != 0)
            out.push_back({table, engine, it->first, it->second});
    }
    return out;
}

QString rowsText(qint64 n)
{
    return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n);
}

qint64 rowsOf(Connection& db, const QString& table)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(backticked(table)));
    q.open();
    return q.field("n").asInt64();
}

QString engineText(const OtherEngine& t)
{
    return t.engine.isEmpty() ? QStringLiteral("no engine") : t.engine;
}

/**
 * A cluster node's tables are never moved to another engine: Galera copies
 * no MyISAM (nor Aria, MEMORY...) rows, so each node may hold rows of its
 * own in such a table, and the move on one node, counting only that node's
 * rows, would leave the nodes differing in a table they then replicate: the
 * next write to a row one of them lacks makes that node leave the cluster.
 * Told before anything is changed, with what to do instead.
 */
void refuseOnClusterNode(Connection& db, const std::vector<OtherEngine>& tables)
{
    if (tables.empty() || !db.isClusterNode())
        return;
    QStringList named;
    for (const OtherEngine& t : tables)
        named << QStringLiteral("%1 (%2)").arg(t.table, engineText(t));
    const bool one = tables.size() == 1;
    throw UpgradeError(
        QStringLiteral("this server is a node of a Galera cluster, and %1 of schema/ %2 not on InnoDB here: %3. "
                       "The cluster copies none of %4 rows to the other nodes, so each node may hold rows of its own "
                       "in %5, and a table moved to InnoDB on one node alone would split the cluster at the next "
                       "write to it. Nothing was changed. Move %5 on one server out of the cluster and form the "
                       "cluster again from that server, the other nodes joining empty: docs/database-upgrade.md, "
                       "\"A cluster and the tables it does not copy\"")
            .arg(one ? QStringLiteral("a table") : QStringLiteral("%1 tables").arg(tables.size()),
                 one ? QStringLiteral("is") : QStringLiteral("are"), shortList(named),
                 one ? QStringLiteral("its") : QStringLiteral("their"), one ? QStringLiteral("it") : QStringLiteral("them")));
}

/**
 * Moves each table of schema/ that another engine holds (an older site's
 * MyISAM, which neither locks rows nor rolls back, and which a Galera
 * cluster does not copy) to schema/'s engine, its rows counted before and
 * after under a write lock of the table: a count that changed stops the run.
 * Never on a cluster node (refuseOnClusterNode).
 */
void moveEngines(Connection& db, const std::vector<OtherEngine>& tables,
                 const std::function<void(const QString&)>& tell, QStringList& moved)
{
    // The rows move as they are: a zero date an older site holds is no reason to stop
    // (a server whose mode refuses zero dates would refuse the copy of such a row).
    std::optional<QString> modeBefore;
    const auto restoreMode = qScopeGuard([&] {
        try {
            if (modeBefore && db.isOpen())
                Query(db, QStringLiteral("SET SESSION sql_mode = :m")).bind("m", *modeBefore).execSql();
        } catch (const DatabaseError&) {
            // The connection is closed with the run's failure; the mode goes with it.
        }
    });
    if (!tables.empty()) {
        Query mode(db, QStringLiteral("SELECT @@SESSION.sql_mode AS m"));
        mode.open();
        modeBefore = mode.field("m").asString();
        QStringList kept = modeBefore->split(u',', Qt::SkipEmptyParts);
        kept.removeAll(QStringLiteral("NO_ZERO_DATE"));
        kept.removeAll(QStringLiteral("NO_ZERO_IN_DATE"));
        Query(db, QStringLiteral("SET SESSION sql_mode = :m")).bind("m", kept.join(u',')).execSql();
    }
    for (const OtherEngine& t : tables) {
        const QString engine = engineText(t);
        moved << t.table;
        qint64 before = 0, after = 0;
        try {
            // No workstation writes between the two counts.
            db.exec(QStringLiteral("LOCK TABLES %1 WRITE").arg(backticked(t.table)));
            const auto unlock = qScopeGuard([&db] {
                try {
                    db.exec(QStringLiteral("UNLOCK TABLES"));
                } catch (const DatabaseError&) {
                    // The connection is gone: its locks went with it.
                }
            });
            before = rowsOf(db, t.table);
            // The row format as a new database's: an older table's fixed rows would not fit.
            db.exec(QStringLiteral("ALTER TABLE %1 ENGINE = %2 ROW_FORMAT = %3")
                        .arg(backticked(t.table), t.wanted, t.rowFormat));
            after = rowsOf(db, t.table);
        } catch (const DatabaseError& e) {
            throw UpgradeError(QStringLiteral("the table %1 cannot be moved from %2 to %3: %4")
                                   .arg(t.table, engine, t.wanted, e.message()));
        }
        if (after != before)
            throw UpgradeError(QStringLiteral("the table %1 held %2 on %3 and holds %4 on %5: look at it before "
                                              "running the upgrade again")
                                   .arg(t.table, rowsText(before), engine, rowsText(after), t.wanted));
        tell(QStringLiteral("engine      %1 moved from %2 to %3 (%4 kept)").arg(t.table, engine, t.wanted, rowsText(after)));
    }
}

constexpr char kTemporaryTables[] = "CREATE TEMPORARY TABLES";
constexpr char kSelect[] = "SELECT";

/**
 * The account's rights on the database as information_schema lists them to
 * it: its own on every database, on this one and on its tables. Rights that
 * come by a role or to every account (PUBLIC) are not listed to the
 * account: then none are known, and unchecked says why.
 */
struct AccountRights
{
    QString grantee;   // 'name'@'host'
    QString database;
    QString unchecked; // why the rights are not known; empty when they are
    QSet<QString> held;

    static AccountRights of(Connection& db)
    {
        AccountRights a;
        Query who(db, QStringLiteral("SELECT CURRENT_USER() AS u, CURRENT_ROLE() AS r, DATABASE() AS d"));
        who.open();
        const QString account = who.field("u").asString();
        a.database = who.field("d").asString();
        const qsizetype at = account.lastIndexOf(u'@');
        a.grantee = QStringLiteral("'%1'@'%2'").arg(account.left(at), account.mid(at + 1));
        if (!who.field("r").isNull()) {
            a.unchecked = QStringLiteral("the account holds the role %1, whose rights the server does not list to it")
                              .arg(who.field("r").asString());
            return a;
        }
        Query held(db, QStringLiteral("SELECT privilege_type AS p FROM information_schema.user_privileges WHERE grantee = :g "
                                      "UNION SELECT privilege_type FROM information_schema.schema_privileges "
                                      "WHERE grantee = :g2 AND DATABASE() LIKE table_schema "
                                      "UNION SELECT privilege_type FROM information_schema.table_privileges "
                                      "WHERE grantee = :g3 AND table_schema = DATABASE()"));
        held.bind("g", a.grantee).bind("g2", a.grantee).bind("g3", a.grantee).open();
        for (; !held.eof(); held.next())
            a.held.insert(held.field("p").asString().toUpper());
        if (a.held.isEmpty())
            a.unchecked = QStringLiteral("the server lists no grant of %1").arg(a.grantee);
        else
            a.publicRights(db);
        return a;
    }

    /**
     * Rights given to every account (PUBLIC) are not listed either: where
     * there are any, none are taken as known. A server that has none (or
     * no PUBLIC, before MariaDB 10.11) refuses the statement.
     */
    void publicRights(Connection& db)
    {
        try {
            Query q(db, QStringLiteral("SHOW GRANTS FOR PUBLIC"));
            q.open();
            for (; !q.eof(); q.next())
                if (!q.field(0).asString().startsWith(QLatin1String("GRANT USAGE "))) {
                    unchecked = QStringLiteral("the server gives rights to every account (PUBLIC), which it does not "
                                               "list to one");
                    return;
                }
        } catch (const DatabaseError&) {
            // none given
        }
    }

    bool known() const { return unchecked.isEmpty(); }
    /** The account is known to lack it: a right that cannot be checked is taken as held. */
    bool lacks(const QString& right) const { return known() && !held.contains(right); }
};

/**
 * The rights on the database that what a run does needs, each with the
 * first thing that needs it, checked against the account's grants before
 * anything is changed, so that a right it lacks is named with the GRANT
 * that gives it instead of the run stopping part way with "Access denied".
 */
class RightsNeeded
{
public:
    void need(const QString& right, const QString& why)
    {
        if (m_why.contains(right))
            return;
        m_order << right;
        m_why.insert(right, why);
    }

    /** What a statement of a step needs, by its first words. */
    void need(const Step& step, const Statement& s)
    {
        static const QRegularExpression verb(
            QStringLiteral(R"(^\s*(CREATE\s+(?:UNIQUE\s+|FULLTEXT\s+|SPATIAL\s+)?INDEX|DROP\s+INDEX|CREATE\s+TABLE|)"
                           R"(ALTER\s+(?:ONLINE\s+)?(?:IGNORE\s+)?TABLE|INSERT|UPDATE|DELETE|REPLACE)\b)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = verb.match(s.sql);
        if (!m.hasMatch())
            return;
        const QString v = m.captured(1).simplified().toUpper();
        const QString why = QStringLiteral("to apply ") + step.name;
        if (v.endsWith(QLatin1String("INDEX")))
            need(QStringLiteral("INDEX"), why);
        else if (v.startsWith(QLatin1String("CREATE")))
            need(QStringLiteral("CREATE"), why);
        else if (v.startsWith(QLatin1String("ALTER")))
            need(QStringLiteral("ALTER"), why);
        else if (v == QLatin1String("REPLACE")) {
            need(QStringLiteral("INSERT"), why);
            need(QStringLiteral("DELETE"), why);
        } else
            need(v, why);
    }

    /** Whether the account is known to lack none of them. */
    bool heldBy(const AccountRights& account) const
    {
        return std::none_of(m_order.begin(), m_order.end(), [&](const QString& r) { return account.lacks(r); });
    }

    /**
     * Tells each right needed that the account is known to lack, with the
     * GRANT that gives them, and returns those rights. dryRun: the run is
     * still to come.
     */
    QStringList missing(const AccountRights& account, bool dryRun, const std::function<void(const QString&)>& tell) const
    {
        QStringList lacking;
        for (const QString& right : m_order)
            if (account.lacks(right)) {
                lacking << right;
                tell(QStringLiteral("missing     the right %1, %2: %3")
                         .arg(right, m_why.value(right),
                              dryRun ? QStringLiteral("the run would stop there (\"Access denied\")")
                                     : QStringLiteral("the run does not start without it")));
            }
        if (!lacking.isEmpty())
            tell(QStringLiteral("grant       on the server: GRANT %1 ON %2.* TO %3")
                     .arg(lacking.join(QStringLiteral(", ")), backticked(account.database), account.grantee));
        return lacking;
    }

private:
    QStringList m_order;
    QHash<QString, QString> m_why;
};

/** What a run starts from: read before anything is changed. */
struct Start
{
    bool caseKept = false;
    std::vector<std::pair<QString, QString>> renames; // "from to", in the steps' order
    std::vector<OtherEngine> engines;                 // named as the database holds them, before the renames
    AccountRights account;
};

/** Every right a run of these steps could need, whichever of them apply. */
RightsNeeded everyRightOf(const std::vector<Step>& steps, const Start& start)
{
    RightsNeeded rights;
    rights.need(QLatin1String(kSelect), QString());
    rights.need(QLatin1String(kTemporaryTables), QString());
    if (!start.renames.empty())
        for (const char* right : {"ALTER", "DROP", "CREATE", "INSERT"})
            rights.need(QLatin1String(right), QString());
    if (!start.engines.empty())
        rights.need(QStringLiteral("LOCK TABLES"), QString());
    rights.need(QStringLiteral("ALTER"), QString()); // a key renamed
    for (const Step& step : steps)
        for (const Statement& s : step.statements)
            rights.need(step, s);
    return rights;
}

/**
 * What a run would do, changing nothing: told as a dry run tells it
 * ("would rename", "would move", "would apply", "differs"...) into outcome,
 * and the rights it needs, each with the first thing that needs it. An
 * account that may not make temporary tables has the column types and the
 * whole comparison left untold, and its steps of a column type taken as
 * needed ("may apply").
 */
RightsNeeded plan(Connection& db, const std::vector<Step>& steps, const Start& start,
                  const std::function<NewDatabaseShape&()>& newShape, bool countRows,
                  const std::function<void(const QString&)>& tell, Outcome& outcome)
{
    RightsNeeded rights;
    const bool reads = !start.account.lacks(QLatin1String(kSelect));
    rights.need(QLatin1String(kSelect), QStringLiteral("to read the tables"));
    rights.need(QLatin1String(kTemporaryTables), QStringLiteral("to compare the database with a new one"));
    for (const auto& [from, to] : start.renames) {
        tell(QStringLiteral("would rename %1 to %2 (the program names it so)").arg(from, to));
        outcome.renamed << from;
        for (const char* right : {"ALTER", "DROP", "CREATE", "INSERT"})
            rights.need(QLatin1String(right), QStringLiteral("to rename %1 to %2").arg(from, to));
    }
    for (const OtherEngine& t : start.engines) {
        outcome.engines << t.table;
        qint64 rows = -1;
        if (countRows && reads)
            try {
                rows = rowsOf(db, t.table);
            } catch (const DatabaseError&) {
                // counted when it is moved
            }
        tell(QStringLiteral("would move  %1 from %2 to %3%4")
                 .arg(t.table, engineText(t), t.wanted, rows < 0 ? QString() : QStringLiteral(" (%1)").arg(rowsText(rows))));
    }
    if (!outcome.engines.isEmpty()) {
        const qsizetype n = outcome.engines.size();
        const QString why = QStringLiteral("to move %1 to InnoDB")
                                .arg(n == 1 ? outcome.engines.first() : QStringLiteral("%1 tables").arg(n));
        rights.need(QStringLiteral("LOCK TABLES"), why);
        rights.need(QStringLiteral("ALTER"), why);
    }
    // A column's type is compared by reading the table's own (SELECT) against one made in a temporary table:
    // an account that may do neither is told the steps of a column type "may apply", not stopped by the server.
    const bool temporary = !start.account.lacks(QLatin1String(kTemporaryTables));
    const QString untoldWhy = !temporary ? QStringLiteral("is told in temporary tables, which the account may not make")
                                         : QStringLiteral("is read from its table, which the account may not read");
    Catalogue catalogue(db, start.caseKept, temporary && reads);
    for (const auto& [from, to] : start.renames)
        catalogue.assumeRenamed(from, to);
    std::vector<Made> pending; // what the steps would make
    for (const Step& step : steps) {
        const std::vector<Made> made = step.made();
        std::vector<Made> missing, untold;
        try {
            for (const Made& m : made)
                if (!catalogue.canTell(m))
                    untold.push_back(m);
                else if (!catalogue.has(m))
                    missing.push_back(m);
        } catch (const DatabaseError& e) {
            throw UpgradeError(QStringLiteral("%1: whether it is needed cannot be told: %2").arg(step.name, e.message()));
        }
        if (missing.empty() && untold.empty()) {
            if (step.upgrade)
                tell(QStringLiteral("skip        %1 (there: %2)").arg(step.name, listed(made)));
            outcome.skipped << step.name;
            continue;
        }
        if (!missing.empty())
            tell(QStringLiteral("would apply %1 (missing: %2)").arg(step.name, listed(missing)));
        else
            tell(QStringLiteral("may apply   %1 (whether it has %2 %3)").arg(step.name, listed(untold), untoldWhy));
        outcome.applied << step.name;
        for (const Statement& s : step.statements)
            rights.need(step, s);
        for (const Made& m : made)
            catalogue.assume(m);
        pending.insert(pending.end(), made.begin(), made.end());
    }
    if (!temporary) {
        tell(QStringLiteral("not compared the database with a new one: the new one is made in temporary tables, which "
                            "the account may not make"));
        return rights;
    }

    std::vector<Difference> left;
    try {
        left = compareWhole(
            db, newShape(), true, start.caseKept, start.renames, [&](const QString& table) { return catalogue.holds(table); },
            tell, outcome.renamedKeys);
    } catch (const DatabaseError& e) {
        throw UpgradeError(QStringLiteral("the database cannot be compared with a new one: %1").arg(e.message()));
    }
    // The steps would mend what they make.
    const auto mended = [&](const Difference& d) {
        return std::any_of(pending.begin(), pending.end(), [&](const Made& m) {
            if (m.table.compare(d.table, Qt::CaseInsensitive) != 0)
                return false;
            if (!d.column.isEmpty())
                return (m.kind == Made::Kind::Column || m.kind == Made::Kind::ColumnType)
                    && m.name.compare(d.column, Qt::CaseInsensitive) == 0;
            return m.kind == Made::Kind::Key && m.name.compare(d.key, Qt::CaseInsensitive) == 0;
        });
    };
    for (const Difference& d : left)
        if (!mended(d)) {
            outcome.differences << d.text;
            tell(QStringLiteral("differs     %1 (no step brings it level)").arg(d.text));
        }
    if (!outcome.renamedKeys.isEmpty())
        rights.need(QStringLiteral("ALTER"), QStringLiteral("to rename the key %1").arg(outcome.renamedKeys.first()));
    return rights;
}

/** The run itself: the renames, the engines, the steps and the comparison, each told as it is done. */
Outcome apply(Connection& db, const std::vector<Step>& steps, const Start& start,
              const std::function<NewDatabaseShape&()>& newShape, const std::function<void(const QString&)>& tell)
{
    Outcome outcome;
    for (const auto& [from, to] : start.renames) {
        tell(QStringLiteral("rename       %1 to %2 (the program names it so)").arg(from, to));
        outcome.renamed << from;
        try {
            db.exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(backticked(from), backticked(to)));
        } catch (const DatabaseError& e) {
            throw UpgradeError(QStringLiteral("the table %1 cannot be renamed to %2: %3").arg(from, to, e.message()));
        }
    }
    // Before the steps: their data statements run in transactions, which only the new engine keeps.
    std::vector<OtherEngine> engines;
    try {
        engines = start.renames.empty() ? start.engines : otherEngines(db, steps, start.caseKept); // by their new names
    } catch (const DatabaseError& e) {
        throw UpgradeError(QStringLiteral("the tables' engines cannot be read: %1").arg(e.message()));
    }
    moveEngines(db, engines, tell, outcome.engines);
    Catalogue catalogue(db, start.caseKept);
    for (const Step& step : steps) {
        const std::vector<Made> made = step.made();
        std::vector<Made> missing;
        try {
            for (const Made& m : made)
                if (!catalogue.has(m))
                    missing.push_back(m);
        } catch (const DatabaseError& e) {
            throw UpgradeError(QStringLiteral("%1: whether it is needed cannot be told: %2").arg(step.name, e.message()));
        }
        if (missing.empty()) {
            if (step.upgrade)
                tell(QStringLiteral("skip        %1 (there: %2)").arg(step.name, listed(made)));
            outcome.skipped << step.name;
            continue;
        }
        tell(QStringLiteral("apply       %1 (missing: %2)").arg(step.name, listed(missing)));
        outcome.applied << step.name;
        run(db, step);
        catalogue.load();
        for (const Made& m : made)
            if (!catalogue.has(m))
                throw UpgradeError(QStringLiteral("%1 ran, but %2 is still not there: is something of that name "
                                                  "already there, made otherwise?")
                                       .arg(step.name, m.describe()));
    }
    std::vector<Difference> left;
    try {
        left = compareWhole(
            db, newShape(), false, start.caseKept, {}, [&](const QString& table) { return catalogue.holds(table); },
            tell, outcome.renamedKeys);
    } catch (const DatabaseError& e) {
        throw UpgradeError(QStringLiteral("the database cannot be compared with a new one: %1").arg(e.message()));
    }
    for (const Difference& d : left)
        outcome.differences << d.text;
    if (outcome.differences.isEmpty())
        return outcome;
    throw UpgradeError(QStringLiteral("the steps have run, but the database still differs from a new one where no step "
                                      "brings it level: %1. Write the step that does (schema/upgrade/README.md) "
                                      "and run the upgrade again")
                           .arg(shortList(outcome.differences)));
}

/** The upgrade lock's name: one per database of the server. */
constexpr char kLockName[] = "CONCAT('brannock-upgrade-', MD5(DATABASE()))";

/** How long a second upgrade waits for the first, in seconds: a day, longer than any upgrade takes. */
constexpr int kLockWaitSeconds = 24 * 60 * 60;

} // namespace

UpgradeLock::UpgradeLock(Connection& db, const std::function<void(const QString&)>& say)
    : m_db(db)
{
    const auto tell = [&](const QString& line) {
        if (say)
            say(line);
    };
    if (db.isClusterNode()) {
        tell(QStringLiteral("no lock     a cluster node holds no upgrade lock: run one upgrade at a time"));
        return;
    }
    Query now(db, QStringLiteral("SELECT GET_LOCK(%1, 0) AS taken").arg(QLatin1String(kLockName)));
    now.open();
    if (now.field("taken").asInt() != 1) {
        tell(QStringLiteral("wait        another upgrade of this database is running: this one goes on when it ends"));
        // The server waits in steps well inside the connection's answer timeout, so a first
        // upgrade that takes longer than that does not end the second with a lost connection.
        const qint64 answerMs = qint64(db.params().readWriteTimeoutSeconds) * 1000;
        const qint64 stepMs = answerMs == 0 ? qint64(kLockWaitSeconds) * 1000 : std::max<qint64>(100, answerMs / 3);
        Query wait(db, QStringLiteral("SELECT GET_LOCK(%1, :ms / 1000) AS taken").arg(QLatin1String(kLockName)));
        bool taken = false;
        for (qint64 waited = 0; !taken && waited < qint64(kLockWaitSeconds) * 1000; waited += stepMs) {
            wait.bind("ms", stepMs);
            wait.open();
            taken = wait.field("taken").asInt() == 1;
            wait.close();
        }
        if (!taken)
            throw UpgradeError(QStringLiteral("Another upgrade of this database has run for a day and still holds it: "
                                              "nothing was changed."));
    }
    m_held = true;
}

UpgradeLock::~UpgradeLock()
{
    if (!m_held)
        return;
    try {
        if (m_db.isOpen())
            Query(m_db, QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(kLockName))).open();
    } catch (const DatabaseError&) {
        // The connection is closed with the run's failure; the lock goes with it.
    }
}

Outcome upgrade(Connection& db, const std::vector<Step>& steps, const Options& options,
                const std::function<void(const QString&)>& say)
{
    auto tell = [&](const QString& line) {
        if (say)
            say(line);
    };
    const UpgradeLock lock(db, say);
    StrictSession strict(db);
    Start start;
    start.caseKept = keepsCase(db);
    if (start.caseKept)
        start.renames = renamesToSteps(db, steps);
    try {
        start.engines = otherEngines(db, steps, start.caseKept, start.renames);
    } catch (const DatabaseError& e) {
        throw UpgradeError(QStringLiteral("the tables' engines cannot be read: %1").arg(e.message()));
    }
    refuseOnClusterNode(db, start.engines);
    try {
        start.account = AccountRights::of(db);
    } catch (const DatabaseError& e) {
        throw UpgradeError(QStringLiteral("the account's rights cannot be read: %1").arg(e.message()));
    }
    if (!start.account.known())
        tell(QStringLiteral("rights      not checked: ") + start.account.unchecked);
    // Made once, in temporary tables, for the plan and for the comparison after the steps.
    std::optional<NewDatabaseShape> fresh;
    const auto newShape = [&]() -> NewDatabaseShape& {
        if (!fresh)
            fresh.emplace(db, steps);
        return *fresh;
    };
    if (options.dryRun) {
        Outcome outcome;
        const RightsNeeded rights = plan(db, steps, start, newShape, true, tell, outcome);
        outcome.missingRights = rights.missing(start.account, true, tell);
        return outcome;
    }
    // Every right the run needs, checked before anything is changed: the plan, untold, says which
    // those are where the account lacks one that it might need.
    if (!everyRightOf(steps, start).heldBy(start.account)) {
        Outcome planned;
        const RightsNeeded rights = plan(db, steps, start, newShape, false, [](const QString&) {}, planned);
        const QStringList lacking = rights.missing(start.account, false, tell);
        if (!lacking.isEmpty())
            throw UpgradeError(QStringLiteral("the account lacks %1, which the run needs (the \"missing\" lines above): "
                                              "nothing was changed. Give it on the server and run the upgrade again")
                                   .arg(lacking.join(QStringLiteral(", "))));
    }
    return apply(db, steps, start, newShape, tell);
}

Outcome upgrade(Connection& db, const QString& schemaDir, const Options& options,
                const std::function<void(const QString&)>& say)
{
    return upgrade(db, readSchemaFolder(schemaDir), options, say);
}

} // namespace data::schemaupgrade
