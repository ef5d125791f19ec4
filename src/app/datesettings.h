#pragma once

#include "app/loginstate.h"

namespace app {

/** The date settings set afresh from the workstation's locale, with "dd/mm/yyyy" and "/". */
inline void ResetDateSettings(FormatSettings& settings)
{
    settings = FormatSettings{};
    settings.locale = QLocale::system();
}

} // namespace app
