#pragma once

#include "memberdocs/documentstore.h"
#include "platform/fileerror.h"
#include "print/letters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

namespace data {
class Connection;
}

namespace members {
struct PolicyRow;
}

namespace print {
class Bitmap;
class PdfDocument;
} // namespace print

namespace shell {
class TForm1;
}

/**
 * Member letters filed as PDF: each letter's page is drawn into a one-page
 * document saved in the reports folder, copied to the scans share and
 * registered in the member's document store by a row without blob, so that
 * the Images tab lists it and opens it through the share's FTP mirror.
 */
namespace memberdocs {

/** The letters that are filed. */
enum class LetterKind { DoubleDeduct2, Cancellation, Arrears2, Welcome };

LetterKind LetterKindOf(print::ListLetter letter);

/**
 * The working file of a letter's PDF: "c:\reports\welc", hour, minute and
 * second without leading zeros, ".pdf" (welc957.pdf at 09:05:07), for every
 * kind; a later letter of the same name overwrites it.
 */
QString LetterWorkingFile(const QTime& now);

/**
 * The letter's description in the store, with today's year, month and day
 * without leading zeros: "Double-deduct-2024-3-5", "Cancel Letter-2024-3-5",
 * "Arrears Letter-2024-3-5", "Welcome Letter".
 */
QString LetterDescription(LetterKind kind, const QDate& today);

/** The wait before a letter's copy: one second, two for the welcome letter. */
int LetterFilingPause(LetterKind kind);

/**
 * Writes the bytes to the share as "<lidno> <description>.<type>" without
 * overwriting: when the share already holds that file, the description gets
 * " 01", " 02" ... up to " 99", as an upload's description does, so that
 * every row names a file of its own. Returns the description written under.
 * Throws platform::FileError when the copy fails (or all 99 are taken).
 */
QString WriteNumberedShareFile(const ScansShare& share, const QString& dataName, const QString& lidno,
                               const QString& description, const QString& type, const QByteArray& bytes);

/** What filing a letter works with: the connection, the folders, the pauses, the share and the operator. */
struct LetterFilingPlace
{
    data::Connection& db;
    const platform::Paths& paths;
    ui::Desktop& desktop;
    QString scansShare; ///< the edition setting `ScansShare`
    QString dataName;   ///< the login's `DataName`
    QString user;       ///< `UserName`
};

/** A filed letter: its working file, its store row and the description its file is named by. */
struct FiledLetter
{
    QString workingFile;
    QString description;
    qint64 tranid = 0;
};

/** The share copy of a letter failed: its working file is written, nothing is registered. */
class ShareCopyFailed : public platform::FileError
{
public:
    explicit ShareCopyFailed(const platform::FileError& cause) : platform::FileError(cause) {}
};

/** How a letter is filed: its working file, named from the time its document is made; its description; the wait before the copy. */
struct LetterFiling
{
    std::function<QString(const QTime&)> workingFile;
    QString description;
    std::function<void()> pause;
};

/**
 * Files one letter of the member as the filing says: the document made and
 * drawn, its working file written, the member's document table, the pause,
 * the copy to the share (ShareCopyFailed when it fails) and the store row
 * without blob, type "pdf".
 */
FiledLetter FileLetter(const LetterFilingPlace& place, const QString& lidno, const LetterFiling& filing,
                       const std::function<void(print::PdfDocument&)>& draw);

/**
 * Files one letter of the member:
 * 1. the document (author "Signature File", creator "Brannock Signature",
 *    created now) is made and its working file named; draw adds the page;
 *    the document is saved and freed;
 * 2. the member's document table (NoDocumentTable once the file is saved);
 * 3. the pause of the kind, through the desktop;
 * 4. the copy to the share (WriteNumberedShareFile): a copy that fails
 *    ends the filing with ShareCopyFailed and registers nothing;
 * 5. the store row without blob, type "pdf".
 */
FiledLetter FileLetter(const LetterFilingPlace& place, const QString& lidno, LetterKind kind,
                       const std::function<void(print::PdfDocument&)>& draw);

/** A list letter's values from the member row, the list line's fields 2 to 5 (missing ones empty) and today. */
print::ListLetterValues ListLetterValuesOf(const members::PolicyRow& row, const QStringList& listFields,
                                           const QDate& today);

/**
 * The member letters of the main window: the letterhead of the edition
 * settings, the logo "test15.BMP" of the program folder, printing on the
 * program's current printer and filing with the login's share and operator.
 */
class MemberLetters
{
public:
    explicit MemberLetters(shell::TForm1& form);

    print::Letterhead letterhead() const;
    /** The logo of the program folder; platform::FileError when it is missing or no bitmap. */
    print::Bitmap logo() const;
    /** The "Quorel Amend" heading "quorel1.bmp" of the program folder; platform::FileError as logo(). */
    print::Bitmap quorelHeading() const;
    LetterFilingPlace filingPlace() const;

    /** Prints the list letter as one job on the program's current printer. */
    void printListLetter(print::ListLetter letter, const print::ListLetterValues& v) const;
    /** Draws the list letter as PDF and files it with its member. */
    FiledLetter fileListLetter(print::ListLetter letter, const print::ListLetterValues& v) const;
    /** Prints the welcome letter as one job on the program's current printer. */
    void printWelcomeLetter(const print::MemberLetterValues& v) const;
    /** Draws the welcome letter as PDF and files it with the member v.lidno. */
    FiledLetter fileWelcomeLetter(const print::MemberLetterValues& v) const;
    /** Prints the amendment letter (its heading read first) as one job on the program's current printer. */
    void printAmendmentLetter(print::AmendmentLetter letter, const print::MemberLetterValues& v) const;

private:
    print::Bitmap programPicture(const char* file) const;

    shell::TForm1& m_form;
};

} // namespace memberdocs
