#include "print/haru.h"

#include "print/printerror.h"

namespace print {

const Haru& haru()
{
    // Made once and kept to the end: the library stays loaded while any document may be open.
    static const Haru* const opened = [] {
        try {
            return new Haru;
        } catch (const std::runtime_error& e) {
            throw PrintError(QString::fromUtf8(e.what()));
        }
    }();
    return *opened;
}

} // namespace print
