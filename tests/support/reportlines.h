#pragma once
// A report file's lines as written: Windows-1252 text, each line ended by
// CR LF (a file that does not end so fails the test).

#include "data/reportfile.h"
#include "platform/paths.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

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
