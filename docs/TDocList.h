// The documents of a document set as an outline: one line per document (its level as tabs, then
// its title), the current document and the history of earlier current documents.
//
// Each document keeps its own level and title and its slot here, so a document's index, level,
// title and first child are found without a search; the line is built when asked for. The
// documents sit in a gap buffer: inserting or removing next to the last place edited moves only
// the documents in between, so appending (reading) and clearing (which removes from the front,
// descendants first) take time in proportion to the list.
#pragma once

#include "kit/formstream/FormValue.h"
#include "macro/IMacroDocument.h"
#include "macro/TOwnedObject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class TDoc;
class TDocCollectionItem;
class TDocs;
class FormReader;
class FormWriter;

class TDocList : public TOwnedObject, public IMacroDocList
{
public:
    // The owner is the object behind the interface (a TDocs in the program).
    explicit TDocList(IOwnerObject* owner);
    ~TDocList() override;

    TDocs* OwnerDocs() const;
    int Count() const override { return static_cast<int>(m_slots.size() - (m_gapEnd - m_gapStart)); }
    // None out of range.
    TDoc* Items(int index) const;
    int indexOf(const TDoc* doc) const;
    TDoc* Current() const { return m_current; }

    // None for an index outside 0..Count; the level is corrected to fit the document before.
    TDoc* Insert(int index, int level);
    // Appends; raises EDocList "Could not insert an item at level %d." if that fails.
    TDoc* Add(int level);
    // Deletes document 0 (with its descendants) until none is left, then empties the history.
    void Clear();
    // Takes the document's line and history entries out; the caller frees it.
    bool RemoveDoc(TDoc* doc);

    // The outline moves; each does nothing when its target does not exist.
    void Back() override;
    void Prev() override;
    void Next() override;
    void Down() override;
    void Up() override;
    void UpNext() override;
    bool selectItem(int index) override;

    // Earlier current documents, newest last: the title at the time of the entry and the document.
    int historyCount() const { return static_cast<int>(m_history.size()); }
    QString historyTitle(int index) const;
    TDoc* historyDoc(int index) const;
    // A document's line: its level as tab characters, then its title.
    QString lineAt(int index) const;

    // Where the list reports the errors it does not raise (below: a list it could not write, an
    // item it could not read, what made a text unreadable); a reader's own reporter comes first.
    // With none, each is raised instead, as Error (EDocList for the list's own), so no
    // error is lost.
    using ErrorReporter = std::function<void(const QString& message)>;
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    const ErrorReporter& errorReporter() const { return m_reportError; }

    // The stored value "List": a collection with an item per document. A failure is reported
    // as "Could not write DocList resource." and gives an empty collection.
    FormValue WriteList() const;
    // The same written straight into the writer, one document's item at a time; on a failure
    // what was written of the list is replaced by an empty collection.
    void WriteList(FormWriter& writer) const;
    // Reads the value "List" from the reader: any other kind of value is skipped and leaves the
    // list as it is. Otherwise the list is cleared and each document is added as soon as its item
    // has been read; an error (also of the stream) is reported with its own message and not
    // passed on, and the documents added before it stay (the failing one as far as it was filled).
    void ReadList(FormReader& reader);

    // The list as form text: a temporary TDocsCompCont holding a copy of it, one line per line of
    // the notation. Reading it never changes the list.
    //
    // The lines are a copy, not a buffer that reloads the list on every change: a text is only
    // readable whole, so a buffer edited line by line (an item's first line added before its
    // "end") would be read, refused and reported at every step between. Edit the copy, then
    // hand it back with setLines, which reads it once.
    QStringList Lines() const;
    // Replaces the list with the one the text holds (and its current document). The text's own
    // errors raise FormStreamError naming the line; when the component or its list cannot
    // be read, what reading found (the list's own message, naming the property and its line in
    // the text) is reported first, then EDocList "Could not read internal TDocs component from
    // stream." is raised (with no reporter, its message names the cause before that sentence).
    // On any error the list is unchanged.
    void setLines(const QStringList& lines);

    // "<owner>.DocList", or "DocList" without an owning TDocs.
    QString namePath() const override;
    Form* GetForm() const override;
    KIT_CLASS_NAME(TDocList)

protected:
    // Onto another list: clear it, add and assign each document, then set its current directly.
    void AssignTo(Persistent* destination) override;

private:
    friend class TDoc;
    TDoc* at(int index) const;
    void insertAt(int index, TDoc* doc);
    void eraseAt(int index);
    void moveGap(size_t to);
    // The nearest document before the last one whose level is below level: the parent of a
    // document appended with that level.
    TDoc* appendParent(int level);
    void makeCurrent(TDoc* doc);
    void dropCurrent(TDoc* doc);
    void notifyChanged(TDoc* doc);
    void notifySelected(TDoc* doc);
    void select(TDoc* doc);
    // Each document's stored item in turn, one at a time.
    void storedItems(const std::function<void(const TDocCollectionItem&)>& take) const;
    // "Could not write DocList resource." to the reporter, or raised without one.
    void reportWriteFailure() const;

    std::vector<TDoc*> m_slots;  // owned; the gap [m_gapStart, m_gapEnd) holds none
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
    // The last document and its ancestors, shallowest first; empty when not known.
    std::vector<TDoc*> m_spine;
    bool m_spineValid = true;
    std::vector<std::pair<QString, TDoc*>> m_history;
    TDoc* m_current = nullptr;
    ErrorReporter m_reportError;
};
