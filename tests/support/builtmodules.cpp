// Linked into every test and benchmark program (brannock_use_built_modules,
// cmake/Brannock.cmake): they are not beside the modules, the only place the
// program opens them from, so the modules this build made are named before
// main runs, as each test names the metafile drawer.
#include "platform/module.h"

namespace {

[[maybe_unused]] const bool builtModulesNamed = (platform::UseModulesFrom(QStringLiteral(BRANNOCK_MODULE_DIR)), true);

} // namespace
