#pragma once

// The files of an import: the input read line by line and the result file
// written beside it, shared by the payment files, the cancellation file and
// the other imports and their result lists.

#include "data/reportfile.h"

#include <QFile>
#include <QString>

namespace platform {
class Paths;
}

namespace data {

/**
 * A result file, created new: it never replaces a file already there, so a
 * name that is taken gets "-2", "-3", ... before its extension. Lines end in
 * CR LF, in the workstations' code page as the input was read (see
 * data::Windows1252), a line copied from the input written back as its own
 * bytes. Values are written as given: a report people open quotes them with
 * data::ReportValue or data::ReportJoin. Closed on destruction.
 */
class ResultFile
{
public:
    /** New: a taken name gets a suffix; Replace: a file of that name is emptied (the trace files). */
    enum Mode { New, Replace };

    /** Creates the file name in the Windows folder (made when missing); throws platform::FileError. */
    ResultFile(const platform::Paths& paths, const QString& folder, const QString& name, Mode mode = New);

    /** The Windows name of the file created ("c:\reports\ImportResult7_3_9_5_7.Txt"). */
    const QString& windowsName() const { return m_windowsName; }
    void writeLine(const QString& line);
    void writeLine(const data::ReportLine& line) { writeBytes(line.bytes()); }
    /** Flushes and closes; throws platform::FileError when the disk refused it. */
    void close();

private:
    void writeBytes(QByteArrayView bytes);
    QFile m_file;
    QString m_windowsName;
};

/** The longest line read whole; the rest of a longer line is passed over with its line. */
inline constexpr qsizetype LongestPaymentLine = 4096;

/**
 * A payment file read line by line: the lines are counted first, for the
 * progress bar, then read from the top. A line ends at LF (a CR before it is
 * dropped); each byte is one character of the workstations' code page
 * (data::FromWindows1252).
 */
class PaymentFile
{
public:
    /** Opens the local file; throws platform::FileError naming windowsName when it cannot be read. */
    PaymentFile(const QString& localPath, const QString& windowsName);

    int lineCount() const { return m_lineCount; }
    bool atEnd() const { return m_file.atEnd(); }
    /** Reads the next line; false at the end of the file. */
    bool next(QString& line);
    /** Lines read so far; the number of the line read last. */
    int linesRead() const { return m_read; }
    /** The file as the operator named it. */
    const QString& windowsName() const { return m_windowsName; }

private:
    QByteArray readRawLine();
    QFile m_file;
    QString m_windowsName;
    int m_lineCount = 0;
    int m_read = 0;
};

} // namespace data
