/*
 * Builds the launcher panel from one table that ties each button name to its caption, bitmap,
 * target panel, grid cell and rights. The constructor sets out the buttons from that table, and
 * the static lookups hand out its rows. Pictures come in a separate call, loadGlyphs, which needs
 * the program folder.
 */
#include "shell/welcomepanel.h"

#include "platform/paths.h"
#include "ui/form.h"

namespace shell {

namespace {

using L = WelcomePanel::Launcher;

// Each button name must equal the name of a BitBtn member, since button() finds the control by it.
// Rights left out are filled with zeros, so {54} becomes {54, 0, 0, 0, 0, 0}; a row holds six at
// most.
constexpr L Launchers[] = {
    {"BitBtn1", "Members", "5.bmp", "Members", 1, 1, {}, true},
    {"GoRepo", "Reports", "repo7.bmp", "Report", 1, 2, {9, 39, 40, 41}, false},
    {"BitBtn9", "Security", "secu2.bmp", "Security", 1, 3, {13, 50}, false},
    {"BitBtn19", "Task Manager", "cal1.bmp", "taskman", 1, 4, {}, true},
    {"GoFun", "Funerals", "gofun.bmp", "ViewArrange", 2, 1, {23, 24, 25, 26, 27}, false},
    {"BitBtn5", "Tombstones", "tomb3.bmp", "TombPan", 2, 2, {28, 29, 30, 31, 32, 33}, false},
    {"BitBtn16", "Bodies", "bod2.bmp", "bodyman", 2, 3, {54}, false},
    {"BitBtn15", "Assets", "asset1.bmp", "assetman", 2, 4, {51}, false},
    {"BitBtn2", "Sales", "sale1.bmp", "SalesPan", 3, 1, {48}, false},
    {"GoStock", "Stock", "stock1.bmp", "StockMain", 3, 2, {17, 18, 19}, false},
    {"BitBtn17", "Order Req", "ord1.bmp", "OrderPan", 3, 3, {52, 53}, false},
    {"BitBtn20", "Help", "help1.bmp", "ghelp", 3, 4, {}, false},
    {"BitBtn11", "Exit", "exit1.bmp", "", 0, 0, {}, true},
};

constexpr int ButtonWidth = 90, ButtonHeight = 68;
// Help, in row 3 and column 4, lands at left 163 + 3 * 120 = 523 and top 150 + 2 * 95 = 340. The
// pitches leave gaps of 30 across and 27 down between buttons.
constexpr int FirstLeft = 163, FirstTop = 150, ColumnPitch = 120, RowPitch = 95;

} // namespace

WelcomePanel::WelcomePanel(ui::Form& form)
    : Welcome(form, QStringLiteral("Welcome"), shell::ScreenPanel::AtStart::Shown)
    , m_form(form)
{
    Image1.setBounds(16, 12, 140, 100);
    Image1.setStretch(true);
    for (ui::Label* l : {&Label2602, &Label2603}) {
        l->setFontName(QStringLiteral("Book Antiqua"));
        l->setFontSize(24); // 32 pixels high at 96 pixels per inch
        l->setBold(true);
    }
    Label2602.setCaption(QStringLiteral("VLM"));
    Label2602.setBounds(300, 20, 300, 40);
    Label2603.setCaption(QStringLiteral("INTRANET"));
    Label2603.setBounds(300, 66, 300, 40);
    for (ui::Label* l : {&Label2692, &Label2693, &Label2694, &Label2695}) {
        // The four labels can share one place because they stay hidden and only carry text.
        l->setBounds(16, 470, 200, 16);
        l->hide();
    }
    Edit822.setBounds(650, 8, 125, 21);
    Edit822.setReadOnly(true);
    Edit822.hide();
    dt303.setBounds(16, 446, 100, 21);
    dt304.setMode(ui::DateTimePicker::Mode::Time);
    dt304.setBounds(120, 446, 80, 21);
    dt303.hide();
    dt304.hide();

    // The button members are constructed before this body runs, so the lookup by name finds them.
    // "Exit" has row 0 and skips the grid formula.
    for (const Launcher& l : Launchers) {
        ui::BitBtn& b = button(l);
        b.setCaption(QString::fromLatin1(l.caption));
        b.setGlyphAbove(true);
        if (l.row > 0)
            b.setBounds(FirstLeft + (l.column - 1) * ColumnPitch, FirstTop + (l.row - 1) * RowPitch, ButtonWidth,
                        ButtonHeight);
    }
    // Has to follow the loop, which puts the glyph above the caption on every button, this one
    // included.
    BitBtn11.setGlyphAbove(false);
    BitBtn11.setBounds(680, 445, 90, 36);
    // Only a successful login lets the member screen be opened.
    BitBtn1.setEnabled(false);
}

// The span views a constant table that lives for the whole run, so callers may keep it and
// pointers to its rows.
std::span<const WelcomePanel::Launcher> WelcomePanel::launchers()
{
    return Launchers;
}

const WelcomePanel::Launcher* WelcomePanel::launcher(const QString& button)
{
    for (const Launcher& l : Launchers)
        if (button.compare(QLatin1String(l.button), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

ui::BitBtn& WelcomePanel::button(const Launcher& l)
{
    return m_form.get<ui::BitBtn>(QString::fromLatin1(l.button));
}

void WelcomePanel::loadGlyphs(const platform::Paths& paths)
{
    // In the order login has always loaded them: a missing file stops the load there.
    static constexpr const char* Order[] = {"BitBtn9", "BitBtn1", "GoRepo", "BitBtn2", "BitBtn19", "BitBtn5", "GoFun",
                                            "BitBtn16", "BitBtn15", "GoStock", "BitBtn17", "BitBtn20", "BitBtn11"};
    for (const char* name : Order) {
        // Dereferenced unchecked, because every name in Order is also in Launchers. Renaming a
        // button means changing the member, the table and this list together.
        const Launcher& l = *launcher(QString::fromLatin1(name));
        button(l).loadGlyph(paths.toLocal(paths.inProgramFolder(QString::fromLatin1(l.glyph))));
    }
}

} // namespace shell
