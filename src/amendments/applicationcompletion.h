#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace data {
class Query;
}
namespace shell {
class TForm1;
}
namespace members {
class NewMemberForm;
}
namespace members::newpolicy {
struct MemberRow;
}

namespace amendments {

/** The paid-until date of an application's first receipt: the last day of its join month. */
QDate FirstReceiptPaidUntil(const QDate& joinDate);

/**
 * The working file of an application's document k (1 the application form,
 * 2 the payment authority, 3 the further document): "c:\reports\" and the
 * hour, minute and second joined by "_" (no leading zeros), then ".pdf",
 * "2.pdf" or "3.pdf".
 */
QString ApplicationDocumentFile(const QDateTime& now, int k);

/**
 * What saving the new-member form adds for a queued branch application
 * (`addingfrombranch`, `BranchMemid`), and the form's two buttons that open
 * the application's documents before the save:
 *
 * - a new policy: the application "Completed", its documents filed with the
 *   member, its dependants added unless their number is on a policy or
 *   dependant in force, the first receipt from the payment taken at the
 *   branch and the paid-until date at the end of the join month;
 * - a re-join ("ReJoin " and the former number on the form): the former
 *   policy revived with the form's values in place of a new member row,
 *   its status and plan movements, the documents, the dependants added or
 *   re-joined, the first receipt, and then the application "Completed".
 *
 * Every document with content is filed, whatever its size. The first
 * receipt carries the insurer contribution of the policy just written.
 * Made by the branch screen's opener, after the member screen.
 */
class ApplicationCompletion
{
public:
    /** newMember: the member screen's new-member form whose save completes the application it holds. */
    ApplicationCompletion(shell::TForm1& form, members::NewMemberForm& newMember);

    /** "Image 1": the signed application form of the application on the form, of one whole block or more. */
    void Button651Click();
    /** "Image 2": its signed payment authority, of more than 1000 whole blocks. */
    void Button650Click();

    /** In place of the member row's insert in re-join mode. */
    void rejoin(const members::newpolicy::MemberRow& row);
    /** After the policy is stored, in either mode. */
    void complete(const QString& number);
    /** The application's key is %1. */
    static inline const QString CompletedMeanwhile = QStringLiteral(
        "Application %1 has been completed already, at another desk meanwhile: nothing was written.");

private:
    /** Opens the application's document in column when it holds at least leastBlocks whole blocks. */
    void openDocument(const char* column, int leastBlocks);
    /** Marks the application "Completed" unless it is so already; false then, and the desk is told. */
    bool claim();
    /** Gives a claimed application its former status again. */
    void release();
    /** a: the application's row. */
    void fileDocuments(const data::Query& a, const QString& number, bool rejoining);
    void addDependants(const data::Query& a, const QString& number, bool rejoining);
    void writeFirstReceipt(const data::Query& a, const QString& number);

    shell::TForm1& m_form;
    members::NewMemberForm& m_newMember;
    /** The status the claimed application had. */
    QString m_claimedFrom;
};

} // namespace amendments
