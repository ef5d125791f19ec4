#pragma once
// The metafile drawers the tests start: the one this build made (the test
// programs are not beside it, where the program looks), its probe, and
// stand-ins that answer what a test chooses.

#include <QByteArray>
#include <QString>

class QTemporaryDir;

namespace testsupport {

/** The drawer this build made. */
QString BuiltMetafileDrawer();

/** platform::MetafileDrawing starts the drawer this build made (each test program's main calls it). */
void UseBuiltMetafileDrawer();

/**
 * A stand-in drawer in dir: a script that ignores its input, writes answer
 * as its picture, says `said` on its error pipe and exits with exitCode.
 * Its path, for platform::UseMetafileDrawer.
 */
QString StandInMetafileDrawer(const QTemporaryDir& dir, const QByteArray& answer, const QByteArray& said,
                              int exitCode = 0);

} // namespace testsupport
