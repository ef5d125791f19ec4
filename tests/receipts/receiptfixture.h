#pragma once
// The member screen's Receipts tab on the real main window, against the real
// database and the private print server: a cashier at "Korvash" with every
// right, printing on, the code lists and a numbered branch counter.
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/racingprocesses.h"

#include "members/memberscreen.h"
#include "receipts/doubtslips.h"
#include "receipts/receiptscreen.h"

#include <QUuid>

namespace receipttest {

class ReceiptScreenFixture : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));

        // A racer (racingprocesses.h) finds these rows as the test program made them.
        if (!testsupport::InRacer()) {
            insertCodes(10, 1, testsupport::kPolicyStatuses);
            insertCodes(3, 1, {"Cash", "Direct deposit", "Debit Order"});
            insertCodes(32, 1, {"VLM", "Tarvik"});
            insertCodes(33, 1, {"VLM Family", "VLM Single Economy 21", "VLM Single Luxury 21"});
            // A receipt number no other run prints, to find this test's slips among the server's jobs.
            m_firstNumber = QUuid::createUuid().data1 % 90000000u + 10000000u;
            for (const char* branch : {"Korvash", "Head Office"})
                insert("branch", {{"branchname", branch}, {"NextRec", QString::number(m_firstNumber)}});
            insert("install", {{"Inst_Id", "HQ1"}, {"canrecauth", "4711-Q"}});
        }

        signIn(params(), "ann", "Korvash");
        shell::LoginState& login = form.login;
        login.PrinterOn = "Y";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM", "Korvash Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "", "", ""};
        login.BrTel = "011 555 0101";
        members().loadCodeLists(form.db());
        members().Members.show();
    }

    members::MemberScreen& members() { return *form.Members; }
    receipts::ReceiptScreen& receipts() { return *form.Receipts; }

    void today(const QDate& d) { desktop.fakeClock().set(QDateTime(d, QTime(10, 0))); }

    void policy(const QString& lidno, const QDate& bettot, const QString& status = "3", const QString& plan = "1",
                const QString& premium = "100")
    {
        insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "T"}, {"status", status},
                            {"branch", "Korvash"},
                            {"initialpayment", premium}, {"premie", premium}, {"mndagter", "12"}, {"orgid", "1"},
                            {"lidtipe", plan}, {"bettot", bettot}, {"gebdat", QDate(1970, 1, 1)},
                            {"datadr", QDate(2030, 1, 1)}});
    }

    /** Opens the member on the Receipts tab, as the cashier does. */
    void open(const QString& lidno)
    {
        members().EditFind.type(lidno);
        ASSERT_EQ(form.member.CurrentMem, lidno);
        members().Pages.choose(members().ReceiptsTab);
    }

    /** New Rec, the amount typed and left, Save. */
    void receive(const QString& amount)
    {
        members().NewRec.click();
        ASSERT_TRUE(members().PanNewRec.visible());
        receipts().Payment.type(amount);
        receipts().RecDesc.focus();
        receipts().SaveRec.click();
    }

    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    QStringList audits()
    {
        data::Query q(db(), "SELECT Description FROM accesslog WHERE Description NOT IN "
                            "('Member info opened.', 'Dependants Viewed.', 'Receipts Viewed.') ORDER BY tranid");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("Description").asString();
        return out;
    }
    QString number(int k = 0) const { return QString::number(m_firstNumber + k); }
    QStringList infos()
    {
        QStringList out;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Information))
            out << m.text;
        return out;
    }
    qint64 m_firstNumber = 0;
};

/**
 * What the desk says of a receipt in doubt found stored, given in words that
 * begin with its kind ("Counter receipt 7301 of R 100 on policy 00005001"):
 * DoubtFoundStored with what its kind's row says of the slip.
 */
inline QString FoundStored(const QString& words)
{
    for (const receipts::DoubtKindSlip& k : receipts::DoubtSlips())
        if (words.startsWith(QLatin1String(k.kind) + QLatin1Char(' ')))
            return receipts::DoubtFoundStored.arg(words, k.told);
    ADD_FAILURE() << "no kind of doubt begins " << words.toStdString();
    return {};
}

} // namespace receipttest
