#include "members/offlinelists.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/codegroup.h"
#include "data/data.h"
#include "data/reportfile.h"
#include "data/importfiles.h"
#include "shell/busynotice.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QHash>

#include <array>
#include <memory>
#include <optional>

namespace members {

namespace {

/** Right 103 "Print Offline". */
constexpr int PrintOfflineRight = 103;

/** Pauses that spare the shared server: after every 91st policy counted from 3, and after each pensioner line. */
constexpr int CountStart = 3, CountPause = 91, CountPauseMs = 200, PensionerPauseMs = 80;

/** Whose policies a list takes. */
enum class Takes { CashOnly, All };

/** One list file and the branches whose lines it takes, compared upper-cased. */
struct ListRule
{
    const char* file;
    const char* branch;
    int letters; ///< the branch name begins with this many letters of `branch`; 0: it is the whole name
    Takes takes;
};

// The six town branches take their cash policies, the two pensioner
// branches every policy whatever it pays by. The rules by first letters
// catch every branch of that town ("Dravell House").
constexpr std::array<ListRule, 8> Lists{{
    {"Kor_Offline.csv", "KORVASH", 0, Takes::CashOnly},
    {"Dra_Offline.csv", "DRAVELL", 2, Takes::CashOnly},
    {"Bri_Offline.csv", "BRIMHOLLOW", 2, Takes::CashOnly},
    {"Slt_Offline.csv", "SALTREY", 0, Takes::CashOnly},
    {"Fen_Offline.csv", "FENROCK", 1, Takes::CashOnly},
    {"Qel_Offline.csv", "QUELLMAR", 2, Takes::CashOnly},
    {"Kor_Pen_Offline.csv", "KORVASH PENSIONERS", 0, Takes::All},
    {"Slt_Pen_Offline.csv", "SALTREY PENSIONERS", 0, Takes::All},
}};

constexpr char Heading[] = "Member No, Id No., Initials, Surname, Member Tipe, Paid Until, Pay Amount, Cards Printed, "
                           "Man Receipt , HOD / Sup Sign";

/** The list of this kind whose rule the branch meets; the rules are such that at most one does. */
std::optional<std::size_t> listOf(Takes takes, const QString& branch)
{
    const QString upper = branch.toUpper();
    for (std::size_t i = 0; i < Lists.size(); ++i) {
        const ListRule& rule = Lists[i];
        const QLatin1String name(rule.branch);
        if (rule.takes == takes &&
            (rule.letters == 0 ? upper == name : upper.startsWith(name.left(rule.letters))))
            return i;
    }
    return std::nullopt;
}

/** "A" for alert 1 (postal address), then "C" for alert 3 (cellphone); none when fewer than three flags are stored. */
QString alertMarks(const QString& flags)
{
    QString marks;
    if (flags.size() <= 2)
        return marks;
    if (flags[0] == QLatin1Char('Y'))
        marks += QLatin1Char('A');
    if (flags[2] == QLatin1Char('Y'))
        marks += QLatin1Char('C');
    return marks;
}

/** The texts of one code group by code, the first row of a code winning. */
QHash<int, QString> codeTexts(const std::vector<data::CodeRow>& rows, int group)
{
    QHash<int, QString> texts;
    for (const data::CodeRow& r : rows)
        if (r.group == group && !texts.contains(r.id))
            texts.insert(r.id, r.description);
    return texts;
}

/** The text of a code stored as text in the policy row; none for a code that is not a number. */
QString codeText(const QHash<int, QString>& texts, const QString& stored)
{
    bool ok = false;
    const int id = stored.trimmed().toInt(&ok);
    return ok ? texts.value(id) : QString();
}

/** Member No (after the post mark) to Cards Printed, joined by " , ", each a field of its own. */
QString commonPieces(const data::Query& p, const QString& postMark, const QString& plan)
{
    return data::ReportJoin({postMark + p.field("lidno").asString(), p.field("idno").asString(),
                             p.field("ini").asString(),
                             p.field("sur").asString() + QLatin1Char(' ') + p.field("shortname").asString(), plan,
                             p.field("bettot").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                             p.field("initialpayment").asString(), p.field("cardsprinted").asString()},
                            u" , ");
}

/** Shows a line of the wait notice for a scope. */
class ShownFor
{
public:
    explicit ShownFor(ui::Control& c) : m_c(c) { m_c.show(); }
    ~ShownFor() { m_c.hide(); }
    ShownFor(const ShownFor&) = delete;
    ShownFor& operator=(const ShownFor&) = delete;

private:
    ui::Control& m_c;
};

} // namespace

OfflineLists::OfflineLists(shell::TForm1& form)
    : Progress(form.PleaseWait->PleaseWait, QString())
    , m_form(form)
{
    // Below the notice's other lines, clear of the update's text box.
    Progress.setBounds(40, 232, 340, 18);
    Progress.hide();
    form.get<ui::MenuItem>(QStringLiteral("PrintOfflineLists1")).onClick = [this] { PrintOfflineLists1Click(); };
}

void OfflineLists::PrintOfflineLists1Click()
{
    shell::LoginState& login = m_form.login;
    login.Nowlogged = 0;
    // Login shows the menu item only with the right; a handler reached otherwise does nothing without it.
    if (!shell::SecurePosition(login.SecureString, PrintOfflineRight))
        return;
    ui::Desktop& desktop = m_form.desktop();
    data::Connection& db = m_form.db();
    const platform::Paths& paths = m_form.paths();
    const QString folder = QString::fromLatin1(data::ReportsFolder);

    Progress.setCaption(QString());
    ShownFor progressShown(Progress);
    const shell::BusyNotice busy(m_form);

    using data::ResultFile;
    std::array<std::unique_ptr<ResultFile>, Lists.size()> files;
    for (std::size_t i = 0; i < Lists.size(); ++i)
        files[i] = std::make_unique<ResultFile>(paths, folder, QString::fromLatin1(Lists[i].file), ResultFile::Replace);
    // Made empty, as it always was; nothing is written into it.
    ResultFile(paths, folder, QStringLiteral("all_Offline.csv"), ResultFile::Replace).close();

    data::WriteAuditRow(db, {login.UserName, login.mymac, QString()},
                        QStringLiteral("Report, Policies : All active policies addresses."));
    for (auto& f : files)
        f->writeLine(QString::fromLatin1(Heading));

    const std::vector<data::CodeRow> codes = data::LoadCodeGroup(db, {3, 33}, data::CodeOrder::TableOrder);
    const QHash<int, QString> methods = codeTexts(codes, 3), plans = codeTexts(codes, 33);

    data::Query policies(db, QStringLiteral("SELECT newprelidno, lidno, idno, bettot, ini, sur, shortname, branch, "
                                            "cardsprinted, initialpayment, lidtipe, betmet FROM lededata "
                                            "WHERE status IN ('3', '8', '9') ORDER BY lidno"));
    policies.open();
    data::Query post(db, QStringLiteral("SELECT 1 AS v FROM postsend WHERE lidno = :lidno AND recby = :nobody LIMIT 1"));
    post.bind("nobody", QStringLiteral("Nobody"));
    data::Query failed(db, QStringLiteral("SELECT 1 AS v FROM tblcomments WHERE LidNo = :lidno "
                                          "AND TranDescr LIKE 'Fail%' LIMIT 1"));

    int count = CountStart, done = 0;
    // The walk takes minutes over every policy in force: the notice says how
    // far it is at each pause, while the window repaints.
    const auto pause = [&](int ms) {
        Progress.setCaption(QStringLiteral("Policies done : %1").arg(done));
        desktop.pause(ms);
    };
    for (data::Query& p : policies.rows()) {
        login.Nowlogged = 0;
        ++done;
        const QString branch = p.field("branch").asString();
        const QString method = codeText(methods, p.field("betmet").asString());
        if (branch.size() >= 2 && !method.isEmpty()) {
            const QString lidno = p.field("lidno").asString();
            const QString marks = alertMarks(p.field("newprelidno").asString());
            const QString plan = codeText(plans, p.field("lidtipe").asString());
            if (method[0].toUpper() == QLatin1Char('C')) {
                if (const auto list = listOf(Takes::CashOnly, branch)) {
                    post.bind("lidno", lidno);
                    post.open();
                    const QString mark = post.eof() ? QString() : QStringLiteral("*");
                    files[*list]->writeLine(commonPieces(p, mark, plan) + QLatin1Char(',') + marks);
                }
            }
            if (const auto list = listOf(Takes::All, branch)) {
                failed.bind("lidno", lidno);
                failed.open();
                const QString mark = failed.eof() ? QString() : QStringLiteral("Y");
                files[*list]->writeLine(commonPieces(p, QString(), plan) + QStringLiteral(" , ") + mark
                                        + QLatin1Char(',') + marks);
                pause(PensionerPauseMs);
            }
        }
        if (++count % CountPause == 0)
            pause(CountPauseMs);
    }

    for (auto& f : files)
        f->close();
}

} // namespace members
