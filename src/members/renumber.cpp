#include "members/renumber.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "members/memberrules.h"
#include "members/renumberpanel.h"
#include "shell/tform1.h"

namespace members {

namespace {

constexpr char F9Prefix[] = "90000000";
/** "F" and eleven characters: the member numbers of this database. */
constexpr int F9OldNumberLength = 12;
/** "90000000" and a serial of at most three digits. */
constexpr int LongestF9Counter = 11;

/** Thrown from inside the counter's lock: nothing is written back. */
struct SerialsUsedUp
{
};

bool f9MemberHolds(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM lededata WHERE lidno = :lidno LIMIT 1"));
    q.bind("lidno", lidno);
    q.open();
    return !q.eof();
}

/** The tables and columns that carry a member number, in the order they are moved. */
struct Keyed
{
    const char* table;
    const char* column;
};
constexpr Keyed KeyedColumns[] = {
    {"lededata", "lidno"},      {"lidkwit", "LIDNO"},       {"tblcomments", "LidNo"},   {"afhank", "lidno"},
    // Left under the old number, the debit order no longer matches the member
    // and the history, alerts and additional policies vanish from it.
    {"tbldebitorder", "lidno"}, {"extrapol", "mainpol"},    {"extrapol", "secpol1"},    {"extrapol", "secpol2"},
    {"extrapol", "secpol3"},    {"extrapol", "secpol4"},    {"extrapol", "secpol5"},    {"extrapol", "secpol6"},
    {"extrapol", "secpol7"},    {"extrapol", "secpol8"},    {"extrapol", "secpol9"},    {"extrapol", "secpol10"},
    {"lidbeweeg", "LidNo"},     {"alert", "lidno"},         {"bankfees", "lidno"},
};

} // namespace

QString nextF9Number(const QString& counter)
{
    const qint64 serial = counter.mid(6, 5).toLongLong();
    return QLatin1String(F9Prefix) + QString::number(serial + 1);
}

std::optional<QString> TakeF9Number(data::Connection& db)
{
    QString taken;
    data::CounterProbe probe;
    // The taker writes back its result plus one; the rule's successor is not
    // always that (serial 9 is followed by "9000000010"), so the taker is
    // handed the successor less one and the number itself is kept here.
    probe.choose = [&](qint64 stored) {
        QString n = QString::number(stored);
        while (true) {
            // Past serial 999 the rule starts again at 101: refuse instead.
            if (n.size() > LongestF9Counter)
                throw SerialsUsedUp{};
            if (!f9MemberHolds(db, QLatin1Char('F') + n))
                break;
            n = nextF9Number(n);
        }
        taken = n;
        return nextF9Number(n).toLongLong() - 1;
    };
    try {
        data::TakeBranchCounter(db, data::BranchCounter::nextmember, QString::fromLatin1(data::HeadOffice), probe);
    } catch (const SerialsUsedUp&) {
        return std::nullopt;
    }
    return taken;
}

void RenumberMember(data::Connection& db, const QString& oldNumber, const QString& newNumber)
{
    // Statement by statement, as every other save: the access log keeps the
    // old number as the record of what happened under it.
    for (const Keyed& k : KeyedColumns) {
        data::Query q(db, QStringLiteral("UPDATE `%1` SET `%2` = :new WHERE `%2` = :old")
                              .arg(QLatin1String(k.table), QLatin1String(k.column)));
        q.bind("new", newNumber);
        q.bind("old", oldNumber);
        q.execSql();
    }
}

Renumbering::Renumbering(shell::TForm1& form, RenumberPanel& panel)
    : m_form(form)
    , m_panel(panel)
{
    panel.Button372.onClick = [this] { Button372Click(); };
    panel.Button371.onClick = [this] { Button371Click(); };
    form.get<ui::MenuItem>(QStringLiteral("GetF9number1")).onClick = [this] { GetF9number1Click(); };
}

void Renumbering::GetF9number1Click()
{
    m_form.login.Nowlogged = 0;
    RenumberPanel& p = m_panel;
    p.f9nr.show();
    p.f9nr.bringToFront();
    p.Edit562.setText(QString());
    p.Label2023.setCaption(QString());
}

void Renumbering::Button371Click()
{
    m_form.login.Nowlogged = 0;
    m_panel.f9nr.hide();
}

void Renumbering::Button372Click()
{
    m_form.login.Nowlogged = 0;
    RenumberPanel& p = m_panel;
    const auto say = [&](const QString& text, ui::Colour c) {
        p.Label2023.setFontColour(c);
        p.Label2023.setCaption(text);
    };
    // Elsewhere `nextmember` of "Head Office" is the ordinary member counter, not the F9 series.
    if (m_form.login.databasename != QLatin1String(HospitalDatabase)) {
        say(QStringLiteral("F9 numbers are kept only in the %1 database: nothing was taken.")
                .arg(QLatin1String(HospitalDatabase)),
            ui::colour::Red);
        return;
    }
    const QString old = p.Edit562.text();
    if (old.size() != F9OldNumberLength) {
        say(QStringLiteral("Member number not valid !"), ui::colour::Red);
        return;
    }
    data::Connection& db = m_form.db();
    const std::optional<QString> n = TakeF9Number(db);
    if (!n) {
        say(QStringLiteral("No F9 numbers are left: the three-digit serials are used up."), ui::colour::Red);
        return;
    }
    // The number stays taken when the member does not exist.
    if (!f9MemberHolds(db, old)) {
        say(QStringLiteral("No Such Member !"), ui::colour::Red);
        return;
    }
    const QString fresh = QLatin1Char('F') + *n;
    RenumberMember(db, old, fresh);
    say(fresh + QStringLiteral(" OK."), ui::colour::Green);
}

} // namespace members
