// Writes the Welcome buttons' glyph bitmaps into a program folder:
//   brannock-glyphs <folder>
#include "gui/glyphset.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brannock-glyphs <program folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed to draw bitmaps
    QGuiApplication app(argc, argv);
    try {
        gui::glyphset::write(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brannock-glyphs: %s\n", e.what());
        return 1;
    }
    return 0;
}
