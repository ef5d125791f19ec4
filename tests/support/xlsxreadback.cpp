/*
 * Runs openpyxl in a Python process and turns the JSON it prints into ReadSheet values that a test
 * can look up by row and column. The interpreter is searched for once per program and reused; the
 * Reader script then travels to it as a command-line argument, with the workbook's name behind it.
 * Script and parser share a positional format: a cell is row, column, text, kind and, for a
 * number, its format, so a change to one side needs the same change on the other.
 */
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Prints the workbook as JSON: per sheet its title, cells (a number with its
// number format), widths, orientation and the cells bordered thin on every
// side.
constexpr char Reader[] = R"(
import datetime, json, sys
import openpyxl
from openpyxl.utils import column_index_from_string
book = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in book.worksheets:
    cells, borders = [], []
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                pass
            elif c.data_type == 'f':
                cells.append([c.row, c.column, str(c.value), 'formula'])
            elif isinstance(c.value, datetime.datetime):
                shown = '%d/%m/%Y %H:%M:%S' if 'hh' in c.number_format else '%d/%m/%Y'
                cells.append([c.row, c.column, c.value.strftime(shown), 'date'])
            elif isinstance(c.value, bool) or not isinstance(c.value, (int, float)):
                cells.append([c.row, c.column, str(c.value), 'text'])
            else:
                number = int(c.value) if float(c.value).is_integer() else c.value
                cells.append([c.row, c.column, str(number), 'number', c.number_format])
            b = c.border
            if all(s is not None and s.style == 'thin' for s in (b.left, b.right, b.top, b.bottom)):
                borders.append([c.row, c.column])
    widths = {}
    for key, dim in ws.column_dimensions.items():
        if dim.width is not None and dim.customWidth:
            for col in range(dim.min or column_index_from_string(key), (dim.max or column_index_from_string(key)) + 1):
                widths[str(col)] = dim.width
    out.append({'title': ws.title, 'cells': cells, 'widths': widths,
                'orientation': ws.page_setup.orientation or '', 'borders': borders})
print(json.dumps(out))
)";

} // namespace

const QString& pythonWithOpenpyxl()
{
    // Set by the first call and kept for the rest of the program, so a later change of PATH has no
    // effect.
    static const QString found = [] {
        const QStringList folders = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& folder : folders) {
            const QString candidate = QDir(folder).filePath(QStringLiteral("python3"));
            if (!QFileInfo(candidate).isExecutable())
                continue;
            // Being executable is not enough: a python3 without the module exits with an error
            // here, and one that hangs is given up after 30 seconds; the search then goes on to
            // the next folder.
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        // With no match the bare name is still returned, so that the failure shows up in
        // readBackWorkbook together with Python's own error text.
        return QStringLiteral("python3");
    }();
    return found;
}

std::vector<ReadSheet> readBackWorkbook(const QString& localFile)
{
    QProcess python;
    // With -c the script sees the file as sys.argv[1]. The arguments go as a list without a shell,
    // so spaces in the name need no quoting.
    python.start(pythonWithOpenpyxl(), {QStringLiteral("-c"), QString::fromLatin1(Reader), localFile});
    // ADD_FAILURE marks the test as failed but does not stop it: a caller gets an empty vector and
    // must check its size before indexing.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << localFile.toStdString() << ": "
                      << python.readAllStandardError().toStdString();
        return {};
    }
    const QJsonArray sheets = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    std::vector<ReadSheet> out;
    for (const QJsonValue& s : sheets) {
        const QJsonObject o = s.toObject();
        ReadSheet sheet;
        sheet.title = o.value("title").toString();
        sheet.orientation = o.value("orientation").toString();
        for (const QJsonValue& c : o.value("cells").toArray()) {
            const QJsonArray a = c.toArray();
            // The key is row first, so the map sorts by row, which lastRow() relies on. For
            // example [2, 3, "12.5", "number", "0.00"] fills cell, type and format under {2, 3}.
            sheet.cells[{a[0].toInt(), a[1].toInt()}] = a[2].toString();
            sheet.types[{a[0].toInt(), a[1].toInt()}] = a[3].toString();
            // The script adds a fifth element for numbers alone.
            if (a.size() > 4)
                sheet.numberFormats[{a[0].toInt(), a[1].toInt()}] = a[4].toString();
        }
        const QJsonObject widths = o.value("widths").toObject();
        // JSON object keys are strings, so column 3 arrives as "3".
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths[it.key().toInt()] = it.value().toDouble();
        for (const QJsonValue& b : o.value("borders").toArray())
            sheet.thinBorders.insert({b.toArray()[0].toInt(), b.toArray()[1].toInt()});
        out.push_back(std::move(sheet));
    }
    return out;
}

} // namespace testsupport
