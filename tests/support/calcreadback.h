#pragma once
// Report files read back as the operators open them: LibreOffice Calc
// (soffice --headless, the package libreoffice-calc-nogui) imports each as
// comma-separated Windows-1252 text with every column taken as text, and
// writes it out again, from which each file's rows of fields are read.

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

} // namespace testsupport
