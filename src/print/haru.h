#pragma once

#include "platform/lazylibrary.h"

#include <hpdf.h>

namespace print {

/**
 * The PDF library's functions. Its library (with the image and compression
 * libraries it brings) is opened by the first PDF document, not when the
 * program starts. Its types, enumerations and error callback stay the
 * header's. The library's file carries its whole version in its name.
 */
struct Haru
{
    platform::LazyLibrary library{"libhpdf-" HPDF_VERSION_TEXT ".so", "The PDF writer"};
    BRANNOCK_LAZY_FUNCTION(HPDF_New);
    BRANNOCK_LAZY_FUNCTION(HPDF_Free);
    BRANNOCK_LAZY_FUNCTION(HPDF_ResetError);
    BRANNOCK_LAZY_FUNCTION(HPDF_SetCompressionMode);
    BRANNOCK_LAZY_FUNCTION(HPDF_UseUTFEncodings);
    BRANNOCK_LAZY_FUNCTION(HPDF_SetInfoAttr);
    BRANNOCK_LAZY_FUNCTION(HPDF_SetInfoDateAttr);
    BRANNOCK_LAZY_FUNCTION(HPDF_AddPage);
    BRANNOCK_LAZY_FUNCTION(HPDF_LoadTTFontFromFile);
    BRANNOCK_LAZY_FUNCTION(HPDF_LoadTTFontFromFile2);
    BRANNOCK_LAZY_FUNCTION(HPDF_GetFont);
    BRANNOCK_LAZY_FUNCTION(HPDF_Font_GetAscent);
    BRANNOCK_LAZY_FUNCTION(HPDF_LoadRawImageFromMem);
    BRANNOCK_LAZY_FUNCTION(HPDF_SaveToStream);
    BRANNOCK_LAZY_FUNCTION(HPDF_GetStreamSize);
    BRANNOCK_LAZY_FUNCTION(HPDF_ResetStream);
    BRANNOCK_LAZY_FUNCTION(HPDF_ReadFromStream);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_SetSize);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_SetFontAndSize);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_SetTextLeading);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_BeginText);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_TextOut);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_EndText);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_TextWidth);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_GetLineWidth);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_SetLineWidth);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_MoveTo);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_LineTo);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_Rectangle);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_Stroke);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_Fill);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_FillStroke);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_SetRGBFill);
    BRANNOCK_LAZY_FUNCTION(HPDF_Page_DrawImage);
};

/** The PDF library, opened on the first call; throws PrintError when it cannot be. */
const Haru& haru();

} // namespace print
