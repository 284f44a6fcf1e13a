#pragma once
// What the gallery's screens over the demo installation start from: the
// demo installed in a folder of its own, the whole program's runtime with a
// scripted Ui and the vendor table open; and the few steps their screens
// repeat (menu programs, the tag-list globals, showing a form).
#include "core/startup/startup_runtime.h"
#include "runtime/expr/settings.h"
#include "runtime/value/value.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QWidget;

namespace kw::rt {
class Form;
}

namespace kw::test {

struct GalleryStart {
    bool deletedExact = true; // SET DELETED and SET EXACT on
    bool century = false;     // SET CENTURY on
    int64_t clockMs = 0;      // a fixed clock for the shot, or 0 for the real one
};

// The local time of a day, as a fixed clock.
int64_t galleryClock(int year, int month, int day, int64_t msIntoDay = 0);

// Made and dropped around each shot; restores what it changed.
class GalleryProgram {
public:
    explicit GalleryProgram(const GalleryStart& start = {});
    ~GalleryProgram();
    GalleryProgram(const GalleryProgram&) = delete;
    GalleryProgram& operator=(const GalleryProgram&) = delete;

    kw::core::ProgramRuntime& runtime() const { return kw::core::programRuntime(); }

    QTemporaryDir dir;

private:
    std::string savedFolder_;
    kw::rt::LangSettings savedSettings_;
};

// Menu programs of the given names, with no text of their own.
void addMenuPrograms(std::initializer_list<const char*> names);

// The globals a tag list reads: marker "->" two wide, no quick scan, no rows.
void setTagListGlobals();

// Tags rows of a list cursor as clicks would leave them.
void tagRows(const char* cursor, std::initializer_list<uint32_t> rows);

// "expotagged": the count of tagged rows of the order list cursor.
void addTaggedOrderCount();

// Creates the form, lets `before` change what it shows, refreshes it and
// shows it as the active window.
QWidget* shownForm(kw::rt::Form* form, std::vector<kw::rt::Value> args = {}, const std::function<void()>& before = {});

} // namespace kw::test
