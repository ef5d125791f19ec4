#pragma once
// Files another program loads, read back as a strict reader reads them:
// Python's csv module (strict mode, Windows-1252, CR LF kept to the reader)
// refuses a quote out of place where a lenient reader would guess.

#include "support/calcreadback.h"

#include <QStringList>

#include <vector>

namespace testsupport {

/**
 * The rows of each local file as Python's csv.reader reads it with
 * strict=True and the delimiter given, all files in one run of python3.
 * A file the reader refuses fails the test (with the reader's message)
 * and gives no rows.
 */
std::vector<CalcRows> readBackWithPythonCsv(const QStringList& localFiles, char delimiter = ',');

/** One file as one reader read it. */
struct ReaderRows
{
    QString reader; ///< "python" or "calc"
    CalcRows rows;
    /** A stored value as this reader gives it back: Calc keeps a CR LF inside a field as LF. */
    QString value(QString stored) const
    {
        return reader == QLatin1String("calc") ? stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : stored;
    }
};

/**
 * Each file read by both readers (one run of each for all the files):
 * Python's strict csv, then Calc, each file's pair in the order given.
 * Calc gives every row as many fields as the file's widest; the empty
 * ones beyond the fields Python read in that row are dropped, so that
 * both count a line's fields alike.
 */
std::vector<std::vector<ReaderRows>> readBackWithBoth(const QStringList& localFiles);

} // namespace testsupport
