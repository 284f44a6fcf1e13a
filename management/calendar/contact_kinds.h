#pragma once
// The four kinds of contact item (cmtype): 1 call, 2 meeting, 3 to-do,
// 4 note; what each is called and where the contact-link row keeps it.
#include <string_view>

namespace kw::management {

struct ContactKind {
    int type;
    const char* letter;      // first character of a calendar row
    const char* linkPrefix;  // its columns in the contact-link row: <prefix>_id, date, time, regard
    const char* itemKey;     // the kind's name in the calendar's item editor
    const char* itemName;    //   and its default
    const char* listKey;     // the kind's plural: pick-list title and calendar check box
    const char* listName;    //   pick-list default
    const char* checkName;   //   calendar check box default
    const char* checkObject; // the calendar's check box
};

inline constexpr ContactKind kContactKinds[4] = {
    {1, "C", "nc", "_SAP170SCX", "Call", "_SAP0QGR56", "Calls", "Calls", "chkCalls"},
    {2, "M", "nm", "_SAP172IPE", "Meeting", "_SAP0QHD2J", "Meetings", "Meetings", "chkMeetings"},
    {3, "T", "nt", "_SAP1755FJ", "To Do", "_SAP0QHX3X", "To-Do's", "To Do's", "chkToDos"},
    {4, "N", "nn", "_SAP173Z3D", "Note", "_SAP0QIEZG", "Notes", "Notes", "chkNotes"},
};

// The kind of a type 1-4; nullptr for any other value.
inline const ContactKind* contactKind(int type) { return type >= 1 && type <= 4 ? &kContactKinds[type - 1] : nullptr; }

} // namespace kw::management
