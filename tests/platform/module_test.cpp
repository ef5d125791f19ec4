// The program's modules are opened from one folder only: the running
// program's own, or the one a test or benchmark names. A build tree near the
// program (its ../src, where they were once looked for as well) is not
// looked in.
#include "platform/module.h"
#include "platform/paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** The modules this build made named again when a test ends, as every test program names them. */
struct BuiltModulesAgain
{
    ~BuiltModulesAgain() { platform::UseModulesFrom(QStringLiteral(BRANNOCK_MODULE_DIR)); }
};

QFunctionPointer soundEntry()
{
    return platform::moduleEntry(QStringLiteral("brannock_sound"), "brannock_sound_system");
}

} // namespace

TEST(Module, is_opened_only_from_the_running_programs_folder_or_the_one_named)
{
    // This program lies in the build's tests/, the modules in its src/.
    const QString programFolder = platform::Paths::runningProgramFolder();
    ASSERT_EQ(QDir(QDir(programFolder).filePath(QStringLiteral("../src"))).canonicalPath(),
              QDir(QStringLiteral(BRANNOCK_MODULE_DIR)).canonicalPath());
    ASSERT_TRUE(QFile::exists(QStringLiteral(BRANNOCK_MODULE_DIR "/libbrannock_sound.so")));
    EXPECT_NE(soundEntry(), nullptr) << "every test program starts with the build's modules named";
    BuiltModulesAgain again;
    QTemporaryDir empty;

    platform::UseModulesFrom(QString());
    EXPECT_EQ(soundEntry(), nullptr) << "the program's folder has none: not its ../src";
    platform::UseModulesFrom(empty.path());
    EXPECT_EQ(soundEntry(), nullptr) << "the named folder has none: not the program's";
    platform::UseModulesFrom(QStringLiteral(BRANNOCK_MODULE_DIR));
    EXPECT_NE(soundEntry(), nullptr);
}
