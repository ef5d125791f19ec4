#pragma once
// What the GUI tests check on a shown panel, through the window's one layout
// check (layoutcheck.h), and a screenshot of the window beside the test
// program.

#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutcheck.h"
#include "ui/form.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace guitest {

using layoutcheck::lines;

/** The faults of the controls on one shown panel; overlays may lie over their siblings. */
inline QStringList layoutFaults(const gui::MainWindowHost& host, const ui::Control& panel,
                                const QStringList& overlays = {})
{
    layoutcheck::Exemptions allowed;
    allowed.overlays = overlays;
    return layoutcheck::faults(host.renderer(), panel, allowed);
}

/** As above, for the panel the widget shows, found on the form by its name. */
inline QStringList layoutFaults(const gui::MainWindowHost& host, const ui::Form& form, const QWidget& panel,
                                const QStringList& overlays = {})
{
    const ui::Control* c = form.findControl(panel.objectName());
    if (!c)
        return {QStringLiteral("no control named ") + panel.objectName()};
    return layoutFaults(host, *c, overlays);
}

/** Shows what the model changed and grabs the window to a PNG beside the test program. */
inline void grabTo(gui::MainWindowHost& host, const QString& name)
{
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/") + name + QStringLiteral(".png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

} // namespace guitest
