/*
 * Translates between Windows path names and files under a local drive root, where drive C: is the
 * folder c and \\host\share is unc/host/share. Towards the local side, ".." is worked out on the
 * text first, then each component is looked up on disk without regard to case. In the other
 * direction, a path under no drive or share folder becomes \\localhost\..., which the first
 * direction resolves from the local root. Relative names use both directions, since the program
 * folder is first written as a Windows path.
 */
#include "platform/paths.h"

#include "platform/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kLocalHost = QStringLiteral("localhost");
// More than one letter long, so isDriveLetter cannot take this folder for a drive.
const QString kUncFolder = QStringLiteral("unc");

QString absoluteClean(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

/** The part of path below base, or nothing when path is not base or below it. */
std::optional<QString> below(const QString& path, const QString& base)
{
    if (base.isEmpty())
        return std::nullopt;
    if (path == base)
        return QString();
    // The slash keeps a sibling out: /srv/drive2/c starts with /srv/drive but not with
    // /srv/drive/.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (path.startsWith(prefix))
        return path.mid(prefix.size());
    return std::nullopt;
}

bool isDriveLetter(const QString& s)
{
    return s.size() == 1 && s.at(0).isLetter() && s.at(0).unicode() < 128;
}

// The test avoids a double slash when dir is "/", where \\localhost paths start.
QString joined(const QString& dir, const QString& name)
{
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

/**
 * The entry of folder dir named name, found without regard to case: the exact
 * name when it exists, else the first match in name order.
 */
std::optional<QString> findEntry(const QString& dir, const QString& name)
{
    if (QFileInfo::exists(joined(dir, name)))
        return name;
    // Hidden entries are listed too, so that a dot file is found in another case as well; sorting
    // by name keeps the choice the same when several entries differ only in case.
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return std::nullopt;
}

/** Components with "." and empty ones dropped and ".." applied, never above the base. */
QStringList normalised(const QStringList& components)
{
    QStringList out;
    for (const QString& c : components) {
        if (c.isEmpty() || c == QLatin1String("."))
            continue;
        if (c == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(c);
    }
    return out;
}

/**
 * Takes the host and share off the front of a UNC path's components. "." and
 * ".." there are taken like anywhere else, so that they never name a folder
 * and ".." never climbs above the two backslashes that start the path.
 */
QStringList uncShare(QStringList& components)
{
    // For \\srv\..\other\share\x the ".." drops srv, share becomes other, share, and x stays in
    // components for the caller.
    QStringList share;
    while (share.size() < 2 && !components.isEmpty()) {
        const QString c = components.takeFirst();
        if (c == QLatin1String("..")) {
            if (!share.isEmpty())
                share.removeLast();
        } else if (!c.isEmpty() && c != QLatin1String(".")) {
            share.append(c);
        }
    }
    return share;
}

} // namespace

// m_canonicalRoot is computed from m_root, so the class must declare m_root first. It is empty
// when the root does not exist at this moment, which toWindows allows for.
Paths::Paths(const QString& driveRoot, const QString& programDir)
    : m_root(absoluteClean(driveRoot))
    , m_canonicalRoot(QFileInfo(m_root).canonicalFilePath())
    , m_programDir(absoluteClean(programDir))
{
}

Paths Paths::fromEnvironment(const QProcessEnvironment& env, const QString& startDir)
{
    QString root = env.value(QStringLiteral("BRANNOCK_DRIVE_ROOT"));
    if (root.isEmpty()) {
        root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
               + QStringLiteral("/brannock/drive");
    }
    QString program = env.value(QStringLiteral("BRANNOCK_PROGRAM_DIR"));
    if (program.isEmpty())
        program = startDir;
    if (program.isEmpty()) {
        // applicationDirPath needs an application object; before there is one, the working folder
        // stands in.
        program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    }
    return Paths(root, program);
}

QString Paths::runningProgramFolder()
{
    // Reads the kernel's link to the running executable, so it works without a QCoreApplication
    // and whatever the working folder is.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString Paths::curdir() const
{
    QString w = toWindows(m_programDir);
    if (w.endsWith(QLatin1Char('\\')))
        w.chop(1);
    return w;
}

QString Paths::inProgramFolder(const QString& name) const
{
    return curdir() + QLatin1Char('\\') + name;
}

QString Paths::toLocal(const QString& windowsPath) const
{
    QString p = windowsPath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));

    QString local;          // where resolution starts; taken as it is
    QStringList fixed;      // components ".." never climbs above
    QStringList components; // the rest of the path
    if (p.startsWith(QLatin1String("\\\\"))) {
        components = p.mid(2).split(QLatin1Char('\\'));
        if (components.first().compare(kLocalHost, Qt::CaseInsensitive) == 0) {
            components.removeFirst();
            local = QStringLiteral("/");
        } else {
            local = m_root;
            fixed << kUncFolder << uncShare(components);
        }
    } else if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && isDriveLetter(p.left(1))) {
        local = m_root;
        fixed << p.left(1).toLower();
        components = p.mid(2).split(QLatin1Char('\\'));
    } else if (p.startsWith(QLatin1Char('\\'))) {
        local = m_root;
        fixed << QStringLiteral("c");
        components = p.split(QLatin1Char('\\'));
    } else {
        // A relative name, as Windows takes it from the program's own folder.
        return toLocal(inProgramFolder(p));
    }

    bool missing = false;
    // Only the rest is normalised, so C:\Data\..\..\Reports\a.txt gives c, Reports, a.txt and
    // stays inside the drive. After the first component not on disk there is nothing to look up,
    // and the others keep the spelling given, as a file about to be created needs.
    for (const QString& c : fixed + normalised(components)) {
        if (!missing) {
            if (const auto found = findEntry(local, c)) {
                local = joined(local, *found);
                continue;
            }
            missing = true;
        }
        local = joined(local, c);
    }
    return local;
}

QString Paths::toWindows(const QString& localPath) const
{
    const QString clean = absoluteClean(localPath);
    const QString canonical = QFileInfo(clean).canonicalFilePath();

    std::optional<QString> rel = below(clean, m_root);
    // With links resolved on both sides, a path that reaches the drive by another route still
    // matches. The plain comparison goes first, so a link inside the root keeps its name there.
    if (!rel && !canonical.isEmpty())
        rel = below(canonical, m_canonicalRoot.isEmpty() ? m_root : m_canonicalRoot);
    // A file that does not exist has no canonical path; this still places it when it is named
    // through the root's real location.
    if (!rel && !m_canonicalRoot.isEmpty())
        rel = below(clean, m_canonicalRoot);

    // With root /srv/drive, /srv/drive/c/app/x.ini gives c:\app\x.ini and /srv/drive/c gives c:\.
    // The root itself, or unc without both host and share, has no such name and falls through to
    // \\localhost.
    if (rel && !rel->isEmpty()) {
        QStringList parts = rel->split(QLatin1Char('/'));
        if (isDriveLetter(parts.first())) {
            const QString drive = parts.takeFirst();
            return drive + QStringLiteral(":\\") + parts.join(QLatin1Char('\\'));
        }
        if (parts.first() == kUncFolder && parts.size() >= 3) {
            parts.removeFirst();
            return QStringLiteral("\\\\") + parts.join(QLatin1Char('\\'));
        }
    }
    QString outside = clean;
    outside.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("\\\\") + kLocalHost + (outside.startsWith(QLatin1Char('\\')) ? outside : QLatin1Char('\\') + outside);
}

bool Paths::exists(const QString& windowsPath) const
{
    return QFileInfo::exists(toLocal(windowsPath));
}

void Paths::makeFolder(const QString& windowsPath) const
{
    // Existing parents are matched without regard to case, so the new folder goes into them
    // instead of a second tree spelled differently. The error carries the Windows path the caller
    // gave.
    const QString local = toLocal(windowsPath);
    if (QFileInfo(local).isDir())
        return;
    if (!QDir().mkpath(local))
        throw FileError(windowsPath, QStringLiteral("Cannot create folder"));
}

} // namespace platform
