#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

namespace platform {
class Clock;
class Paths;
} // namespace platform

namespace data {

class Field;

/**
 * The text in the workstations' ANSI code page, taken as Windows-1252: the
 * bytes 0x80 to 0x9F carry its extra characters (the euro sign is 0x80), a
 * character it lacks is written "?".
 */
QByteArray Windows1252(const QString& text);

/**
 * The text as a Windows-1252 file carries it: each character the code page
 * lacks one "?" (a character beyond UTF-16's first plane among them), so
 * that its length is the number of bytes written, as a fixed-width field
 * must count it.
 */
QString InCodePage(const QString& text);

/** Windows-1252 bytes read back as text (the bytes the code page leaves unused as U+0081 and the like). */
QString FromWindows1252(const QByteArray& bytes);

/**
 * Opens the file under the Windows name, or, when that name is taken, under
 * the first free of "-2", "-3", ... put before its extension
 * ("ImportResult7_3.Txt", "ImportResult7_3-2.Txt"). Returns the Windows name
 * opened; throws platform::FileError when the file cannot be made (a missing
 * folder among them) or every name is taken.
 */
QString OpenUnderFreeName(QFile& file, const platform::Paths& paths, const QString& windowsName);

/**
 * Whether a spreadsheet may take the value for a formula: it begins with
 * "=", "+", "-", "@", a tab or CR, and is not a signed figure such as
 * "-12.50" (which every reader takes as the number it is) or a sign alone.
 */
bool TakenAsFormula(QStringView value);

/**
 * A value of a report file that people open in a spreadsheet: one that
 * holds a comma, a double quote, CR or LF is put in double quotes with its
 * own quotes doubled, so that it stays one field; one a spreadsheet may
 * take for a formula (TakenAsFormula) is given a leading apostrophe, so
 * that Calc, Excel and Python's csv all read it as the text it is; any
 * other value is given back as it is.
 */
QString ReportValue(const QString& value);

/**
 * The line with the blanks that a separator such as " , " puts beside a
 * quoted value (see ReportValue) moved inside its quotes: `a , "b, c" , d`
 * becomes `a ," b, c ", d`, which a strict reader takes as the same
 * three fields as an unquoted line reads. A line without a double quote,
 * or with one that opens no closed value, is given back as it is.
 */
QString FieldBlanksInsideQuotes(const QString& line);

/**
 * The values of one report-file line joined by the separator, each a field
 * of its own (see ReportValue). A separator with blanks round its comma
 * (" , ") keeps them: a quoted value takes the blanks beside it inside its
 * quotes, so it reads back as the blanks and the value, as every other
 * field of such a line does. Values that need no quotes give exactly
 * values.join(separator).
 */
QString ReportJoin(const QStringList& values, QStringView separator = u",");

/**
 * A value of a file another system loads, whose format knows no quoting:
 * each comma, CR or LF becomes a blank and each double quote a single one,
 * so the value can never move the fields after it; its length is kept.
 */
QString PeerValue(const QString& value);

/** The values of a line of such a file, each made plain by PeerValue, joined by the separator. */
QString PeerJoin(const QStringList& values, QStringView separator = u",");

/**
 * A line of such a file written value by value: what PeerJoin gives, with
 * no list of the values made first. The separator is viewed, not copied.
 */
class PeerLine
{
public:
    explicit PeerLine(qsizetype capacity = 0, QStringView separator = u",");
    /** The next value, made plain by PeerValue, after the separator unless it is the first. */
    PeerLine& operator<<(QStringView value);
    /** The line written; the line is empty after it. */
    QString take();

private:
    QString m_text; // written up to m_size, the rest room for more
    qsizetype m_size = 0;
    QStringView m_separator;
    bool m_first = true;
};

/**
 * One line of a report file made as its Windows-1252 bytes (see
 * Windows1252), value by value: what ReportFile::line() writes for the same
 * text, with no text made of each value first, for reports of thousands of
 * lines. value() quotes as ReportValue does; text() is written as it is;
 * the blanks of a separator beside a quoted value go inside its quotes
 * (FieldBlanksInsideQuotes) when the line is taken.
 */
class ReportLine
{
public:
    /** Text as it is: separators and fixed words. */
    ReportLine& text(QLatin1StringView latin1);
    ReportLine& text(QStringView text);
    /** A value as ReportValue writes it: quoted when it holds a comma, a double quote, CR or LF; guarded against formulas. */
    ReportLine& value(QStringView text);
    /** A value given as UTF-8, a column's stored text. */
    ReportLine& utf8Value(QByteArrayView utf8);
    /** A column's value as Field::asString() reads it (a NULL as nothing). */
    ReportLine& value(const Field& field);
    /** The line's bytes, without its line end; valid until the line changes. */
    QByteArrayView bytes() const;
    /** Empties the line, keeping its room for the next. */
    void clear();

private:
    void appendUtf8(QByteArrayView utf8);
    void append(const QByteArray& bytes);
    std::string m_bytes; // appended to by the byte, without the shared array's checks
    mutable QByteArray m_fixed;
    bool m_quoted = false;
};

/**
 * A report or export file: lines of text in Windows-1252 (see Windows1252),
 * each ended by CR LF, values as given (a writer quotes them with
 * ReportValue or ReportJoin, or makes them plain with PeerValue), each line written to the
 * disk as it comes, so that a failure keeps the lines before it. The folder
 * must exist: a report file never makes one ("c:\reports" is made at login,
 * a branch folder under it by nobody), and a missing folder or a file that
 * cannot be written throws platform::FileError naming the Windows path.
 */
class ReportFile
{
public:
    /** Replace: a file of the name is emptied without a question. New: a taken name gets "-2", "-3", ... */
    enum Mode { Replace, New };

    ReportFile(const platform::Paths& paths, const QString& windowsName, Mode mode = Replace);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    /** The Windows name of the file written (with its suffix in the New mode). */
    const QString& windowsName() const { return m_name; }
    /** Appends one line, its quoted values' blanks inside their quotes (FieldBlanksInsideQuotes). */
    void line(const QString& text = {});
    void line(const ReportLine& line) { lineBytes(line.bytes()); }
    /** Appends one line given as bytes, a line read from another file copied as it is. */
    void lineBytes(QByteArrayView text);
    /** The lines written so far. */
    qint64 lineCount() const { return m_lines; }
    /**
     * From now on the lines reach the disk when the file's buffer fills and
     * at close(), not each as it comes: for an export of tens of thousands
     * of lines, where a write to the disk a line costs more than making
     * them. A failure still keeps the lines before it, written as the file
     * is dropped while the failure unwinds.
     */
    void bufferLines() { m_buffered = true; }
    /** Closes the file; throws platform::FileError when the disk refused the last of it. */
    void close();

private:
    static constexpr size_t PendingChunk = 64 * 1024;
    void writePending();
    QString m_name;
    QFile m_file;
    std::string m_pending; // the buffered lines not yet handed to the file
    qint64 m_lines = 0;
    bool m_buffered = false;
};

/** The time stamps of report names, each value without leading zeros (09:05:07 on 3 March). */
enum class Stamp {
    HourMinuteSecondDash,     ///< "9-5-7"
    HourMinuteSecond,         ///< "9_5_7"
    MinuteSecond,             ///< "5_7"
    MonthDay,                 ///< "3_3"
    MonthDayHourMinuteSecond, ///< "3_3_9-5-7"
    MonthDayHourMinute,       ///< "3_3_9_5"
};

/** The stamp's text for this moment. */
QString StampText(const QDateTime& moment, Stamp stamp);

/** The folder of every report: "c:\reports\". */
inline constexpr char ReportsFolder[] = "c:\\reports\\";

/**
 * The full Windows path of a report file: "c:\reports\", the prefix (which
 * may begin with a branch folder, "Korvash\Cashier_"), the stamp read from the
 * clock now, then the rest (".csv" unless the report names another ending).
 */
QString ReportFileName(const platform::Clock& clock, const QString& prefix, Stamp stamp,
                       const QString& rest = QStringLiteral(".csv"));

/**
 * Text typed by an operator made fit to be part of a file name: a character
 * that would name another folder or drive, or that Windows refuses in a
 * name ("\", "/", ":", "*", "?", "\"", "<", ">", "|", controls) becomes "_",
 * so typed text can never lead the file out of the report's folder.
 */
QString TypedNamePart(const QString& typed);

} // namespace data
