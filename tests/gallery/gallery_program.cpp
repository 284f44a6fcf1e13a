/*
 * Builds and tears down the program environment that gallery screens run in, and supplies steps
 * they share. The constructor saves the process-wide folder and settings, then installs the demo,
 * the runtime and the vendor table; the destructor puts the saved state back. The free functions
 * work on the current runtime or its list cursors, so a GalleryProgram must be alive when they are
 * called.
 */
#include "gallery/gallery_program.h"

#include "core/messages/menu_names.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "editions/program_register.h"
#include "lists/tagging/current_list.h"
#include "runtime/expr/fn_date.h"
#include "runtime/os/paths.h"
#include "runtime/table/work_area.h"
#include "runtime/ui/form.h"
#include "runtime/ui/scripted_ui.h"
#include "runtime/value/date.h"
#include "support/demo_install.h"

#include <QApplication>

#include <memory>

namespace kw::test {

using kw::rt::Value;

int64_t galleryClock(int year, int month, int day, int64_t msIntoDay)
{
    // Widened before multiplying: some 2.4 million days times the milliseconds of a day is far
    // beyond 32 bits.
    return static_cast<int64_t>(kw::rt::julianFromYmd(year, month, day)) * kw::rt::kMsPerDay + msIntoDay;
}

GalleryProgram::GalleryProgram(const GalleryStart& start)
    : savedFolder_(kw::rt::programFolder()), savedSettings_(kw::rt::settings())
{
    installDemo(dir.path());
    kw::rt::setProgramFolder(dir.path().toStdString());
    kw::rt::setUi(std::make_unique<kw::rt::ScriptedUi>());
    if (start.deletedExact) {
        kw::rt::settings().deleted = true;
        kw::rt::settings().exact = true;
    }
    if (start.century)
        kw::rt::settings().century = true;
    // 0 leaves the real clock running, so it cannot serve as a fixed time.
    if (start.clockMs != 0)
        kw::rt::setClockForTests(start.clockMs);
    kw::core::ProgramRuntime& p = kw::core::installProgramRuntime();
    kw::editions::registerProgram(p.registry, p.forms);
    kw::core::xxopen(kw::core::kVendorArea);
}

GalleryProgram::~GalleryProgram()
{
    // Goes first, while the settings, Ui and folder it used are still in place; dir is deleted
    // after this body.
    kw::core::removeProgramRuntime();
    kw::rt::setClockForTests(0);
    kw::rt::settings() = savedSettings_;
    kw::rt::setUi(nullptr);
    kw::rt::setProgramFolder(savedFolder_);
}

void addMenuPrograms(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        kw::core::addMenuProgram(kw::core::programRuntime().interpreter, name, "");
}

void setTagListGlobals()
{
    kw::rt::Globals& g = kw::core::programRuntime().globals;
    for (const char* name : {"dfelem", "orecno", "nrecno"})
        g.setPublic(name, Value::numeric(0, 0));
    g.setPublic("marklen", Value::numeric(2, 0));
    g.setPublic("marker", Value::character("->"));
    g.setPublic("qscan", Value::character(""));
}

void tagRows(const char* cursor, std::initializer_list<uint32_t> rows)
{
    // Fails to find its rows unless the list is already built, so call this after the form or list
    // exists.
    kw::rt::WorkArea& c = kw::lists::listCursor(cursor);
    for (uint32_t r : rows) {
        c.go(r);
        c.replace("f1", Value::character("->" + c.value("f1").text()));
    }
}

void addTaggedOrderCount()
{
    kw::core::programRuntime().registry.add("expotagged", [](kw::rt::ProcedureCall&) {
        kw::rt::WorkArea& c = kw::lists::listCursor("xxorders");
        int n = 0;
        for (uint32_t r = 1; r <= c.reccount(); ++r) {
            c.go(r);
            n += c.value("f1").text().rfind("->", 0) == 0;
        }
        return Value::numeric(n, 0);
    });
}

QWidget* shownForm(kw::rt::Form* form, std::vector<Value> args, const std::function<void()>& before)
{
    form->create(args);
    // An empty function is skipped. Changes made here come after create and before Refresh, so
    // they are in the first picture.
    if (before)
        before();
    form->Refresh();
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

} // namespace kw::test
