/*
 * Reads files back by running a small Python script in one process, which prints one JSON object
 * per file: its rows, or the reader's refusal. The JSON is turned into rows of strings, kept at
 * the file's index in the list passed in. A second function puts these rows beside Calc's for the
 * same files and evens out the row lengths, so that a test can run the same checks on both.
 */
#include "support/csvreadback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Prints, per file, its rows or the reader's refusal as JSON.
constexpr char Reader[] = R"(
import csv, json, sys
out = []
for name in sys.argv[2:]:
    try:
        with open(name, newline='', encoding='cp1252') as f:
            out.append({'rows': [row for row in csv.reader(f, delimiter=sys.argv[1], strict=True)]})
    except (csv.Error, UnicodeDecodeError) as e:
        out.append({'error': str(e)})
print(json.dumps(out))
)";

} // namespace

std::vector<CalcRows> readBackWithPythonCsv(const QStringList& localFiles, char delimiter)
{
    // One entry per file from the start: a refused file or a failed run leaves empty rows in
    // place, so results still match localFiles by index.
    std::vector<CalcRows> result(std::size_t(localFiles.size()));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), QString::fromLatin1(Reader), QString(QLatin1Char(delimiter))}
                     + localFiles);
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        ADD_FAILURE() << "python3 csv could not run: " << python.readAllStandardError().toStdString();
        return result;
    }
    const QJsonArray files = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // Output that is not a JSON array gives an empty array here, so both sizes bound the loop.
    for (qsizetype i = 0; i < localFiles.size() && i < files.size(); ++i) {
        const QJsonObject o = files[i].toObject();
        if (o.contains(QStringLiteral("error"))) {
            ADD_FAILURE() << "python3 csv refused " << localFiles[i].toStdString() << ": "
                          << o.value(QStringLiteral("error")).toString().toStdString();
            continue;
        }
        for (const QJsonValue& row : o.value(QStringLiteral("rows")).toArray()) {
            QStringList fields;
            for (const QJsonValue& f : row.toArray())
                fields << f.toString();
            result[std::size_t(i)].push_back(fields);
        }
    }
    return result;
}

std::vector<std::vector<ReaderRows>> readBackWithBoth(const QStringList& localFiles)
{
    const std::vector<CalcRows> python = readBackWithPythonCsv(localFiles);
    std::vector<CalcRows> calc = readBackWithCalc(localFiles);
    std::vector<std::vector<ReaderRows>> out;
    for (std::size_t f = 0; f < std::size_t(localFiles.size()); ++f) {
        // Only empty fields at the end go, and never below Python's count: with 2 fields from
        // Python, Calc's "a", "b", "", "" becomes "a", "b", while "a", "b", "", "d" stays whole
        // and the difference shows.
        CalcRows& rows = calc[f];
        for (std::size_t r = 0; r < rows.size() && r < python[f].size(); ++r)
            while (rows[r].size() > python[f][r].size() && rows[r].last().isEmpty())
                rows[r].removeLast();
        out.push_back({{QStringLiteral("python"), python[f]}, {QStringLiteral("calc"), rows}});
    }
    return out;
}

} // namespace testsupport
