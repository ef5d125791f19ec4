#pragma once
// The vehicle register on the real server for the fleet screens' tests: an
// operator at work, a vehicle opened from the list as a click opens it, and
// the rows read back as text.

#include "fleet/vehiclescreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

namespace testsupport {

/** Every row of a query, each row's columns joined by "|". */
inline QStringList QueryRows(data::Connection& db, const QString& sql)
{
    data::Query q(db, sql);
    q.open();
    QStringList out;
    for (data::Query& r : q.rows()) {
        QStringList cells;
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << r.field(c).asString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class FleetScreenTest : public DbTest, protected MainWindow
{
protected:
    /** The operator at work at this time on the fake clock, with these rights (1 and 23 open the register). */
    FleetScreenTest(const QDateTime& now, std::initializer_list<int> rights, QString name = QStringLiteral("Sipho"),
                    QString branch = QStringLiteral("Workshop"))
        : m_now(now)
        , m_rights(rightsWith(rights))
        , m_name(std::move(name))
        , m_branch(std::move(branch))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(m_now);
        signIn(params(), m_name, m_branch);
        form.login.SecureString = m_rights;
        form.member.CurrentMem = QStringLiteral("00012345");
    }

    /** The register listing every vehicle, then a click on the row of the registration. */
    void open(const QString& reg)
    {
        s.Vehicles1Click();
        s.CheckBox501.setChecked(true);
        s.CheckBox501Click();
        const int row = s.listRowOf(reg);
        ASSERT_GT(row, 0) << reg.toStdString();
        s.VehGrid.selectCell(0, row);
    }

    /** The first column of the first row, "(none)" without one. */
    QString one(const QString& sql)
    {
        data::Query q(form.db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    /** Every row of a query, each row's columns joined by "|". */
    QStringList all(const QString& sql) { return QueryRows(form.db(), sql); }

    /** These columns of every vehicle row, "|" between columns, the rows on lines of their own. */
    QString vehicleColumns(const char* columns)
    {
        return all(QStringLiteral("SELECT %1 FROM vehicle").arg(QLatin1String(columns))).join(QLatin1Char('\n'));
    }

    /** The rows of a list under its header, each cell joined by "|", empty rows left out. */
    static QStringList listed(const ui::StringGrid& grid)
    {
        QStringList out;
        for (int row = 1; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < grid.colCount(); ++c)
                cells << grid.cell(c, row);
            if (!cells.join(QString()).isEmpty())
                out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    /** The vehicle row as text, to show an action wrote nothing. */
    QString vehicleRow(const QString& reg)
    {
        data::Query q(form.db(), QStringLiteral("SELECT * FROM vehicle WHERE RegNr = :reg"));
        q.bind("reg", reg);
        q.open();
        QStringList cells;
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << q.field(c).asString();
        return cells.join(QLatin1Char('|'));
    }

    fleet::VehicleScreen& s = *form.Vehicles;

private:
    QDateTime m_now;
    QString m_rights, m_name, m_branch;
};

} // namespace testsupport
