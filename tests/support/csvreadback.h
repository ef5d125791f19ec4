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

} // namespace testsupport
