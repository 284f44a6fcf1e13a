#pragma once
// Order-level procedures that order writing, the main screen and edition
// programs call: price-class numbers, the plan-number counter, the order's
// state in the status line, the edition's account, drop-ship and "eds"
// screens, and the pickers that add to the special instructions and prep
// notes.
#include <string>

namespace kw::orders {

// classnum: the letter's number (A 1, B 2 ...); below 1 or above viclass 1.
int classnum(const std::string& letter);
// classorder: oxpcode and onclassno of a new order from the customer (QOB
// from nxaltp and nxstaf; others nxpcode, or empty without order classes).
void classorder();

// Plan numbers: the memory file yypnlast of the vendor folder holds vpnlast.
int plnnumlast();
// The computer code, "#" and the next number; vpnlast public until stored.
std::string plnnumget();
void plnnuminc();

// scr_ready: xxorders released; the status line shows the current order's
// state (open, in the outbox, sent, missing) and its export file, before
// the text of _01U0M8SI2.
void scr_ready();
// customspr: the edition's "min" or "drp" screen; a drop ship deleted on
// that screen (oc 3) leaves no drop-ship row for the order.
void customspr(const std::string& kind);
// disp_emb: the edition's "eds" screen when it has one.
void disp_emb();
// sitag: the picked special instructions appended to oxinstr<n>, joined by
// " ... "; one that does not fit the 60 characters is refused with
// _KWA0SITFL and left tagged out.
void sitag(int field);
// tag_prepnts: the prep notes picked in the tagger kept as whole lines of
// oxprepnts; notes taken off the list are removed as whole lines.
void tag_prepnts(const std::string& listId);

} // namespace kw::orders
