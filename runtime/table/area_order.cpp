/*
 * Builds index tags from the rows of a work area, keeps their entries in step as rows change, and
 * finds rows and positions through them. Keys are computed from the area's current row, so the
 * result depends on which row is loaded. A row reached through a tag is checked against its entry;
 * on a mismatch the tags are either caught up with writes made elsewhere, or the tag is rebuilt
 * and an error raised. A cached position spares repeated key lookups, and a dirty flag together
 * with the table signature decides whether the index file is written.
 */
#include "runtime/table/area_order.h"

#include "runtime/expr/settings.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/work_area.h"
#include "runtime/value/compare.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace kw::rt {

namespace {

[[noreturn]] void tagNotFound(std::string_view name)
{
    throw RuntimeError(err::TagNotFound, "Index tag '" + std::string(name) + "' is not found");
}

// Restores the record pointer of an area after a walk that must not move it.
class PointerGuard {
public:
    explicit PointerGuard(WorkArea& a) : a_(a), recno_(a.recno()), eof_(a.eof()) {}
    ~PointerGuard()
    {
        // An exception leaving a destructor would end the program, so a failed move back is
        // swallowed. The record count is compared again because the saved number may lie beyond
        // the table by now.
        try {
            if (eof_ || recno_ > a_.reccount())
                a_.goEof();
            else
                a_.go(recno_);
        } catch (...) {
        }
    }
    PointerGuard(const PointerGuard&) = delete;
    PointerGuard& operator=(const PointerGuard&) = delete;

private:
    WorkArea& a_;
    uint32_t recno_;
    bool eof_;
};

} // namespace

// ---------------------------------------------------------------- keys

void AreaOrder::compileTag(Tag& t)
{
    // Tags read from a file arrive with their expressions as text, so compiling waits until a key
    // is first needed. The valid() tests and the -2 mark let later calls fall straight through.
    if (!t.key.valid())
        t.key = area_.compile(t.data->keyExpression());
    if (!t.forCond.valid() && !t.data->forExpression().empty())
        t.forCond = area_.compile(t.data->forExpression());
    if (t.plainField == -2) {
        // A name alone reads the field before any variable of that name.
        std::string_view k = t.data->keyExpression();
        while (!k.empty() && k.front() == ' ')
            k.remove_prefix(1);
        while (!k.empty() && k.back() == ' ')
            k.remove_suffix(1);
        // ' NAME ' is trimmed to NAME and looked up as a field. 'UPPER(NAME)' contains brackets
        // and '2024' starts with a digit, so both get -1 and go through the evaluator.
        const bool name = !k.empty() && std::all_of(k.begin(), k.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        t.plainField = name && !std::isdigit(static_cast<unsigned char>(k.front())) ? table_.fieldIndex(k) : -1;
    }
}

// No value means that the FOR condition leaves the row out of the tag. That is different from an
// empty key, which still has an entry.
std::optional<std::string> AreaOrder::keyOf(Tag& t)
{
    compileTag(t);
    if (t.forCond.valid() && !area_.condition(t.forCond))
        return std::nullopt;
    return keyOfValue(t, t.plainField >= 0 ? area_.view(t.plainField) : area_.evaluate(t.key));
}

// The first value with a known key type fixes the type of the tag, and later values are encoded to
// that type. While no type is known the key is an empty string.
std::string AreaOrder::keyOfValue(Tag& t, const Value& v)
{
    if (t.data->keyType() == KeyType::Unset)
        t.data->setKeyType(keyTypeOf(v));
    if (t.data->keyType() == KeyType::Unset)
        return std::string();
    return encodeKey(v, t.data->keyType());
}

// Unlike keyOf, this does not compile the tag: buildTag has done so once before its loop over the
// rows.
void AreaOrder::addKey(Tag& t, TagBuilder& built, uint32_t recno)
{
    if (t.forCond.valid() && !area_.condition(t.forCond))
        return;
    const Value v = t.plainField >= 0 ? area_.view(t.plainField) : area_.evaluate(t.key);
    // A text key is its bytes without trailing blanks: handed over as they
    // lie in the row.
    if (v.isCharacter() && (t.data->keyType() == KeyType::Text || t.data->keyType() == KeyType::Unset)) {
        std::string_view k = v.textView();
        while (!k.empty() && k.back() == ' ')
            k.remove_suffix(1);
        // 'Smith   ' is added as the 5 bytes 'Smith' without building a string. A longer key than
        // the limit takes the general path below, where encodeKey deals with it.
        if (k.size() <= kMaxKeyBytes) {
            t.data->setKeyType(KeyType::Text);
            built.add(k, recno);
            return;
        }
    }
    built.add(keyOfValue(t, v), recno);
}

// Slot i of the result belongs to tags_[i], so the tag list must not change before updateKeys has
// used it.
std::vector<std::optional<std::string>> AreaOrder::keysOfCurrent()
{
    std::vector<std::optional<std::string>> keys;
    keys.reserve(tags_.size());
    for (Tag& t : tags_)
        keys.push_back(keyOf(t));
    return keys;
}

// Expects the changed row to be current. The old key comes from the caller because it can no
// longer be computed once the row has changed.
void AreaOrder::updateKeys(const std::vector<std::optional<std::string>>& before, uint32_t recno)
{
    for (size_t i = 0; i < tags_.size(); ++i) {
        Tag& t = tags_[i];
        std::optional<std::string> after;
        try {
            after = keyOf(t);
        } catch (...) {
            // The new key could not be computed, so the entry under the old key is taken out
            // rather than left claiming a value the row may no longer have. The error still
            // reaches the caller.
            if (before[i])
                t.data->erase(*before[i], recno);
            indexDirty_ = true;
            throw;
        }
        // Equal keys, or a row left out both before and after, need no work. Otherwise a row that
        // starts to meet the FOR condition is only inserted, one that stops meeting it is only
        // erased, and a changed key does both.
        if (before[i] == after)
            continue;
        if (before[i])
            t.data->erase(*before[i], recno);
        if (after)
            t.data->insert(std::move(*after), recno);
        indexDirty_ = true;
    }
}

void AreaOrder::insertCurrent(uint32_t recno)
{
    for (Tag& t : tags_)
        if (auto k = keyOf(t))
            t.data->insert(std::move(*k), recno);
    if (!tags_.empty())
        indexDirty_ = true;
}

// Both ends of the range are included. Each row is loaded once and its keys go into all the tags,
// so the area's current row is not preserved here.
void AreaOrder::indexRows(uint32_t from, uint32_t to)
{
    if (tags_.empty())
        return;
    for (uint32_t r = from; r <= to; ++r) {
        area_.load(r);
        area_.loaded_ = false;
        for (Tag& t : tags_)
            if (auto k = keyOf(t))
                t.data->insert(std::move(*k), r);
    }
    indexDirty_ = true;
}

// The tags stay in the list with their expressions; what goes is their entries.
void AreaOrder::clearAll()
{
    for (Tag& t : tags_)
        t.data->clear();
    indexDirty_ = true;
}

// Reads the table from record 1 to the last, making each row current so that the key and the FOR
// condition can be evaluated on it. The guard puts the record pointer back, also when an
// evaluation throws.
void AreaOrder::buildTag(Tag& t)
{
    table_.commit();
    PointerGuard keep(area_);
    compileTag(t);
    const uint32_t n = table_.recordCount();
    TagBuilder built(n);
    for (uint32_t r = 1; r <= n; ++r) {
        area_.load(r);
        addKey(t, built, r);
    }
    // The collected entries replace the old ones only after the whole pass, so an error in a key
    // halfway does not leave a partly filled list.
    t.data->assign(std::move(built));
    // Lets agrees skip recomputing the key. A key that is an expression could depend on something
    // other than the row, so it does not qualify.
    t.builtHere = t.plainField >= 0 && t.data->forExpression().empty();
    indexDirty_ = true;
}

void AreaOrder::rebuildAll()
{
    for (Tag& t : tags_)
        buildTag(t);
}

// ---------------------------------------------------------------- tags

AreaOrder::Tag AreaOrder::makeTag(std::string_view keyExpr, std::string_view name, bool descending,
                                  std::string_view forExpr)
{
    // The tag returned has its expressions compiled but no entries; buildTag must run before it is
    // used.
    Tag t;
    t.data = std::make_unique<IndexTag>(std::string(name), std::string(keyExpr), std::string(forExpr), descending);
    if (t.data->name().empty() || t.data->keyExpression().empty())
        throw RuntimeError(err::InvalidArgument, "An index needs a key expression and a name");
    // What the index file can hold.
    if (t.data->name().size() > 254 || keyExpr.size() > 65535 || forExpr.size() > 65535)
        throw RuntimeError(err::InvalidArgument, "Index name or expression is too long");
    t.key = area_.compile(keyExpr); // syntax errors before anything changes
    if (!forExpr.empty())
        t.forCond = area_.compile(forExpr);
    return t;
}

void AreaOrder::indexOn(std::string_view keyExpr, std::string_view tagName, bool descending, std::string_view forExpr)
{
    // The new tag is made and filled apart from the list, so a bad expression or a failing key
    // leaves the existing tag of that name and the order in force as they were.
    Tag t = makeTag(keyExpr, tagName, descending, forExpr);
    buildTag(t);
    // Copied now because the tag is moved into the list below.
    const std::string name = t.data->name();
    auto it =
        std::find_if(tags_.begin(), tags_.end(), [&](const Tag& x) { return !x.standalone && x.data->name() == name; });
    size_t at = 0;
    if (it != tags_.end()) {
        *it = std::move(t);
        at = static_cast<size_t>(it - tags_.begin());
    } else {
        // Structural tags come before the standalone indexes.
        auto firstStandalone = std::find_if(tags_.begin(), tags_.end(), [](const Tag& x) { return x.standalone; });
        at = static_cast<size_t>(firstStandalone - tags_.begin());
        tags_.insert(firstStandalone, std::move(t));
    }
    // The new tag takes control at once. With structural tags A and B and a standalone X, a new
    // tag C goes in at index 2 and X moves to 3.
    current_ = static_cast<int>(at);
    posCache_ = {};
    indexDirty_ = true;
}

void AreaOrder::indexToFile(std::string_view keyExpr, const std::string& fileName, bool descending,
                            std::string_view forExpr)
{
    const std::string path = standaloneIndexPath(fileName);
    std::string base = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    // The tag is named after the file without its directory and last extension: 'tmp/by.name.idx'
    // gives 'by.name'.
    Tag t = makeTag(keyExpr, base, descending, forExpr);
    t.standalone = true;
    t.path = path;
    buildTag(t);
    // Remove an earlier standalone index of that file first.
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].standalone && tags_[i].path == path) {
            tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // A standalone index is written here, right after it is built; writeIndexFileIfNeeded passes
    // over such tags.
    writeIndexFile(path, table_.signature(), {t.data.get()});
    tags_.push_back(std::move(t));
    current_ = static_cast<int>(tags_.size() - 1);
    posCache_ = {};
}

// Needed after erasing from the list, since current_ is a plain index and would point at another
// tag or past the end. An empty or unknown name leaves record order.
void AreaOrder::reselect(const std::string& name)
{
    current_ = -1;
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].data->name() == name)
            current_ = static_cast<int>(i);
    // The cache records a generation but not which tag it came from, so it must be emptied when
    // another tag may take control.
    posCache_ = {};
}

void AreaOrder::closeStandaloneIndexes()
{
    const std::string current = order();
    // Going from the back keeps the indexes of the tags still to be visited unchanged by an erase.
    for (size_t i = tags_.size(); i-- > 0;) {
        if (!tags_[i].standalone)
            continue;
        QFile::remove(QString::fromStdString(tags_[i].path));
        tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    reselect(current);
}

AreaOrder::Tag& AreaOrder::tagByName(std::string_view name)
{
    const std::string n = upperName(name);
    for (Tag& t : tags_)
        if (t.data->name() == n)
            return t;
    tagNotFound(name);
}

const IndexTag* AreaOrder::findTag(std::string_view tagName) const
{
    const std::string n = upperName(tagName);
    for (const Tag& t : tags_)
        if (t.data->name() == n)
            return t.data.get();
    return nullptr;
}

void AreaOrder::deleteTag(std::string_view tagName)
{
    Tag& t = tagByName(tagName);
    if (t.standalone)
        QFile::remove(QString::fromStdString(t.path));
    // Both names are copied before the erase, which destroys the tag and shifts those behind it.
    // If the deleted tag was in control, the empty name passed to reselect gives record order.
    const std::string current = order();
    const std::string name = t.data->name();
    tags_.erase(tags_.begin() + (&t - tags_.data()));
    reselect(current != name ? current : std::string());
    indexDirty_ = true;
}

void AreaOrder::deleteAllTags()
{
    // The order survives only when a standalone index is in control, as those are the tags that
    // stay. Its name is taken before the erase makes current_ stale.
    const bool ordered = current_ >= 0 && tags_[static_cast<size_t>(current_)].standalone;
    const std::string current = ordered ? order() : std::string();
    std::erase_if(tags_, [](const Tag& t) { return !t.standalone; });
    reselect(current);
    indexDirty_ = true;
    // With no structural tag left, this call removes the index file now instead of waiting for the
    // area to close.
    writeIndexFileIfNeeded();
}

std::string AreaOrder::tagName(int position) const
{
    // Positions count from 1; anything outside the list gives an empty name.
    if (position < 1 || position > tagCount())
        return {};
    return tags_[static_cast<size_t>(position - 1)].data->name();
}

bool AreaOrder::hasStructuralIndex() const
{
    return std::any_of(tags_.begin(), tags_.end(), [](const Tag& t) { return !t.standalone; });
}

void AreaOrder::setOrder(std::string_view tagName)
{
    // An empty name selects record order. An unknown name throws in tagByName before current_ is
    // touched.
    if (tagName.empty()) {
        current_ = -1;
        return;
    }
    Tag& t = tagByName(tagName);
    current_ = static_cast<int>(&t - tags_.data());
    posCache_ = {};
}

std::string AreaOrder::order() const
{
    return current_ < 0 ? std::string() : tags_[static_cast<size_t>(current_)].data->name();
}

const IndexTag* AreaOrder::controllingTag() const
{
    return current_ < 0 ? nullptr : tags_[static_cast<size_t>(current_)].data.get();
}

// ---------------------------------------------------------------- positions

size_t AreaOrder::currentPos(bool& onEntry)
{
    // The end of the file stands one past the last position.
    if (area_.eof_) {
        onEntry = false;
        return size();
    }
    const uint32_t recno = area_.recno_;
    if (current_ < 0) {
        onEntry = true;
        // In record order positions count from 0 and records from 1, so record 7 is at position 6.
        return recno - 1;
    }
    Tag& t = tags_[static_cast<size_t>(current_)];
    // The generation is compared along with the record, so that a position taken before the tag's
    // entries changed is not used again.
    if (posCache_.gen == t.data->generation() && posCache_.recno == recno) {
        onEntry = posCache_.onEntry;
        return posCache_.pos;
    }
    const std::optional<std::string> key = keyOf(t);
    size_t pos = size();
    onEntry = false;
    if (key) {
        // The search uses key and record number together, which tells rows with equal keys apart.
        // The entry found must still name this record, or the tag and the row disagree.
        pos = t.data->lowerBound(*key, recno);
        onEntry = pos < t.data->size() && t.data->at(pos).recno == recno;
        if (!onEntry) {
            // The row belongs in the tag, but not where the tag has it.
            if (caughtUp())
                return currentPos(onEntry);
            disagreement(t);
        }
    } else {
        // A row the tag leaves out: find where it would stand by record.
        pos = 0;
        // Stops at the first entry with a record number not below this one. For entries of records
        // 2, 9, 4 and current record 5 that is position 1, in front of 9.
        while (pos < t.data->size() && t.data->at(pos).recno < recno)
            ++pos;
    }
    posCache_ = {t.data->generation(), recno, pos, onEntry};
    return pos;
}

size_t AreaOrder::landOn(size_t pos)
{
    if (current_ < 0)
        return pos;
    // Record order needs no check, as the position itself gives the record.
    Tag& t = tags_[static_cast<size_t>(current_)];
    const TagEntry& e = t.data->at(pos);
    if (!agrees(t, &e)) {
        if (!caughtUp())
            disagreement(t);
        // Where the row stands in the tags as they are now; a row they left
        // out stands just before the next one.
        bool onEntry = false;
        // If the row has dropped out and would stand at 3, the result is 2, so that one step
        // forward reaches the entry at 3.
        const size_t now = currentPos(onEntry);
        return onEntry ? now : now - 1;
    }
    posCache_ = {t.data->generation(), e.recno, pos, true};
    return pos;
}

void AreaOrder::checkRow(const IndexTag* tag)
{
    // Without a tag, or with one not in this list, nothing matches and nothing is checked.
    for (Tag& t : tags_) {
        if (t.data.get() != tag)
            continue;
        // A row its FOR condition leaves out is not the tag's to judge (the
        // current row comes first in a scan even when the tag lacks it).
        if (t.forCond.valid() || !t.data->forExpression().empty()) {
            compileTag(t);
            if (!area_.condition(t.forCond))
                return;
        }
        // After a catch-up the tags are not compared a second time for this row.
        if (!agrees(t, nullptr) && !caughtUp())
            disagreement(t);
        return;
    }
}

bool AreaOrder::agrees(Tag& t, const TagEntry* entry)
{
    // A tag built here on one field of a table no other program writes
    // agrees with the rows: every write since moved its entries along. Tags
    // read from a file, on other keys, or on a shared table, are checked
    // against the row.
    if (entry && t.builtHere && !table_.shared())
        return entry->recno == area_.recno_;
    // Without an entry the key is looked up with the record number, and the tag agrees if the
    // entry there names this record. With one, both its record and its key must match. A row the
    // FOR condition leaves out agrees with no entry.
    const std::optional<std::string> k = keyOf(t);
    if (!k)
        return false;
    if (entry)
        return entry->recno == area_.recno_ && compareKeys(t.data->keyType(), *k, entry->key) == 0;
    const size_t pos = t.data->lowerBound(*k, area_.recno_);
    return pos < t.data->size() && t.data->at(pos).recno == area_.recno_;
}

// True tells the caller that entries may have moved, so positions it holds are out of date and
// must be looked up again.
bool AreaOrder::caughtUp()
{
    if (!table_.changedElsewhere())
        return false;
    area_.catchUp();
    posCache_ = {};
    return true;
}

// The error is raised even though the rebuild succeeded, because the operation under way relied on
// wrong entries. A later call works with the rebuilt tag.
void AreaOrder::disagreement(Tag& t)
{
    const std::string name = t.data->name();
    buildTag(t);
    posCache_ = {};
    throw RuntimeError(err::IndexMismatch,
                       "Index tag '" + name + "' does not match the table; it has been built again from the rows");
}

// ---------------------------------------------------------------- seek

bool AreaOrder::seek(const Value& key, std::string_view tagName, bool soft)
{
    Tag* t = nullptr;
    if (!tagName.empty())
        t = &tagByName(tagName);
    else if (current_ >= 0)
        t = &tags_[static_cast<size_t>(current_)];
    else
        throw RuntimeError(err::NoIndexOrder, "Table has no index order set");
    IndexTag& tag = *t->data;
    // Cleared first, so that each way out except a visible match leaves it false, errors included.
    area_.found_ = false;
    // No key has given the tag a type yet, so there is nothing to compare with, even for a soft
    // seek.
    if (tag.keyType() == KeyType::Unset) {
        area_.goEof();
        return false;
    }
    // With EXACT off a text key matches by its beginning: 'Sm' finds 'Smith'. Other key types are
    // compared whole.
    const bool prefix = tag.keyType() == KeyType::Text && !settings().exact;
    std::string k;
    if (prefix) {
        if (!key.isCharacter())
            encodeKey(key, tag.keyType()); // the type mismatch
        k = key.text();
    } else {
        k = encodeKey(key, tag.keyType());
    }
    bool match = false;
    size_t pos = tag.seek(k, prefix, match);
    // Hidden rows do not count: the first visible row with the key wins.
    const auto sameKey = [&](size_t p) {
        return prefix ? comparePrefix(tag.at(p).key, k) == 0 : compareKeys(tag.keyType(), tag.at(p).key, k) == 0;
    };
    // The row found must carry the key its entry claims.
    const auto land = [&](size_t p) {
        // agrees looks at the area's current row, so this runs only after visibleRow has accepted
        // the record.
        if (!agrees(*t, &tag.at(p))) {
            if (!caughtUp())
                disagreement(*t);
            return false;
        }
        // The position is worth caching only when the tag searched is the one in control;
        // currentPos reads the cache for that tag.
        if (current_ >= 0 && t == &tags_[static_cast<size_t>(current_)])
            posCache_ = {tag.generation(), tag.at(p).recno, p, true};
        return true;
    };
    if (match)
        for (; pos < tag.size() && sameKey(pos); ++pos)
            if (area_.visibleRow(tag.at(pos).recno)) {
                // The tags were caught up, so pos may now point at another entry: the whole search
                // starts again.
                if (!land(pos))
                    return seek(key, tagName, soft);
                area_.found_ = true;
                area_.moved();
                return true;
            }
    // Goes on from where the matching loop stopped, past any hidden rows with the key. The area
    // ends up on the next visible row, yet the result is false and found_ stays false.
    if (soft)
        for (; pos < tag.size(); ++pos)
            if (area_.visibleRow(tag.at(pos).recno)) {
                if (!land(pos))
                    return seek(key, tagName, soft);
                area_.moved();
                return false;
            }
    area_.goEof();
    return false;
}

std::vector<uint32_t> AreaOrder::orderedRecords(bool fromCurrent)
{
    size_t first = 0;
    if (fromCurrent) {
        bool onEntry = false;
        first = currentPos(onEntry);
        if (area_.eof_)
            return {};
        // With entries for records 2, 9, 4 and current record 5, which the tag lacks, the list is
        // 5, 9, 4.
        if (!onEntry) {
            // The current row is not in the tag: it still comes first.
            std::vector<uint32_t> out{area_.recno_};
            for (size_t p = first; p < size(); ++p)
                out.push_back(recordAt(p));
            return out;
        }
    }
    std::vector<uint32_t> out;
    const size_t n = size();
    // The min keeps the unsigned subtraction from wrapping when first lies past the end.
    out.reserve(n - std::min(first, n));
    for (size_t p = first; p < n; ++p)
        out.push_back(recordAt(p));
    return out;
}

std::optional<std::vector<uint32_t>> AreaOrder::tagCandidates(std::string_view keyExpr, KeyOp op, const Value& v,
                                                              const IndexTag** served)
{
    // Upper case outside quotes, blanks and tabs left out; `out` is reused.
    const auto norm = [](std::string_view s, std::string& out) {
        // " upper( name )+'a b' " becomes "UPPER(NAME)+'a b'", so two spellings of one expression
        // compare equal while quoted text keeps its case and blanks.
        out.clear();
        char quote = 0;
        for (char c : s) {
            if (quote) {
                out += c;
                if (c == quote)
                    quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
                out += c;
            } else if (c != ' ' && c != '\t') {
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
    };
    std::string want, have;
    norm(keyExpr, want);
    for (Tag& t : tags_) {
        IndexTag& tag = *t.data;
        // A tag with a FOR condition may lack rows that qualify, so it cannot supply a complete
        // list.
        if (!tag.forExpression().empty())
            continue;
        norm(tag.keyExpression(), have);
        if (have != want)
            continue;
        // Set as soon as the expression matches, so the caller may receive a tag here and still
        // get no list.
        if (served)
            *served = &tag;
        // An empty list says that no row qualifies; no value at all says that the tag cannot
        // answer and the rows must be found another way.
        if (tag.keyType() == KeyType::Unset)
            return std::vector<uint32_t>{};
        // A text tag answers only for a character value, and a tag of another type only for a
        // value that is not one.
        if (keyTypeOf(v) == KeyType::Unset || (tag.keyType() == KeyType::Text) != v.isCharacter())
            return std::nullopt;
        std::string k;
        try {
            k = encodeKey(v, tag.keyType());
        } catch (const RuntimeError&) {
            // A value that cannot be encoded for this tag is no error here: the index is simply
            // not used.
            return std::nullopt;
        }
        size_t first = 0, last = 0;
        tag.candidateRange(op, k, first, last);
        std::vector<uint32_t> recs;
        recs.reserve(last - first);
        // The range is half open: first 2 and last 5 give the records at 2, 3 and 4, in tag order.
        for (size_t i = first; i < last; ++i)
            recs.push_back(tag.at(i).recno);
        return recs;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- index file

void AreaOrder::load(const std::string& cdxPath)
{
    // The path is kept even when no file exists yet, since writeIndexFileIfNeeded uses it to
    // create one later.
    cdxPath_ = cdxPath;
    if (!QFile::exists(QString::fromStdString(cdxPath_)))
        return;
    IndexFileContents c = readIndexFile(cdxPath_);
    if (!(c.signature == table_.signature()))
        throw RuntimeError(err::IndexMismatch,
                           "Index file '" + cdxPath_ + "' does not match the table (the table changed)");
    // Every row once in a tag, and in one without a FOR condition every row.
    std::vector<bool> seen;
    for (const auto& data : c.tags) {
        // One slot more than there are records, because record numbers start at 1. In a table of 3
        // rows, entries 1, 2, 2 fail as a repeat and 1, 3 fail the count below.
        seen.assign(size_t{c.signature.recordCount} + 1, false);
        for (const TagEntry& e : data->entries()) {
            if (seen[e.recno])
                throw RuntimeError(err::IndexMismatch, "Index file '" + cdxPath_ + "' does not match the table (tag " +
                                                           data->name() + " has a row twice)");
            seen[e.recno] = true;
        }
        if (data->forExpression().empty() && data->size() != c.signature.recordCount)
            throw RuntimeError(err::IndexMismatch, "Index file '" + cdxPath_ + "' does not match the table (tag " +
                                                       data->name() + " lacks rows)");
    }
    // Tags join the list only after all of them have passed the checks. They stay uncompiled and
    // without builtHere, so their entries are compared with the rows when used.
    for (auto& data : c.tags) {
        Tag t;
        t.data = std::move(data);
        tags_.push_back(std::move(t));
    }
    cdxExisted_ = true;
    indexSignature_ = c.signature;
}

void AreaOrder::writeIndexFileIfNeeded()
{
    if (cdxPath_.empty() || table_.readOnly())
        return;
    std::vector<const IndexTag*> structural;
    for (const Tag& t : tags_)
        if (!t.standalone)
            structural.push_back(t.data.get());
    if (structural.empty()) {
        // A file is removed only if it was loaded or written through this object.
        if (cdxExisted_)
            QFile::remove(QString::fromStdString(cdxPath_));
        cdxExisted_ = false;
        indexDirty_ = false;
        return;
    }
    const TableSignature sig = table_.signature();
    // An unchanged set of tags is still written again when the table's signature has moved on,
    // because load refuses a file whose signature differs from the table's.
    if (!indexDirty_ && cdxExisted_ && sig == indexSignature_)
        return;
    writeIndexFile(cdxPath_, sig, structural);
    cdxExisted_ = true;
    indexDirty_ = false;
    indexSignature_ = sig;
}

} // namespace kw::rt
