#pragma once
// What a task's stored row holds, read back as the tests compare it.

#include "data/data.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace taskcolumns {

/** One column of the task as text; "(null)" for NULL. */
inline QString Column(data::Connection& db, qint64 id, const QString& name)
{
    data::Query q(db, QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(name));
    q.bind("id", id);
    q.open();
    return q.field(name).isNull() ? QStringLiteral("(null)") : q.field(name).asString();
}

/** One date-time column of the task; invalid for NULL. */
inline QDateTime At(data::Connection& db, qint64 id, const QString& name)
{
    data::Query q(db, QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(name));
    q.bind("id", id);
    q.open();
    return q.field(name).isNull() ? QDateTime() : q.field(name).asDateTime();
}

/** Every column of the task as "name=value" in table order, less those named. */
inline QStringList Row(data::Connection& db, qint64 id, const QStringList& except = {})
{
    data::Query q(db, "SELECT * FROM tasks WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    QStringList out;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString name = q.fieldName(i);
        if (!except.contains(name, Qt::CaseInsensitive))
            out << name + "=" + (q.field(name).isNull() ? QStringLiteral("(null)") : q.field(name).asString());
    }
    return out;
}

} // namespace taskcolumns
