#pragma once
// What the document tabs' lists and the audit log show, read the same way by
// the Images and the Voice tab tests.

#include "data/data.h"
#include "ui/controls.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace memberdocstest {

/** The descriptions (column 3) of the list's rows below the heading, blank rows included. */
inline QStringList listedDescriptions(const ui::StringGrid& grid)
{
    QStringList d;
    for (int r = 1; r < grid.rowCount(); ++r)
        d << grid.cell(3, r);
    return d;
}

/** The list row of a description; fails the test when it is not listed. */
inline int rowOfDescription(const ui::StringGrid& grid, const QString& description)
{
    for (int r = 1; r < grid.rowCount(); ++r)
        if (grid.cell(3, r) == description)
            return r;
    ADD_FAILURE() << "not listed: " << description.toStdString();
    return 0;
}

/** The audit rows whose description matches one of the LIKE patterns, oldest first, as "description | member". */
inline QStringList auditRows(data::Connection& db, const QStringList& patterns)
{
    QStringList where;
    for (int i = 0; i < patterns.size(); ++i)
        where << QStringLiteral("`Description` LIKE :p%1").arg(i);
    data::Query q(db, QStringLiteral("SELECT `Description`, Member FROM accesslog WHERE %1 ORDER BY tranid")
                          .arg(where.join(QStringLiteral(" OR "))));
    for (int i = 0; i < patterns.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), patterns[i]);
    q.open();
    QStringList a;
    for (; !q.eof(); q.next())
        a << q.field("Description").asString() + QStringLiteral(" | ") + q.field("Member").asString();
    return a;
}

} // namespace memberdocstest
