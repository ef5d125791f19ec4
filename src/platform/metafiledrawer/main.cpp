// brannock-metafile: draws one Windows metafile into a PNG picture.
//
//   brannock-metafile wmf|emf WIDTHxHEIGHT < FILE
//
// reads the metafile from standard input, writes the picture (drawing.h:
// exactly WIDTH by HEIGHT pixels) to standard output and exits 0; a file it
// cannot draw: why on standard error, exit 2; wrong arguments or an
// unreadable input: exit 1. The client starts it once per picture shown
// (platform::MetafileDrawing), under limits on memory, time and output, and
// kills it past them. Once its input is read, and before a reader sees any
// of it, it gives up what drawing does not need (confinement.h): the
// readers of these formats are not safe with a hostile file, and this
// process is all such a file takes over.
#include "platform/metafiledrawer/confinement.h"
#include "platform/metafiledrawer/drawing.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThreadPool>

#include <cstdio>
#include <unistd.h>

namespace {

int fail(int code, const QString& why)
{
    std::fprintf(stderr, "%s\n", why.toUtf8().constData());
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // No window: fonts and the painter only, whatever the caller's display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // One drawing, on this thread: the toolkit would otherwise start a
    // worker per processor for smooth scaling, each reserving address space
    // the memory limit counts.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(1, QStringLiteral("usage: brannock-metafile wmf|emf WIDTHxHEIGHT < FILE"));
    const std::optional<platform::MetafileKind> kind = platform::MetafileKindOf(args[1]);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(args[2]);
    if (!kind || !size.hasMatch())
        return fail(1, QStringLiteral("usage: brannock-metafile wmf|emf WIDTHxHEIGHT < FILE"));
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return fail(1, QStringLiteral("Cannot read the metafile: %1").arg(in.errorString()));
    const QByteArray bytes = in.readAll();
    in.close();
    metafiledrawer::PrepareToDraw(*kind);
    std::fprintf(stderr, "%s\n", metafiledrawer::Confine().said().toUtf8().constData());
    QString error;
    const QByteArray png
        = metafiledrawer::Draw(bytes, *kind, QSize(size.captured(1).toInt(), size.captured(2).toInt()), error);
    if (png.isEmpty())
        _exit(fail(2, error));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(png) != png.size() || !out.flush())
        _exit(fail(1, QStringLiteral("Cannot write the picture.")));
    // Ended here: the toolkit's teardown would only make calls the filter refuses.
    _exit(0);
}
