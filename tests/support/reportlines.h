#pragma once
// A report file's lines as written: Windows-1252 text, each line ended by
// CR LF (a file that does not end so fails the test).

#include "data/reportfile.h"
#include "platform/paths.h"

#include <QFile>
#include <QStringList>

#include <string>

#include <gtest/gtest.h>

namespace testsupport {

/** A report's bytes as lines; `what` names the file when they do not end in CR LF. */
inline QStringList ReportBytesLines(const QByteArray& raw, const std::string& what = {})
{
    EXPECT_TRUE(raw.endsWith("\r\n")) << what;
    QStringList lines = data::FromWindows1252(raw).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

/** The lines of the report file of this Windows name; {"missing"} when there is none. */
inline QStringList ReportLines(const platform::Paths& paths, const QString& windowsName)
{
    QFile f(paths.toLocal(windowsName));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing")};
    const QByteArray all = f.readAll();
    EXPECT_TRUE(all.isEmpty() || all.endsWith("\r\n")) << windowsName.toStdString();
    QStringList lines = data::FromWindows1252(all).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace testsupport
