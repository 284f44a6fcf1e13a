/*
 * Makes the box browsers callable by name: the list form, the tagger browser, its cursor builder
 * and the removal of outbox orders. The registered lambdas only convert arguments and pass them
 * on.
 */
#include "comm/boxes/register_boxes.h"

#include "comm/boxes/frm_xxoutnew.h"
#include "comm/boxes/outbox_orders.h"
#include "comm/boxes/whats_in_the.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/registry.h"
#include "runtime/expr/registry_adapt.h"
#include "runtime/ui/form_runner.h"

#include <algorithm>

namespace kw::comm {

using rt::Value;

void xxoutbox(bool lookInbox)
{
    // Both globals are set before the form starts, so that it does not open with values left by an
    // earlier call.
    core::setPublic("in_out", Value::character(lookInbox ? "Inbox" : "Outbox"));
    core::setPublic("box_ar", Value::character(""));
    core::programRuntime().forms.doForm("xxoutnew");
}

void registerBoxBrowsers(rt::ProcedureRegistry& registry, rt::FormRunner& forms)
{
    forms.registerForm("xxoutnew", [] { return new frm_xxoutbox; });
    registry.addTyped("xxoutbox",
                      [](const Value& lookInbox) { xxoutbox(lookInbox.isLogical() && lookInbox.logical()); });
    registry.addTyped("WHATS_IN_THE", [](rt::TextArg box) { whats_in_the(box); });
    registry.addTyped("curfiles_make", [](rt::TextArg folder) { curfiles_make(folder); });
    // Order keys joined by ","; answers how many were taken out of every file.
    registry.addTyped("outbox_remove_orders", [](rt::TextArg keys) {
        // Empty pieces are skipped: "A,,B," gives A and B, and an empty text gives no ids.
        std::vector<std::string> ids;
        size_t from = 0;
        while (from <= keys.value.size()) {
            const size_t comma = std::min(keys.value.find(',', from), keys.value.size());
            if (comma > from)
                ids.push_back(keys.value.substr(from, comma - from));
            from = comma + 1;
        }
        // The removed ids form a set, so "A,A" counts as one at most, and blocked orders are not
        // counted.
        return static_cast<int>(removeOutboxOrders(ids).removed.size());
    });
}

} // namespace kw::comm
