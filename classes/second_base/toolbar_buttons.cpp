/*
 * Makes toolbar buttons that run a command on the form their toolbar serves. A button finds its
 * toolbar by walking up its parents, takes the form from it and calls the method by name if the
 * form has one, so buttons and forms know nothing of each other's classes. The concrete classes
 * mostly supply just texts, picture, method name and reach to the shared base. Save and Close
 * replaces the click with a longer sequence that undocks the toolbar around the call.
 */
#include "classes/second_base/toolbar_buttons.h"

#include "runtime/ui/form.h"
#include "runtime/ui/form_paint_lock.h"
#include "runtime/ui/object_bridge.h"
#include "runtime/ui/ui.h"

#include <QPointer>

namespace kw::classes::xxbase {

using rt::Value;

// method and missing are kept as bare pointers, so they must outlive the button; the classes below
// pass string literals.
toolbar_button::toolbar_button(const char* className, const char* caption, const char* tip, const char* picture,
                               const char* method, const char* missing, Reach reach, QWidget* parent)
    : tbr_button(parent, className), method_(method), missing_(missing), reach_(reach)
{
    setCaption(caption);
    setToolTip(QString::fromLatin1(tip));
    setPicture(picture);
}

// The nearest tbr_base decides: if it serves no form the result is nullptr, and toolbars further
// out are not tried.
QObject* toolbar_button::toolbarForm() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* bar = qobject_cast<tbr_base*>(o))
            return bar->form();
    return nullptr;
}

void toolbar_button::Click()
{
    QObject* form = toolbarForm();
    std::vector<Value> none;
    if (form && rt::objectHasMethod(form, method_)) {
        // The command may close the form and take the button with it, so no member is used after
        // the call.
        rt::callObjectMethod(form, method_, none);
        return;
    }
    // The form's own method takes precedence; its parent is tried only when the form lacks one.
    if (reach_ == Reach::FormThenParent && form && form->parent() && rt::objectHasMethod(form->parent(), method_)) {
        rt::callObjectMethod(form->parent(), method_, none);
        return;
    }
    // A toolbar that serves no form ends here too, with the same message.
    rt::ui().messageBox(missing_);
}

tbr_addnew::tbr_addnew(QWidget* parent)
    : toolbar_button("tbr_addnew", "Add New", "Add Record", "graphics\\new.bmp", "AddNew_",
                     "Form does NOT have an Add method!", Reach::FormOnly, parent)
{
}

// The mark makes L the access key. F3 is only text in the caption and tip; no shortcut is set for
// it here.
tbr_btn_copyline::tbr_btn_copyline(QWidget* parent)
    : toolbar_button("tbr_btn_copyline", "  F3 - Copy \\<Line", "F3 - Copy Line", "graphics\\copy.bmp", "CopyLine_",
                     "Sorry, Cannot CopyLine this!  Form does NOT have a CopyLine method!", Reach::FormThenParent,
                     parent)
{
}

tbr_btn_pastetogroup::tbr_btn_pastetogroup(QWidget* parent)
    : toolbar_button("tbr_btn_pastetogroup", "  F5 - Paste to \\<Group", "F5 - Paste to Group", "graphics\\paste.bmp",
                     "PasteToGroup_", "Sorry, Cannot PasteToGroup this!  Form does NOT have a PasteToGroup method!",
                     Reach::FormThenParent, parent)
{
}

tbr_btn_pastetoline::tbr_btn_pastetoline(QWidget* parent)
    : toolbar_button("tbr_btn_pastetoline", "  F4 - \\<Paste to Line", "F4 - Paste to Line", "graphics\\paste.bmp",
                     "PasteToLine_", "Sorry, Cannot PasteToLine this!  Form does NOT have a PastToLine method!",
                     Reach::FormThenParent, parent)
{
}

// This caption has no "\<", so the button gets no access key.
tbr_btn_preview::tbr_btn_preview(QWidget* parent)
    : toolbar_button("tbr_btn_preview", "  Preview", "Preview", "graphics\\preview.bmp", "Preview_",
                     "Sorry, Cannot Preview this!  Form does NOT have a Preview method!", Reach::FormThenParent, parent)
{
}

tbr_btn_print::tbr_btn_print(QWidget* parent)
    : toolbar_button("tbr_btn_print", "  \\<Print", "Print", "graphics\\print.bmp", "Print_",
                     "Sorry, Cannot Print this!  Form does NOT have a Print method!", Reach::FormThenParent, parent)
{
}

tbr_delete::tbr_delete(QWidget* parent)
    : toolbar_button("tbr_delete", "  Delete", "Delete Recrod", "graphics\\delete.bmp", "Delete_",
                     "Form does NOT have a Delete method", Reach::FormOnly, parent)
{
}

tbr_edit::tbr_edit(QWidget* parent)
    : toolbar_button("tbr_edit", "  Edit", "Edit Record", "graphics\\paste.bmp", "Edit_",
                     "Form does NOT have an Edit method", Reach::FormOnly, parent)
{
}

// Calls Save_ without arguments, unlike Save and Close, which passes true to the same method.
tbr_save::tbr_save(QWidget* parent)
    : toolbar_button("tbr_save", "  Save", "Save Record", "graphics\\save.bmp", "Save_",
                     "Sorry, Cannot save this!  Form does NOT have a Save method!", Reach::FormOnly, parent)
{
}

// The override of Click uses the method name and message given here but does not look at the
// reach.
tbr_saveandclose::tbr_saveandclose(QWidget* parent)
    : toolbar_button("tbr_saveandclose", "  Save and Close", "Save Record and Close", "graphics\\save.bmp", "Save_",
                     "Form does NOT have a Save method", Reach::FormOnly, parent)
{
}

namespace {

// The window that carries the form's caption: the form's own.
QWidget* windowCaptioned(const QObject* form)
{
    // Gives nullptr for a null form as well as for one that is not a widget.
    const auto* w = qobject_cast<const QWidget*>(form);
    return w ? w->window() : nullptr;
}

} // namespace

// Takes the toolbar off, calls Save_ with true and docks the toolbar again if the form is still
// open. Without a form it does nothing, not even show the message the base class would.
void tbr_saveandclose::Click()
{
    QObject* form = toolbarForm();
    // Released on every way out of Save_: a window left held would never
    // paint again.
    const rt::PaintLock hold(windowCaptioned(form));
    if (!form)
        return;
    if (!rt::objectHasMethod(form, method_)) {
        rt::ui().messageBox(missing_);
        return;
    }
    // The toolbar and the form are both watched through QPointer, since Save_ may destroy either;
    // the pointer then reads null.
    QPointer<tbr_base> bar;
    for (QObject* o = parent(); o && !bar; o = o->parent())
        bar = qobject_cast<tbr_base*>(o);
    // A toolbar that was not docked before the save is not docked after it.
    const bool wasDocked = bar && bar->docked();
    if (wasDocked)
        bar->Dock(-1);
    QPointer<QObject> alive(form);
    std::vector<Value> args{Value::logical(true)};
    // The work sits in a destructor so it runs when Save_ returns and also when it throws. redock
    // is declared after hold, bar and alive, so it is destroyed first: its references are still
    // valid and the toolbar is back before the paint hold ends.
    struct Redock {
        QPointer<tbr_base>& bar;
        QPointer<QObject>& form;
        bool wasDocked;
        ~Redock()
        {
            // A form that stayed open keeps its toolbar where it was.
            const auto* f = qobject_cast<rt::Form*>(form.data());
            // A form that is not an rt::Form cannot be asked whether it was released, so it counts
            // as open for as long as it exists.
            if (wasDocked && bar && form && !(f && f->isReleased()))
                bar->Dock(0);
        }
    } redock{bar, alive, wasDocked};
    rt::callObjectMethod(form, method_, args);
}

} // namespace kw::classes::xxbase
