#pragma once

#include "print/membershipcard.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace data {
class Connection;
}

namespace platform {
class Paths;
}

namespace shell {
class TForm1;
}

namespace memberdocs {

/** The card bar code's settings file in the program folder. */
inline constexpr char BarSettingsFile[] = "barset.ini";

/**
 * A picture file of the program folder (a card background, a logo). Throws
 * platform::FileError, for the standard error message, when it is missing
 * or no picture.
 */
QImage ProgramPicture(const platform::Paths& paths, const QString& name);

/**
 * A picture file by its Windows path; with a format ("bmp"), only a file of
 * that format. Throws platform::FileError, for the standard error message,
 * when it is missing or no such picture.
 */
QImage PictureFile(const platform::Paths& paths, const QString& file, const char* format = nullptr);

/** A member number as the card printer uses it: padded with leading "0" to 8 characters; a longer text stays. */
QString PadCardMember(const QString& typed);

/** Whether a member of this status gets a card: "3" Active, "8" Re-Joined and "9" Suspended. */
bool CardStatusActive(const QString& status);

/** A waiting card request of the print queue. */
struct QueuedCardRequest
{
    QString member;
    QString operatorName;
    QString requested; ///< "dd/mm/yyyy"
    QString receiptNo;
};

/** Every waiting card request, in the order they were made. */
std::vector<QueuedCardRequest> WaitingCardRequests(data::Connection& db);

/** What the card printer reads of a member. */
struct CardMember
{
    QString lidno, sur, branch, ini, shortname, idno, status;
    QString datadr; ///< "dd/mm/yyyy"
};

/** The member of this number; nothing when there is none. */
std::optional<CardMember> ReadCardMember(data::Connection& db, const QString& lidno);

/** The branch's telephone and fax numbers, empty when it has no row; a name shorter than 4 characters is "Head Office". */
std::pair<QString, QString> BranchNumbers(data::Connection& db, const QString& branch);

/** The layout of a member's card: Quellmar's members get the Aurelon card. */
print::CardLayout CardLayoutFor(const QString& memberBranch);

/** The values a membership card's front prints for the member. */
print::CardFront CardFrontFor(data::Connection& db, const CardMember& m, const QString& company);

/** Raises the member's count of printed cards by one (an empty or missing count is 0); returns the new count. */
int CountPrintedCard(data::Connection& db, const QString& member);

/** The operator of the member's first waiting request, "Unknown" when none waits. */
QString CardRequester(data::Connection& db, const QString& member);

/**
 * Inserts a `cards` row for the member (requester not written when empty),
 * unless the member has one printed within the last ten minutes of the
 * server's time: a reprint. Returns whether a row was inserted.
 */
bool InsertPrintedCard(data::Connection& db, const QString& member, const QString& operatorName, int cardNr,
                       const QString& requester);

/** Sets every request of the member to "Done". */
void CloseCardRequests(data::Connection& db, const QString& member);

/**
 * The card printing screen `CardPrint` (Members > "Membership Cards",
 * right 71): the queue of waiting card requests, and one side of one
 * member's card printed at a time on the program's current printer. A front
 * counts the card on the member, records it in `cards` and closes the
 * member's requests when the member is queued. Made by the main window after
 * its menu.
 */
class CardPrintScreen
{
private:
    shell::TForm1& m_form;
    const ui::Label& m_companyLongName;

public:
    /** companyLongName: the member screen's company label (`Label46`), whose caption the card prints. */
    CardPrintScreen(shell::TForm1& form, const ui::Label& companyLongName);

    shell::ScreenPanel CardPrint;
    // "Print One Card"
    ui::GroupBox PrintOneCard;
    ui::Label OnecardCaption;     ///< "Print card for member  :"
    ui::Edit Onecard;
    ui::CheckBox PrintFront;      ///< "Front"
    ui::CheckBox PrintBack;       ///< "Back"
    ui::Label StatusNotActive;    ///< "Status not active !", red
    ui::Button PrintOne;          ///< "Print"
    ui::Button Button30;          ///< "Next Card"
    // "Print Multiple Cards", shown disabled.
    ui::GroupBox PrintMultipleCards;
    ui::Label CardFromCaption;
    ui::Edit CardFrom;
    ui::Label CardToCaption;
    ui::Edit CardTo;
    ui::CheckBox Paper;           ///< "Print cards on paper"
    ui::CheckBox plastic;         ///< "Print cards on plastic"
    ui::CheckBox PlasticFront;    ///< its "Front"
    ui::CheckBox PlasticBack;     ///< its "Back"
    ui::Button PrintMultiple;     ///< "Print", no action
    // The queue.
    ui::Label CardCount;          ///< "Requested Cards : " and the count
    ui::StringGrid CardGrid;
    ui::Button RefreshCard;       ///< "Refresh"
    ui::Button CardClose;         ///< "Close"

    void Mem1Click();
    void RefreshCardClick();
    void Button30Click();
    void PrintFrontClick();
    void PrintBackClick();
    void plasticClick();
    void PaperClick();
    void CardCloseClick();
    void PrintOneClick();

private:
    void layOut();
    void touch();
    void audit(const QString& description);
    /** Fills the queue; the count label too when withCount. */
    void loadQueue(bool withCount);
    bool queued(const QString& member) const;
    void printFront(const CardMember& m, print::CardLayout layout);
    void recordFront(const QString& member, print::CardLayout layout);
    void printBack(const QString& member, print::CardLayout layout);
};

} // namespace memberdocs
