#pragma once
// Files read back as the operators open them. Report files: LibreOffice Calc
// (soffice --headless, the package libreoffice-calc-nogui) imports each as
// comma-separated Windows-1252 text with every column taken as text, and
// writes it out again, from which each file's rows of fields are read.

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace testsupport {

/** One file's rows, each a list of its fields. */
using CalcRows = std::vector<QStringList>;

/**
 * The rows of each local file as Calc reads it (","-separated,
 * Windows-1252, no field taken as a number), in the order given, in one
 * run of soffice on a profile of this test program's own. The files'
 * names must differ. A failure to run it fails the test and gives no rows.
 */
std::vector<CalcRows> readBackWithCalc(const QStringList& localFiles);

/**
 * Each local report file opened as a person opens it in Calc: ","-separated,
 * Windows-1252, every column of the standard kind (a figure becomes a
 * number) and formulas evaluated, as a careless double-click does. Saved as
 * workbooks in one run of soffice; gives the local paths of the .xlsx files
 * (in a folder that lives as long as the test program), in the order given,
 * to read back with readBackWorkbook, where a cell Calc took for a formula
 * is of the kind "formula". A failure fails the test and gives none.
 */
QStringList openAsAPersonDoesWithCalc(const QStringList& localFiles);

/**
 * The local file converted by LibreOffice (the filter as --convert-to takes
 * it, "rtf" or "txt:Text (encoded):UTF8"): the bytes of the file it wrote
 * with that extension; empty, and a failure, when it wrote none.
 */
QByteArray convertWithLibreOffice(const QString& localFile, const QString& filter, const QString& extension);

/** The lines of a text document (RTF among them) as LibreOffice Writer reads it, saved as UTF-8 text. */
QStringList readBackWithWriter(const QString& localFile);

} // namespace testsupport
