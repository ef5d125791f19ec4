#include "app/appscreen.h"

#include <cstdlib>

namespace app {

namespace {

// a x b / c rounded to the nearest whole number, halves away from zero, in
// whole numbers so that 5.5 is never taken for 5.4999.
int mulDivRound(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const long long num = static_cast<long long>(a) * b;
    const long long den = c;
    const bool negative = (num < 0) != (den < 0);
    const long long q = (std::llabs(num) * 2 + std::llabs(den)) / (std::llabs(den) * 2);
    return static_cast<int>(negative ? -q : q);
}

} // namespace

TAppScreen::TAppScreen(int displayPixelsPerInch)
    : m_FPixelsPerInch(displayPixelsPerInch)
    , m_displayPixelsPerInch(displayPixelsPerInch)
{
}

int TAppScreen::fontPoints(int heightPixels, int ppi)
{
    return mulDivRound(heightPixels, 72, ppi);
}

int TAppScreen::fontHeight(int points, int ppi)
{
    return mulDivRound(points, ppi, 72);
}

} // namespace app
