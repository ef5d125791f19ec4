#include "claims/repattrippanel.h"

#include "claims/repatclaimpanel.h"
#include "fleet/vehiclescreen.h"
#include "members/memberrecords.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace claims {

namespace {

// The longest text a column of `repattrip` holds.
constexpr int TripBoxLength = 255;

const QString TripWaiting = QStringLiteral("Waiting");

// The trip list's columns.
enum TripListColumn { ListVehicle, ListDate, ListPlace, ListDeceased, ListId, TripListColumns };

} // namespace

RepatTrips::RepatTrips(shell::TForm1& form, fleet::VehicleScreen& vehicle, RepatClaimPanel& claim)
    : m_form(form)
    , m_vehicle(vehicle)
    , m_claim(claim)
    , Edit123(m_vehicle.NewRepatTrip, QStringLiteral("Edit123"))
    , Edit124(m_vehicle.NewRepatTrip, QStringLiteral("Edit124"))
    , Edit125(m_vehicle.NewRepatTrip, QStringLiteral("Edit125"))
    , ColDate(m_vehicle.NewRepatTrip, QStringLiteral("ColDate"))
    , Edit126(m_vehicle.NewRepatTrip, QStringLiteral("Edit126"))
    , Edit127(m_vehicle.NewRepatTrip, QStringLiteral("Edit127"))
    , Edit128(m_vehicle.NewRepatTrip, QStringLiteral("Edit128"))
    , Edit129(m_vehicle.NewRepatTrip, QStringLiteral("Edit129"))
    , ComboBox19(m_vehicle.NewRepatTrip, QStringLiteral("ComboBox19"))
    , Edit130(m_vehicle.NewRepatTrip, QStringLiteral("Edit130"))
    , Edit131(m_vehicle.NewRepatTrip, QStringLiteral("Edit131"))
    , Edit132(m_vehicle.NewRepatTrip, QStringLiteral("Edit132"))
    , Edit133(m_vehicle.NewRepatTrip, QStringLiteral("Edit133"))
    , Edit134(m_vehicle.NewRepatTrip, QStringLiteral("Edit134"))
    , Edit135(m_vehicle.NewRepatTrip, QStringLiteral("Edit135"))
    , Edit136(m_vehicle.NewRepatTrip, QStringLiteral("Edit136"))
    , KmTotalCaption(m_vehicle.NewRepatTrip, QStringLiteral("KmTotalCaption"))
    , KmTotal(m_vehicle.NewRepatTrip, QStringLiteral("KmTotal"))
    , CheckBox12(m_vehicle.NewRepatTrip, QStringLiteral("CheckBox12"))
    , CheckBox13(m_vehicle.NewRepatTrip, QStringLiteral("CheckBox13"))
    , CheckBox14(m_vehicle.NewRepatTrip, QStringLiteral("CheckBox14"))
    , Accom1Pan(m_vehicle.NewRepatTrip, QStringLiteral("Accom1Pan"))
    , Accom2Pan(m_vehicle.NewRepatTrip, QStringLiteral("Accom2Pan"))
    , Accom3Pan(m_vehicle.NewRepatTrip, QStringLiteral("Accom3Pan"))
    , Stay1(Accom1Pan, QStringLiteral("Stay1"))
    , Edit108(Accom1Pan, QStringLiteral("Edit108"))
    , Edit109(Accom1Pan, QStringLiteral("Edit109"))
    , Edit110(Accom1Pan, QStringLiteral("Edit110"))
    , Edit111(Accom1Pan, QStringLiteral("Edit111"))
    , Edit112(Accom1Pan, QStringLiteral("Edit112"))
    , Stay2(Accom2Pan, QStringLiteral("Stay2"))
    , Edit113(Accom2Pan, QStringLiteral("Edit113"))
    , Edit114(Accom2Pan, QStringLiteral("Edit114"))
    , Edit115(Accom2Pan, QStringLiteral("Edit115"))
    , Edit116(Accom2Pan, QStringLiteral("Edit116"))
    , Edit117(Accom2Pan, QStringLiteral("Edit117"))
    , Stay3(Accom3Pan, QStringLiteral("Stay3"))
    , Edit118(Accom3Pan, QStringLiteral("Edit118"))
    , Edit119(Accom3Pan, QStringLiteral("Edit119"))
    , Edit120(Accom3Pan, QStringLiteral("Edit120"))
    , Edit121(Accom3Pan, QStringLiteral("Edit121"))
    , Edit122(Accom3Pan, QStringLiteral("Edit122"))
    , OkTransport(m_vehicle.NewRepatTrip, QStringLiteral("OkTransport"))
    , CanTransport(m_vehicle.NewRepatTrip, QStringLiteral("CanTransport"))
    , Button58(m_vehicle.NewRepatTrip, QStringLiteral("Button58"))
{
    using T = TripText;
    m_boxes = {{&Edit123, T::ClaimNr},       {&Edit124, T::RegNr},        {&Edit125, T::EstDist},
               {&Edit126, T::RouteToColl},   {&Edit127, T::RouteToDest},  {&Edit128, T::RouteToRet},
               {&Edit129, T::Driver},        {&Edit108, T::Accom1Town},   {&Edit109, T::Accom1Name},
               {&Edit110, T::Accom1Address}, {&Edit111, T::Accom1Cont},   {&Edit112, T::Accom1Cost},
               {&Edit113, T::Accom2Town},    {&Edit114, T::Accom2Name},   {&Edit115, T::Accom2Address},
               {&Edit116, T::Accom2Cont},    {&Edit117, T::Accom2Cost},   {&Edit118, T::Accom3Town},
               {&Edit119, T::Accom3Name},    {&Edit120, T::Accom3Address}, {&Edit121, T::Accom3Cont},
               {&Edit122, T::Accom3Cost},    {&Edit130, T::KmDisp},       {&Edit131, T::KmPreColl},
               {&Edit132, T::KmColl},        {&Edit133, T::KmOver},       {&Edit134, T::KmDest},
               {&Edit135, T::KmRetOver},     {&Edit136, T::KmHome}};
    for (const auto& [box, column] : m_boxes)
        box->setMaxLength(TripBoxLength);
    ColDate.setMode(ui::DateTimePicker::Mode::DateTime);
    ComboBox19.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox19.setItems({TripWaiting, QStringLiteral("Busy"), QStringLiteral("Completed")});
    const QDateTime now = form.desktop().clock().now();
    ColDate.setDateTime(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
    for (ui::DateTimePicker* stay : {&Stay1, &Stay2, &Stay3})
        stay->setDate(now.date());
    KmTotal.setCaption(QStringLiteral("Total"));

    place();
    for (ui::Panel* p : {&Accom1Pan, &Accom2Pan, &Accom3Pan})
        p->hide();
    Button58.hide();

    m_vehicle.Rad1.onClick = [this] { Rad1Click(); };
    m_vehicle.Rad2.onClick = [this] { Rad2Click(); };
    m_vehicle.Rad3.onClick = [this] { Rad3Click(); };
    m_vehicle.Button54.onClick = [this] { Button54Click(); };
    m_vehicle.ScGrid.onSelectCell = [this](int col, int row, bool&) { ScGridSelectCell(col, row); };
    m_vehicle.Button53.onClick = [this] { Button53Click(); };
    m_claim.Button55.onClick = [this] { Button55Click(); };
    OkTransport.onClick = [this] { OkTransportClick(); };
    CanTransport.onClick = [this] { CanTransportClick(); };
    CheckBox12.onClick = [this] { CheckBox12Click(); };
    CheckBox13.onClick = [this] { CheckBox13Click(); };
    CheckBox14.onClick = [this] { CheckBox14Click(); };
    Button58.onClick = [this] { Button58Click(); };
    m_vehicle.Button59.onClick = [this] { Button59Click(); };
}

RepatTrips::~RepatTrips() = default;

void RepatTrips::place()
{
    using namespace ui::layout;
    ui::Panel& panel = m_vehicle.NewRepatTrip;
    constexpr int Pitch = RowHeight + 7;

    // Column A: the trip, its captions as wide as "Estimated Distance", and
    // the three routes with their long captions above their boxes.
    constexpr int A = 8, AWidth = 340, ACaption = 132, ABox = AWidth - ACaption - 4;
    int top = fields({{&caption(panel, "QDM Claim Nr"), &Edit123},
                      {&caption(panel, "Reg Nr."), &Edit124},
                      {&caption(panel, "Estimated Distance"), &Edit125},
                      {&caption(panel, "Collection Date"), &ColDate},
                      {&caption(panel, "Allocated Driver"), &Edit129},
                      {&caption(panel, "Status"), &ComboBox19}},
                     A, 8, ACaption, ABox);
    for (auto [box, text] : {std::pair{&Edit126, "Specified route to collection point"},
                             std::pair{&Edit127, "Specified route from collection to destination"},
                             std::pair{&Edit128, "Specified route for return trip"}}) {
        caption(panel, text).setBounds(A, top, AWidth, RowHeight);
        box->setBounds(A, top + RowHeight + 2, AWidth, RowHeight);
        top += 2 * RowHeight + 9;
    }

    // Column B: the odometer readings in two columns, the accommodation
    // check boxes, and the accommodation panels on one spot under them.
    constexpr int B = A + AWidth + 8, BWidth = 775 - B;
    constexpr int KmBox = 60, KmCaption1 = 144, KmCaption2 = 88, B2 = B + KmCaption1 + 4 + KmBox + 10;
    fields({{&caption(panel, "Dispatch"), &Edit130},
            {&caption(panel, "Pre-Collection venue"), &Edit131},
            {&caption(panel, "Collection Point"), &Edit132},
            {&caption(panel, "Overnight Venue"), &Edit133}},
           B, 8, KmCaption1, KmBox);
    KmTotalCaption.setCaption(QStringLiteral("Km Total"));
    fields({{&caption(panel, "Destination"), &Edit134},
            {&caption(panel, "Return Venue"), &Edit135},
            {&caption(panel, "Home Base"), &Edit136},
            {&KmTotalCaption, &KmTotal}},
           B2, 8, KmCaption2, KmBox);
    KmTotalCaption.setBold(true);
    KmTotal.setBold(true);

    CheckBox12.setCaption(QStringLiteral("Overnight Accomodation - Pre Collection"));
    CheckBox13.setCaption(QStringLiteral("Overnight Accomodation - During Transfer"));
    CheckBox14.setCaption(QStringLiteral("Overnight Accomodation - Return Trip"));
    top = 8 + 4 * Pitch;
    for (ui::CheckBox* c : {&CheckBox12, &CheckBox13, &CheckBox14}) {
        c->setBounds(B, top, BWidth, RowHeight);
        top += Pitch;
    }

    // Each stay: its title, then its date and five boxes; the captions as
    // wide as "Contact person / tel  nr.".
    constexpr int Inset = 8, StayCaption = 180, StayBox = BWidth - 2 * Inset - StayCaption - 4;
    const auto stay = [&](ui::Panel& p, const char* title, ui::DateTimePicker& date,
                          std::initializer_list<ui::Edit*> boxes) {
        ui::Label& heading = caption(p, title);
        heading.setBold(true);
        heading.setBounds(Inset, 6, BWidth - 2 * Inset, RowHeight);
        const auto* box = boxes.begin();
        const int bottom = fields({{&caption(p, "Date"), &date},
                                   {&caption(p, "Town"), box[0]},
                                   {&caption(p, "Name"), box[1]},
                                   {&caption(p, "Address"), box[2]},
                                   {&caption(p, "Contact person / tel  nr."), box[3]},
                                   {&caption(p, "Cost"), box[4]}},
                                  Inset, 6 + Pitch, StayCaption, StayBox);
        p.setBounds(B, top + 2, BWidth, bottom);
    };
    stay(Accom1Pan, "OverNight Accomodation - Pre Collection", Stay1, {&Edit108, &Edit109, &Edit110, &Edit111, &Edit112});
    stay(Accom2Pan, "OverNight Accomodation - During Transfer", Stay2, {&Edit113, &Edit114, &Edit115, &Edit116, &Edit117});
    stay(Accom3Pan, "OverNight Accomodation - Return Trip", Stay3, {&Edit118, &Edit119, &Edit120, &Edit121, &Edit122});

    // The buttons along the foot, "Confirmation" last.
    OkTransport.setCaption(QStringLiteral("Save"));
    CanTransport.setCaption(QStringLiteral("Cancel"));
    Button58.setCaption(QStringLiteral("Driver"));
    const ui::Button& confirmation = m_vehicle.Button59;
    int left = confirmation.left();
    for (ui::Button* b : {&Button58, &CanTransport, &OkTransport}) {
        left -= confirmation.width() + Gap;
        b->setBounds(left, confirmation.top(), confirmation.width(), confirmation.height());
    }
}

void RepatTrips::touch()
{
    m_form.login.Nowlogged = 0;
}

void RepatTrips::showPanel()
{
    m_vehicle.NewRepatTrip.show();
    m_vehicle.NewRepatTrip.bringToFront();
}

void RepatTrips::chooseStatus(ui::RadioButton& chosen)
{
    touch();
    for (ui::RadioButton* r : {&m_vehicle.Rad1, &m_vehicle.Rad2, &m_vehicle.Rad3})
        if (r != &chosen)
            r->setChecked(false);
}

void RepatTrips::Rad1Click()
{
    chooseStatus(m_vehicle.Rad1);
}

void RepatTrips::Rad2Click()
{
    chooseStatus(m_vehicle.Rad2);
}

void RepatTrips::Rad3Click()
{
    chooseStatus(m_vehicle.Rad3);
}

void RepatTrips::Button54Click()
{
    touch();
    ui::StringGrid& grid = m_vehicle.ScGrid;
    // With no status chosen, no trip is listed.
    std::vector<RepatTripRow> trips;
    for (ui::RadioButton* r : {&m_vehicle.Rad1, &m_vehicle.Rad2, &m_vehicle.Rad3})
        if (r->checked())
            trips = TripsWithStatus(m_form.db(), r->caption());
    // The grid holds the heading and exactly these rows; a grid
    // keeps one row under its heading, empty when there is no trip.
    grid.setRowCount(std::max<int>(2, 1 + int(trips.size())));
    grid.clearCells();
    grid.setRowCells(0, {QStringLiteral("Vehicle"), QStringLiteral("Date"), QStringLiteral("Place"),
                         QStringLiteral("Deceased"), QStringLiteral("ID")});
    int row = 1;
    for (const RepatTripRow& t : trips)
        grid.setRowCells(row++, {t.values[TripText::RegNr], members::dateText(t.values.collDate.date()),
                                 t.shown.collTown, t.shown.deceased, QString::number(t.tranid)});
    grid.show();
    grid.bringToFront();
}

void RepatTrips::ScGridSelectCell(int col, int row)
{
    touch();
    ui::StringGrid& grid = m_vehicle.ScGrid;
    if (col == ListDeceased) {
        m_vehicle.VehGrid.bringToFront();
        return;
    }
    ThisTrip = grid.cell(ListId, row);
    NewTrip = false;
    if (ThisTrip.isEmpty())
        return;
    showPanel();
    openThisTrip();
}

void RepatTrips::openThisTrip()
{
    const std::optional<qint64> key = TripClaimKey(ThisTrip);
    const std::optional<RepatTripRow> trip = key ? ReadRepatTrip(m_form.db(), *key) : std::nullopt;
    Button58.show();
    if (trip)
        fill(*trip);
}

void RepatTrips::fill(const RepatTripRow& trip)
{
    const TripValues& v = trip.values;
    for (const auto& [box, column] : m_boxes)
        box->setText(v[column]);
    // The collection is stored with its time, and both come back.
    if (v.collDate.isValid())
        ColDate.setDateTime(v.collDate);
    ui::DateTimePicker* stays[] = {&Stay1, &Stay2, &Stay3};
    for (int i = 0; i < TripStayCount; ++i)
        if (v.stayDates[std::size_t(i)].isValid())
            stays[i]->setDate(v.stayDates[std::size_t(i)]);
    ComboBox19.setText(v[TripText::Status]);
    // A reading that is no whole number ends the opening here, the boxes filled.
    std::vector<QString> later;
    for (ui::Edit* e : {&Edit131, &Edit132, &Edit133, &Edit134, &Edit135, &Edit136})
        later.push_back(e->text());
    if (const std::optional<qint64> total = TripDistance(Edit130.text(), later))
        KmTotal.setCaption(QString::number(*total));
}

void RepatTrips::Button53Click()
{
    touch();
    m_vehicle.Button59.hide();
    Button58.hide();
    NewTrip = true;
    showPanel();
    // The claim number, the status and the "Total" stay.
    for (const auto& [box, column] : m_boxes)
        if (box != &Edit123)
            box->setText(QString());
    const QDate today = m_form.desktop().clock().now().date();
    for (ui::DateTimePicker* stay : {&Stay1, &Stay2, &Stay3})
        stay->setDate(today);
    for (ui::CheckBox* c : {&CheckBox12, &CheckBox13, &CheckBox14})
        c->setChecked(false);
    for (ui::Panel* p : {&Accom1Pan, &Accom2Pan, &Accom3Pan})
        p->hide();
}

void RepatTrips::Button55Click()
{
    touch();
    m_vehicle.Button59.hide();
    m_vehicle.Vehicle.show();
    m_vehicle.Vehicle.bringToFront();
    for (ui::Panel* p :
         {&m_vehicle.fleetTest.Panel3, &m_vehicle.Panel112, &m_vehicle.Panel161, &m_vehicle.eventLog.Panel176})
        p->hide();
    showPanel();
    Button58.hide();
    const QString& claim = m_claim.CurrRepat;
    Edit123.setText(claim);
    ColDate.setDate(m_form.desktop().clock().now().date());
    ComboBox19.setText(QString());
    const std::optional<qint64> trip = FindTripOfClaim(m_form.db(), claim);
    if (!trip) {
        Button53Click();
        return;
    }
    Button58.show();
    m_vehicle.Button59.show();
    ThisTrip = QString::number(*trip);
    NewTrip = false;
    openThisTrip();
}

TripValues RepatTrips::values() const
{
    TripValues v;
    for (const auto& [box, column] : m_boxes)
        v[column] = box->text();
    v[TripText::Status] = ComboBox19.text();
    v.collDate = ColDate.dateTime();
    v.stayDates = {Stay1.date(), Stay2.date(), Stay3.date()};
    return v;
}

std::optional<RepatClaim> RepatTrips::namedClaim()
{
    const std::optional<qint64> key = TripClaimKey(Edit123.text());
    return key ? ReadRepatClaim(m_form.db(), *key) : std::nullopt;
}

void RepatTrips::OkTransportClick()
{
    touch();
    if (ComboBox19.itemIndex() < 0)
        ComboBox19.setText(TripWaiting);
    // What the trip list shows of the trip's claim.
    TripClaimShown shown;
    if (const std::optional<RepatClaim> claim = namedClaim())
        shown = {claim->values[RepatText::CurrCity], claim->values[RepatText::DecName]};
    if (NewTrip) {
        InsertRepatTrip(m_form.db(), values(), shown);
        m_vehicle.NewRepatTrip.hide();
        return;
    }
    // The trip opened, and no other trip of the same claim.
    if (const std::optional<qint64> key = TripClaimKey(ThisTrip))
        UpdateRepatTrip(m_form.db(), *key, values(), shown);
}

void RepatTrips::CanTransportClick()
{
    touch();
    m_vehicle.NewRepatTrip.hide();
}

void RepatTrips::chooseStay(int stay)
{
    touch();
    ui::CheckBox* boxes[] = {&CheckBox12, &CheckBox13, &CheckBox14};
    ui::Panel* panels[] = {&Accom1Pan, &Accom2Pan, &Accom3Pan};
    if (!boxes[stay]->checked()) {
        panels[stay]->hide();
        return;
    }
    // Unticking the others runs their clicks, which hide their panels.
    for (int i = 0; i < TripStayCount; ++i)
        if (i != stay)
            boxes[i]->setChecked(false);
    panels[stay]->show();
    panels[stay]->bringToFront();
}

void RepatTrips::CheckBox12Click()
{
    chooseStay(0);
}

void RepatTrips::CheckBox13Click()
{
    chooseStay(1);
}

void RepatTrips::CheckBox14Click()
{
    chooseStay(2);
}

TripPrintValues RepatTrips::printValues()
{
    TripPrintValues v{values(), KmTotal.caption(), m_form.login.aformat.locale, {}};
    if (const std::optional<RepatClaim> claim = namedClaim())
        v.claim = claim->values;
    return v;
}

void RepatTrips::Button58Click()
{
    touch();
    PrintTransportSchedule(*m_form.printers, printValues(), m_form.login.recSpacing());
}

void RepatTrips::Button59Click()
{
    touch();
    PrintConfirmationLetter(*m_form.printers, printValues(), m_form.login.recSpacing());
}

} // namespace claims
