#pragma once
// Menu programs and report layouts are named by language and edition:
// language prefix ("XE" for the default language) + name + edition suffix
// (for a name of at most three characters: "XXX" when generic, else the
// active vendor's code), as in XEtagXXX, FRtagXXX, XEtagQEL, XEeditap.
#include <string>
#include <string_view>

namespace kw::rt {
class Interpreter;
}

namespace kw::core {

// The name for the language and vendor given.
std::string menuProgramName(std::string_view name, bool generic, std::string_view languageCode,
                            std::string_view vendorCode);

// Runs the menu program for the current language and edition; a missing
// one is a run-time error. The caller's selected area and the rows of the
// open areas are as they were afterwards.
void get_menu(std::string_view name, bool generic = false);

// Menu programs are programs of the interpreter's registry, run by name; a
// name nobody registered is "file does not exist" (1).
void runMenusThrough(rt::Interpreter& interpreter);
// Compiles a menu program text and registers it under its name.
void addMenuProgram(rt::Interpreter& interpreter, std::string_view name, std::string_view programText);

// Sets gcreponame to the report layout name for the current language and
// edition, and answers it; the selected area and the rows stay as they were.
std::string get_repo(std::string_view name, bool generic = false);

} // namespace kw::core
