/*
 * Plays a script of expected modal forms. Each form that opens is compared with the front entry,
 * whose step then drives it in place of an event loop; mismatches, exceptions and forms left open
 * are collected in failures_, and verify() adds the entries never reached.
 */
#include "runtime/ui/form_test_hook.h"

#include "runtime/ui/form.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/value/codepage.h"
#include "runtime/value/error.h"

#include <QAbstractButton>

namespace kw::rt {

namespace {

// "Order*" matches "order12"; without the star the whole name must match.
bool namesMatch(const std::string& expected, const QString& name)
{
    QString e = toQString(expected);
    if (e.endsWith(QLatin1Char('*'))) {
        e.chop(1);
        return name.startsWith(e, Qt::CaseInsensitive);
    }
    return name.compare(e, Qt::CaseInsensitive) == 0;
}

} // namespace

FormTestHook::FormTestHook(FailureSink sink) : sink_(std::move(sink)) {}

FormTestHook& FormTestHook::expect(std::string name, Step step)
{
    expected_.push_back({std::move(name), std::move(step)});
    return *this;
}

void FormTestHook::fail(std::string message)
{
    failures_.push_back(message);
    if (sink_)
        sink_(message);
}

void FormTestHook::formBecameModal(Form& form)
{
    const QString name = form.objectName();
    if (expected_.empty() || !namesMatch(expected_.front().name, name)) {
        fail("form " + fromQString(name) + " opened unexpectedly" +
             (expected_.empty() ? std::string() : ", expected " + expected_.front().name));
        // Released so that its caller can go on. The expected entry stays at the front for the
        // next form.
        form.Release();
        return;
    }
    Step step = std::move(expected_.front().step);
    // Removed before the step runs, because the step may open another modal form, which must meet
    // the next entry.
    expected_.erase(expected_.begin());
    // The step may delete the form; the guard then turns null and the checks below are skipped.
    QPointer<Form> guard(&form);
    try {
        if (step)
            step(form);
    } catch (const std::exception& e) {
        fail("form " + fromQString(name) + ": " + e.what());
    }
    // A form its step hid has ended its modal run; its caller releases it.
    if (guard && !guard->isReleased() && guard->isVisible()) {
        fail("form " + fromQString(name) + " was left open");
        guard->Release();
    }
}

bool FormTestHook::verify()
{
    for (const Expected& e : expected_)
        fail("form " + e.name + " never opened");
    // A second verify() does not report these again, but the recorded failures still make it
    // false.
    expected_.clear();
    return failures_.empty();
}

void clickButton(QObject* root, std::string_view path)
{
    QObject* target = resolveObjectPath(root, path);
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (!button)
        throw RuntimeError(err::DataTypeMismatch, std::string(path) + " is not a button");
    button->click();
}

} // namespace kw::rt
