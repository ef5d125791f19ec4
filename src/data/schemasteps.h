#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace data::schemaupgrade {

/**
 * Something a statement makes that the database can be asked about
 * (information_schema): a table, a column, a key, or a column's type.
 */
struct Made
{
    enum class Kind { Table, Column, Key, ColumnType };
    Kind kind = Kind::Table;
    QString table;
    QString name;        ///< the column or the key; empty for a table
    bool unique = false; ///< a key: UNIQUE
    QStringList columns; ///< a key: its columns, in order
    QString definition;  ///< a column's type: what follows its name, without FIRST or AFTER
    /** "column tblcomments.datemod", "unique key funeral_authkey on funeral (authkey)", ... */
    QString describe() const;
    bool operator==(const Made&) const = default;
};

/** One statement of a file, as written, with what it makes. */
struct Statement
{
    QString sql;             ///< from its first word to before its ";", comments inside kept
    int line = 0;            ///< the line of the file it starts on
    bool definition = false; ///< CREATE or ALTER: the server commits it on its own
    std::vector<Made> made;
};

/** A file of schema/ or of schema/upgrade/, read and checked. */
struct Step
{
    QString name; ///< as printed: "schema/05-banking.sql", "schema/upgrade/09-funeral-authkey.sql"
    bool upgrade = false; ///< a file of schema/upgrade/
    std::vector<Statement> statements;
    /** What the step makes, over all its statements, in order. */
    std::vector<Made> made() const;
};

/** A file that is not written as a step must be, or a step that failed: the message names the file. */
class UpgradeError : public std::runtime_error
{
public:
    explicit UpgradeError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

/** A script's statements, split at each ";" outside quotes and comments; nothing else filled in. */
std::vector<Statement> splitStatements(const QString& script);

/**
 * Reads one file: its statements and what each makes. Throws UpgradeError,
 * naming the file and the line, for a statement a step may not hold: one
 * that drops a table or a column or deletes rows, an ADD or CREATE without
 * its IF NOT EXISTS (a step must finish when run again after stopping part
 * way), a key without a name, a form whose result cannot be looked up; and
 * for a file that makes nothing the database can be asked about.
 */
Step readStep(const QString& name, const QString& script);

/**
 * Every file of the folder in name order (each "*.sql" of it), then every
 * file of its upgrade/ folder in name order. Throws UpgradeError for a file
 * that cannot be read or is not written as a step must be.
 */
std::vector<Step> readSchemaFolder(const QString& schemaDir);

} // namespace data::schemaupgrade
