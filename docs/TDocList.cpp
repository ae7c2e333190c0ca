/*
 * Keeps an outline as a flat row of documents with levels, so that index and level together fix a
 * document's place in the tree. The pointers lie in a gap buffer and each document remembers its
 * slot, which spares index lookups a search; moveGap, insertAt and eraseAt must keep the two in
 * step. A cached chain of last ancestors, the spine, does the same for appending. Navigation picks
 * a document and leaves the rest to its SetSelected, while notices go on to an owning TDocs if
 * there is one. Storing and reading pass each document through a TDocCollectionItem; the text form
 * goes through a temporary component.
 */
#include "docs/TDocList.h"

#include "docs/EDocList.h"
#include "docs/TDoc.h"
#include "docs/TDocCollection.h"
#include "docs/TDocCollectionItem.h"
#include "docs/TDocs.h"
#include "docs/TDocsCompCont.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"
#include "kit/formstream/FormWriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include "macro/FindOwnerForm.h"

TDocList::TDocList(IOwnerObject* owner)
    : TOwnedObject(owner ? owner->GetObject() : nullptr)
{
}

// The slots are bare pointers, so the documents have to be deleted here.
TDocList::~TDocList()
{
    Clear();
}

// Null when the owner is not a TDocs; the callers then send no notices.
TDocs* TDocList::OwnerDocs() const
{
    return dynamic_cast<TDocs*>(GetOwner());
}

// Steps over the gap without checking the range. With 8 slots and the gap at 1 to 5 (m_gapStart 1,
// m_gapEnd 6), index 0 is slot 0 and index 1 is slot 6.
TDoc* TDocList::at(int index) const
{
    const auto i = static_cast<size_t>(index);
    return m_slots[i < m_gapStart ? i : i + (m_gapEnd - m_gapStart)];
}

TDoc* TDocList::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return at(index);
}

int TDocList::indexOf(const TDoc* doc) const
{
    // A removed document has slot SIZE_MAX and fails the range test; one from another list fails
    // the comparison, since its slot number means nothing here.
    if (!doc || doc->m_slot >= m_slots.size() || m_slots[doc->m_slot] != doc)
        return -1;
    const size_t slot = doc->m_slot;
    return static_cast<int>(slot < m_gapStart ? slot : slot - (m_gapEnd - m_gapStart));
}

// Makes the gap start at index to, which must lie in 0 to Count. Only the documents between the
// old and the new place move, so edits close together stay cheap. Indexes do not change, only
// slots, and slots inside the gap are kept null.
void TDocList::moveGap(size_t to)
{
    if (m_gapStart == m_gapEnd) {  // no gap: every slot is its index already
        m_gapStart = m_gapEnd = to;
        return;
    }
    while (m_gapStart > to) {
        TDoc* doc = m_slots[--m_gapStart];
        m_slots[--m_gapEnd] = doc;
        m_slots[m_gapStart] = nullptr;
        doc->m_slot = m_gapEnd;
    }
    // With the gap at 1 to 5 and to at 2, the document in slot 6 goes to slot 1 and the gap
    // becomes 2 to 6; its index is 1 before and after.
    while (m_gapStart < to) {
        TDoc* doc = m_slots[m_gapEnd];
        m_slots[m_gapEnd++] = nullptr;
        m_slots[m_gapStart] = doc;
        doc->m_slot = m_gapStart++;
    }
}

void TDocList::insertAt(int index, TDoc* doc)
{
    const auto to = static_cast<size_t>(index);
    if (m_gapStart == m_gapEnd) {
        // full: a new buffer twice the size with the gap at the insertion point
        const size_t count = m_slots.size();
        // With 16 documents and an insertion at 5 there are 32 slots: documents 0 to 4 stay, 5 to
        // 15 go to slots 21 to 31, and the gap is 5 to 20. An empty list starts with 16 slots.
        std::vector<TDoc*> grown(std::max<size_t>(16, count * 2), nullptr);
        const size_t gap = grown.size() - count;
        for (size_t i = 0; i < count; ++i) {
            const size_t slot = i < to ? i : i + gap;
            grown[slot] = m_slots[i];
            grown[slot]->m_slot = slot;
        }
        m_slots.swap(grown);
        m_gapStart = to;
        m_gapEnd = to + gap;
    } else {
        moveGap(to);
    }
    m_slots[m_gapStart] = doc;
    doc->m_slot = m_gapStart++;
}

void TDocList::eraseAt(int index)
{
    // With the gap moved to index, the document to remove is the first one behind it, at m_gapEnd,
    // and removing it just widens the gap. This holds for a full buffer too, where moveGap only
    // sets both ends to index.
    moveGap(static_cast<size_t>(index));
    m_slots[m_gapEnd]->m_slot = SIZE_MAX;
    m_slots[m_gapEnd++] = nullptr;
    if (m_gapStart == 0 && m_gapEnd == m_slots.size()) {
        m_slots.clear();
        m_slots.shrink_to_fit();
        m_gapStart = m_gapEnd = 0;
    }
}

// Finds the parent for a document about to be appended at this level, null for level 0. The spine
// holds the possible parents, levels rising: for levels 0, 1, 2, 1 it is the first and the last
// document. Call it only when appending, because it drops entries that the new document will cut
// off.
TDoc* TDocList::appendParent(int level)
{
    if (!m_spineValid) {
        // from the end backwards: each document shallower than all after it
        m_spine.clear();
        int below = INT_MAX;
        // Stops at the first level 0 document, since nothing before it can be shallower.
        for (int i = Count() - 1; i >= 0 && below > 0; --i) {
            TDoc* doc = at(i);
            if (doc->m_level < below) {
                m_spine.push_back(doc);
                below = doc->m_level;
            }
        }
        std::reverse(m_spine.begin(), m_spine.end());
        m_spineValid = true;
    }
    while (!m_spine.empty() && m_spine.back()->m_level >= level)
        m_spine.pop_back();
    return m_spine.empty() ? nullptr : m_spine.back();
}

QString TDocList::lineAt(int index) const
{
    TDoc* doc = Items(index);
    if (!doc)
        return {};
    return QString(doc->m_level, QLatin1Char('\t')) + doc->m_title;
}

TDoc* TDocList::Insert(int index, int level)
{
    if (index < 0 || index > Count())
        return nullptr;
    // a negative level is level 0; no deeper than one below the document before
    level = qMax(level, 0);
    // The first document is forced to level 0, and after one at level 1 a request for level 5
    // gives 2, so no level is ever skipped on the way down.
    if (index == 0)
        level = 0;
    else
        level = qMin(level, at(index - 1)->m_level + 1);
    TDoc* parent = nullptr;
    if (index == Count())
        parent = appendParent(level);
    else
        m_spineValid = false;
    // The constructor sends its change notice before the document has its level or a slot, so a
    // receiver can't find it in the list yet.
    auto* doc = new TDoc(this);
    doc->m_level = level;
    insertAt(index, doc);
    // Still valid only after an append. appendParent has removed entries of this level or deeper,
    // so levels keep rising.
    if (m_spineValid)
        m_spine.push_back(doc);
    doc->m_appendParent = parent;
    return doc;
}

// Unlike Insert, tells the owning TDocs about the new document and its parent, once it stands in
// the list.
TDoc* TDocList::Add(int level)
{
    TDoc* doc = Insert(Count(), level);
    if (!doc)
        throw EDocList(QStringLiteral("Could not insert an item at level %1.").arg(level));
    // the parent was found on the way in: asking the document would search back
    TDoc* parent = doc->m_level == 0 ? nullptr : doc->m_appendParent;
    // Cleared because the parent may be deleted before this document.
    doc->m_appendParent = nullptr;
    if (TDocs* docs = OwnerDocs())
        docs->DocInserted(parent, doc);
    return doc;
}

void TDocList::Clear()
{
    // Delete also takes the descendants, so one pass can remove many documents; the loop ends only
    // because each pass takes at least the first one out.
    while (Count() > 0)
        Items(0)->Delete();
    m_current = nullptr;
    m_history.clear();
    m_slots.clear();
    m_gapStart = m_gapEnd = 0;
    m_spine.clear();
    // An empty spine is the right one for an empty list, so the next append needs no rebuilding.
    m_spineValid = true;
}

bool TDocList::RemoveDoc(TDoc* doc)
{
    // The owner is told first, while the document still has its index and its neighbours.
    if (TDocs* docs = OwnerDocs())
        docs->DocDeleted(doc);
    const int index = indexOf(doc);
    if (index >= 0) {
        eraseAt(index);
        m_spineValid = false;
    }
    // A document can stand in the history several times; each entry has to go, or Back would
    // select a deleted document.
    for (auto it = m_history.begin(); it != m_history.end();) {
        if (it->second == doc)
            it = m_history.erase(it);
        else
            ++it;
    }
    if (m_current == doc)
        m_current = nullptr;
    return true;
}

void TDocList::select(TDoc* doc)
{
    if (doc)
        doc->SetSelected(true);
}

void TDocList::Back()
{
    if (m_history.empty())
        return;
    TDoc* doc = m_history.back().second;
    m_history.pop_back();
    // With no current document, makeCurrent adds nothing to the history. Otherwise the document
    // being left would be pushed, and repeated Back calls would swing between two documents.
    m_current = nullptr;
    select(doc);
}

// Without a current document it starts at the first one. At the last sibling select gets null and
// the selection stays.
void TDocList::Next()
{
    if (m_current)
        select(m_current->NextSibling());
    else if (Count() > 0)
        select(Items(0));
}

// Without a current document it starts at the last line of the list, whatever its level.
void TDocList::Prev()
{
    if (m_current)
        select(m_current->PrevSibling());
    else if (Count() > 0)
        select(Items(Count() - 1));
}

void TDocList::Down()
{
    if (m_current)
        select(m_current->FirstChild());
}

void TDocList::Up()
{
    if (m_current)
        select(m_current->Parent());
}

void TDocList::UpNext()
{
    if (!m_current)
        return;
    // Climbs one level only: if the parent has no next sibling, nothing happens.
    if (TDoc* parent = m_current->Parent())
        select(parent->NextSibling());
}

bool TDocList::selectItem(int index)
{
    TDoc* doc = Items(index);
    if (!doc)
        return false;
    doc->SetSelected(true);
    return true;
}

QString TDocList::historyTitle(int index) const
{
    if (index < 0 || index >= historyCount())
        return {};
    return m_history[static_cast<size_t>(index)].first;
}

TDoc* TDocList::historyDoc(int index) const
{
    if (index < 0 || index >= historyCount())
        return nullptr;
    return m_history[static_cast<size_t>(index)].second;
}

void TDocList::makeCurrent(TDoc* doc)
{
    // The document being left goes into the history unless it is the newest entry already. Its
    // title is copied, so historyTitle shows the title it had then, even after a renaming.
    if (m_current && (m_history.empty() || m_history.back().second != m_current))
        m_history.emplace_back(m_current->Title(), m_current);
    m_current = doc;
}

void TDocList::dropCurrent(TDoc* doc)
{
    if (m_current == doc)
        m_current = nullptr;
}

void TDocList::notifyChanged(TDoc* doc)
{
    if (TDocs* docs = OwnerDocs())
        docs->DocChanged(doc);
}

void TDocList::notifySelected(TDoc* doc)
{
    if (TDocs* docs = OwnerDocs())
        docs->DocSelected(doc);
}

QString TDocList::namePath() const
{
    if (TDocs* docs = OwnerDocs())
        return docs->Name() + QStringLiteral(".DocList");
    return QStringLiteral("DocList");
}

Form* TDocList::GetForm() const
{
    if (TDocs* docs = OwnerDocs())
        return docs->GetForm();
    return FindOwnerForm(*this);
}

void TDocList::AssignTo(Persistent* destination)
{
    auto* other = dynamic_cast<TDocList*>(destination);
    if (!other) {
        TOwnedObject::AssignTo(destination);
        return;
    }
    // Clearing the destination would otherwise empty the source.
    if (other == this)
        return;
    other->Clear();
    for (int i = 0; i < Count(); ++i) {
        // The level has to be given here, as assigning a document does not carry it. Going in
        // index order puts parents before their children, so Add has no level to lower.
        TDoc* copy = other->Add(at(i)->Level());
        copy->Assign(at(i));
    }
    // The current document is matched by index, because the copies are other objects. It is set
    // directly, without a selection notice or a history entry.
    other->m_current = m_current ? other->Items(indexOf(m_current)) : nullptr;
}

// The item passed to take lives only until the next document, so take must copy or write what it
// needs.
void TDocList::storedItems(const std::function<void(const TDocCollectionItem&)>& take) const
{
    // the collection never holds more than the document written
    TDocCollection collection;
    for (int i = 0; i < Count(); ++i) {
        collection.Clear();
        TDocCollectionItem* item = collection.Add();
        item->Assign(at(i));
        take(*item);
    }
}

// Returns only if a reporter is set; the callers must then still supply an empty list.
void TDocList::reportWriteFailure() const
{
    const QString message = QStringLiteral("Could not write DocList resource.");
    if (!m_reportError)
        throw EDocList(message);
    m_reportError(message);
}

FormValue TDocList::WriteList() const
{
    try {
        std::vector<FormProperties> items;
        items.reserve(static_cast<size_t>(Count()));
        storedItems([&items](const TDocCollectionItem& item) { items.push_back(item.storedProperties()); });
        return FormValue::fromItems(std::move(items));
    } catch (const Error&) {
        reportWriteFailure();
    }
    return FormValue::fromItems({});
}

void TDocList::WriteList(FormWriter& writer) const
{
    // Remembered so that a half-written collection can be cut off again.
    const qsizetype start = writer.size();
    try {
        writer.writeCollectionStart();
        storedItems([&writer](const TDocCollectionItem& item) {
            writer.writeItemStart();
            item.writeProperties(writer);
        });
        writer.writeListEnd();
        return;
    } catch (const Error&) {
        reportWriteFailure();
    }
    // An empty collection takes the place of the partial one, so the output stays well formed for
    // whatever is written next.
    writer.truncate(start);
    writer.writeCollectionStart();
    writer.writeListEnd();
}

namespace {

// After an item that could not be applied: that whole item and the rest of the collection.
void skipFrom(FormReader& reader, qsizetype itemStart)
{
    // The error may have come anywhere inside the item, even within a macro, so the nesting depth
    // is unknown; only the item's start is a sure place to begin.
    reader.seek(itemStart);
    while (!reader.endOfList()) {
        reader.readItemStart();
        while (!reader.endOfList()) {
            reader.readName();
            reader.skipValue();
        }
        reader.readListEnd();
    }
    reader.readListEnd();
}

} // namespace

void TDocList::ReadList(FormReader& reader)
{
    // A value of another kind is passed over and the list keeps its documents.
    if (reader.nextKind() != FormKind::Collection) {
        reader.skipValue();
        return;
    }
    Clear();
    qsizetype itemStart = -1;
    try {
        reader.readCollectionStart();
        TDocCollection collection;
        while (!reader.endOfList()) {
            itemStart = reader.offset();
            reader.readItemStart();
            // one item at a time: the collection never holds more than the item being read
            collection.Clear();
            TDocCollectionItem* item = collection.Add();
            item->readProperties(reader);
            // Added only once the whole item has been read, so an item that fails in reading
            // leaves no document behind. Those before it stay in the list.
            TDoc* doc = Add(item->Level);
            doc->Assign(item);
        }
        reader.readListEnd();
        return;
    } catch (const FormStreamError& e) {
        // the bytes are broken: nothing after the error can be trusted
        const ErrorReporter& report = reader.reporter() ? reader.reporter() : m_reportError;
        // The reader's own reporter goes before the list's; with neither, the error goes to the
        // caller.
        if (!report)
            throw;
        report(e.message());
        return;
    } catch (const Error& e) {
        const ErrorReporter& report = reader.reporter() ? reader.reporter() : m_reportError;
        if (!report)
            throw;
        report(e.message());
    }
    // the bytes of the failing item are sound: the form goes on after the list
    skipFrom(reader, itemStart);
}

QStringList TDocList::Lines() const
{
    TDocsCompCont temp(GetForm());
    temp.DocList()->setErrorReporter(m_reportError);
    // The cast is needed because AssignTo is not const, though it changes only the destination.
    const_cast<TDocList*>(this)->AssignTo(temp.DocList());
    const FormObject object{"TDocsCompCont", QByteArray(), temp.storedProperties(), {}};
    QStringList lines = QString::fromUtf8(FormText::formObjectToText(object)).split(QLatin1Char('\n'));
    // Text ending in a line break splits into one empty string too many: two lines would give
    // three.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads the text into a temporary component and copies it over only if nothing at all was
// reported, so a failure leaves this list as it was.
void TDocList::setLines(const QStringList& lines)
{
    std::unique_ptr<TDocsCompCont> temp;
    try {
        temp = std::make_unique<TDocsCompCont>(GetForm());
    } catch (const Error&) {
        throw EDocList(QStringLiteral("Could not create an internal TDocs component."));
    }
    // what reading the converted text finds wrong names the line of the text, not the offset
    FormLines textLines;
    const QByteArray binary = FormText::formTextToBinary(lines.join(QLatin1Char('\n')).toUtf8() + '\n', &textLines,
                                                  TDocs::storedIntegerType);
    QStringList shown;
    try {
        FormReader reader(binary, std::move(textLines));
        // Collecting the messages instead of throwing lets ReadList go on after a bad item, so one
        // attempt can show several errors.
        reader.setReporter([&shown](const QString& message) { shown << message; });
        reader.readSignature();
        const QByteArray className = reader.readName();
        if (className != "TDocsCompCont" && className != "TDocs")
            throw Error(QStringLiteral("Not a document set: %1.").arg(QString::fromLatin1(className)));
        reader.readObjectName();
        temp->readStoredValues(reader);
        reader.readListEnd();
        if (!reader.atEnd())
            throw Error(QStringLiteral("Data after the document set."));
    } catch (const Error& e) {
        shown << e.message();
    }
    if (!shown.isEmpty()) {
        // what went wrong first, as reading the list reports it; then the refusal
        const QString refusal = QStringLiteral("Could not read internal TDocs component from stream.");
        // Without a reporter the one exception has to carry all the messages; with one they are
        // reported singly and the exception holds just the refusal.
        if (!m_reportError)
            throw EDocList(shown.join(QLatin1Char('\n')) + QLatin1Char('\n') + refusal);
        for (const QString& message : std::as_const(shown))
            m_reportError(message);
        throw EDocList(refusal);
    }
    temp->DocList()->AssignTo(this);
}
