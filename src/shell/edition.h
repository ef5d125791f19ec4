#pragma once

namespace shell {

/** The edition profiles, chosen at start-up by the folder the program is installed in. */
enum class Edition {
    Default,   ///< any folder not below
    Dorsql6,   ///< "C:\DORSQL6"
    Pellbrook, ///< "C:\PELLBROOK"
    Dnm,       ///< "C:\DNM"
    Kdv,       ///< "C:\KDV"
    Mycomp,    ///< "C:\MYCOMP"
    Rnl,       ///< "C:\RNL"
};

/** The editions whose Welcome panel, menus and Security screen are cut down to the task manager. */
constexpr bool isReducedEdition(Edition e)
{
    return e == Edition::Dnm || e == Edition::Pellbrook || e == Edition::Kdv;
}

} // namespace shell
