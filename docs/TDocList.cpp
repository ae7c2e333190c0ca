#include "docs/TDocList.h"

#include "docs/EDocList.h"
#include "docs/TDoc.h"
#include "docs/TDocCollection.h"
#include "docs/TDocCollectionItem.h"
#include "docs/ShownMessages.h"
#include "docs/TDocs.h"
#include "docs/TDocsCompCont.h"
#include "kit/platform/ErrorDisplay.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormKind.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormText.h"

#include <memory>
#include "macro/FindOwnerForm.h"

TDocList::TDocList(IOwnerObject* owner)
    : TOwnedObject(owner ? owner->GetObject() : nullptr)
{
}

TDocList::~TDocList()
{
    Clear();
}

TDocs* TDocList::OwnerDocs() const
{
    return dynamic_cast<TDocs*>(GetOwner());
}

TDoc* TDocList::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_lines[static_cast<size_t>(index)].doc;
}

int TDocList::IndexOf(const TDoc* doc) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].doc == doc)
            return static_cast<int>(i);
    }
    return -1;
}

QString TDocList::LineAt(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return m_lines[static_cast<size_t>(index)].text;
}

void TDocList::SetLineAt(int index, const QString& text)
{
    if (index >= 0 && index < Count())
        m_lines[static_cast<size_t>(index)].text = text;
}

TDoc* TDocList::Insert(int index, int level)
{
    if (index < 0 || index > Count())
        return nullptr;
    if (index == 0) {
        level = 0;
    } else {
        const int before = Items(index - 1)->Level();
        if (before < level - 1)
            level = before + 1;
    }
    auto* doc = new TDoc(this);
    m_lines.insert(m_lines.begin() + index, Line{QString(qMax(level, 0), QLatin1Char('\t')), doc});
    return doc;
}

TDoc* TDocList::Add(int level)
{
    TDoc* doc = Insert(Count(), level);
    if (!doc)
        throw EDocList(QStringLiteral("Could not insert an item at level %1.").arg(level));
    TDoc* parent = level == 0 ? nullptr : doc->Parent();
    if (TDocs* docs = OwnerDocs())
        docs->DocInserted(parent, doc);
    return doc;
}

void TDocList::Clear()
{
    while (Count() > 0)
        Items(0)->Delete();
    m_current = nullptr;
    m_history.clear();
    m_lines.clear();
}

bool TDocList::RemoveDoc(TDoc* doc)
{
    if (TDocs* docs = OwnerDocs())
        docs->DocDeleted(doc);
    const int index = IndexOf(doc);
    if (index >= 0)
        m_lines.erase(m_lines.begin() + index);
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
    m_current = nullptr;
    select(doc);
}

void TDocList::Next()
{
    if (m_current)
        select(m_current->NextSibling());
    else if (Count() > 0)
        select(Items(0));
}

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
    if (TDoc* parent = m_current->Parent())
        select(parent->NextSibling());
}

bool TDocList::SelectItem(int index)
{
    TDoc* doc = Items(index);
    if (!doc)
        return false;
    doc->SetSelected(true);
    return true;
}

QString TDocList::HistoryTitle(int index) const
{
    if (index < 0 || index >= HistoryCount())
        return {};
    return m_history[static_cast<size_t>(index)].first;
}

TDoc* TDocList::HistoryDoc(int index) const
{
    if (index < 0 || index >= HistoryCount())
        return nullptr;
    return m_history[static_cast<size_t>(index)].second;
}

void TDocList::MakeCurrent(TDoc* doc)
{
    if (m_current && (m_history.empty() || m_history.back().second != m_current))
        m_history.emplace_back(m_current->Title(), m_current);
    m_current = doc;
}

void TDocList::DropCurrent(TDoc* doc)
{
    if (m_current == doc)
        m_current = nullptr;
}

void TDocList::NotifyChanged(TDoc* doc)
{
    if (TDocs* docs = OwnerDocs())
        docs->DocChanged(doc);
}

void TDocList::NotifySelected(TDoc* doc)
{
    if (TDocs* docs = OwnerDocs())
        docs->DocSelected(doc);
}

QString TDocList::GetNamePath() const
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

void TDocList::AssignTo(kit::Persistent* destination)
{
    auto* other = dynamic_cast<TDocList*>(destination);
    if (!other) {
        TOwnedObject::AssignTo(destination);
        return;
    }
    if (other == this)
        return;
    other->Clear();
    for (const Line& line : m_lines) {
        TDoc* copy = other->Add(line.doc->Level());
        copy->Assign(line.doc);
    }
    other->m_current = m_current ? other->Items(IndexOf(m_current)) : nullptr;
}

kit::FormValue TDocList::WriteList() const
{
    try {
        TDocCollection collection;
        for (const Line& line : m_lines)
            collection.Add()->Assign(line.doc);
        std::vector<kit::FormProperties> items;
        items.reserve(static_cast<size_t>(collection.Count()));
        for (int i = 0; i < collection.Count(); ++i)
            items.push_back(collection.Items(i)->StoredProperties());
        return kit::FormValue::fromItems(std::move(items));
    } catch (const kit::Error&) {
        ErrorDisplay::show(QStringLiteral("Could not write DocList resource."));
    }
    return kit::FormValue::fromItems({});
}

namespace {

// After an item that was read whole but could not be applied: the rest of the collection.
void skipRestOfCollection(kit::FormReader& reader)
{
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

void TDocList::ReadList(kit::FormReader& reader)
{
    if (reader.nextKind() != kit::FormKind::Collection) {
        reader.skipValue();
        return;
    }
    Clear();
    try {
        reader.readCollectionStart();
        TDocCollection collection;
        while (!reader.endOfList()) {
            reader.readItemStart();
            TDocCollectionItem* item = collection.Add();
            item->LoadProperties(reader.readProperties());
            TDoc* doc = Add(item->Level);
            doc->Assign(item);
        }
        reader.readListEnd();
        return;
    } catch (const kit::FormStreamError& e) {
        // the bytes are broken: nothing after the error can be trusted
        ErrorDisplay::show(e.message());
        return;
    } catch (const kit::Error& e) {
        ErrorDisplay::show(e.message());
    }
    // the failing item was read whole: the form goes on after the list
    skipRestOfCollection(reader);
}

QStringList TDocList::Lines() const
{
    TDocsCompCont temp(GetForm());
    const_cast<TDocList*>(this)->AssignTo(temp.DocList());
    const kit::FormObject object{"TDocsCompCont", QByteArray(), temp.StoredProperties(), {}};
    QStringList lines = QString::fromUtf8(kit::formObjectToText(object)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TDocList::SetLines(const QStringList& lines)
{
    std::unique_ptr<TDocsCompCont> temp;
    try {
        temp = std::make_unique<TDocsCompCont>(GetForm());
    } catch (const kit::Error&) {
        throw EDocList(QStringLiteral("Could not create an internal TDocs component."));
    }
    const QByteArray binary = kit::formTextToBinary(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    QStringList shown;
    try {
        ShownMessages collect(shown);
        kit::FormReader reader(binary);
        reader.readSignature();
        const QByteArray className = reader.readName();
        if (className != "TDocsCompCont" && className != "TDocs")
            throw kit::Error(QStringLiteral("Not a document set: %1.").arg(QString::fromLatin1(className)));
        reader.readObjectName();
        temp->ReadStoredValues(reader);
        reader.readListEnd();
        if (!reader.atEnd())
            throw kit::Error(QStringLiteral("Data after the document set."));
    } catch (const kit::Error&) {
        shown << QString();
    }
    if (!shown.isEmpty())
        throw EDocList(QStringLiteral("Could not read internal TDocs component from stream."));
    temp->DocList()->AssignTo(this);
}
