/*
 * Configures the shared StoreScreen for the instructions store and adds no behaviour of its own.
 * InstructionsSetup gathers the table names, options, audit texts, captions and control names in
 * one constant, and the constructor hands it to the base class. A new text or table name therefore
 * belongs here, while a change in how the screen works belongs in StoreScreen.
 */
#include "office/instructscreen.h"

namespace office {

namespace {

// The designated initialisers must keep the order in which StoreSetup declares its fields. The
// control names repeat those of the references in the class: the list is named "ComboBox179" here
// and ComboBox179 refers to list there, so the two change together.
const StoreSetup& InstructionsSetup()
{
    // Static, so the returned reference stays valid after the call for as long as a screen may use
    // it.
    static const StoreSetup setup{
        .store = ReadingStore::Instructions,
        .table = "instruct",
        .readTable = "insread",
        .flagsColumn = "insec",
        .directives = DirectiveWidth::Four,
        .forms = false,
        .logPrefix = "ins",
        .logReport = false,
        .fill = IndexFill::DorsqlTitlesOnly,
        .audits = {.opened = "Instruct Opened",
                   .viewed = "instruct viewed : ",
                   .editStarted = "instruct Edit Started : ",
                   .saved = "instruct Updates Saved : ",
                   .created = "instruct created : ",
                   .deleted = "instruct deleted : ",
                   .closed = "Instruct Closed : "},
        .captions = {.screen = "Instructions", .index = "Instructions Index", .search = "Enter text to seacrh for"},
        .names = {.screen = "Instruct",
                  .list = "ComboBox179",
                  .title = "Label2099",
                  .area = "RichEdit20",
                  .copy = "RichEdit21",
                  .edit = "Button412",
                  .update = "Button411",
                  .editingLabel = "Label2100",
                  .linesLabel = "Label2101",
                  .remove = "Button414",
                  .create = "Button413",
                  .logs = "Button415",
                  .index = "Button416",
                  .search = "Button417",
                  .close = "Button410",
                  .indexBox = "Panel96",
                  .indexGrid = "StringGrid8",
                  .searchBox = "Panel113",
                  .searchText = "Edit599",
                  .searchGo = "Button404",
                  .searchClose = "Button405",
                  .searchGrid = "StringGrid9",
                  .deleteBox = "Panel114",
                  .yes = "Button406",
                  .no = "Button407",
                  .createBox = "Panel122",
                  .newName = "Edit601",
                  .newDesc = "Edit600",
                  .newBranch = "ComboBox176",
                  .newBranch1 = "ComboBox177",
                  .newBranch2 = "ComboBox178",
                  .createGo = "Button409",
                  .createCancel = "Button408",
                  .registerBox = "Panel37",
                  .employees = "StringGrid6",
                  .readRows = "StringGrid7",
                  .addRead = "Button399",
                  .closeRegister = "Button400",
                  .chosenEmployee = "InsReadEmployee",
                  .viewLogs = "Button401",
                  .addBox = "Panel90",
                  .addList = "ComboBox175",
                  .addGo = "Button402",
                  .addCancel = "Button403",
                  .logBox = "Panel76",
                  .logFrom = "DateTimePicker26",
                  .logTo = "DateTimePicker27",
                  .logNames = "",
                  .logView = "Button397",
                  .logClose = "Button398",
                  .logGrid = "StringGrid2"},
    };
    return setup;
}

} // namespace

// The base is constructed in full before the class binds its references, such as Instruct to
// screen, so they refer to controls that already exist.
InstructScreen::InstructScreen(shell::TForm1& form)
    : StoreScreen(form, InstructionsSetup())
{
}

} // namespace office
