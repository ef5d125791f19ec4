// What showing an order attachment costs by its type: a WMF and an EMF as an
// office program exports them drawn into the viewer's picture, against the
// JPEG of the same drawing decoded as the viewer reads one. Each metafile is
// drawn as the viewer draws it: the metafile drawer (brannock-metafile, the
// one this build made) started for it, the picture read back. The files are
// made by LibreOffice (soffice on the PATH) once, when the program starts.
//
//   cmake -S . -B build -DBRANNOCK_BUILD_BENCH=ON && cmake --build build --target bench_metafiles
//   QT_QPA_PLATFORM=offscreen build/bench/bench_metafiles
#include "platform/metafiles.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

/** A supplier's quote drawing, 400 x 300: blocks, a disc, lines and text. */
constexpr char Drawing[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">
<rect x="20" y="20" width="200" height="120" fill="#d01010"/>
<circle cx="280" cy="190" r="80" fill="#1030c0"/>
<path d="M10 290 L390 200 M10 200 L390 290" stroke="#208020" stroke-width="4"/>
<text x="30" y="260" font-family="Liberation Sans" font-size="36">Quote 17, Korvash</text>
</svg>)";

/** The drawing exported by LibreOffice, by extension ("wmf", "emf", "jpg"). */
const std::map<QString, QByteArray>& files()
{
    static const std::map<QString, QByteArray> made = [] {
        std::map<QString, QByteArray> out;
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("quote.svg"));
        QFile f(svg);
        if (!f.open(QIODevice::WriteOnly))
            return out;
        f.write(Drawing);
        f.close();
        for (const char* type : {"wmf", "emf", "jpg"}) {
            QProcess soffice;
            soffice.start(QStringLiteral("soffice"),
                          {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QString::fromLatin1(type),
                           QStringLiteral("--outdir"), dir.path(), svg});
            soffice.waitForFinished(120000);
            QFile made(dir.filePath(QStringLiteral("quote.") + QLatin1String(type)));
            if (made.open(QIODevice::ReadOnly))
                out[QString::fromLatin1(type)] = made.readAll();
        }
        return out;
    }();
    return made;
}

QByteArray file(benchmark::State& state, const char* type)
{
    const auto found = files().find(QString::fromLatin1(type));
    if (found == files().end() || found->second.isEmpty())
        state.SkipWithError("LibreOffice made no file");
    return found == files().end() ? QByteArray() : found->second;
}

/** The metafile drawn into the viewer's picture, waited for on an event loop of its own. */
QByteArray drawn(const QString& path, platform::MetafileKind kind)
{
    QEventLoop loop;
    QByteArray png;
    platform::MetafileDrawing drawing(path, kind, QSize(401, 405), platform::MetafileLimits{},
                                      [&](const platform::DrawnMetafile& d) {
                                          png = d.png;
                                          loop.quit();
                                      });
    loop.exec();
    return png;
}

void ShowMetafile(benchmark::State& state, const char* type, platform::MetafileKind kind)
{
    const QByteArray bytes = file(state, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quote.") + QLatin1String(type));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        state.SkipWithError("cannot write the working file");
    f.close();
    for (auto _ : state) {
        // As the viewer does: the picture drawn by the drawer, then decoded for the screen.
        const QImage shown = QImage::fromData(drawn(path, kind));
        if (shown.isNull())
            state.SkipWithError("the drawer drew nothing");
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.counters["bytes"] = double(bytes.size());
}

void ShowWmf(benchmark::State& state) { ShowMetafile(state, "wmf", platform::MetafileKind::Wmf); }
void ShowEmf(benchmark::State& state) { ShowMetafile(state, "emf", platform::MetafileKind::Emf); }

/** The baseline: the same drawing as a JPEG, decoded as the viewer decodes a picture it reads itself. */
void ShowJpeg(benchmark::State& state)
{
    const QByteArray bytes = file(state, "jpg");
    for (auto _ : state) {
        const QImage shown = QImage::fromData(bytes, "JPEG");
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.counters["bytes"] = double(bytes.size());
}

} // namespace

BENCHMARK(ShowJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowWmf)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowEmf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The drawer this build made: the benchmark is not beside it.
    platform::UseMetafileDrawer(QStringLiteral(BRANNOCK_METAFILE_DRAWER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
