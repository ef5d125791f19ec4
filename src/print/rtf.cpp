#include "print/rtf.h"

#include "platform/codepage.h"

#include <array>
#include <string_view>

namespace print {

namespace {

// Writing ---------------------------------------------------------------------

constexpr char RtfHexDigits[] = "0123456789abcdef";

// The high half comes first: byte 0xE9 gives "\'e9". The unsigned type keeps the shifted index
// within 0 to 15.
void appendHexByte(QByteArray& out, unsigned char byte)
{
    out += "\\'";
    out += RtfHexDigits[byte >> 4];
    out += RtfHexDigits[byte & 0xF];
}

void appendRtfText(QByteArray& out, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c == u'\t') {
            // The space ends the control word and is not text; without it a following "x" would
            // make the word "tabx".
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (const std::optional<unsigned char> byte = platform::Cp1252Byte(c); byte && !QChar::isSurrogate(c)) {
            appendHexByte(out, *byte);
        } else {
            // One UTF-16 unit at a time, as signed 16-bit numbers: a character
            // beyond the basic plane is its two surrogates. The fallback "?" is
            // written as its code, as LibreOffice does: some readers take a
            // bare "?" and the word after it as one.
            out += "\\u" + QByteArray::number(int(static_cast<int16_t>(c))) + "\\'3f";
        }
    }
}

// Reading ---------------------------------------------------------------------

/** Destinations whose text is not part of the document. */
constexpr std::array<std::string_view, 34> SkippedDestinations = {
    "fonttbl",   "colortbl",  "stylesheet", "info",       "pict",        "object",     "header",
    "headerl",   "headerr",   "headerf",    "footer",     "footerl",     "footerr",    "footerf",
    "footnote",  "listtable", "listoverridetable",        "revtbl",      "rsidtbl",    "generator",
    "xmlnstbl",  "themedata", "colorschememapping",       "latentstyles", "datastore", "filetbl",
    "ftnsep",    "ftnsepc",   "aftnsep",    "aftnsepc",   "pgdsctbl",    "pntext",     "private",
    "userprops"};

/** Control words that stand for one character. */
struct SymbolWord
{
    std::string_view word;
    char16_t character;
};
// A cell counts as a tab and "\row" ends a line, so a table row "a\cell b\cell\row" is read as one
// line, "a", tab, "b", tab.
constexpr std::array<SymbolWord, 12> SymbolWords = {{{"tab", u'\t'},
                                                     {"cell", u'\t'},
                                                     {"emdash", 0x2014},
                                                     {"endash", 0x2013},
                                                     {"bullet", 0x2022},
                                                     {"lquote", 0x2018},
                                                     {"rquote", 0x2019},
                                                     {"ldblquote", 0x201C},
                                                     {"rdblquote", 0x201D},
                                                     {"emspace", 0x2003},
                                                     {"enspace", 0x2002},
                                                     {"qmspace", 0x2005}}};

/** Longest control word the reader takes; the RTF limit is 32 letters. */
constexpr int MostWordLetters = 32;
/** Digits of a parameter beyond these are read and dropped, so a long number cannot overflow. */
constexpr int MostParameterDigits = 9;

// ASCII letters only, which lets controlWord() narrow them to char without loss.
bool isWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// QChar::isDigit() would also accept digits of other scripts, and subtracting '0' from those gives
// no value from 0 to 9.
bool isParameterDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Gives -1 for anything that is no hex digit; control() relies on that for broken "\'hh" codes.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "\r\n" is replaced before the lone "\r", or each Windows line end would count twice. Only one
// empty piece is dropped at the end: "a\n" gives "a", while "a\n\n" gives "a" and an empty line.
QStringList plainTextLines(QStringView text)
{
    QString all = text.toString();
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (all.isEmpty())
        return {};
    QStringList lines = all.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/** One pass over a document: a stack of groups, the lines so far and the fallback still to skip. */
class RtfReader
{
public:
    // Only a view is kept, so the text must outlive the reader. The state is never reset, so a
    // reader serves for one read().
    explicit RtfReader(QStringView rtf) : m_in(rtf) {}

    // Bare line breaks in the source only wrap it and are passed over; lines come from
    // paragraph(). Text left without a closing "\par" is added after the loop, and an empty rest
    // is not.
    QStringList read()
    {
        while (m_at < m_in.size() && !m_ended) {
            const QChar c = m_in[m_at++];
            if (c == QLatin1Char('{'))
                openGroup();
            else if (c == QLatin1Char('}'))
                closeGroup();
            else if (c == QLatin1Char('\\'))
                control();
            else if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                character(c.unicode());
        }
        if (!m_line.isEmpty())
            m_lines << m_line;
        return m_lines;
    }

private:
    struct Group
    {
        bool skipped = false;
        int unicodeFallback = 1; ///< \ucN
    };

    // Needs an open group; callers test m_groups first.
    Group& group() { return m_groups.back(); }

    // The new group starts as a copy of the one around it, so a group nested in a font table is
    // skipped as well. A brace also ends a pending fallback.
    void openGroup()
    {
        m_groups.push_back(m_groups.empty() ? Group{} : group());
        m_fallbackLeft = 0;
    }

    void closeGroup()
    {
        if (!m_groups.empty())
            m_groups.pop_back();
        m_fallbackLeft = 0;
        if (m_groups.empty())
            m_ended = true;
    }

    // Text outside any group is dropped too.
    bool skipping() const { return m_groups.empty() || m_groups.back().skipped; }

    /** A character of the text; it may be one the last \uN stands in for. */
    void character(char16_t c)
    {
        // Counted down before the skip test, so a fallback is used up in skipped groups as well.
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        if (!skipping())
            m_line += QChar(c);
    }

    void paragraph()
    {
        if (skipping())
            return;
        m_lines << m_line;
        m_line.clear();
    }

    // Entered with m_at just past the backslash. A backslash that ends the text is ignored.
    void control()
    {
        if (m_at >= m_in.size())
            return;
        const QChar c = m_in[m_at];
        if (isWordLetter(c)) {
            controlWord();
            return;
        }
        ++m_at;
        if (c == QLatin1Char('\'')) {
            // Both digits are looked at before either is consumed. With "\'4g" the 4 is dropped
            // and the g is read as text; with "\'zz" both letters stay as text.
            const int high = m_at < m_in.size() ? hexDigitValue(m_in[m_at]) : -1;
            const int low = m_at + 1 < m_in.size() ? hexDigitValue(m_in[m_at + 1]) : -1;
            if (high < 0 || low < 0) {
                m_at += high < 0 ? 0 : 1;
                return;
            }
            m_at += 2;
            // Going through character() makes the whole "\'3f" count as one character of a
            // fallback.
            character(platform::Cp1252Char(static_cast<unsigned char>(high * 16 + low)));
            return;
        }
        if (m_fallbackLeft > 0) {
            // A control symbol counts as one character of the fallback.
            --m_fallbackLeft;
            return;
        }
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            character(c.unicode());
            break;
        case u'~':
            character(0x00A0);
            break;
        case u'_':
            character(u'-');
            break;
        // Marks the group instead of jumping to its end, so the braces inside it are still matched
        // one by one.
        case u'*':
            if (!m_groups.empty())
                group().skipped = true;
            break;
        case u'\r':
        case u'\n':
            paragraph();
            break;
        default: // "\-", "\|", "\:" and unknown symbols
            break;
        }
    }

    void controlWord()
    {
        // Letters beyond the limit are consumed in the second loop, so the tail of an overlong
        // word does not turn up as text.
        std::string word;
        while (m_at < m_in.size() && isWordLetter(m_in[m_at]) && int(word.size()) < MostWordLetters)
            word += char(m_in[m_at++].unicode());
        while (m_at < m_in.size() && isWordLetter(m_in[m_at]))
            ++m_at;
        bool negative = false, hasParameter = false;
        long parameter = 0;
        // The minus sign belongs to the word only when a digit follows; in "\par-x" it stays as
        // text.
        if (m_at + 1 < m_in.size() && m_in[m_at] == QLatin1Char('-') && isParameterDigit(m_in[m_at + 1])) {
            negative = true;
            ++m_at;
        }
        for (int digits = 0; m_at < m_in.size() && isParameterDigit(m_in[m_at]); ++m_at, ++digits) {
            hasParameter = true;
            if (digits < MostParameterDigits)
                parameter = parameter * 10 + (m_in[m_at].unicode() - u'0');
        }
        if (negative)
            parameter = -parameter;
        // One space is the delimiter and is swallowed; a second one is text.
        if (m_at < m_in.size() && m_in[m_at] == QLatin1Char(' '))
            ++m_at;

        // Handled before the fallback test, because the data has to be jumped over in either case:
        // a brace byte in it would upset the group stack. The length is cut to what is left of the
        // text.
        if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            if (hasParameter && parameter > 0)
                m_at = std::min<qsizetype>(m_in.size(), m_at + parameter);
            return;
        }
        if (m_fallbackLeft > 0) {
            --m_fallbackLeft;
            return;
        }
        if (word == "par" || word == "line" || word == "row") {
            paragraph();
        } else if (word == "u") {
            if (!hasParameter)
                return;
            // Negative numbers are brought back to the 16-bit unit: -10179 + 65536 = 55357, or
            // 0xD83D. The fallback count is set only afterwards, as character() would otherwise
            // swallow this very character.
            character(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
            m_fallbackLeft = m_groups.empty() ? 1 : group().unicodeFallback;
        } else if (word == "uc") {
            if (!m_groups.empty() && parameter >= 0)
                group().unicodeFallback = int(parameter);
        } else if (isSkippedDestination(word)) {
            if (!m_groups.empty())
                group().skipped = true;
        } else {
            for (const SymbolWord& s : SymbolWords)
                if (s.word == word) {
                    character(s.character);
                    break;
                }
        }
    }

    static bool isSkippedDestination(const std::string& word)
    {
        for (std::string_view d : SkippedDestinations)
            if (d == word)
                return true;
        return false;
    }

    QStringView m_in;
    qsizetype m_at = 0;
    std::vector<Group> m_groups;
    bool m_ended = false;
    int m_fallbackLeft = 0;
    QString m_line;
    QStringList m_lines;
};

} // namespace

QByteArray WriteRtf(const std::vector<StyledLine>& lines)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    for (const StyledLine& line : lines) {
        switch (line.style) {
        case LineStyle::Normal:
            appendRtfText(out, line.text);
            break;
        // Each style is switched off again within its own line, so the next line starts plain.
        case LineStyle::Bold:
            out += "\\b ";
            appendRtfText(out, line.text);
            out += "\\b0 ";
            break;
        case LineStyle::BoldUnderlined:
            out += "\\b\\ul ";
            appendRtfText(out, line.text);
            out += "\\ulnone\\b0 ";
            break;
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

QByteArray WriteRtf(const QStringList& lines)
{
    std::vector<StyledLine> styled;
    styled.reserve(size_t(lines.size()));
    for (const QString& l : lines)
        styled.push_back({l, LineStyle::Normal});
    return WriteRtf(styled);
}

// Leading white space is passed over only to recognise and read RTF; plain text is split as it
// came, with its leading blanks and empty lines.
QStringList ReadRtfLines(QStringView rtf)
{
    qsizetype start = 0;
    while (start < rtf.size() && rtf[start].isSpace())
        ++start;
    if (!rtf.mid(start).startsWith(QLatin1String("{\\rtf")))
        return plainTextLines(rtf);
    return RtfReader(rtf.mid(start)).read();
}

} // namespace print
