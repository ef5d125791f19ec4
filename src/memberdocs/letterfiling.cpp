/*
 * Draws member letters as PDF, files them, and sends letters to the printer. Filing passes one
 * byte array through a fixed order of working file, document table, pause, share copy and store
 * row, so a step that throws leaves the later ones undone. MemberLetters gathers what this needs
 * from the main form and adds the letterhead and the pictures. It holds only a reference to that
 * form and reads settings and pictures anew for every letter, so the form must outlive it.
 */
#include "memberdocs/letterfiling.h"

#include "app/loginpanel.h"
#include "members/memberrecords.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "print/bitmap.h"
#include "print/pdfdocument.h"
#include "print/printerror.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace memberdocs {

namespace {

constexpr char LetterFileType[] = "pdf";
constexpr int LastLetterNumber = 99;

} // namespace

LetterKind LetterKindOf(print::ListLetter letter)
{
    // There is no default label, so a compiler that checks enum switches can point out a new list
    // letter without a case. At run time such a value throws instead of being filed under a wrong
    // kind.
    switch (letter) {
    case print::ListLetter::DoubleDeduct2:
        return LetterKind::DoubleDeduct2;
    case print::ListLetter::Cancellation:
        return LetterKind::Cancellation;
    case print::ListLetter::Arrears2:
        return LetterKind::Arrears2;
    }
    throw std::logic_error("a list letter without a kind");
}

// Only the working copy depends on this name. The share gets its bytes from memory, so overwriting
// an earlier file here does not touch a letter already filed.
QString LetterWorkingFile(const QTime& now)
{
    return QStringLiteral("c:\\reports\\welc%1%2%3.pdf").arg(now.hour()).arg(now.minute()).arg(now.second());
}

QString LetterDescription(LetterKind kind, const QDate& today)
{
    const QString date = QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
    switch (kind) {
    case LetterKind::DoubleDeduct2:
        return QStringLiteral("Double-deduct-") + date;
    case LetterKind::Cancellation:
        return QStringLiteral("Cancel Letter-") + date;
    case LetterKind::Arrears2:
        return QStringLiteral("Arrears Letter-") + date;
    case LetterKind::Welcome:
        break;
    }
    // The welcome text carries no date, so a member's second welcome letter meets the first one's
    // name on the share and is filed as "Welcome Letter 01".
    return QStringLiteral("Welcome Letter");
}

int LetterFilingPause(LetterKind kind)
{
    return kind == LetterKind::Welcome ? 2000 : 1000;
}

// Tries the plain description first and then the suffixes 01 to 99, 100 names at most, and stops
// at the first one the share accepts. With "X" and "X 01" taken, n = 2 writes and returns "X 02".
// The caller must register the returned text, not the one it passed in.
QString WriteNumberedShareFile(const ScansShare& share, const QString& dataName, const QString& lidno,
                               const QString& description, const QString& type, const QByteArray& bytes)
{
    for (int n = 0; n <= LastLetterNumber; ++n) {
        const QString numbered =
            n == 0 ? description : description + QStringLiteral(" %1").arg(n, 2, 10, QLatin1Char('0'));
        if (share.write(ShareFile::of(dataName, lidno, numbered, type), bytes))
            return numbered;
    }
    // The error names the unnumbered file, the one the caller asked for.
    const ShareFile last = ShareFile::of(dataName, lidno, description, type);
    throw platform::FileError(share.windowsPath(last), QStringLiteral("Cannot write file"),
                              QStringLiteral("The scans share already holds %1 numbered copies of it.")
                                  .arg(LastLetterNumber));
}

FiledLetter FileLetter(const LetterFilingPlace& place, const QString& lidno, const LetterFiling& filing,
                       const std::function<void(print::PdfDocument&)>& draw)
{
    // The working file is named when the document is made.
    const QDateTime now = place.desktop.clock().now();
    // Filled step by step: the working file's name here, the description after the copy, the row's
    // key last.
    FiledLetter filed;
    filed.workingFile = filing.workingFile(now.time());
    QByteArray bytes;
    {
        // The block ends the document's life before any file is written; from here on only the
        // bytes are needed. The creation date and the working file's name come from the same clock
        // reading.
        print::PdfDocument doc(print::PdfInfo{QString::fromLatin1(memberdocs::SignedPdfAuthor),
                                              QString::fromLatin1(memberdocs::SignedPdfCreator), now});
        draw(doc);
        bytes = doc.bytes();
    }
    WriteWorkingFile(place.paths, filed.workingFile, bytes);

    // Called for its check alone, the result is not used. A member without a document table ends
    // the filing here, before the pause and the share copy, with the working file already written.
    DocumentTable(lidno);
    filing.pause();

    // A copy that fails is reported, and a name the share holds already
    //    is numbered, so the row never names another letter's file.
    const ScansShare share(place.paths, place.scansShare);
    // The try covers the share copy alone, so the caller can tell its failure from one in writing
    // the working file. Running out of numbers arrives as a FileError too and is reported the same
    // way.
    try {
        filed.description = WriteNumberedShareFile(share, place.dataName, lidno, filing.description,
                                                   QString::fromLatin1(LetterFileType), bytes);
    } catch (const platform::FileError& e) {
        throw ShareCopyFailed(e);
    }

    // The row takes the description with its number, since the file on the share is found by that
    // text.
    filed.tranid = RegisterShareDocument(place.db, lidno, filed.description, QString::fromLatin1(LetterFileType),
                                         place.user);
    return filed;
}

FiledLetter FileLetter(const LetterFilingPlace& place, const QString& lidno, LetterKind kind,
                       const std::function<void(print::PdfDocument&)>& draw)
{
    const QDate today = place.desktop.clock().now().date();
    ui::Desktop& desktop = place.desktop;
    return FileLetter(place, lidno,
                      LetterFiling{LetterWorkingFile, LetterDescription(kind, today),
                                   [&desktop, kind] { desktop.pause(LetterFilingPause(kind)); }},
                      draw);
}

print::ListLetterValues ListLetterValuesOf(const members::PolicyRow& row, const QStringList& listFields,
                                           const QDate& today)
{
    print::ListLetterValues v;
    v.title = row.shortname;
    v.initials = row.ini;
    v.surname = row.sur;
    v.pobox = row.pobox;
    v.street = row.street;
    v.city = row.city;
    v.zip = row.zip;
    v.lidno = row.lidno;
    v.betmet = row.betmet;
    v.premium = row.initialpayment;
    v.paidUntil = row.bettot;
    // QStringList::value gives an empty string past the end, so a short list line leaves the
    // remaining fields empty; surplus entries are ignored.
    for (std::size_t i = 0; i < v.listFields.size(); ++i)
        v.listFields[i] = listFields.value(qsizetype(i));
    v.today = today;
    return v;
}

MemberLetters::MemberLetters(shell::TForm1& form)
    : m_form(form)
{
}

print::Letterhead MemberLetters::letterhead() const
{
    return print::LetterheadFromSettings(m_form.settings());
}

print::Bitmap MemberLetters::logo() const
{
    return programPicture(print::LetterLogoFile);
}

print::Bitmap MemberLetters::quorelHeading() const
{
    return programPicture(print::QuorelHeadingFile);
}

print::Bitmap MemberLetters::programPicture(const char* file) const
{
    const platform::Paths& paths = m_form.paths();
    const QString name = paths.inProgramFolder(QString::fromLatin1(file));
    if (!paths.exists(name))
        throw platform::FileError(name, QStringLiteral("Cannot read file"), QStringLiteral("The file does not exist."));
    // A file that exists but does not load is rethrown as FileError, so callers handle one error
    // type for both cases and see the program folder's name for the file.
    try {
        return print::Bitmap::load(paths.toLocal(name));
    } catch (const print::PrintError& e) {
        throw platform::FileError(name, QStringLiteral("Cannot read file"), QString::fromUtf8(e.what()));
    }
}

LetterFilingPlace MemberLetters::filingPlace() const
{
    // The values are matched to the struct by position. The last three are all strings, so
    // swapping two of them would still compile and file letters under the wrong share, data name
    // or operator.
    return {m_form.db(),
            m_form.paths(),
            m_form.desktop(),
            m_form.settings().value(platform::EditionKey::ScansShare),
            m_form.dataName(),
            m_form.login.UserName};
}

void MemberLetters::printListLetter(print::ListLetter letter, const print::ListLetterValues& v) const
{
    print::PrintListLetter(*m_form.printers, logo(), letter, v, letterhead());
}

FiledLetter MemberLetters::fileListLetter(print::ListLetter letter, const print::ListLetterValues& v) const
{
    // Picture and letterhead are read before filing starts, so a missing logo throws before a
    // working file is written. The lambda may hold references to them because FileLetter calls it
    // before returning.
    const print::Bitmap picture = logo();
    const print::Letterhead head = letterhead();
    return FileLetter(filingPlace(), v.lidno, LetterKindOf(letter), [&](print::PdfDocument& doc) {
        print::DrawListLetterPdf(doc, picture, letter, v, head);
    });
}

void MemberLetters::printWelcomeLetter(const print::MemberLetterValues& v) const
{
    print::PrintWelcomeLetter(*m_form.printers, logo(), v, letterhead());
}

FiledLetter MemberLetters::fileWelcomeLetter(const print::MemberLetterValues& v) const
{
    const print::Bitmap picture = logo();
    const print::Letterhead head = letterhead();
    return FileLetter(filingPlace(), v.lidno, LetterKind::Welcome,
                      [&](print::PdfDocument& doc) { print::DrawWelcomeLetterPdf(doc, picture, v, head); });
}

void MemberLetters::printAmendmentLetter(print::AmendmentLetter letter, const print::MemberLetterValues& v) const
{
    const print::Bitmap heading = letter == print::AmendmentLetter::QuorelAmend ? quorelHeading() : logo();
    print::PrintAmendmentLetter(*m_form.printers, letter, v, letterhead(), heading);
}

} // namespace memberdocs
