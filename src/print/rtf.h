#pragma once
// Rich-text (RTF) documents as the Windows editing area streams them: the
// stored procedures and instructions are such documents, and the program
// reads only their plain lines.

#include "ui/styledline.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace print {

/** A document's lines are the lines of the editing area, each with its style. */
using ui::LineStyle;
using ui::StyledLine;

/**
 * An RTF 1 document of the lines, one paragraph ("\par") each: Windows-1252
 * ("\ansi\ansicpg1252") with one font, "\b" and "\ul" for the styles, a
 * character of the code page as "\'hh", any other as "\uN" with the fallback "?" (as "\'3f"), "\", "{" and
 * "}" escaped, a tab as "\tab". Plain ASCII throughout.
 */
QByteArray WriteRtf(const std::vector<StyledLine>& lines);
/** The lines in the normal style. */
QByteArray WriteRtf(const QStringList& lines);

/**
 * The plain lines of a document: the text of its paragraphs ("\par", and
 * "\line" too) with tabs, "\'hh" read in Windows-1252 and "\uN" with its
 * "\ucN" fallback skipped; the font, colour and style tables, the document
 * information, pictures and every "\*" group left out; unknown control
 * words ignored. The paragraph mark that ends the last line gives no empty
 * line after it. Malformed input never fails: reading stops at the end of
 * the text or where the outermost group closes. A text that does not begin
 * with "{\rtf" is plain text, read as its lines.
 */
QStringList ReadRtfLines(QStringView rtf);

} // namespace print
