#pragma once
// The generator screen on the real server for the generator tests: Sipho of
// the workshop at work at 09:07:03 on 18/03/2024 with rights 101 and 108,
// and the rows read back as text.

#include "app/rights.h"
#include "fleet/generatorscreen.h"
#include "fleetscreentest.h"

#include <gtest/gtest.h>

namespace testsupport {

class GeneratorTest : public DbTest, protected MainWindow
{
protected:
    static inline const QDateTime Now{QDate(2024, 3, 18), QTime(9, 7, 3)};
    static inline const QDate Day{2024, 3, 18};

    explicit GeneratorTest(const QString& editionIni = {})
        : MainWindow(editionIni)
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Workshop"));
        form.login.SecureString = rightsWith({101, 108});
    }

    fleet::GeneratorScreen& g() { return *form.Generators; }

    /** Every row of a query, its columns joined by "|". */
    QStringList all(const QString& sql) { return QueryRows(db(), sql); }

    /** The first row of a query; "(none)" without one. */
    QString row(const QString& sql)
    {
        const QStringList rows = all(sql);
        return rows.isEmpty() ? QStringLiteral("(none)") : rows.first();
    }
};

} // namespace testsupport
