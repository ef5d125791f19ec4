#pragma once
// The vehicle register on the real server for the fleet screens' tests: an
// operator at work, a vehicle opened from the list as a click opens it, and
// the rows read back as text.

#include "fleet/vehiclescreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <ostream>

/** Failures show texts as text. */
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace testsupport {

class FleetScreenTest : public DbTest, protected MainWindow
{
protected:
    /** Signed in at this time on the fake clock with these rights (1 and 23 to open the register). */
    void signInAt(const QDateTime& now, std::initializer_list<int> rights)
    {
        desktop.fakeClock().set(now);
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Workshop"));
        form.login.SecureString = rightsWith(rights);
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
    QStringList all(const QString& sql)
    {
        data::Query q(form.db(), sql);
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

    fleet::VehicleScreen& s = *form.Vehicles;
};

} // namespace testsupport
