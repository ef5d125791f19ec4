// Writes the Welcome buttons' glyph bitmaps into a program folder, and the
// signed application's logo into its folder when one is named:
//   brannock-glyphs [--missing] <program folder> [<logo folder>]
// --missing writes only the files not there yet and says how many it made.
#include "gui/glyphset.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char** argv)
{
    const bool missingOnly = argc > 1 && std::strcmp(argv[1], "--missing") == 0;
    const int first = missingOnly ? 2 : 1;
    if (argc - first != 1 && argc - first != 2) {
        std::fprintf(stderr, "usage: brannock-glyphs [--missing] <program folder> [<logo folder>]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed to draw bitmaps
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[first]);
    const QString logoFolder = argc - first == 2 ? QString::fromLocal8Bit(argv[first + 1]) : QString();
    try {
        if (missingOnly) {
            const gui::glyphset::Written w = gui::glyphset::writeMissing(folder, logoFolder);
            std::printf("%d made, %d already there\n", w.made, w.kept);
            return 0;
        }
        gui::glyphset::write(folder);
        if (!logoFolder.isEmpty())
            gui::glyphset::writeDocumentLogo(logoFolder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brannock-glyphs: %s\n", e.what());
        return 1;
    }
    return 0;
}
