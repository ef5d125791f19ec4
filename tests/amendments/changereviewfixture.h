#pragma once
// The change review screen on a signed-in main window: change requests
// written as a branch writes them, the votes cast by button, and the
// request row and the member notes read back.

#include "amendmentfixture.h"

#include "amendments/changereview.h"
#include "data/query.h"
#include "support/testhelpers.h"

namespace amendmentstest {

constexpr int Vote1 = 117, Vote2 = 118, Vote3 = 119, AcceptChanges = 46;

/** The change review on the main window, three policies and the company counter at 500. */
class ChangeReviewFixture : public AmendmentFixture
{
protected:
    void SetUp() override
    {
        AmendmentFixture::SetUp();
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Head Office"}, {"namend", "500"}});
        policy("00001001", Economy, DebitOrder, QDate(2026, 6, 1));
        policy("00001002", Economy, Cash, QDate(2026, 6, 1));
        policy("00001003", Economy, StopOrder, QDate(2026, 6, 1));
    }

    amendments::ChangeReview& review() { return *form.PolicyChanges; }

    /** A request captured at Korvash; more: other columns. */
    qint64 request(const QString& lidno, int code, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("branchchanges", {{"lidno", lidno}, {"changetype", QString::number(code)},
                                                   {"cv1", "first"}, {"cv2", "second"}, {"operator", "bongani"},
                                                   {"branch", "Korvash"}, {"status", "Waiting"},
                                                   {"changedate1", QDate(2026, 7, 1)},
                                                   {"datemod", QDateTime(QDate(2026, 6, 14), QTime(9, 30))}});
        update("branchchanges", id, more);
        return id;
    }

    /** The `tranid` column of the grid's request rows. */
    QStringList listed() { return testsupport::FilledGridColumn(review().Changes, 7); }
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        QStringList l;
        for (qint64 k : keys)
            l << QString::number(k);
        return l;
    }

    /** The operator at the desk from now on. */
    void as(const QString& name, std::initializer_list<int> rights)
    {
        form.login.UserName = name;
        form.login.SecureString = testsupport::rightsWith(rights);
    }

    /** Lists every waiting request and opens this one in the panel. */
    void show(qint64 id)
    {
        review().ComboBox263.setText(QString());
        for (ui::CheckBox* box : {&review().CheckBox7, &review().CheckBox8, &review().CheckBox9})
            box->setChecked(false);
        review().PolicyChanges1Click();
        const int row = int(listed().indexOf(QString::number(id))) + 1;
        ASSERT_GT(row, 0) << "request " << id << " is not listed";
        review().Changes.selectCell(0, row);
        ASSERT_TRUE(review().DepenChange.showing());
    }

    /** Casts a vote by its button with these notes. */
    void cast(ui::Button& button, const QString& notes = QStringLiteral("Checked the form"))
    {
        review().Memo29.setText(notes);
        button.click();
    }

    QString column(qint64 id, const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS v FROM branchchanges WHERE tranid = :id")
                                .arg(QLatin1String(name)));
        q.bind("id", id).open();
        return q.field("v").asString();
    }
    QString namend()
    {
        data::Query q(db(), "SELECT namend FROM branch WHERE branchname = 'Head Office'");
        q.open();
        return q.field("namend").asString();
    }
    QStringList memberNotes(const QString& lidno)
    {
        data::Query q(db(), "SELECT TranDescr, TranComment FROM tblcomments WHERE LidNo = :lidno ORDER BY Tranid");
        q.bind("lidno", lidno).open();
        QStringList notes;
        for (; !q.eof(); q.next())
            notes << q.field("TranDescr").asString() + QStringLiteral(" | ") + q.field("TranComment").asString();
        return notes;
    }
};

} // namespace amendmentstest
