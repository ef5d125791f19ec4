#pragma once

#include "shell/loginstate.h"

namespace app {

/** The date settings set afresh from the workstation's locale, with "dd/mm/yyyy" and "/". */
inline void ResetDateSettings(shell::FormatSettings& settings)
{
    settings = shell::FormatSettings{};
    settings.locale = QLocale::system();
}

} // namespace app
