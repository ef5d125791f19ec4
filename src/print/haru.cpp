/*
 * Ties the PDF library's function table to the print code's PrintError.
 */
#include "print/haru.h"

#include "print/printerror.h"

namespace print {

const Haru& haru()
{
    return platform::lazyTable<Haru, PrintError>();
}

} // namespace print
