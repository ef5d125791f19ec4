#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace platform {

/**
 * The Windows paths the program speaks of ("c:\reports\", "c:\dnm\m.bmp",
 * the program folder) mapped onto local folders under a drive root.
 *
 * - "x:\a\b" is <root>/x/a/b (the drive letter in lower case).
 * - "\\server\share\a" is <root>/unc/server/share/a.
 * - "\\localhost\home\me\a" is the local /home/me/a: the Windows form of a
 *   folder outside the drive root. It starts with "\\", so it never equals an
 *   install folder such as "C:\DNM".
 * - "\a" (no drive) is "c:\a"; a relative name is taken in the program folder.
 *
 * Existing files and folders are found without regard to letter case, one
 * component at a time, because the Windows file system ignores case; the
 * first component that does not exist and everything after it keep the case
 * given, so new files are created as named. "." is dropped and ".." goes up
 * one component but never above the drive (or share) itself.
 */
class Paths
{
public:
    /**
     * Paths under the local folder driveRoot, with the program started from
     * the local folder programDir. Relative folders are taken from the
     * current directory.
     */
    Paths(const QString& driveRoot, const QString& programDir);

    /**
     * Paths from the settings of the environment: BRANNOCK_DRIVE_ROOT (default
     * the folder "brannock/drive" under the user's data folder) and
     * BRANNOCK_PROGRAM_DIR (default startDir, or the folder of the running
     * program when startDir is empty).
     */
    static Paths fromEnvironment(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                                 const QString& startDir = {});

    /** The folder of the running program's file, known without an application object. */
    static QString runningProgramFolder();

    /** The local drive root, absolute and without a trailing slash. */
    const QString& driveRoot() const { return m_root; }

    /** The local program folder, absolute and without a trailing slash. */
    const QString& programDir() const { return m_programDir; }

    /** The program folder `curdir` in Windows form, without a trailing backslash ("c:\DNM"). */
    QString curdir() const;

    /** The Windows name of the file name in the program folder (curdir + "\" + name). */
    QString inProgramFolder(const QString& name) const;

    /** The local path of a Windows path, existing components found without regard to case. */
    QString toLocal(const QString& windowsPath) const;

    /** The Windows form of a local path (see the class comment for paths outside the root). */
    QString toWindows(const QString& localPath) const;

    /** Whether the file or folder at the Windows path exists. */
    bool exists(const QString& windowsPath) const;

    /** Makes the folder at the Windows path and any missing folder above it; throws FileError. */
    void makeFolder(const QString& windowsPath) const;

private:
    QString m_root;
    QString m_canonicalRoot;
    QString m_programDir;
};

} // namespace platform
