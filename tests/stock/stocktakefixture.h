#pragma once
// What the stocktake tests share: the main window of a branch operator on
// the test database, its workstation clock and server time moved together,
// and rows of a statement as text.

#include "data/data.h"
#include "support/mainwindowfixture.h"

#include <QStringList>

namespace stocktaking {

class StocktakeFixture : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Korvash"));
        at(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
    }

    /** Moves the workstation's clock and the server's time of the window's session together. */
    void at(const QDateTime& when)
    {
        desktop.fakeClock().set(when);
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(when.toSecsSinceEpoch()));
    }

    /** Rows of a statement, their fields as text joined by "|". */
    QStringList rows(const QString& sql)
    {
        data::Query q(db(), sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i)
                fields << q.field(i).asString();
            out << fields.join(u'|');
        }
        return out;
    }

    /** The captions of labels from the first up to the last one filled. */
    template <class Labels>
    static QStringList filled(const Labels& labels)
    {
        QStringList out;
        for (const auto* l : labels)
            out << l->caption();
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
};

} // namespace stocktaking
