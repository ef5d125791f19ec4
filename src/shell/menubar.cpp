/*
 * Builds the main menu from a table of rows and decides what the operator sees of it. The
 * constructor makes the items, applyLoginRules sets them by the conditions in their rows, and
 * applyReducedEdition then overrides that result, so it has to run after the rules. The rules and
 * shows() both judge through holds(), against a Context that LoggedInContext fills from the main
 * window.
 */
#include "shell/menubar.h"

#include "shell/loginstate.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/form.h"

#include <QByteArray>

#include <stdexcept>
#include <string>

namespace shell {

namespace {

using platform::EditionKey;

bool isOneOf(const QString& text, const std::array<const char*, 2>& names)
{
    // Null slots must be skipped: QLatin1String(nullptr) equals an empty text, so an empty branch
    // would match an unused name.
    for (const char* n : names)
        if (n && text == QLatin1String(n))
            return true;
    return false;
}

} // namespace

MenuBar::MenuBar(ui::Form& form, std::span<const Entry> items)
    : MainMenu1(form, QStringLiteral("MainMenu1"))
    , m_form(form)
    , m_items(items)
{
    // item() looks the parent up on the form, so a parent's row has to come before the rows under
    // it.
    for (const Entry& e : m_items) {
        ui::Control& parent = e.parent ? static_cast<ui::Control&>(item(e.parent)) : MainMenu1;
        auto& m = form.make<ui::MenuItem>(parent, QString::fromLatin1(e.name));
        m.setCaption(QString::fromLatin1(e.caption));
        if (e.hiddenAtStart)
            m.hide();
        if (e.checkedAtStart)
            m.setChecked(true);
    }
}

ui::MenuItem& MenuBar::item(const char* name) const
{
    return m_form.get<ui::MenuItem>(QString::fromLatin1(name));
}

bool MenuBar::holds(const Condition& c, const Context& ctx)
{
    switch (c.when) {
    case When::Always:
        return true;
    case When::AnyRight:
        // One granted position is enough: rights {12, 40} hold when only 40 is "1". The 0 slots
        // are unused.
        return std::any_of(c.rights.begin(), c.rights.end(),
                           [&](int p) { return p > 0 && shell::SecurePosition(ctx.secureString, p); });
    case When::Branch:
        return isOneOf(ctx.userBranch, c.names);
    case When::BranchOrRnl:
        return isOneOf(ctx.userBranch, c.names) || ctx.edition == shell::Edition::Rnl;
    case When::BranchNoCase:
        // Only the branch is upper-cased, so the name in the row must be written in capitals to
        // match.
        return ctx.userBranch.toUpper() == QLatin1String(c.names[0]);
    case When::LoginInList:
        return ctx.settings && ctx.settings->listContains(EditionKey(c.list), ctx.loginName, Qt::CaseInsensitive);
    case When::LoginInListOr: {
        if (!ctx.settings)
            return false;
        // The fallback counts only while the item's own list is empty; a filled list without the
        // operator refuses, even if the fallback names them.
        const bool own = !ctx.settings->list(EditionKey(c.list)).isEmpty();
        return ctx.settings->listContains(EditionKey(own ? c.list : c.fallback), ctx.loginName, Qt::CaseInsensitive);
    }
    case When::NameInList:
        return ctx.settings && ctx.settings->listContains(EditionKey(c.list), ctx.userName, Qt::CaseSensitive);
    case When::Database:
        return isOneOf(ctx.databaseName, c.names);
    }
    return false;
}

bool MenuBar::shows(const char* name, const Context& ctx) const
{
    for (const Entry& e : m_items)
        if (QByteArray(e.name) == name)
            return holds(e.show, ctx);
    throw std::logic_error(std::string("no menu item ") + name);
}

void MenuBar::applyLoginRules(const Context& ctx)
{
    for (const Entry& e : m_items) {
        ui::MenuItem& m = item(e.name);
        // An Always rule leaves the item untouched instead of showing it, so a row's hiddenAtStart
        // survives login.
        if (e.show.when != When::Always)
            m.setVisible(holds(e.show, ctx));
        if (e.enable.when != When::Always)
            m.setEnabled(holds(e.enable, ctx));
    }
}

void MenuBar::applyReducedEdition(const Context& ctx, WelcomePanel& welcome)
{
    if (!shell::isReducedEdition(ctx.edition))
        return;
    for (const WelcomePanel::Launcher& l : WelcomePanel::launchers())
        if (!l.keptInReducedEditions)
            welcome.button(l).hide();
    // Comes after the loop, so this alone decides whether BitBtn1 shows, even if the loop has just
    // hidden it.
    welcome.BitBtn1.setVisible(ctx.settings &&
                               ctx.settings->listContains(EditionKey::SupportOperators, ctx.loginName,
                                                          Qt::CaseInsensitive));
    for (const Entry& e : m_items) {
        if (e.cut == Cut::Hide)
            item(e.name).hide();
        else if (e.cut == Cut::KdvShows)
            item(e.name).setVisible(ctx.edition == shell::Edition::Kdv);
    }
}

MenuBar::Context LoggedInContext(const TForm1& form)
{
    const shell::LoginState& state = form.login;
    MenuBar::Context ctx;
    ctx.loginName = form.loginName();
    ctx.userName = state.UserName;
    ctx.userBranch = state.UserBranch;
    ctx.secureString = state.SecureString;
    ctx.databaseName = state.databasename;
    ctx.edition = form.edition;
    // The context only points at the form's settings, so it must not outlive them.
    ctx.settings = &form.settings();
    return ctx;
}

} // namespace shell
