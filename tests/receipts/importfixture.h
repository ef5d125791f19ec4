#pragma once
// The payment import panel on the real main window against the real
// database: policies, a file under c:\imports\, "Start", the result files.
#include "support/mainwindowfixture.h"

#include "members/memberscreen.h"
#include "receipts/accountnamecheck.h"
#include "receipts/paymentimportscreen.h"
#include "support/csvreadback.h"

#include <QDir>
#include <QFile>

namespace testsupport {

class PaymentImportTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Head Office"}, {"NextRec", "500"}});
        insert("branch", {{"branchname", "Korvash"}, {"NextRec", "900"}});
        signIn(params(), "ann", "Korvash");
        today(QDate(2024, 3, 15));
    }

    receipts::PaymentImportScreen& screen() { return *form.PaymentImport; }
    void today(const QDate& d) { desktop.fakeClock().set(QDateTime(d, QTime(10, 0))); }

    void policy(const QString& lidno, const QDate& bettot, const QString& premium, const QString& status = "3")
    {
        insert("lededata", {{"lidno", lidno}, {"status", status}, {"initialpayment", premium}, {"premie", premium},
                            {"orgid", "1"}, {"lidtipe", "2"}, {"betmet", "1"}, {"bettot", bettot}});
    }

    /** Writes the file under c:\imports\, chooses it and the kind, and presses "Start". */
    void run(const QString& kind, const QStringList& lines, const QString& file = "pay.txt")
    {
        writeFile("c/imports/" + file, lines);
        screen().ImportDebitOrder1Click();
        screen().ImportFile.setText("c:\\imports\\" + file);
        screen().ImportTipe.choose(kind);
        screen().StartImport.click();
    }

    /** The result files under c:\reports\, oldest name first. */
    QStringList resultFiles() const
    {
        return QDir(local("c/reports")).entryList({"ImportResult*"}, QDir::Files, QDir::Name);
    }
    QStringList resultLines(const QString& name)
    {
        QFile f(local("c/reports/" + name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray all = f.readAll();
        EXPECT_TRUE(all.isEmpty() || all.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(all).split("\r\n");
        lines.removeLast();
        return lines;
    }
    QStringList onlyResult()
    {
        const QStringList files = resultFiles();
        EXPECT_EQ(files.size(), 1) << files.join(", ").toStdString();
        return files.isEmpty() ? QStringList() : resultLines(files.first());
    }
    /**
     * The only result file's lines as Python reads a text file's lines (csv
     * with newline='': CR LF, a lone CR and a lone LF each end a line).
     */
    QStringList resultAsPythonReadsIt()
    {
        const QStringList files = resultFiles();
        EXPECT_EQ(files.size(), 1) << files.join(", ").toStdString();
        if (files.isEmpty())
            return {};
        const std::vector<CalcRows> read = readBackWithPythonCsv({local("c/reports/" + files.first())}, '\t');
        QStringList lines;
        for (const QStringList& row : read.front())
            lines << row.join('\t');
        return lines;
    }

    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    QStringList column(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }
    /** The paid-until date of the number's first row, yyyy-MM-dd. */
    QString paidUntil(const QString& lidno)
    {
        data::Query q(db(), "SELECT bettot FROM lededata WHERE lidno = :l ORDER BY tranid LIMIT 1");
        q.bind("l", lidno).open();
        return q.field("bettot").asDate().toString(Qt::ISODate);
    }
    QStringList audits() { return column("SELECT Description AS v FROM accesslog ORDER BY tranid"); }
};

} // namespace testsupport
