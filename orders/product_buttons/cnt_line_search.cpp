/*
 * Lays out a label and a code box, and runs a product search when Enter is pressed in the box. The
 * typed text becomes a predicate that is published before the list is built and withdrawn once the
 * tagger returns, so both the build and the tagger must run between those two points. The global
 * oc then decides whether the tagged rows are handed to the screen. The event filter uses the
 * result of search() to move the focus on or keep it in the box.
 */
#include "orders/product_buttons/cnt_line_search.h"

#include "classes/app_controls/text_families.h"
#include "classes/base_controls/lbl_base.h"
#include "core/startup/startup_runtime.h"
#include "lists/built/list_build.h"
#include "orders/line_search/search_predicate.h"
#include "orders/product_buttons/product_tagger.h"
#include "runtime/store/globals.h"
#include "runtime/ui/command_runner.h"
#include "runtime/ui/ui.h"
#include "runtime/value/codepage.h"
#include "runtime/value/text_trim.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace kw::orders {

using rt::Value;

namespace {

constexpr int kExclamationOk = 48;

std::string withoutBrackets(std::string text)
{
    std::erase(text, '[');
    std::erase(text, ']');
    return text;
}

// The search's predicate and gcsherlock live for one search only.
class ActiveSearch {
public:
    explicit ActiveSearch(const SearchPredicate& p)
    {
        setActiveSearch(p);
        core::setPublic("gcsherlock", Value::character(kSearchCondition));
    }
    ~ActiveSearch() { release(); }
    // Runs early in search() and again from the destructor, which covers an exception in between.
    // The flag makes the second call do nothing, so it cannot clear a search that has been set
    // since.
    void release()
    {
        if (released_)
            return;
        released_ = true;
        clearActiveSearch();
        if (core::hasProgramRuntime())
            core::programRuntime().globals.release("gcsherlock");
    }

private:
    bool released_ = false;
};

} // namespace

cnt_line_search::cnt_line_search(QWidget* parent, const char* className) : cnt_base(parent, className)
{
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    label_ = new classes::lbl_black(this, "Lbl_black1");
    label_->setCaption(QStringLiteral("Sherloc\\<k:"));
    code_ = new classes::txt_ord_edit(this, "txt_Code");
    label_->setBuddy(code_);
    row->addWidget(label_);
    row->addWidget(code_, 1);
    // Format K!T: upper case as typed.
    connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText puts the cursor at the end, so the position is noted first and put back. It does
        // not emit textEdited, so this handler is not entered again.
        const int at = code_->cursorPosition();
        code_->setText(text.toUpper());
        code_->setCursorPosition(at);
    });
    code_->installEventFilter(this);
}

bool cnt_line_search::search()
{
    // Brackets are removed here as well, because pasted text does not pass through the key filter.
    const std::string text = rt::trimmed(withoutBrackets(rt::fromQString(code_->text())));
    const std::string separator = rt::fromQString(or_separator_);
    const std::string id = rt::trimmed(rt::fromQString(array_id_));
    core::callProcedure("wait_omp");
    // Only the first character of the separator counts, and an empty one becomes a comma. The
    // predicate must be active before makearray reads it.
    ActiveSearch active(parseSearch(text, separator.empty() ? ',' : separator.front()));
    const lists::ListDefinition d = lists::makearray(id);
    rt::ui().clearWaitWindow();
    const Value count = core::globalValue(d.count);
    const int hits = count.isNumber() ? static_cast<int>(count.number()) : 0;
    if (hits <= 0) {
        active.release();
        rt::ui().messageBox("There are no products found for " + text, kExclamationOk, "Search");
        return false;
    }
    // The search is still active here because the tagger is given a MAKEARRAY call for the same
    // definition.
    ProductTaggerLook look = controlLook(*this, id);
    look.caption = rt::fromQString(tag_caption_) + "Search Results - " + text + " - " + std::to_string(hits);
    runProductTagger(look);
    active.release();
    const Value oc = core::globalValue("oc");
    if (oc.isNumber() && oc.number() == 1)
        for (const int row : taggedListRows(id)) {
            if (Tag_List_Item)
                Tag_List_Item(row);
            emit listItemTagged(row);
        }
    // Products were found even when oc is not 1, so Enter still moves the focus on.
    return true;
}

bool cnt_line_search::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == code_ && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->text() == QLatin1String("[") || key->text() == QLatin1String("]"))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            bool found = false;
            // found starts as false, so a search that ends in an error also leaves the focus in
            // the box.
            rt::reportingUiErrors([&] { found = search(); });
            // Hits: Enter goes on as usual; none: the focus stays.
            if (QWidget* next = found ? code_->nextInFocusChain() : nullptr)
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return cnt_base::eventFilter(watched, e);
}

} // namespace kw::orders
