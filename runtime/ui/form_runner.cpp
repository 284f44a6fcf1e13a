#include "runtime/ui/form_runner.h"
#include "runtime/value/text_case.h"

#include "runtime/ui/form.h"
#include "runtime/ui/form_globals.h"
#include "runtime/ui/object_ref.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QPointer>

#include <cctype>

namespace kw::rt {

namespace {
} // namespace

FormRunner::FormRunner(FormGlobals& globals) : globals_(globals) {}

void FormRunner::registerForm(const std::string& name, Factory factory)
{
    factories_[upperAscii(name)] = std::move(factory);
}

bool FormRunner::hasForm(const std::string& name) const { return factories_.count(upperAscii(name)) != 0; }

Value FormRunner::doForm(const std::string& name, DoFormOptions options)
{
    auto it = factories_.find(upperAscii(name));
    if (it == factories_.end())
        throwNotAvailable("Form " + name);
    QPointer<Form> form(it->second());
    if (!form)
        throwNotAvailable("Form " + name);
    // The factory may give the design name in its own spelling; the form
    // keeps it, and is named after the command otherwise.
    if (form->objectName().isEmpty())
        form->setObjectName(toQString(name));
    form->setTestHook(hook_);
    if (!options.toVar.empty())
        form->setResultTarget(&globals_, options.toVar);

    const std::string holder = options.nameVar.empty() ? fromQString(form->objectName()) : options.nameVar;
    globals_.set(holder, objectValue(form));

    bool created = false;
    try {
        created = form->create(options.args);
    } catch (...) {
        delete form;
        throw;
    }
    if (!created) {
        delete form; // refused to open: the holder turns empty with it
        return Value::logical(false);
    }
    if (options.noShow || !form->modal()) {
        if (!options.noShow)
            form->Show();
        return Value::logical(false);
    }
    form->Show();
    if (!form)
        return Value::logical(true);
    if (!form->isReleased())
        return Value::logical(false); // still open (a nested Show took over its loop)
    Value result = form->result();
    delete form; // released: do not wait for the event loop to drop it
    return result;
}

} // namespace kw::rt
