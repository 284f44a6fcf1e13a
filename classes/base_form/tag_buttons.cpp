/*
 * A click on either button stores its mode in the global tagger and then calls tagalines with the
 * same mode, the list kind and the colour column. Both buttons share the click handler of their
 * base class and differ only in mode, name and captions.
 */
#include "classes/base_form/tag_buttons.h"

#include "classes/base_form/outcome_buttons.h"
#include "core/startup/startup_runtime.h"

namespace kw::classes {

using rt::Value;

cmd_tag_all_base::cmd_tag_all_base(QWidget* parent, const char* className, int mode)
    : cmd_base(parent, className), mode_(mode)
{
}

void cmd_tag_all_base::classClick()
{
    // The global is set first, so it already holds the new mode while tagalines runs.
    setOutcome("tagger", mode_);
    // The lists sit above the base classes: tagalines is reached by name.
    core::callProcedure("tagalines",
                        {Value::numeric(mode_, 0), Value::numeric(0, 0), Value::numeric(0, 0), Value::logical(false),
                         Value::logical(lcursor_), Value::numeric(ncolorcolumn_, 0)});
}

cmd_tag_all::cmd_tag_all(QWidget* parent) : cmd_tag_all_base(parent, "cmd_tag_all", 1)
{
    setCaption(QStringLiteral("\\<Tag All"));
    setCaption_id(QStringLiteral("_SAP15Y71P"));
}

cmd_untag_all::cmd_untag_all(QWidget* parent) : cmd_tag_all_base(parent, "cmd_untag_all", 2)
{
    setCaption(QStringLiteral("\\<Untag All"));
    setCaption_id(QStringLiteral("_SAP161O4V"));
}

} // namespace kw::classes
