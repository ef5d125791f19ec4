#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class Paths;

/**
 * A plain-text settings file of one value a line ("DataSet.Ini", "Rec.Ini",
 * "vlm2.ini"...). Lines end in CR LF or LF; a trailing CR is dropped. A line
 * that the file does not have reads as empty. Text is read as UTF-8, or as
 * Latin-1 when it is not valid UTF-8 (files written on the old workstations).
 */
class TextFile
{
public:
    /** A file of the given lines. */
    explicit TextFile(QStringList lines = {});

    /**
     * Reads the file at the Windows path windowsPath, found without regard to
     * case. Throws FileError naming windowsPath when it is missing or cannot
     * be read.
     */
    static TextFile read(const Paths& paths, const QString& windowsPath);

    /**
     * Writes lines to the file at the Windows path windowsPath, replacing its
     * content; each line ends in CR LF, as the old workstations wrote them.
     * The folder must exist. Throws FileError naming windowsPath on failure.
     */
    static void write(const Paths& paths, const QString& windowsPath, const QStringList& lines);

    /**
     * Rewrites the file at windowsPath as its first keep lines, byte for
     * byte (a line it lacks is empty), followed by lines; each line ends in
     * CR LF. Written as write() writes, so a failure leaves the old file.
     * Throws FileError naming windowsPath when the file is missing or cannot
     * be read or written.
     */
    static void replaceAfter(const Paths& paths, const QString& windowsPath, int keep, const QStringList& lines);

    /** Splits text into lines as read() does. */
    static QStringList splitLines(const QString& text);

    /** Line number n, counted from 1; empty when the file has no such line. */
    QString line(int n) const;

    /** The lines the file has. */
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace platform
