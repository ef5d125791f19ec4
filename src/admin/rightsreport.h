#pragma once

// The rights report ("Rep users" on the System Admin panel): for every
// operator who may log in, the name line and the caption of every right held
// among positions 1 to 114, in "c:\reports\secure.csv".

#include <QString>
#include <QStringList>

#include <span>

namespace admin {

class AdminRun;

/** The positions the report covers: 1 to this. */
inline constexpr int ReportedRights = 114;

/**
 * The report's captions of positions 1 to 114 (index p - 1). They are the
 * report's own wording, not the Security screen's check-box captions.
 */
std::span<const char* const, ReportedRights> RightsReportCaptions();

/**
 * One operator's block: "name,branch,rights" with the rights string as
 * stored, "Login Enabled", the caption of each position 2 to 114 holding
 * "1" (a position past the string's end counts as "0"), then one blank.
 */
QStringList RightsReportBlock(const QString& name, const QString& branch, const QString& rights);

/** The report's file, replaced on every run. */
inline constexpr char RightsReportFile[] = "c:\\reports\\secure.csv";

/** The whole report: the file replaced, a block for each operator whose rights begin with "1", by branch. */
void RunRightsReport(AdminRun& run);

} // namespace admin
