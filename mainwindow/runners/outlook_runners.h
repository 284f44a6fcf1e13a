#pragma once
// The runners of the texts the main window keeps in its tables, and the
// routines that hang named values on screen objects at run time.
//
// Lines of a command text end at each CR LF (a lone CR or LF does not end
// one); each is trimmed and empty lines are skipped. A program text runs in
// memory as one program: it is never written to a file, and it reaches
// nothing but the interpreter's own commands and the routines registered by
// name.
#include "runtime/value/value.h"

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

namespace kw::mainwindow {

// Command mode runs every line and answers true; value mode answers the
// value of the first non-empty line, evaluated. An empty text answers true.
rt::Value SingleLineCommandOutlook(std::string_view text, bool valueMode = false);
// Runs the text as one program with up to ten arguments by reference (what
// the program leaves in its parameters is written back). An empty text runs
// nothing.
void MultiLineCommandsOutlook(std::string_view text, std::vector<rt::Value>& args);
// Adds the property with the default unless the object has it; answers the name.
std::string Prop_Add_Outlook(QObject* target, std::string_view name, const rt::Value& defaultValue);
void Prop_Set_Outlook(QObject* target, std::string_view name, const rt::Value& value);
// The edition's header hook hdr_edit (by name) with the focus code "C",
// then the main window's refresh.
void EditHeader();

// The same runs guarded (stored_text_guard.h): an enable expression that
// fails counts as false, a command text that fails stops at that line.
bool guardedCondition(std::string_view what, std::string_view expression);
bool guardedCommands(std::string_view what, std::string_view text);
bool guardedProgram(std::string_view what, std::string_view text, std::vector<rt::Value>& args);

// A value mode answer as a condition: true only for a logical true.
bool isTrue(const rt::Value& v);

} // namespace kw::mainwindow
