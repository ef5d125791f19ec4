#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QProcess;
class QTimer;

namespace platform {

/** The Windows metafile kinds a picture viewer reads. */
enum class MetafileKind {
    Wmf, ///< the 16-bit Windows metafile, read by libwmf
    Emf, ///< the enhanced metafile, read by libemf2svg and drawn by the toolkit's SVG renderer
};

/** The kind of a stored type ("wmf", "EMF"); nothing for any other type. */
inline std::optional<MetafileKind> MetafileKindOf(const QString& type)
{
    if (type.compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0)
        return MetafileKind::Wmf;
    if (type.compare(QLatin1String("emf"), Qt::CaseInsensitive) == 0)
        return MetafileKind::Emf;
    return std::nullopt;
}

/**
 * What one drawing may take. The readers of these formats are not safe with
 * a hostile file (found by fuzzing: allocations of gigabytes, crashes,
 * minutes of work on one file), so the drawer runs in a process of its own
 * and is killed past any of these.
 */
struct MetafileLimits
{
    /** The drawer's address space (its libraries and the toolkit take about 100 MB of it). */
    qint64 memoryBytes = qint64(512) << 20;
    /** Processor time; a real drawing takes well under a second. */
    int cpuSeconds = 10;
    /** Time from start to the picture, whatever the drawer waits for. */
    int wallMilliseconds = 15000;
    /** The picture written back (a PNG of the box, a few hundred KB). */
    qint64 pictureBytes = qint64(32) << 20;
};

/**
 * A drawing's outcome: the PNG picture (checked whole to be one, of at most
 * the box asked for, its image data no larger than that size needs:
 * platform::CheckPngImageData; decode it once, as "PNG"), or empty with why
 * for the operator, in the program's own words (what the drawer itself wrote
 * goes to the log).
 */
struct DrawnMetafile
{
    QByteArray png;
    QString failure;
};

/**
 * One metafile drawn in the drawer program (`brannock-metafile`, beside the
 * program like its modules; see platform/metafiledrawer/main.cpp) while the
 * window's event loop goes on: started by the constructor, `done` called once
 * from the event loop when the picture is there, the drawer failed or a limit
 * was passed. Destroying it kills a drawer still at work; `done` must not
 * destroy it.
 */
class MetafileDrawing
{
public:
    using Done = std::function<void(const DrawnMetafile&)>;
    /** Draws the file (a local path) into a picture of box pixels (see metafiledrawer::Draw). */
    MetafileDrawing(const QString& file, MetafileKind kind, QSize box, const MetafileLimits& limits, Done done);
    ~MetafileDrawing();
    MetafileDrawing(const MetafileDrawing&) = delete;
    MetafileDrawing& operator=(const MetafileDrawing&) = delete;

    /** True until `done` has been called. */
    bool running() const { return !m_ended; }
    /** The drawer's process id while it runs (0 before it started or when it could not start). */
    qint64 processId() const { return m_pid; }

private:
    void end(DrawnMetafile outcome);
    void finished(int exitCode, bool crashed);
    /** Why the picture answered is not taken; empty when it is a PNG within the box. */
    QString refusedPicture() const;

    MetafileLimits m_limits;
    MetafileKind m_kind;
    QSize m_box;
    Done m_done;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QTimer> m_wall;
    QByteArray m_picture, m_why;
    QString m_killedFor;
    qint64 m_pid = 0;
    bool m_ended = false;
};

/** The drawer program's path: beside the running program (or the one UseMetafileDrawer names). */
QString MetafileDrawerProgram();

/**
 * For the programs that are not beside the drawer, the tests and benchmarks:
 * the drawer started from now on (empty: the one beside the program again).
 */
void UseMetafileDrawer(const QString& program);

/**
 * The size a PNG picture says it has (its signature, then its IHDR chunk's
 * width and height), read before anything decodes it; nothing for bytes
 * that are no PNG.
 */
std::optional<QSize> PngPictureSize(const QByteArray& bytes);

} // namespace platform
