#include "runtime/table/work_area.h"

#include "runtime/expr/settings.h"
#include "runtime/table/cdx_file.h"
#include "runtime/table/work_areas.h"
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

WorkArea::WorkArea(WorkAreas& owner, int number, std::unique_ptr<TableFile> table, std::string alias)
    : owner_(owner), number_(number), table_(std::move(table)), alias_(upperName(alias)), ctx_(owner, number)
{
    if (!table_->inMemory()) {
        cdxPath_ = structuralIndexPath(table_->path());
        loadIndexFile();
    }
    goTop();
}

WorkArea::~WorkArea()
{
    try {
        close();
    } catch (...) {
    }
}

void WorkArea::close()
{
    if (closed_)
        return;
    closed_ = true;
    try {
        table_->commit();
        writeIndexFileIfNeeded();
    } catch (...) {
        // A structural index that could not be written is found stale on
        // the next open and rebuilt; the table itself must still be closed.
        closeStandaloneIndexes();
        table_->close();
        throw;
    }
    closeStandaloneIndexes();
    table_->close();
}

// ---------------------------------------------------------------- language

Evaluator& WorkArea::evaluator()
{
    if (!ev_ || evLanguage_ != owner_.languageStamp()) {
        ev_ = std::make_unique<Evaluator>(owner_.globals(), &ctx_);
        ev_->addFunctions(&boundValueFunctions());
        ev_->setProcedures(owner_.procedures());
        evLanguage_ = owner_.languageStamp();
    }
    return *ev_;
}

CompiledExpr WorkArea::compile(std::string_view text) { return evaluator().compile(text); }
Value WorkArea::evaluate(const CompiledExpr& e) { return evaluator().evaluate(e); }
bool WorkArea::condition(const CompiledExpr& e) { return evaluator().condition(e); }

// ---------------------------------------------------------------- fields

int WorkArea::fieldIndex(std::string_view name) const
{
    const int i = table_->fieldIndex(name);
    if (i < 0)
        throw RuntimeError(err::FieldNotFound, "Field '" + std::string(name) + "' is not found in " + alias_);
    return i;
}

Value WorkArea::value(int index) const
{
    const FieldDef& f = table_->fieldDef(index);
    if (eof_)
        return blankValue(f.type, f.width, f.decimals);
    ensureLoaded();
    return table_->value(index);
}

bool WorkArea::deleted() const
{
    if (eof_)
        return false;
    ensureLoaded();
    return table_->deleted();
}

// ---------------------------------------------------------------- pointer

void WorkArea::load(uint32_t r)
{
    if (r < 1 || r > table_->recordCount())
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    if (r != recno_ || eof_)
        loaded_ = false;
    recno_ = r;
    eof_ = bof_ = false;
}

void WorkArea::goEof()
{
    table_->commit();
    recno_ = table_->recordCount() + 1;
    eof_ = true;
    bof_ = table_->recordCount() == 0;
    moved();
}

void WorkArea::moved()
{
    if (!relations_.empty())
        refreshRelations();
}

bool WorkArea::visible()
{
    if (eof_)
        return false;
    if (settings().deleted && deleted())
        return false;
    if (filterCode_.size() != filters_.size()) {
        filterCode_.clear();
        for (const BoundExpr& f : filters_)
            filterCode_.push_back(compile(f.text()));
    }
    for (const CompiledExpr& c : filterCode_)
        if (!condition(c))
            return false;
    return true;
}

size_t WorkArea::orderSize() const
{
    return order_ < 0 ? table_->recordCount() : tags_[static_cast<size_t>(order_)].data->size();
}

uint32_t WorkArea::recordAt(size_t pos) const
{
    return order_ < 0 ? static_cast<uint32_t>(pos + 1) : tags_[static_cast<size_t>(order_)].data->at(pos).recno;
}

size_t WorkArea::currentPos(bool& onEntry)
{
    if (eof_) {
        onEntry = false;
        return orderSize();
    }
    if (order_ < 0) {
        onEntry = true;
        return recno_ - 1;
    }
    Tag& t = tags_[static_cast<size_t>(order_)];
    if (posCache_.gen == t.data->generation() && posCache_.recno == recno_) {
        onEntry = posCache_.onEntry;
        return posCache_.pos;
    }
    const std::optional<std::string> key = keyOf(t);
    size_t pos = orderSize();
    onEntry = false;
    if (key) {
        pos = t.data->lowerBound(*key, recno_);
        onEntry = pos < t.data->size() && t.data->at(pos).recno == recno_;
    } else {
        // A row the tag leaves out: find where it would stand by record.
        pos = 0;
        while (pos < t.data->size() && t.data->at(pos).recno < recno_)
            ++pos;
    }
    posCache_ = {t.data->generation(), recno_, pos, onEntry};
    return pos;
}

bool WorkArea::visibleAt(size_t pos)
{
    load(recordAt(pos));
    if (!relations_.empty() && !filters_.empty())
        refreshRelations();
    return visible();
}

bool WorkArea::findVisible(size_t pos, int dir, size_t& out)
{
    const size_t n = orderSize();
    while (pos < n) {
        if (visibleAt(pos)) {
            out = pos;
            return true;
        }
        if (dir < 0) {
            if (pos == 0)
                return false;
            --pos;
        } else {
            ++pos;
        }
    }
    return false;
}

void WorkArea::goTop()
{
    table_->commit();
    size_t at = 0;
    if (findVisible(0, 1, at)) {
        moved();
        return;
    }
    goEof();
    bof_ = true;
}

void WorkArea::goBottom()
{
    table_->commit();
    const size_t n = orderSize();
    size_t at = 0;
    if (n > 0 && findVisible(n - 1, -1, at)) {
        moved();
        return;
    }
    goEof();
    bof_ = true;
}

void WorkArea::go(uint32_t n)
{
    if (n < 1 || n > table_->recordCount())
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    load(n);
    moved();
}

void WorkArea::skip(int64_t n)
{
    if (n == 0) {
        if (!eof_)
            load(recno_);
        moved();
        return;
    }
    if (n > 0 && eof_)
        throw RuntimeError(err::EndOfFile, "End of file encountered");
    if (n < 0 && bof_ && !eof_)
        throw RuntimeError(err::BeginningOfFile, "Beginning of file encountered");
    table_->commit();
    bool onEntry = false;
    size_t pos = currentPos(onEntry);
    if (n > 0) {
        if (!onEntry)
            --pos;  // the row stands just before the insertion point
        for (int64_t i = 0; i < n; ++i) {
            size_t at = 0;
            if (pos + 1 >= orderSize() || !findVisible(pos + 1, 1, at)) {
                goEof();
                return;
            }
            pos = at;
        }
        moved();
        return;
    }
    // Backwards; from the end of the file the first step lands on the last row.
    for (int64_t i = 0; i < -n; ++i) {
        size_t at = 0;
        if (pos == 0 || !findVisible(pos - 1, -1, at)) {
            goTop();
            bof_ = true;
            return;
        }
        pos = at;
    }
    moved();
}

// ---------------------------------------------------------------- writes

void WorkArea::replace(int index, const Value& v) { replace({{index, v}}); }

void WorkArea::replace(const std::vector<std::pair<int, Value>>& values)
{
    if (eof_)
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    ensureLoaded();
    const auto before = keysOfAll();
    for (const auto& [index, v] : values)
        table_->setValue(index, v);
    updateKeys(before);
}

uint32_t WorkArea::appendBlank()
{
    table_->appendBlank();
    recno_ = table_->recno();
    eof_ = bof_ = false;
    loaded_ = true;
    for (Tag& t : tags_)
        if (auto k = keyOf(t))
            t.data->insert(std::move(*k), recno_);
    if (!tags_.empty())
        indexDirty_ = true;
    moved();
    return recno_;
}

void WorkArea::setDeleted(bool on)
{
    if (eof_)
        throw RuntimeError(err::RecordOutOfRange, "Record is out of range");
    ensureLoaded();
    const auto before = keysOfAll();
    table_->setDeleted(on);
    updateKeys(before);
}

void WorkArea::pack()
{
    table_->pack();
    loaded_ = false;
    rebuildAllTags();
    goTop();
}

void WorkArea::zap()
{
    table_->zap();
    loaded_ = false;
    for (Tag& t : tags_)
        t.data->clear();
    indexDirty_ = true;
    goTop();
}

void WorkArea::flush()
{
    table_->flush();
    writeIndexFileIfNeeded();
}

void WorkArea::indexAppendedSince(uint32_t oldCount)
{
    const uint32_t n = table_->recordCount();
    if (n <= oldCount || tags_.empty())
        return;
    for (uint32_t r = oldCount + 1; r <= n; ++r) {
        load(r);
        loaded_ = false;
        for (Tag& t : tags_)
            if (auto k = keyOf(t))
                t.data->insert(std::move(*k), r);
    }
    indexDirty_ = true;
}

AppendResult WorkArea::appendFrom(const std::string& srcPath, const AppendOptions& options)
{
    table_->commit();
    const uint32_t before = table_->recordCount();
    AppendResult r = kw::rt::appendFrom(*table_, srcPath, options);
    loaded_ = false;
    indexAppendedSince(before);
    goBottom();
    return r;
}

AppendResult WorkArea::appendFrom(TableFile& src, const AppendOptions& options)
{
    table_->commit();
    const uint32_t before = table_->recordCount();
    AppendResult r = kw::rt::appendFrom(*table_, src, options);
    loaded_ = false;
    indexAppendedSince(before);
    goBottom();
    return r;
}

// ---------------------------------------------------------------- tags

void WorkArea::compileTag(Tag& t)
{
    if (!t.key.valid())
        t.key = compile(t.data->keyExpression());
    if (!t.forCond.valid() && !t.data->forExpression().empty())
        t.forCond = compile(t.data->forExpression());
}

std::optional<std::string> WorkArea::keyOf(Tag& t)
{
    compileTag(t);
    if (t.forCond.valid() && !condition(t.forCond))
        return std::nullopt;
    const Value v = evaluate(t.key);
    if (t.data->keyType() == KeyType::Unset)
        t.data->setKeyType(keyTypeOf(v));
    if (t.data->keyType() == KeyType::Unset)
        return std::string();
    return encodeKey(v, t.data->keyType());
}

std::vector<std::optional<std::string>> WorkArea::keysOfAll()
{
    std::vector<std::optional<std::string>> keys;
    keys.reserve(tags_.size());
    for (Tag& t : tags_)
        keys.push_back(keyOf(t));
    return keys;
}

void WorkArea::updateKeys(const std::vector<std::optional<std::string>>& before)
{
    for (size_t i = 0; i < tags_.size(); ++i) {
        Tag& t = tags_[i];
        std::optional<std::string> after;
        try {
            after = keyOf(t);
        } catch (...) {
            if (before[i])
                t.data->erase(*before[i], recno_);
            indexDirty_ = true;
            throw;
        }
        if (before[i] == after)
            continue;
        if (before[i])
            t.data->erase(*before[i], recno_);
        if (after)
            t.data->insert(std::move(*after), recno_);
        indexDirty_ = true;
    }
}

void WorkArea::buildTag(Tag& t)
{
    table_->commit();
    PointerGuard keep(*this);
    compileTag(t);
    std::vector<TagEntry> entries;
    const uint32_t n = table_->recordCount();
    entries.reserve(n);
    for (uint32_t r = 1; r <= n; ++r) {
        load(r);
        if (auto k = keyOf(t))
            entries.push_back(TagEntry{std::move(*k), r});
    }
    t.data->assign(std::move(entries));
    indexDirty_ = true;
}

void WorkArea::rebuildAllTags()
{
    for (Tag& t : tags_)
        buildTag(t);
}

WorkArea::Tag WorkArea::makeTag(std::string_view keyExpr, std::string_view name, bool descending,
                                std::string_view forExpr)
{
    Tag t;
    t.data = std::make_unique<IndexTag>(std::string(name), std::string(keyExpr), std::string(forExpr), descending);
    if (t.data->name().empty() || t.data->keyExpression().empty())
        throw RuntimeError(err::InvalidArgument, "An index needs a key expression and a name");
    // What the index file can hold.
    if (t.data->name().size() > 254 || keyExpr.size() > 65535 || forExpr.size() > 65535)
        throw RuntimeError(err::InvalidArgument, "Index name or expression is too long");
    t.key = compile(keyExpr);  // syntax errors before anything changes
    if (!forExpr.empty())
        t.forCond = compile(forExpr);
    return t;
}

void WorkArea::indexOn(std::string_view keyExpr, std::string_view tagName, bool descending, std::string_view forExpr)
{
    Tag t = makeTag(keyExpr, tagName, descending, forExpr);
    buildTag(t);
    const std::string name = t.data->name();
    auto it = std::find_if(tags_.begin(), tags_.end(),
                           [&](const Tag& x) { return !x.standalone && x.data->name() == name; });
    size_t at = 0;
    if (it != tags_.end()) {
        *it = std::move(t);
        at = static_cast<size_t>(it - tags_.begin());
    } else {
        // Structural tags come before the standalone indexes.
        auto firstStandalone =
            std::find_if(tags_.begin(), tags_.end(), [](const Tag& x) { return x.standalone; });
        at = static_cast<size_t>(firstStandalone - tags_.begin());
        tags_.insert(firstStandalone, std::move(t));
    }
    order_ = static_cast<int>(at);
    posCache_ = {};
    indexDirty_ = true;
    goTop();
}

void WorkArea::indexToFile(std::string_view keyExpr, const std::string& fileName, bool descending,
                           std::string_view forExpr)
{
    const std::string path = standaloneIndexPath(fileName);
    std::string base = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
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
    writeIndexFile(path, table_->signature(), {t.data.get()});
    tags_.push_back(std::move(t));
    order_ = static_cast<int>(tags_.size() - 1);
    posCache_ = {};
    goTop();
}

void WorkArea::closeStandaloneIndexes()
{
    const std::string current = order();
    for (size_t i = tags_.size(); i-- > 0;) {
        if (!tags_[i].standalone)
            continue;
        QFile::remove(QString::fromStdString(tags_[i].path));
        tags_.erase(tags_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    order_ = -1;
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].data->name() == current)
            order_ = static_cast<int>(i);
    posCache_ = {};
}

WorkArea::Tag& WorkArea::tagByName(std::string_view name)
{
    const std::string n = upperName(name);
    for (Tag& t : tags_)
        if (t.data->name() == n)
            return t;
    tagNotFound(name);
}

const IndexTag* WorkArea::findTag(std::string_view tagName) const
{
    const std::string n = upperName(tagName);
    for (const Tag& t : tags_)
        if (t.data->name() == n)
            return t.data.get();
    return nullptr;
}

void WorkArea::deleteTag(std::string_view tagName)
{
    Tag& t = tagByName(tagName);
    if (t.standalone)
        QFile::remove(QString::fromStdString(t.path));
    const std::string current = order();
    const std::string name = t.data->name();
    tags_.erase(tags_.begin() + (&t - tags_.data()));
    order_ = -1;
    if (current != name)
        for (size_t i = 0; i < tags_.size(); ++i)
            if (tags_[i].data->name() == current)
                order_ = static_cast<int>(i);
    posCache_ = {};
    indexDirty_ = true;
}

void WorkArea::deleteAllTags()
{
    const bool ordered = order_ >= 0 && tags_[static_cast<size_t>(order_)].standalone;
    const std::string current = ordered ? order() : std::string();
    std::erase_if(tags_, [](const Tag& t) { return !t.standalone; });
    order_ = -1;
    for (size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].data->name() == current)
            order_ = static_cast<int>(i);
    posCache_ = {};
    indexDirty_ = true;
    writeIndexFileIfNeeded();
}

std::string WorkArea::tagName(int position) const
{
    if (position < 1 || position > tagCount())
        return {};
    return tags_[static_cast<size_t>(position - 1)].data->name();
}

bool WorkArea::hasStructuralIndex() const
{
    return std::any_of(tags_.begin(), tags_.end(), [](const Tag& t) { return !t.standalone; });
}

void WorkArea::setOrder(std::string_view tagName)
{
    table_->commit();
    if (tagName.empty()) {
        order_ = -1;
        return;
    }
    Tag& t = tagByName(tagName);
    order_ = static_cast<int>(&t - tags_.data());
    posCache_ = {};
}

std::string WorkArea::order() const
{
    return order_ < 0 ? std::string() : tags_[static_cast<size_t>(order_)].data->name();
}

const IndexTag* WorkArea::controllingTag() const
{
    return order_ < 0 ? nullptr : tags_[static_cast<size_t>(order_)].data.get();
}

bool WorkArea::seek(const Value& key, std::string_view tagName, bool soft)
{
    table_->commit();
    Tag* t = nullptr;
    if (!tagName.empty())
        t = &tagByName(tagName);
    else if (order_ >= 0)
        t = &tags_[static_cast<size_t>(order_)];
    else
        throw RuntimeError(err::NoIndexOrder, "Table has no index order set");
    IndexTag& tag = *t->data;
    found_ = false;
    if (tag.keyType() == KeyType::Unset) {
        goEof();
        return false;
    }
    const bool prefix = tag.keyType() == KeyType::Text && !settings().exact;
    std::string k;
    if (prefix) {
        if (!key.isCharacter())
            encodeKey(key, tag.keyType());  // the type mismatch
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
    const auto visibleEntry = [&](size_t p) {
        load(tag.at(p).recno);
        if (!relations_.empty() && !filters_.empty())
            refreshRelations();
        return visible();
    };
    if (match)
        for (; pos < tag.size() && sameKey(pos); ++pos)
            if (visibleEntry(pos)) {
                found_ = true;
                moved();
                return true;
            }
    if (soft)
        for (; pos < tag.size(); ++pos)
            if (visibleEntry(pos)) {
                moved();
                return false;
            }
    goEof();
    return false;
}

std::vector<uint32_t> WorkArea::orderedRecords(bool fromCurrent)
{
    table_->commit();
    size_t first = 0;
    if (fromCurrent) {
        bool onEntry = false;
        first = currentPos(onEntry);
        if (eof_)
            return {};
        if (!onEntry) {
            // The current row is not in the tag: it still comes first.
            std::vector<uint32_t> out{recno_};
            for (size_t p = first; p < orderSize(); ++p)
                out.push_back(recordAt(p));
            return out;
        }
    }
    std::vector<uint32_t> out;
    const size_t n = orderSize();
    out.reserve(n - std::min(first, n));
    for (size_t p = first; p < n; ++p)
        out.push_back(recordAt(p));
    return out;
}

std::optional<std::vector<uint32_t>> WorkArea::tagCandidates(std::string_view keyExpr, KeyOp op, const Value& v,
                                                             const IndexTag** served)
{
    const auto norm = [](std::string_view s) {
        std::string out;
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
        return out;
    };
    const std::string want = norm(keyExpr);
    for (Tag& t : tags_) {
        IndexTag& tag = *t.data;
        if (!tag.forExpression().empty() || norm(tag.keyExpression()) != want)
            continue;
        if (served)
            *served = &tag;
        if (tag.keyType() == KeyType::Unset)
            return std::vector<uint32_t>{};
        if (keyTypeOf(v) == KeyType::Unset || (tag.keyType() == KeyType::Text) != v.isCharacter())
            return std::nullopt;
        std::string k;
        try {
            k = encodeKey(v, tag.keyType());
        } catch (const RuntimeError&) {
            return std::nullopt;
        }
        size_t first = 0, last = 0;
        tag.candidateRange(op, k, first, last);
        std::vector<uint32_t> recs;
        recs.reserve(last - first);
        for (size_t i = first; i < last; ++i)
            recs.push_back(tag.at(i).recno);
        return recs;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- index file

void WorkArea::loadIndexFile()
{
    if (!QFile::exists(QString::fromStdString(cdxPath_)))
        return;
    IndexFileContents c = readIndexFile(cdxPath_);
    if (!(c.signature == table_->signature()))
        throw RuntimeError(err::IndexMismatch,
                           "Index file '" + cdxPath_ + "' does not match the table (the table changed)");
    for (auto& data : c.tags) {
        Tag t;
        t.data = std::move(data);
        tags_.push_back(std::move(t));
    }
    cdxExisted_ = true;
    indexSignature_ = c.signature;
}

void WorkArea::writeIndexFileIfNeeded()
{
    if (cdxPath_.empty() || table_->readOnly())
        return;
    std::vector<const IndexTag*> structural;
    for (const Tag& t : tags_)
        if (!t.standalone)
            structural.push_back(t.data.get());
    if (structural.empty()) {
        if (cdxExisted_)
            QFile::remove(QString::fromStdString(cdxPath_));
        cdxExisted_ = false;
        indexDirty_ = false;
        return;
    }
    const TableSignature sig = table_->signature();
    if (!indexDirty_ && cdxExisted_ && sig == indexSignature_)
        return;
    writeIndexFile(cdxPath_, sig, structural);
    cdxExisted_ = true;
    indexDirty_ = false;
    indexSignature_ = sig;
}

// ---------------------------------------------------------------- filter

void WorkArea::setFilter(const BoundExpr& condition)
{
    filters_.clear();
    filterCode_.clear();
    if (!condition.empty()) {
        compile(condition.text());  // syntax errors now, not at the next move
        filters_.push_back(condition);
    }
}

void WorkArea::clearFilter()
{
    filters_.clear();
    filterCode_.clear();
}

void WorkArea::pushFilter(const BoundExpr& condition)
{
    if (condition.empty())
        return;
    compile(condition.text());
    filters_.insert(filters_.begin(), condition);
    filterCode_.clear();
}

void WorkArea::popFilter()
{
    if (!filters_.empty())
        filters_.erase(filters_.begin());
    filterCode_.clear();
}

BoundExpr WorkArea::filter() const
{
    BoundExpr all;
    for (auto it = filters_.rbegin(); it != filters_.rend(); ++it)
        all = BoundExpr::conjunction(*it, all);
    return all;
}

// ---------------------------------------------------------------- relations

void WorkArea::setRelation(std::string_view keyExpr, int childArea, bool additive, std::string_view childTag)
{
    WorkArea& child = owner_.at(childArea);
    // A relation may not lead back into this area.
    std::vector<int> todo{childArea};
    while (!todo.empty()) {
        const int a = todo.back();
        todo.pop_back();
        if (a == number_)
            throw RuntimeError(err::CyclicRelation, "Cyclic relation");
        if (const WorkArea* w = owner_.find(a))
            for (const Relation& r : w->relations_)
                todo.push_back(r.child);
    }
    if (!childTag.empty())
        child.setOrder(childTag);
    Relation r;
    r.child = child.number();
    r.expression = std::string(keyExpr);
    r.compiled = compile(keyExpr);
    if (!additive)
        relations_.clear();
    relations_.push_back(std::move(r));
    refreshRelations();
}

void WorkArea::clearRelations() { relations_.clear(); }

void WorkArea::removeRelationsInto(int childArea)
{
    std::erase_if(relations_, [&](const Relation& r) { return r.child == childArea; });
}

std::string WorkArea::relationExpression(int position) const
{
    if (position < 1 || position > relationCount())
        return {};
    return relations_[static_cast<size_t>(position - 1)].expression;
}

std::string WorkArea::relationTarget(int position) const
{
    if (position < 1 || position > relationCount())
        return {};
    const WorkArea* c = owner_.find(relations_[static_cast<size_t>(position - 1)].child);
    return c ? c->alias() : std::string();
}

bool WorkArea::relatesInto(int childArea) const
{
    return std::any_of(relations_.begin(), relations_.end(), [&](const Relation& r) { return r.child == childArea; });
}

void WorkArea::refreshRelations()
{
    if (relating_ > 8)
        return;
    ++relating_;
    struct Done {
        int& n;
        ~Done() { --n; }
    } done{relating_};
    for (Relation& r : relations_) {
        WorkArea* child = owner_.find(r.child);
        if (!child)
            continue;
        if (eof_) {
            child->found_ = false;
            child->goEof();
            continue;
        }
        child->relateChild(evaluate(r.compiled));
    }
}

void WorkArea::relateChild(const Value& key)
{
    if (order_ < 0) {
        // Without an order the key is a record number.
        found_ = false;
        if (key.isNumber() && key.number() >= 1 && key.number() <= table_->recordCount()) {
            load(static_cast<uint32_t>(key.number()));
            if (visible()) {
                found_ = true;
                moved();
                return;
            }
        }
        goEof();
        return;
    }
    seek(key);
}

} // namespace kw::rt
