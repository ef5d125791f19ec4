// Writes the Welcome buttons' glyph bitmaps into a program folder, and the
// signed application's logo into its folder when one is named:
//   brannock-glyphs <program folder> [<logo folder>]
#include "gui/glyphset.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: brannock-glyphs <program folder> [<logo folder>]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed to draw bitmaps
    QGuiApplication app(argc, argv);
    try {
        gui::glyphset::write(QString::fromLocal8Bit(argv[1]));
        if (argc == 3)
            gui::glyphset::writeDocumentLogo(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brannock-glyphs: %s\n", e.what());
        return 1;
    }
    return 0;
}
