/*
 * Draws the policy letters sent to members: one letter page, followed for some letter kinds by the
 * contract pages. DrawPolicyLetter draws the first page from lines at fixed heights, then hands
 * the document to a contract function that steps a ContractWriter through sections in reading
 * order. The writer keeps the current height and adds pages as needed, while wording comes from
 * ContractClauses under one-plan numbers and addresses come from PolicyLetterSettings. The
 * five-plan contract reads the same clauses and only shows other numbers. A clause without wording
 * raises MissingClause in the middle of drawing, when earlier pages are already in the document.
 */
#include "print/policyletters.h"

#include "platform/editionsettings.h"
#include "print/pdfdocument.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace print {

namespace {

// Page 1.
constexpr char Title[] = "VLM Group (PTY)LTD";
constexpr int TitleX = 200;
constexpr char Footer[] = "Authorised Financial Services Provider";
// In 1/96 inch from the top left, like the other positions here. An A4 page is about 1122 units
// high (841.89 * 96 / 72), so the footer starts some 22 units above its bottom edge.
constexpr int FooterX = 300, FooterY = 1100;

// The contract pages: 11 point in the canvas's typeface, the lines 17
// apart on the first contract page and 18 on the later ones, a wider gap
// before a section heading or a new block, and the text kept above the
// footer.
constexpr double ContractSize = 11;
// FirstPageStep holds only for the page begun by opening(); a page begun by pageBreak() uses
// LaterPageStep. The gaps are added on top of the step, so a heading stands 17 + 30 = 47 units
// below the line before it on the first contract page and 48 on later ones.
constexpr int FirstPageStep = 17, LaterPageStep = 18, HeadingGap = 30, BlockGap = 12;
// A line may stand at LastLineY itself; only a greater y moves it to the next page. That leaves 25
// units between the top of the last possible line and the top of the footer at 1100.
constexpr int LaterPageTop = 40, LastLineY = 1075, RightEdge = 760;
// Half an inch, 48 of 96 units. Stops are counted from the left edge of the text being laid, not
// from the edge of the page.
constexpr int TabStop = 48;
// The x of section headings and clause numbers, of continuation lines and
// the claims clause's documents, of those documents' continuation lines,
// of bullet items and of the benefit table's columns.
constexpr int HeadingX = 50, ContinuationX = 70, DocumentContinuationX = 90, BulletX = 60;
constexpr int TableLabelX = 70, TableBandX = 260, TableValueX = 460;

// Weights for the contract pages only; the letter page uses LetterStyle with LetterFont instead.
enum class Style { Regular, Bold, BoldUnderline, Underline };

// Splits the style into the two independent font flags, so BoldUnderline sets both. The size is in
// points although positions on the canvas are in 1/96 inch.
Font contractFont(Style s)
{
    Font f; // the canvas's typeface
    f.size = ContractSize;
    f.bold = s == Style::Bold || s == Style::BoldUnderline;
    f.underline = s == Style::BoldUnderline || s == Style::Underline;
    return f;
}

/** One row of a benefit table: who, the age band and the cash value. */
struct BenefitRow
{
    // An empty string here marks a further age band of the person named in a row above; row() then
    // leaves the column blank.
    const char* who;
    const char* band;
    const char* value;
};

// Used by both executive() and economy(), so a changed amount shows in the one-plan Executive
// contract and in the five-plan contract alike.
constexpr BenefitRow ExecutiveTable[] = {
    {"The Member", "18 - 64 years", "R 6 000"}, {"The Spouse", "18 - 64 years", "R 6 000"},
    {"Children", "14 - 21 years", "R 3 000"},   {"", "6 - 13 years", "R 1 500"},
    {"", "0 - 5 years", "R 1 000"},             {"Stillborn", "", "R 500"},
};
// Shared by golden() and luxury() in the same way.
constexpr BenefitRow GoldenTable[] = {
    {"The Member", "18 - 64 years", "R 11 000"}, {"The Spouse", "18 - 64 years", "R 11 000"},
    {"Children", "14 - 21 years", "R 4 000"},    {"", "6 - 13 years", "R 2 000"},
    {"", "0 - 5 years", "R 1 500"},              {"Stillborn", "", "R 1 000"},
};
constexpr BenefitRow ExpressTable[] = {{"The Member", "21 - 29 years", "R 3 000"}};
constexpr BenefitRow PensionerTable[] = {{"The Member", "65 - 74 years", "R 4 000"}};
constexpr BenefitRow OldAgeTable[] = {{"The Member", "75 - 84 years", "R 3 000"}};

/** The services of the one-plan and Economy/Luxury tables, after the grocery money. */
std::vector<const char*> familyServices(const char* groceries, const char* transport, const char* coffin,
                                        const char* tombstone)
{
    // The vector holds pointers, not copies of the text, so the arguments must outlive the plan.
    // String literals, as passed by the callers here, do.
    return {groceries,
            "All funeral arrangements",
            "Undertaker and Mortuary",
            transport,
            "Free limited body transportation of 200Km",
            coffin,
            "Programmes maximum of 100",
            "Grave site Lowering device 100Km",
            "Tent money R800",
            tombstone};
}

/** The six services of the single-life plans. */
constexpr const char* SingleLifeServices[] = {"All funeral arrangements",
                                              "Undertaker and Mortuary",
                                              "Transport LDV HEARSE",
                                              "Free limited body transportation of 200Km",
                                              "Type of coffin STANDARD SIZE coffin",
                                              "Programmes maximum of 100"};

/** A plan's benefits: its name as the five-plan contract heads it, its table and its services. */
struct PlanBenefits
{
    const char* name;
    // A view that owns nothing; it stays valid because the tables it is given are constants at
    // namespace scope.
    std::span<const BenefitRow> table;
    std::vector<const char*> services;
};

PlanBenefits executive()
{
    return {"EXECUTIVE PLAN", ExecutiveTable,
            familyServices("R5 000 Grocery money for Member and Spouse only", "Transport LDV HEARSE",
                           "Type of coffin STANDARD SIZE", "Standard Tombstone (head + base)")};
}

PlanBenefits golden()
{
    return {"GOLDEN PLAN", GoldenTable,
            familyServices("R6 500 Grocery money for Member and Spouse only", "Transport EXECUTIVE HEARSE",
                           "Type of coffin STANDARD SIZE WOOD Casket", "Luxury Tombstone (head + base)")};
}

PlanBenefits economy()
{
    return {"ECONOMY PLAN", ExecutiveTable,
            familyServices("R1 500 Grocery money for Member and Spouse only", "Transport LDV HEARSE",
                           "Type of coffin STANDARD SIZE", "Standard Tombstone (head + base)")};
}

PlanBenefits luxury()
{
    return {"LUXURY PLAN", GoldenTable,
            familyServices("R2 200 Grocery money for Member and Spouse only", "Transport LDV HEARSE",
                           "Type of coffin STANDARD SIZE", "Luxury Tombstone (head + base)")};
}

PlanBenefits express()
{
    return {"EXPRESS PLAN", ExpressTable, {std::begin(SingleLifeServices), std::end(SingleLifeServices)}};
}

PlanBenefits pensioner()
{
    // Grocery money has to come first and the lowering device last, since the bullets are printed
    // in vector order: 1 + 6 + 1 = 8 services.
    std::vector<const char*> s{"R500 Grocery money for Member"};
    s.insert(s.end(), std::begin(SingleLifeServices), std::end(SingleLifeServices));
    s.push_back("Grave site Lowering device 100Km");
    return {"PENSIONER PLAN", PensionerTable, s};
}

PlanBenefits oldAge()
{
    // The six shared services and one more, without grocery money.
    std::vector<const char*> s{std::begin(SingleLifeServices), std::end(SingleLifeServices)};
    s.push_back("Grave site Lowering device 100Km");
    return {"OLD AGE PLAN", OldAgeTable, s};
}

/**
 * The contract pages as they are written: each call lays its lines below
 * the last one, wraps paragraphs to the page and starts a page where the
 * layout breaks one (or where replaced wording runs past the footer).
 */
class ContractWriter
{
public:
    // Keeps references to the document and the clauses, so both must outlive the writer. No page
    // is added here: opening() has to be the first call, or the contract would be written onto the
    // letter page.
    ContractWriter(PdfDocument& doc, const ContractClauses& clauses, bool fivePlan)
        : m_doc(doc), m_clauses(clauses), m_fivePlan(fivePlan)
    {
    }

    // Starts the contract's first page without drawing a footer on the page before it, because
    // firstPage() has already drawn that one. The lines here stand at fixed heights and bypass
    // next().
    void opening(const QString& title)
    {
        startPage(FirstPageStep);
        put(HeadingX, 20, QStringLiteral("VLM GROUP SCHEME "), Style::BoldUnderline);
        put(300, 20, title, Style::BoldUnderline);
        put(HeadingX, 60, QStringLiteral("UNDERWRITTEN BY BRANNOCK LIFE  LIMITED"), Style::Underline);
        put(HeadingX, 100, QStringLiteral("ADMINISTERED BY VLM GROUP"), Style::Bold);
        put(HeadingX, 130, QStringLiteral("PRIVILEGES, CONDITIONS AND PROVISIONS"), Style::Underline);
        // Set back by exactly what the section heading's next(HeadingGap) adds again: 160 - 30 -
        // 17 = 113, then 113 + 17 + 30 = 160. Anything other than a section heading as the next
        // call would start at another height.
        m_y = 160 - HeadingGap - m_step; // section 1 at y 160
    }

    // The footer has to be drawn before the new page is added, because the canvas draws on the
    // current page. The same path serves the breaks set by the contract functions and those caused
    // by overflow in next().
    void pageBreak()
    {
        finishPage();
        startPage(LaterPageStep);
    }

    // Must be the last call: the footer is drawn when a page is left, so without this the final
    // page would have none.
    void finish() { finishPage(); }

    /** The section's heading, numbered as this contract numbers the one-plan section. */
    void section(int onePlanNumber, const char* name) { sectionNumbered(number(onePlanNumber), name); }

    // Prints the number as given, without the shift of number(). The five-plan contract needs this
    // for its own section 3, which has no one-plan section of that number to be derived from.
    void sectionNumbered(int shown, const char* name)
    {
        next(HeadingGap);
        tabbed(HeadingX, QStringLiteral("%1.\t%2").arg(shown).arg(QLatin1String(name)), Style::BoldUnderline);
    }

    /** A numbered heading inside a section ("2.1  Death Benefits"), bold. */
    void subheading(const QString& shown, const QString& text)
    {
        next(BlockGap);
        tabbed(HeadingX, shown + QLatin1Char('\t') + text, Style::Bold);
    }

    /** A clause of the file under its one-plan number, shown under this contract's number. */
    void clause(const QString& key, int x = HeadingX, int continuationX = ContinuationX)
    {
        // The wording is looked up under the one-plan key and only the printed number is
        // translated, so one set of clauses serves both contracts.
        numbered(x, continuationX, shownNumber(key), m_clauses.of(key));
    }

    /** The clause's paragraphs, unnumbered, from x. */
    void paragraphs(const QString& key, int x = ContinuationX)
    {
        // Each entry is a paragraph of its own; with the same x passed twice and no number, its
        // first and later lines share one left edge.
        for (const QString& p : m_clauses.of(key))
            wrapped(x, x, {}, p, Style::Regular);
    }

    /** A numbered item with its lines: the number at x, the text after its tab, then the continuation lines. */
    void numbered(int x, int continuationX, const QString& shown, const QStringList& lines,
                  Style style = Style::Regular)
    {
        // Only the first entry carries the number; the others go in as unnumbered paragraphs at
        // continuationX. An empty list draws nothing, not even the number.
        bool first = true;
        for (const QString& p : lines) {
            wrapped(first ? x : continuationX, continuationX, first ? shown : QString(), p, style);
            first = false;
        }
    }

    // Continuation lines stand at 60 + 24 + 6 = 90, while the first line's text begins at the tab
    // stop after the bullet sign, 60 + 48 = 108.
    void bullet(const QString& text) { wrapped(BulletX, BulletX + TabStop / 2 + 6, QStringLiteral("\u2022"), text, Style::Regular); }

    void table(const QString& shown, std::span<const BenefitRow> rows)
    {
        // The number and the heading row take a line each, and every benefit row goes through
        // next(), so a table can continue on a following page without its heading row being
        // repeated.
        next(BlockGap);
        tabbed(HeadingX, shown, Style::Bold);
        row(QStringLiteral("On the death of"), {}, QStringLiteral("Cash value"), Style::Bold, false);
        for (const BenefitRow& r : rows)
            row(QLatin1String(r.who), QLatin1String(r.band), QLatin1String(r.value), Style::Regular, true);
    }

    // One line per call, with no wrapping here. An empty text still moves down a step, so blank
    // address lines keep their place.
    void line(int x, const QString& text, Style style = Style::Regular)
    {
        next();
        put(x, m_y, text, style);
    }

    // Moves the position without checking for the page end; the next call of next() does that.
    // Right after a page break the gap still counts: 22 + 12 = 34, so the following line stands at
    // 52 instead of 40.
    void gap(int units) { m_y += units; }

    /** This contract's number of a one-plan section. */
    int number(int onePlanSection) const { return m_fivePlan && onePlanSection >= 3 ? onePlanSection + 1 : onePlanSection; }

    /** This contract's number of a one-plan clause ("3.1" is "4.1" in the five-plan contract). */
    QString shownNumber(const QString& key) const
    {
        // The part before the first dot is the section and everything from the dot on is kept: in
        // the five-plan contract "4.2.1" becomes "5.2.1", "1.3" stays as it is, and "6" without a
        // dot becomes "7".
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        const int section = key.left(dot < 0 ? key.size() : dot).toInt();
        const QString rest = dot < 0 ? QString() : key.mid(dot);
        return QString::number(number(section)) + rest;
    }

private:
    void startPage(int step)
    {
        m_doc.addPage();
        m_step = step;
        // One step above the top, because next() advances before a line is drawn: 40 - 18 = 22,
        // and the first line lands on 40.
        m_y = LaterPageTop - step;
    }

    // Changes the canvas font, which is why put() sets its own font for each text instead of
    // relying on the one set earlier.
    void finishPage()
    {
        Canvas& c = m_doc.canvas();
        Font f;
        f.size = 10;
        c.setFont(f);
        c.textOut(FooterX, FooterY, QString::fromLatin1(Footer));
    }

    /** The next line's y, after an extra gap; a new page when it would run into the footer. */
    void next(int extra = 0)
    {
        // On overflow the extra gap is dropped and the line goes to the top of the new page. From
        // 1070 with a step of 18 the sum is 1088, above 1075, so the page changes and the line
        // stands at 22 + 18 = 40. The step added after the break is already that of the new page.
        m_y += m_step + extra;
        if (m_y > LastLineY) {
            pageBreak();
            m_y += m_step;
        }
    }

    void put(int x, int y, const QString& text, Style style)
    {
        // The font is set for every piece, since a page break between two lines leaves the
        // footer's font behind.
        Canvas& c = m_doc.canvas();
        c.setFont(contractFont(style));
        c.textOut(x, y, text);
    }

    /** Units a text takes in the current font. */
    int width(const QString& text) const { return int(std::ceil(m_doc.textWidth(text) * 96.0 / 72.0)); }

    /** The text from x with each tab moving to the next stop of TabStop units from x. */
    void tabbed(int x, const QString& text, Style style)
    {
        // Set before anything is measured, because width() measures in the current font. This
        // draws at the present m_y and neither advances nor wraps, so callers call next() first.
        m_doc.canvas().setFont(contractFont(style));
        int at = x;
        const QStringList pieces = text.split(QLatin1Char('\t'));
        // Integer division finds the last stop passed, and adding one takes the next. From x 50, a
        // number 20 units wide ends at 70 and the text after the tab starts at 98; a piece ending
        // exactly on a stop moves on to the following one.
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                at = x + (((at - x) / TabStop) + 1) * TabStop;
            // An empty piece draws nothing but its tab still counts: from x 50, two tabs in a row
            // lead to 98 and then to 146.
            if (!pieces[i].isEmpty())
                put(at, m_y, pieces[i], style);
            at += width(pieces[i]);
        }
    }

    /**
     * A paragraph wrapped to the right edge: its first line at x, led by the
     * number and a tab when there is one, the lines after it at continuationX.
     */
    void wrapped(int x, int continuationX, const QString& shown, const QString& text, Style style)
    {
        // The number's width and the line breaks below are both measured in this font, so it has
        // to be set before them.
        m_doc.canvas().setFont(contractFont(style));
        // The same stop rule as in tabbed(): a number 30 units wide at x 50 puts the text at 98,
        // one 48 units wide puts it at 146. Without a number the text starts at x itself.
        const int textX = shown.isEmpty() ? x : x + ((width(shown) / TabStop) + 1) * TabStop;
        const int room = RightEdge - std::min(textX, continuationX);
        // WrapText takes points, so the units are converted and one point is kept spare: for an
        // unnumbered paragraph at 70, 760 - 70 = 690 units give 517.5 - 1 = 516.5 points. An empty
        // text comes back as one empty line and so still takes up a line.
        const QStringList lines = WrapText(m_doc, text, room * 72.0 / 96.0 - 1);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Asked for line by line, so a long paragraph can run on to the next page; its number
            // stays beside the first line only.
            next();
            if (i == 0) {
                if (!shown.isEmpty())
                    put(x, m_y, shown, style);
                put(textX, m_y, lines[i], style);
            } else {
                put(continuationX, m_y, lines[i], style);
            }
        }
    }

    // Lays one table row on a line of its own. Blank person and age columns are skipped, but the
    // value is drawn in every row; the heading row passes false for the colon.
    void row(const QString& who, const QString& band, const QString& value, Style style, bool colon)
    {
        next();
        if (!who.isEmpty())
            put(TableLabelX, m_y, who, style);
        if (!band.isEmpty())
            put(TableBandX, m_y, band, style);
        put(TableValueX, m_y, colon ? QStringLiteral(": ") + value : value, style);
    }

    PdfDocument& m_doc;
    const ContractClauses& m_clauses;
    bool m_fivePlan;
    // The height of the last line laid, not of the next free one: next() moves it on before each
    // new line. In units from the top of the page.
    int m_y = 0;
    int m_step = FirstPageStep;
};

// Writes the first half of a plan, its subheading, the common wording of clause 2.1 and the table
// numbered ".1" below `shown`. services() writes the half numbered ".2" and must be given the same
// number.
void deathBenefits(ContractWriter& w, const QString& shown, const PlanBenefits& plan, bool named)
{
    w.subheading(shown, named ? QStringLiteral("Death Benefits  ") + QLatin1String(plan.name)
                              : QStringLiteral("Death Benefits"));
    w.paragraphs(QStringLiteral("2.1"));
    w.table(shown + QStringLiteral(".1"), plan.table);
}

void services(ContractWriter& w, const QString& shown, const PlanBenefits& plan)
{
    // Adds space here because, unlike table(), numbered() advances by the plain step only.
    w.gap(BlockGap);
    // Two entries rather than one paragraph, so "available:" always begins a line of its own at
    // ContinuationX.
    w.numbered(HeadingX, ContinuationX, shown + QStringLiteral(".2"),
               {QStringLiteral("Should the member decide that VLM Group do the funeral service the following benefits are "),
                QStringLiteral("available: ")});
    for (const char* s : plan.services)
        w.bullet(QLatin1String(s));
}

// Clauses are asked for by number, so a new clause 1.10 in the text would not be printed until
// this limit is raised, and ContractClauseNumbers with it.
void membership(ContractWriter& w)
{
    w.section(1, "MEMBERSHIP");
    for (int n = 1; n <= 9; ++n)
        w.clause(QStringLiteral("1.%1").arg(n));
}

void premiums(ContractWriter& w)
{
    // The heading and the clauses are both given in one-plan numbers and shift together: in the
    // five-plan contract they read 4 and 4.1 to 4.4.
    w.section(3, "PAYMENTS OF PREMIUMS");
    for (int n = 1; n <= 4; ++n)
        w.clause(QStringLiteral("3.%1").arg(n));
}

/** Section 4 from its first clause up to and including the clause `last`. */
void benefitsPaid(ContractWriter& w, int first, int last)
{
    // A range that starts later continues the section after a page break and therefore repeats no
    // heading.
    if (first == 1)
        w.section(4, "PAYMENTS OF BENEFITS");
    for (int n = first; n <= last; ++n) {
        w.clause(QStringLiteral("4.%1").arg(n));
        // The seven documents 4.2.1 to 4.2.7 belong directly under clause 4.2 and are indented one
        // level further.
        if (n == 2)
            for (int d = 1; d <= 7; ++d)
                w.clause(QStringLiteral("4.2.%1").arg(d), ContinuationX, DocumentContinuationX);
    }
}

void closingSections(ContractWriter& w, const ContractClauses& clauses)
{
    w.section(5, "CHANGES TO CLIENTS PERSONAL DETAILS");
    // Each line of these two clauses becomes a bullet of its own, and their numbers are not
    // printed.
    for (const char* k : {"5.a", "5.b"})
        for (const QString& p : clauses.of(QLatin1String(k)))
            w.bullet(p);
    w.section(6, "INDEMNITY");
    w.paragraphs(QStringLiteral("6"));
    w.section(7, "EXCLUSIONS AND WAITING PERIODS");
    for (int n = 1; n <= 3; ++n)
        w.clause(QStringLiteral("7.%1").arg(n));
}

void complaints(ContractWriter& w, const PolicyLetterSettings& s, const ContractClauses& clauses)
{
    // 60 + 48 = 108, the tab stop where the text after "a." begins, so the address lines below an
    // item align with its text.
    constexpr int ItemTextX = BulletX + TabStop;
    w.section(8, "COMPLAINTS PROCEDURE");
    // Only item a. takes its wording from the clauses; items b. to d. are built from fixed text
    // and the settings.
    w.numbered(BulletX, ItemTextX, QStringLiteral("a."), clauses.of(QStringLiteral("8.a")));
    w.line(ItemTextX, QStringLiteral("Complaints Manager "), Style::Bold);
    for (const QString& l : s.companyPostal())
        w.line(ItemTextX, l);
    w.gap(BlockGap);
    w.numbered(BulletX, ItemTextX, QStringLiteral("b."),
               {QStringLiteral("BRANNOCK LIFE LIMITED reg nr. ") + s.underwriterRegistration +
                    QStringLiteral(" is the underwriter of our group scheme"),
                QStringLiteral("and can be contacted in writing at the following: ")});
    w.line(ItemTextX, QStringLiteral("Brannock Life Limited "), Style::Bold);
    for (const QString& l : s.underwriterPostal)
        w.line(ItemTextX, l);
    w.gap(BlockGap);
    w.numbered(BulletX, ItemTextX, QStringLiteral("c."), {QStringLiteral("Faise Ombudsman ")}, Style::Underline);
    for (const QString& l : s.ombud[0])
        w.line(ItemTextX, l, Style::Bold);
    w.gap(BlockGap);
    // This item starts 10 units further right than the others, at 70, so its text falls on 118 and
    // the lines below it need the same 10 added.
    w.numbered(ContinuationX, ItemTextX + 10, QStringLiteral("d."), {QStringLiteral("Ombudsman For ")},
               Style::Underline);
    w.line(ItemTextX + 10, QStringLiteral("LONG-TERM INSURANCE "), Style::Bold);
    for (const QString& l : s.ombud[1])
        w.line(ItemTextX + 10, l, Style::Bold);
}

// Lays the contract over three pages by means of two fixed breaks. "2.1" goes to both
// deathBenefits() and services(), which gives the table 2.1.1 and the services 2.1.2 on either
// side of the first break.
void onePlanContract(PdfDocument& doc, const ContractClauses& clauses, const PolicyLetterSettings& s,
                     const PlanBenefits& plan, const QString& title)
{
    ContractWriter w(doc, clauses, false);
    w.opening(title);
    membership(w);
    w.section(2, "BENEFITS");
    deathBenefits(w, QStringLiteral("2.1"), plan, false);
    w.pageBreak();
    services(w, QStringLiteral("2.1"), plan);
    w.subheading(QStringLiteral("2.2"), QStringLiteral("Death of the Member"));
    w.paragraphs(QStringLiteral("2.2"));
    premiums(w);
    benefitsPaid(w, 1, 5);
    w.pageBreak();
    benefitsPaid(w, 6, 7);
    closingSections(w, clauses);
    complaints(w, s, clauses);
    w.finish();
}

void fivePlanContract(PdfDocument& doc, const ContractClauses& clauses, const PolicyLetterSettings& s)
{
    ContractWriter w(doc, clauses, true);
    w.opening(QStringLiteral("FUNERAL BENEFITS"));
    membership(w);
    w.section(2, "BENEFITS");
    // The order decides the printed numbers: entry n - 1 is shown as 2.n, so Economy is 2.1,
    // Express 2.3 and Old Age 2.5.
    const PlanBenefits plans[] = {economy(), luxury(), express(), pensioner(), oldAge()};
    deathBenefits(w, QStringLiteral("2.1"), plans[0], true);
    w.pageBreak();
    services(w, QStringLiteral("2.1"), plans[0]);
    for (int n = 2; n <= 5; ++n) {
        if (n == 4)
            w.pageBreak();
        const QString shown = QStringLiteral("2.%1").arg(n);
        deathBenefits(w, shown, plans[n - 1], true);
        services(w, shown, plans[n - 1]);
    }
    // What the one-plan contract prints as 2.2 is a section of its own here, because 2.2 is taken
    // by the second plan. The extra section is the reason number() adds one from section 3 on; its
    // wording still comes from clause 2.2.
    w.sectionNumbered(3, "Death of the Member");
    w.paragraphs(QStringLiteral("2.2"));
    premiums(w);
    w.section(4, "PAYMENTS OF BENEFITS");
    w.clause(QStringLiteral("4.1"));
    w.pageBreak();
    for (int n = 2; n <= 7; ++n) {
        w.clause(QStringLiteral("4.%1").arg(n));
        if (n == 2)
            for (int d = 1; d <= 7; ++d)
                w.clause(QStringLiteral("4.2.%1").arg(d), ContinuationX, DocumentContinuationX);
    }
    closingSections(w, clauses);
    w.pageBreak();
    complaints(w, s, clauses);
    w.finish();
}

// Page 1.

struct Line
{
    // The line's own height on the page. Lines are placed by it alone, so their order in the
    // vector does not affect the layout.
    int y;
    LetterStyle style;
    QString text;
};

QString nameLine(const PolicyLetterMember& m)
{
    return QStringLiteral("   ") + m.shortname + QLatin1Char(' ') + m.ini + QLatin1Char(' ') + m.sur;
}

QString postal(const QString& value)
{
    return QStringLiteral("   ") + value;
}

std::vector<Line> contractLetterLines(const PolicyLetterMember& m)
{
    using enum LetterStyle;
    return {
        {320, Regular, QStringLiteral("POLICY NO ") + m.lidno},
        {350, Regular, nameLine(m)},
        {370, Regular, postal(m.pobox)},
        {390, Regular, postal(m.street)},
        {410, Regular, postal(m.city)},
        {430, Regular, postal(m.zip)},
        {490, Regular, QStringLiteral("Dear Client, ")},
        {530, Bold, QStringLiteral("YOUR PERSONAL FUNERAL SCHEME")},
        {560, Regular, QStringLiteral("We wish you a very prosperous 2017.")},
        {590, Regular, QStringLiteral("Please find enclosed your funeral policy contract. The enclosed documents are valuable and must be ")},
        {610, Regular, QStringLiteral("kept in a safe place.  Please read these documents carefully and familiarize yourself with the contents ")},
        {630, Regular, QStringLiteral("thereof, and the procedure that must be followed in the event of a claim.")},
        {660, Regular, QStringLiteral("Please note our company offers an Express Plan for single children age between 21-29 years of age ")},
        {680, Regular, QStringLiteral("with a premium of R15 per month for R3000 cover")},
        {710, Bold, QStringLiteral("Kindly note that any benefits or cover under your membership is immediately suspended if ")},
        {730, Bold, QStringLiteral("premiums are in arrears. ")},
        {760, Regular, QStringLiteral("Should there be any change made to your policy, or amendments in your contact, postal details kindly ")},
        {780, Regular, QStringLiteral("advise us immediately.  ")},
        {810, Regular, QStringLiteral("Any claims can be lodged at any of our branches.")},
        {850, Regular, QStringLiteral("Thank you for your loyal support.")},
        {920, Bold, QStringLiteral("Administrative")},
        {940, Bold, QStringLiteral("Department")},
    };
}

std::vector<Line> moveLetterLines(const PolicyLetterMember& m, const PolicyLetterSettings& s, bool withContract)
{
    using enum LetterStyle;
    // The lines from "Kindly note" on stand lower when the contract paragraph comes before them.
    const auto at = [withContract](int with, int without) { return withContract ? with : without; };
    // These lines stand at the same heights with and without the contract paragraph.
    std::vector<Line> lines{
        {330, Regular, nameLine(m)},
        {350, Regular, postal(m.pobox)},
        {370, Regular, postal(m.street)},
        {390, Regular, postal(m.city)},
        {410, Regular, postal(m.zip)},
        {470, Regular, QStringLiteral("Dear Client, ")},
        {500, Bold, QStringLiteral("POLICY NO ") + m.lidno},
        {530, Bold, QStringLiteral("YOUR PERSONAL FUNERAL SCHEME")},
        {560, Regular, QStringLiteral("This letter serves as a notification to inform you that from April 2016 VLM GROUP PTY with")},
        {580, Regular, QStringLiteral("FSP nr: ") + s.providerNumber + QStringLiteral(" took over the scheme from Quorel/ Velmora. Note that all funeral benefits ")},
        {600, Regular, QStringLiteral("and premium remain the same until further notice. ")},
        {630, Regular, QStringLiteral("Our company offers an Express Plan for single children age between 21-29 years of age with a premium ")},
        {650, Regular, QStringLiteral("of R15 per month for R3000 cover.")},
    };
    if (withContract) {
        lines.push_back({680, Regular, QStringLiteral("Please find enclosed your new updated contract. The enclosed documents are valuable and must be ")});
        lines.push_back({700, Regular, QStringLiteral("kept in a safe place.  Please read these documents carefully and familiarize yourself with the contents ")});
        lines.push_back({720, Regular, QStringLiteral("thereof, and the procedure that must be followed in the event of a claim.")});
    }
    // Each line has a pair of heights because the shift is not constant: 750 against 690 is 60
    // units, 820 against 770 is 50, and 990 against 970 only 20.
    const Line rest[] = {
        {at(750, 690), Bold, QStringLiteral("Kindly note that any benefits or cover under your membership is immediately suspended if ")},
        {at(770, 710), Bold, QStringLiteral("premiums are in arrears.  It is therefore in your own interest to insure that funds are available in ")},
        {at(790, 730), Bold, QStringLiteral("your bank account.")},
        {at(820, 770), Regular, QStringLiteral("Should there be any change or amendments in your work, postal or residential address or your banking ")},
        {at(840, 790), Regular, QStringLiteral("account particulars kindly advise us immediately.  If there be any uncertainly after the perusal of these ")},
        {at(860, 810), Regular, QStringLiteral("documents please contact the advisers at our office at the above telephone numbers")},
        {at(890, 850), Regular, QStringLiteral("Any claims can be lodged at Head office number as above or  the following e-mail address:   ")},
        {at(910, 870), Regular, s.claimsEmail + QLatin1Char(' ')},
    };
    lines.insert(lines.end(), std::begin(rest), std::end(rest));
    // Fits between the e-mail address at 910 and the thanks at 960, a room that exists only in the
    // layout with the contract.
    if (withContract)
        lines.push_back({930, Regular, QStringLiteral("Any claims can be lodged at any of our branches.")});
    lines.push_back({at(960, 910), Regular, QStringLiteral("Thank you for your loyal support.")});
    lines.push_back({at(990, 970), Bold, QStringLiteral("Administrative")});
    lines.push_back({at(1010, 990), Bold, QStringLiteral("Department")});
    return lines;
}

// True only for the two one-plan letters. MoveWithContract also carries contract pages but uses
// the wording and the date of the move letter, so this does not tell whether contract pages
// follow.
bool isContractLetter(PolicyLetter letter)
{
    return letter == PolicyLetter::ExecutiveContract || letter == PolicyLetter::GoldenContract;
}

// Draws the complete first page including its footer, so that the contract pages can start
// directly with a new page.
void firstPage(PdfDocument& doc, const Bitmap& logo, PolicyLetter letter, const PolicyLetterMember& m,
               const PolicyLetterSettings& s)
{
    doc.addPage();
    PlaceLetterLogo(doc, logo);
    Canvas& c = doc.canvas();
    DrawPdfLetterhead(c, s.letterhead, QString::fromLatin1(Title), TitleX);
    c.setFont(LetterFont(12, LetterStyle::Bold));
    c.textOut(580, 250, PolicyLetterDate(letter));
    c.setFont(LetterFont(12, LetterStyle::BoldUnderline));
    c.textOut(350, 270, QStringLiteral("Notification"));
    // Both kinds of move letter share one function; the flag adds the contract paragraph and
    // selects the heights that go with it.
    const std::vector<Line> lines = isContractLetter(letter)
                                        ? contractLetterLines(m)
                                        : moveLetterLines(m, s, letter == PolicyLetter::MoveWithContract);
    for (const Line& l : lines) {
        c.setFont(LetterFont(11, l.style));
        c.textOut(50, l.y, l.text);
    }
    c.setFont(LetterFont(10, LetterStyle::Regular));
    c.textOut(FooterX, FooterY, QString::fromLatin1(Footer));
}

/** Lines separated by "|", blanks around each dropped; at least `count` of them. */
QStringList splitLines(const QString& value, int count)
{
    // Missing lines are filled up with empty ones but surplus ones are kept: with a count of 3, "A
    // | B" gives "A", "B" and an empty line, while four parts stay four.
    QStringList lines = value.isEmpty() ? QStringList() : value.split(QLatin1Char('|'));
    for (QString& l : lines)
        l = l.trimmed();
    while (lines.size() < count)
        lines << QString();
    return lines;
}

} // namespace

// Stores the number separately as well as in the message.
MissingClause::MissingClause(const QString& number)
    : std::runtime_error((QStringLiteral("contracts.txt has no clause ") + number).toStdString())
    , m_number(number)
{
}

// Reads clauses from lines: "[2.1]" starts a clause and each following line is one paragraph of
// it. Blank lines and lines starting with "#" are dropped, also inside a clause, so neither can be
// part of the wording.
ContractClauses ContractClauses::parse(const QString& text)
{
    static const QRegularExpression head(QStringLiteral("^\\[([^\\]]+)\\]$"));
    ContractClauses c;
    QStringList* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Handles text with Windows line ends, where splitting at the line feed leaves a carriage
        // return on each line.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = head.match(trimmed);
        if (m.hasMatch()) {
            // A number that appears again continues its existing entry, so the new lines are
            // appended to the old ones. The pointer stays valid while in use, because entries are
            // inserted only here, where it is set anew.
            current = &c.m_clauses[m.captured(1).trimmed()];
            continue;
        }
        // Wording before the first number belongs to no clause.
        if (current)
            *current << line;
    }
    return c;
}

const QStringList& ContractClauses::of(const QString& number) const
{
    // A heading with no wording below it counts as missing too, so callers get at least one
    // paragraph. The returned reference points into this object and lasts no longer than its
    // entry.
    const auto it = m_clauses.constFind(number);
    if (it == m_clauses.constEnd() || it->isEmpty())
        throw MissingClause(number);
    return *it;
}

QStringList ContractClauseNumbers(PolicyLetter letter)
{
    // The plain move letter has no contract pages and needs no clauses.
    if (letter == PolicyLetter::Move)
        return {};
    // Lists what the contract functions ask for, in one-plan numbers for the five-plan contract as
    // well. It is kept by hand beside them: a clause added to or dropped from the drawing has to
    // be changed here too.
    QStringList n;
    for (int k = 1; k <= 9; ++k)
        n << QStringLiteral("1.%1").arg(k);
    n << QStringLiteral("2.1") << QStringLiteral("2.2");
    for (int k = 1; k <= 4; ++k)
        n << QStringLiteral("3.%1").arg(k);
    for (int k = 1; k <= 7; ++k) {
        n << QStringLiteral("4.%1").arg(k);
        if (k == 2)
            for (int d = 1; d <= 7; ++d)
                n << QStringLiteral("4.2.%1").arg(d);
    }
    n << QStringLiteral("5.a") << QStringLiteral("5.b") << QStringLiteral("6");
    for (int k = 1; k <= 3; ++k)
        n << QStringLiteral("7.%1").arg(k);
    n << QStringLiteral("8.a");
    return n;
}

QString PolicyLetterDate(PolicyLetter letter)
{
    return isContractLetter(letter) ? QStringLiteral("23 January 2017") : QStringLiteral("April 2016");
}

int PolicyLetterPages(PolicyLetter letter)
{
    // Counts the letter page, the page begun by opening() and the fixed breaks: 1 + 1 + 2 = 4 for
    // the one-plan contracts and 1 + 1 + 4 = 6 for the five-plan one. Wording long enough to
    // overflow in next() adds pages that are not counted here.
    switch (letter) {
    case PolicyLetter::ExecutiveContract:
    case PolicyLetter::GoldenContract:
        return 4;
    case PolicyLetter::MoveWithContract:
        return 6;
    case PolicyLetter::Move:
        break;
    }
    return 1;
}

PolicyLetterSettings PolicyLetterSettings::fromSettings(const platform::EditionSettings& settings)
{
    using K = platform::EditionKey;
    PolicyLetterSettings s;
    s.letterhead = LetterheadFromSettings(settings);
    s.providerNumber = settings.value(K::ProviderNumber);
    s.claimsEmail = settings.value(K::ClaimsEmailAddress);
    s.underwriterRegistration = settings.value(K::UnderwriterRegistrationNumber);
    s.underwriterPostal = splitLines(settings.value(K::UnderwriterPostalAddress), 3);
    // Blocks are separated by "||" and their lines by a single "|", so the double sign has to be
    // split first. An empty line inside a block needs a blank between the signs: "A| |B" gives
    // three lines, "A||B" two blocks.
    const QStringList blocks = settings.value(K::OmbudAddresses).split(QStringLiteral("||"));
    // value() gives an empty string for a block that is not there, which splitLines() turns into
    // five empty lines, so complaints() finds its entries filled in either case.
    for (std::size_t b = 0; b < s.ombud.size(); ++b)
        s.ombud[b] = splitLines(blocks.value(qsizetype(b)), 5);
    return s;
}

void DrawPolicyLetter(PdfDocument& doc, const Bitmap& logo, PolicyLetter letter, const PolicyLetterMember& member,
                      const PolicyLetterSettings& settings, const ContractClauses& clauses)
{
    // Comes before the contract because pages are only ever appended to the document.
    firstPage(doc, logo, letter, member, settings);
    switch (letter) {
    case PolicyLetter::ExecutiveContract:
        onePlanContract(doc, clauses, settings, executive(), QStringLiteral("FUNERAL BENEFITS FOR EXECUTIVE PLAN"));
        break;
    case PolicyLetter::GoldenContract:
        onePlanContract(doc, clauses, settings, golden(), QStringLiteral("FUNERAL BENEFITS FOR GOLDEN PLAN"));
        break;
    case PolicyLetter::MoveWithContract:
        fivePlanContract(doc, clauses, settings);
        break;
    case PolicyLetter::Move:
        break;
    }
}

} // namespace print
