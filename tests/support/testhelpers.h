#pragma once
// Small reads that many fixtures share: the reports folder's files, a text
// file's lines, a grid's rows, the period pickers and another program's output.

#include "platform/paths.h"
#include "ui/controls.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <initializer_list>

namespace testsupport {

/** The files right in the reports folder "c:\reports", by name. */
inline QStringList ReportFiles(const platform::Paths& paths)
{
    return QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList(QDir::Files, QDir::Name);
}

/** Every file below the local folder, its path from that folder, sorted. */
inline QStringList FilesBelow(const QString& localFolder)
{
    QStringList found;
    QDirIterator it(localFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(localFolder).relativeFilePath(it.next());
    found.sort();
    return found;
}

/** Every file below the reports folder, its path from that folder, sorted. */
inline QStringList ReportFilesBelow(const platform::Paths& paths)
{
    return FilesBelow(paths.toLocal(QStringLiteral("c:\\reports")));
}

/**
 * The lines of a Latin-1 text file of this Windows name, split at CR LF,
 * without the empty text after a last CR LF; {missing} when there is no file.
 */
inline QStringList TextFileLines(const platform::Paths& paths, const QString& windowsName,
                                 const QString& missing = QStringLiteral("missing"))
{
    QFile f(paths.toLocal(windowsName));
    if (!f.open(QIODevice::ReadOnly))
        return {missing};
    QStringList out = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

/** A report's period: the pickers keep the opener's time of day (10:15 here); the reports take their days. */
inline void SetDays(ui::DateTimePicker& from, ui::DateTimePicker& to, const QDate& first, const QDate& last)
{
    from.setDateTime(QDateTime(first, QTime(10, 15)));
    to.setDateTime(QDateTime(last, QTime(10, 15)));
}

/** The cells of one column below the heading row, empty ones too. */
inline QStringList GridColumn(const ui::StringGrid& grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid.rowCount(); ++r)
        out << grid.cell(col, r);
    return out;
}

/** The filled cells of one column below the heading row. */
inline QStringList FilledGridColumn(const ui::StringGrid& grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid.rowCount(); ++r)
        if (!grid.cell(col, r).isEmpty())
            out << grid.cell(col, r);
    return out;
}

/** Each row below the heading row, its cells of these columns joined by "|". */
inline QStringList GridRows(const ui::StringGrid& grid, std::initializer_list<int> cols)
{
    QStringList out;
    for (int r = 1; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << grid.cell(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

/** What a program writes on its standard output, as UTF-8, once it has ended. */
inline QString ProgramOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace testsupport
