#pragma once
// The fixed work-area numbers: where the table dictionary (db1, the table
// CONTROL\xxdbases) puts the tables that code opens by number, each named
// after the table it holds. A table of the installation folders is opened
// at 1000 plus its dictionary number.
namespace kw::core {

inline constexpr int kVendorArea = 1;             // xxvendor (ven)
inline constexpr int kCustomerArea = 8;           // the vendor's customers (cst)
inline constexpr int kHeaderArea = 9;             // order headers (hdr)
inline constexpr int kEmbroideryArea = 10;        // xxembrod (emb), an order's child table
inline constexpr int kWorkingLinesArea = 12;      // xxitemt (itt): the lines of the order being edited
inline constexpr int kDropShipArea = 13;          // xxdropsh (drp), an order's child table
inline constexpr int kGatOrderArea = 14;          // xxgatord (gat), an order's child table
inline constexpr int kFieldRightsArea = 21;       // xxEnDis (eds): field rights of the forms
inline constexpr int kDictionaryArea = 22;        // xxdbases (db1)
inline constexpr int kArrayArea = 23;             // xxarray (arr)
inline constexpr int kVendorTagArea = 27;         // xxtagven (tgv): key tags of the vendor's tables
inline constexpr int kErrorLogArea = 28;          // xxerrlog (ers)
inline constexpr int kIoRetryArea = 30;           // the table whose input/output failure may be retried
inline constexpr int kVersionArea = 31;           // xxvrsion (vrs)
inline constexpr int kMessageArea = 40;           // xxmessag (msg)
inline constexpr int kExportDefinitionsArea = 42; // xxexpdef (exp): how each outbox file is written
inline constexpr int kExchangeLogArea = 43;       // xxexclog (log)
inline constexpr int kUniqueCustomersArea = 61;   // the union of the vendors' customers (unq)
inline constexpr int kContactLinksArea = 62;      // xxunicon (uni)
inline constexpr int kContactItemsArea = 64;      // xxsched (sch)
inline constexpr int kCurrentFieldsArea = 67;     // xxccf (ccf)
inline constexpr int kControlTagArea = 95;        // xxtagctl (tgc): key tags of the control tables
inline constexpr int kVendorSettingsArea = 97;    // xxprefs (prf): the vendor's stored preferences
inline constexpr int kPreferencesArea = 98;       // xxprefsi (pri): the installation's stored preferences
inline constexpr int kSessionLogArea = 343;       // ssftplog (ftp)
inline constexpr int kColourThemeArea = 703;      // xxclrthm (cth): colour themes of forms and lists
inline constexpr int kListViewArea = 723;         // xxlistviewinstalled (lvi)
inline constexpr int kListViewUserArea = 724;     // xxlistviewmodified (lvm): the users' list layouts
inline constexpr int kFormGeometryArea = 725;     // xxformpropsmodified (fpm): the users' form geometry

// The vendor set-up's and the size run's tables.
inline constexpr int kSizeScalesArea = 6;        // xxsizes (siz)
inline constexpr int kOrderLinesArea = 11;       // XXDETAIL (dtl): the saved lines of the orders
inline constexpr int kVendorLibraryArea = 19;    // xxvenlib (vlb): the hooks the vendor's edition provides
inline constexpr int kTemporaryArea = 96;        // xxtemp (tmp)
inline constexpr int kMainScreenPanesArea = 301; // XXMAINSC (msc): the navigation bar's panes

// The main window's tables.
inline constexpr int kReportsArea = 70;           // xxreport (rpt): the Reports menu
inline constexpr int kTreeNodesArea = 302;        // xxmaintv (mtv): the navigation trees' nodes
inline constexpr int kOrdersListLayoutArea = 323; // xxordlay (slv): saved layouts of the orders list
inline constexpr int kTreeStatesArea = 324;       // xxtreexp (stv): expanded nodes of the trees

// Tables the edition's hooks and programs open by number.
inline constexpr int kCatalogLinesArea = 4;       // xxlines (lin): one orderable style and colour
inline constexpr int kCodesArea = 36;             // xxcodes (cdv)
inline constexpr int kProductListsArea = 214;     // xxprodlst (pls): saved product lists
inline constexpr int kEditionCustomersArea = 308; // the edition's customer copy, opened on request

// Offset of the work areas that hold tables of the installation folders.
inline constexpr int kInstallationAreas = 1000;

} // namespace kw::core
