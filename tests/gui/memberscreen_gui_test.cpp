#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "members/memberscreen.h"
#include "receipts/receiptscreen.h"
#include "support/mainwindowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QString describe(const QWidget& w)
{
    if (!w.objectName().isEmpty())
        return w.objectName();
    if (auto* l = qobject_cast<const QLabel*>(&w))
        return QStringLiteral("label \"%1\"").arg(l->text());
    return QStringLiteral("(unnamed)");
}

/** Room a button needs beside its text: the frame, and for check and radio boxes the box. */
int buttonMargin(const QAbstractButton& b)
{
    return qobject_cast<const QCheckBox*>(&b) || qobject_cast<const QRadioButton*>(&b) ? 22 : 8;
}

/**
 * What is untidy about the controls shown on one panel or tab page: a
 * control that reaches outside it, one too narrow for its caption, a button
 * without caption, two controls over each other, or a control over the
 * panel's own caption (drawn in its middle). Controls named in overlays are
 * panels meant to open over the others.
 */
QStringList layoutFaults(const QWidget& panel, const QStringList& overlays = {})
{
    QStringList faults;
    std::vector<const QWidget*> shown;
    const QLabel* caption = nullptr;
    for (const QObject* o : panel.children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || !w->isVisibleTo(&panel))
            continue;
        if (w->objectName() == panel.objectName() + QStringLiteral("_caption"))
            caption = qobject_cast<const QLabel*>(w);
        else
            shown.push_back(w);
    }
    const QString where = panel.objectName();
    for (const QWidget* w : shown) {
        const QString name = describe(*w);
        if (!panel.rect().contains(w->geometry()))
            faults << name + QStringLiteral(" reaches outside ") + where;
        if (auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()
                                                      && l->fontMetrics().horizontalAdvance(l->text()) > l->width())
            faults << name + QStringLiteral(" cuts its text off");
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty() && b->icon().isNull())
                faults << name + QStringLiteral(" has no caption");
            else if (b->fontMetrics().horizontalAdvance(b->text()) + buttonMargin(*b) > b->width())
                faults << name + QStringLiteral(" cuts its caption off");
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (overlays.contains(shown[i]->objectName()) || overlays.contains(shown[j]->objectName()))
                continue;
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << describe(*shown[i]) + QStringLiteral(" lies over ") + describe(*shown[j]);
        }
    }
    if (caption && !caption->text().isEmpty()) {
        const QSize size(caption->fontMetrics().horizontalAdvance(caption->text()), caption->fontMetrics().height());
        QRect text(QPoint(), size);
        text.moveCenter(panel.rect().center());
        for (const QWidget* w : shown)
            if (!overlays.contains(w->objectName()) && w->geometry().intersects(text))
                faults << describe(*w) + QStringLiteral(" covers the caption of ") + where;
    }
    return faults;
}

/** The faults, one a line, for a readable failure message. */
std::string lines(const QStringList& faults)
{
    return faults.join(QLatin1Char('\n')).toStdString();
}

/** The member screen on the main window, shown by the Qt renderer offscreen, over the demonstration data. */
class MemberScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "03-members.sql"});
        if (HasFatalFailure())
            return;
        // The pictures of the program folder, named as the installation names them.
        writePicture(testsupport::kProgramFolder + QStringLiteral("/DECEASED.BMP"), Qt::black);
        writePicture(testsupport::kProgramFolder + QStringLiteral("/cANCELLED.BMP"), Qt::red);

        signIn(params(), QStringLiteral("ann"), QStringLiteral("Head Office"));
        form.Members->loadCodeLists(form.db());
        form.get<ui::Panel>("Login").hide();
        form.Members->Members.show();
        form.Members->Members.bringToFront();
    }
};

TEST_F(MemberScreenGui, seeded_member_with_deceased_and_cancelled_dependants_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    ASSERT_EQ(s.Ini.text(), "Anna");
    s.Pages.choose(s.DependantsTab);
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("Depen")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(1, 0)->text(), "Pieter");
    EXPECT_EQ(grid->item(2, 7)->text(), "CANCELLED");
    // The status cells of the deceased and the cancelled dependant carry their pictures; others do not.
    EXPECT_FALSE(grid->item(1, 7)->background().texture().isNull());
    EXPECT_FALSE(grid->item(2, 7)->background().texture().isNull());
    EXPECT_TRUE(grid->item(1, 6)->background().texture().isNull());

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/memberscreen.png");
    const QPixmap px = host.grab();
    EXPECT_GE(px.width(), 787);
    EXPECT_TRUE(px.save(file)) << file.toStdString();
}

/** Shows what the model changed and grabs the window to a PNG beside the test program. */
void grabTo(gui::MainWindowHost& host, const QString& name)
{
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

TEST_F(MemberScreenGui, header_and_every_tab_show_their_controls_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    // An active policy with an additional policy and a bank debit order; a
    // cash policy with alerts, post waiting and a second policy under its number.
    for (const QString& member : {QStringLiteral("00001001"), QStringLiteral("00001002")}) {
        SCOPED_TRACE(member.toStdString());
        s.EditFind.setText(QString());
        s.EditFind.type(member);
        ASSERT_TRUE(s.Pages.visible());
        for (ui::TabSheet* tab : s.Pages.pages()) {
            SCOPED_TRACE(tab->name().toStdString());
            s.Pages.choose(*tab);
            grabTo(host, QStringLiteral("memberscreen-%1-%2").arg(member, tab->caption().toLower()));
            EXPECT_EQ(lines(layoutFaults(*host.widgetOf(QStringLiteral("Members")))), "");
            EXPECT_EQ(lines(layoutFaults(*host.widgetOf(QStringLiteral("LookHist")))), "");
            EXPECT_EQ(lines(layoutFaults(*host.widgetOf(tab->name()))), "");
            for (const char* panel : {"PanDebit", "PanStop"}) {
                if (tab == &s.AccountsTab && form.get<ui::Panel>(panel).visible()) {
                    EXPECT_EQ(lines(layoutFaults(*host.widgetOf(QString::fromLatin1(panel)))), "");
                }
            }
        }
    }
}

TEST_F(MemberScreenGui, receipt_panel_opens_over_the_receipts_grid_with_save_and_cancel_in_reach)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    receipts::ReceiptScreen& r = *form.Receipts;
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.ReceiptsTab);
    s.NewRec.click();
    ASSERT_TRUE(s.PanNewRec.visible());
    grabTo(host, QStringLiteral("receiptpanel"));

    QWidget* tab = host.widgetOf(QStringLiteral("ReceiptsTab"));
    EXPECT_EQ(lines(layoutFaults(*tab, {QStringLiteral("PanNewRec")})), "");
    EXPECT_EQ(lines(layoutFaults(*host.widgetOf(QStringLiteral("PanNewRec")))), "");
    // Save and Cancel lie inside the window, where the cashier can press them.
    QWidget* window = host.widgetOf(QStringLiteral("Members"));
    for (const char* button : {"SaveRec", "CancelRec"}) {
        QWidget* b = host.widgetOf(QString::fromLatin1(button));
        const QRect onScreen(b->mapTo(window, QPoint()), b->size());
        EXPECT_TRUE(window->rect().contains(onScreen)) << button;
    }

    // The wrong-amount panel opens over the receipt panel; the others open
    // in its place. Each lies inside its parent and is tidy.
    const std::pair<ui::Panel*, const char*> dialogs[] = {
        {&r.AuthRec, "receiptpanel-wrongamount"}, {&r.Panel191, "receiptpanel-arrears"},
        {&s.Panel63, "receiptpanel-authorise"}, {&s.Panel98, "receiptpanel-problem"}};
    for (const auto& [panel, png] : dialogs) {
        SCOPED_TRACE(panel->name().toStdString());
        if (panel != &r.AuthRec && s.PanNewRec.visible())
            r.CancelRec.click();
        panel->show();
        panel->bringToFront();
        grabTo(host, QString::fromLatin1(png));
        QWidget* w = host.widgetOf(panel->name());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        EXPECT_EQ(lines(layoutFaults(*w)), "");
        panel->hide();
    }
}

TEST_F(MemberScreenGui, new_member_form_opens_tidy_and_leaving_a_wrong_id_number_shows_its_message)
{
    gui::MainWindowHost host(form);
    host.show();
    members::NewMemberForm& f = form.Members->NewMember;
    ASSERT_FALSE(f.PanNewMem.visible()) << "the form opens from Members > New only";
    f.PanNewMem.show();
    f.PanNewMem.bringToFront();
    grabTo(host, QStringLiteral("memberscreen-newmember"));
    QWidget* w = host.widgetOf(QStringLiteral("PanNewMem"));
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
    EXPECT_EQ(lines(layoutFaults(*w)), "");

    // Leaving the number box runs the check: a wrong check digit.
    f.NId.focus();
    f.NId.type(QStringLiteral("8001015009088"));
    f.NMemNo.focus();
    ASSERT_TRUE(f.IdCheck.NewMemIdErr.visible());
    EXPECT_EQ(f.DOB.date(), QDate(1980, 1, 1));

    // Each message opens in the middle of the form, its texts whole.
    for (ui::Panel* p : {&f.IdCheck.NewMemIdErr, &f.IdCheck.IDUsed, &f.MemNrWrong, &f.JoinDateWrong}) {
        SCOPED_TRACE(p->name().toStdString());
        for (ui::Panel* other : {&f.IdCheck.NewMemIdErr, &f.IdCheck.IDUsed, &f.MemNrWrong, &f.JoinDateWrong})
            other->setVisible(other == p);
        p->bringToFront();
        grabTo(host, QStringLiteral("memberscreen-newmember-") + p->name().toLower());
        EXPECT_EQ(lines(layoutFaults(*host.widgetOf(p->name()))), "");
        EXPECT_EQ(lines(layoutFaults(*w, {p->name()})), "");
    }
}

TEST_F(MemberScreenGui, access_denied_panel_shows_its_texts_whole_over_the_screen)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    form.login.UserLock = QStringLiteral("Korvash");
    s.EditFind.type(QStringLiteral("00001002")); // a Dravell policy
    ASSERT_TRUE(s.AccessDenied.visible());
    grabTo(host, QStringLiteral("memberscreen-accessdenied"));
    QWidget* w = host.widgetOf(QStringLiteral("AccessDenied"));
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
    EXPECT_EQ(lines(layoutFaults(*w)), "");
}

} // namespace
