/*
 * Gathers screens of several subsystems in one struct that holds them by value. Constructing it
 * builds every one of them on the given form, and destroying it takes them all down again, so the
 * form has to outlive it. The struct adds no behaviour of its own; callers work on the members
 * directly.
 */
#pragma once

#include "amendments/amendmentscreen.h"
#include "amendments/branchnewscreen.h"
#include "amendments/policyrequestscreen.h"
#include "claims/claimnotificationlist.h"
#include "claims/claimnotificationscreen.h"
#include "claims/claimoverviewscreen.h"
#include "fleet/inspectionscreens.h"
#include "fleet/tripscreen.h"
#include "fleet/vehicleinspectionscreen.h"
#include "memberdocs/imageviewerpanel.h"
#include "memberdocs/postlookuppanel.h"
#include "memberdocs/recordingpanel.h"
#include "members/renumberpanel.h"
#include "office/documentrequestscreen.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "shell/taskreminderspanel.h"
#include "stock/assetscreen.h"
#include "stock/orderscreen.h"
#include "stock/salesscreen.h"
#include "stock/stockscreen.h"
#include "stock/stocktransferscreen.h"

namespace shell {

/**
 * The screens of the other subsystems that login and the launchers reach,
 * made with the main window. Each screen moves to a member of its own on
 * TForm1 when its subsystem takes it over.
 */
struct Screens
{
    // Each screen is given the form and nothing else, so none of them depends here on another
    // member having been made.
    explicit Screens(TForm1& form)
        : BranchNew(form), ReqPol(form), Panel123(form), Panel92(form), postlook(form), ClaimNot(form), claimnotif(form),
          ClaimOver(form),
          vehinsp(form), branchinsp(form), lowerinsp(form), tripauth(form), StockMain(form), assetman(form), OrderPan(form), SalesPan(form), stocktrans(form),
          Report(form), Panel94(form), ViewImage(form), f9nr(form), Panel211(form)
    {
    }

    // The declaration order below, not the initialiser list, decides the order of construction;
    // the two agree and should be kept so. It is also the order in which these panels join the
    // form, and so their order in toplevel::panels.
    amendments::BranchNewScreen BranchNew;
    amendments::PolicyRequestScreen ReqPol;
    amendments::AmendmentScreen Panel123;
    memberdocs::RecordingPanel Panel92;
    memberdocs::PostLookupPanel postlook;
    claims::ClaimNotificationScreen ClaimNot;
    claims::ClaimNotificationList claimnotif;
    claims::ClaimOverviewScreen ClaimOver;
    fleet::VehicleInspectionScreen vehinsp;
    fleet::BranchInspectionScreen branchinsp;
    fleet::LoweringInspectionScreen lowerinsp;
    fleet::TripScreen tripauth;
    stock::StockScreen StockMain;
    stock::AssetScreen assetman;
    stock::OrderScreen OrderPan;
    stock::SalesScreen SalesPan;
    stock::StockTransferScreen stocktrans;
    reports::ReportScreen Report;
    office::DocumentRequestScreen Panel94;
    memberdocs::ImageViewerPanel ViewImage;
    members::RenumberPanel f9nr;
    // Made last, and so the first to be destroyed.
    TaskRemindersPanel Panel211;
};

} // namespace shell
