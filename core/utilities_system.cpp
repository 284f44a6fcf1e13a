/*
 * Serves as a set of small utility routines: it opens a form with arguments, sounds the bell and
 * turns numeric ZIP results into text. The window searches, the class-library setting, the screen
 * redisplay and the work-area routines do no work here and end in throwNotAvailable, so a caller
 * gets an exception and no value. The routines share no state beyond the two constant message
 * tables, and they can be called in any order.
 */
#include "core/utilities_system.h"

#include "runtime/os/desktop.h"
#include "runtime/ui/form_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/error.h"

#include <map>

namespace kw::core {

using namespace kw::rt;

// There is no portable way to list other programs' top-level windows.
bool running(std::string_view) { throwNotAvailable("Finding a window by its title"); }

bool runninga(std::string_view) { throwNotAvailable("Finding a window by its class"); }

// The values are copied into the options because the span only views the caller's storage; the
// form's own result is handed straight back.
Value do_form(FormRunner& forms, std::string_view formName, std::span<const Value> values)
{
    // Twenty values pass and twenty-one throw, before any form is created.
    if (values.size() > 20)
        throw RuntimeError(err::InvalidArgument, "Too many arguments for do_form");
    DoFormOptions o;
    o.args.assign(values.begin(), values.end());
    return forms.doForm(std::string(formName), std::move(o));
}

void set_classlib(std::string_view) { throwNotAvailable("The class-library setting"); }

void show_gets() { throwNotAvailable("Redisplaying the current screen"); }

void makecurfld(std::string_view, std::string_view) { throwNotAvailable("makecurfld (work areas)"); }

std::string alias_wan() { throwNotAvailable("alias_wan (work areas)"); }

// The number passed in has no effect. With a user interface present the beep goes through it,
// otherwise ringBell is used.
void bellring(int)
{
    if (hasUi())
        ui().beep();
    else
        ringBell();
}

// Looks the code up in a fixed table. A code without an entry is no error: 6 is not listed, so the
// fallback text comes back with 6 at its end.
std::string dz_error(int code)
{
    // Built once, at the first call, and kept for later ones. The numbers have gaps, so a map is
    // used and not an array indexed by code.
    static const std::map<int, const char*> texts = {
        {0, "Successful operation."},
        {1, "Busy - There's already a ZIP action in progress."},
        {2, "Unexpected end of ZIP file - The ZIP file may be corrupt."},
        {3, "ZIP file structure invalid - The ZIP file is corrupt."},
        {4, "Out of memory - Too many applications running."},
        {5, "Internal Logic Error."},
        {7, "Invalid comment format - The comment size is too large or not properly formatted."},
        {8, "ZIP file invalid or insufficient memory - While testing the ZIP file."},
        {10, "Temporary file failure - Cannont create temporary file."},
        {11, "Input file read failure."},
        {12, "Nothing to do."},
        {13, "Missing or empty ZIP file."},
        {14, "Output file write failure, possible disk full."},
        {15, "Could not create output file."},
        {16, "Invalid combination of control parameters."},
        {17, "Could not complete operation."},
        {18, "File not found or no read permission."},
        {19, "Media error, disk not ready, or hardware error."},
    };
    const auto it = texts.find(code);
    return it != texts.end() ? it->second : "Unknow error# " + std::to_string(code);
}

// Works like dz_error but needs its own table, because the same number can mean something else: 11
// is a read failure there and an archive with nothing to extract here. Passing a code to the wrong
// function gives a plausible but false text.
std::string duz_error(int code)
{
    static const std::map<int, const char*> texts = {
        {0, "Successful operation."},
        {2, "Unexpected end of ZIP file - The ZIP file may be corrupt."},
        {3, "ZIP file structure invalid - The ZIP file is corrupted."},
        {4, "Out of memory - Too many applications running."},
        {5, "Out of memory - Too many applications running."},
        {9, "File not found."},
        {11, "No files to extract - The ZIP file may be empty."},
        {18, "File not found or no read permission."},
        {28, "Error creating output file."},
        {29, "Error opening archive."},
        {39, "Bad CRC - The ZIP file may be corrupt."},
        {50, "Disk full."},
    };
    const auto it = texts.find(code);
    return it != texts.end() ? it->second : "Unknow error# " + std::to_string(code);
}

void out_or_arc() { throwNotAvailable("out_or_arc (work areas and pick lists)"); }

} // namespace kw::core
