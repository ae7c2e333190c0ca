#include "docs/TDocs.h"

#include "docs/EDocList.h"
#include "docs/TDoc.h"
#include "docs/TDocCollectionItem.h"
#include "docs/TDocList.h"
#include "docs/TRTFStream.h"
#include "kit/formstream/Error.h"
#include "kit/objects/Form.h"
#include "kit/formstream/FormReader.h"
#include "kit/formstream/FormStreamError.h"
#include "kit/formstream/FormWriter.h"
#include "kit/objects/Ownership.h"
#include "kit/objects/PublishedMethods.h"
#include "kit/controls/RichEdit.h"
#include "kit/controls/TreeDisplay.h"
#include "kit/controls/TreeNode.h"
#include "macro/TCustomMacro.h"

#include <vector>


namespace {

// Indexed by Event, so the order must follow that enumeration. The same names are used for writing
// and reading.
const char* const EventNames[TDocs::EventCount] = {"OnChange", "OnGetData", "OnDeletion", "OnSelection", "OnUpdate"};

PublishedMethods::MethodParameters eventKind(TDocs::Event event)
{
    if (event == TDocs::OnUpdate)
        return {QMetaType::fromType<QObject*>()};
    return {QMetaType::fromType<QObject*>(), QMetaType::fromType<TDoc*>()};
}

} // namespace

TDocs::TDocs(QObject* owner)
    : Component(owner)
    , m_docList(std::make_unique<TDocList>(this))
{
}

TDocs::~TDocs()
{
    // The list is freed while this object is still a whole TDocs, because clearing it calls back
    // into DocDeleted. reset() empties the pointer before the list is destroyed, so a handler that
    // asks for Count or SelIndex meanwhile gets 0 or -1.
    m_docList.reset();
}

void TDocs::setDocList(TDocList* list)
{
    if (!m_docList || list == m_docList.get())
        return;
    if (list)
        m_docList->Assign(list);
    else
        m_docList->Clear();
}

int TDocs::Count() const
{
    return m_docList ? m_docList->Count() : 0;
}

int TDocs::SelIndex() const
{
    TDoc* current = m_docList ? m_docList->Current() : nullptr;
    return current ? current->Index() : -1;
}

void TDocs::setSelIndex(int index)
{
    if (!m_docList || index == SelIndex())
        return;
    if (TDoc* doc = m_docList->Items(index))
        doc->SetSelected(true);
    else if (TDoc* current = m_docList->Current())
        current->SetSelected(false);
}

// --- the controls -------------------------------------------------------------------------------

void TDocs::loadInto(TDoc* doc)
{
    // Without a document the control keeps the text it has.
    if (m_richEdit && doc)
        m_richEdit->loadRtf(*doc->TextAsStream());
}

void TDocs::setRichEdit(RichEdit* control)
{
    if (control == m_richEdit)
        return;
    if (control) {
        control->clearText();
        freeNotification(control);
    }
    m_richEdit = control;
    m_richEditName.clear();
    if (control && m_docList)
        loadInto(m_docList->Current());
}

void TDocs::setDocDisplay(TreeDisplay* display)
{
    if (display == m_docDisplay)
        return;
    m_docDisplayName.clear();
    const int count = Count();
    // the documents lose the nodes of the previous display (or of none)
    for (int i = 0; i < count; ++i)
        m_docList->Items(i)->Node = nullptr;
    m_docDisplay = display;
    if (!display)
        return;
    freeNotification(display);
    display->clearNodes();
    if (count == 0)
        return;
    display->beginUpdate();
    struct ResumeUpdate {
        TreeDisplay* d;
        ~ResumeUpdate() { d->endUpdate(); }
    } resume{display};
    addNodes();
}

void TDocs::addNodes()
{
    // One pass in list order with the chain of open ancestors instead of a walk per subtree: an
    // outline may be as deep as it is long. A document is listed when its parent is and it is
    // one of the parent's children: the first child's level, then each next sibling at that
    // level, the chain ending at the first document of a level in between. A document that is
    // hidden, or not listed, has none of its descendants listed.
    struct Open {
        int level;
        TreeNode* node;      // none: neither it nor its descendants are listed
        int childLevel = -1; // the level of its children, once the first is seen
        bool closed = false; // its chain of children has ended
    };
    std::vector<Open> open{{-1, nullptr}};  // the top level, always listed
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        TDoc* doc = m_docList->Items(i);
        const int level = doc->Level();
        while (open.size() > 1 && open.back().level >= level)
            open.pop_back();
        Open& parent = open.back();
        bool listed = open.size() == 1 || parent.node != nullptr;
        if (parent.childLevel < 0)
            parent.childLevel = level;
        if (parent.closed || parent.childLevel != level) {
            parent.closed = true;
            listed = false;
        }
        TreeNode* node = nullptr;
        if (listed && (m_forceVisible || doc->Visible())) {
            node = m_docDisplay->addNode(parent.node, doc->Title(), doc);
            node->setImageIndex(doc->ImageIndex());
            node->setStateIndex(doc->StateIndex());
            doc->Node = node;
        }
        open.push_back({level, node});
    }
}

namespace {

void forget(QTreeWidgetItem* item)
{
    auto* node = static_cast<TreeNode*>(item);
    if (auto* shown = static_cast<TDoc*>(node->payload()))
        shown->Node = nullptr;
    node->setPayload(nullptr);
}

} // namespace

void TDocs::deleteNode(QTreeWidgetItem* node)
{
    std::vector<QTreeWidgetItem*> todo{node};
    while (!todo.empty()) {
        QTreeWidgetItem* item = todo.back();
        todo.pop_back();
        forget(item);
        for (int i = 0; i < item->childCount(); ++i)
            todo.push_back(item->child(i));
    }
    TreeDisplay::deleteNode(node);
}

void TDocs::Notification(QObject* removed)
{
    if (removed == static_cast<QObject*>(m_docDisplay)) {
        for (int i = 0; i < Count(); ++i)
            m_docList->Items(i)->Node = nullptr;
        m_docDisplay = nullptr;
    } else if (removed == static_cast<QObject*>(m_richEdit)) {
        m_richEdit = nullptr;
    }
    Component::Notification(removed);
}

// --- notices from the list ----------------------------------------------------------------------

void TDocs::DocInserted(TDoc* parent, TDoc* doc)
{
    if (m_docDisplay && doc && (m_forceVisible || doc->Visible())) {
        TreeNode* under = parent ? static_cast<TreeNode*>(parent->Node) : nullptr;
        doc->Node = m_docDisplay->addNode(under, doc->Title(), doc);
        m_docDisplay->viewport()->update();
    }
    // Raised for hidden documents too, and without a display.
    raise(OnGetData, doc);
}

void TDocs::DocChanged(TDoc* doc)
{
    if (doc) {
        // The control shows the selected document, so changes to others do not reload it.
        if (doc->IsSelected())
            loadInto(doc);
        if (auto* node = static_cast<TreeNode*>(doc->Node)) {
            if (m_forceVisible || doc->Visible()) {
                node->setText(doc->Title());
                node->setImageIndex(doc->ImageIndex());
                node->setStateIndex(doc->StateIndex());
            } else {
                // This also removes the nodes of the descendants.
                deleteNode(node);
            }
        }
    }
    raise(OnChange, doc);
}

void TDocs::DocDeleted(TDoc* doc)
{
    // The node is gone before the handler runs, but the document is still in the list: RemoveDoc
    // takes it out after this call.
    if (doc && doc->Node)
        deleteNode(doc->Node);
    raise(OnDeletion, doc);
}

void TDocs::DocSelected(TDoc* doc)
{
    if (doc && doc->IsSelected()) {
        loadInto(doc);
        auto* node = static_cast<TreeNode*>(doc->Node);
        // A node that is already selected is left alone. The event below is raised for a document
        // losing its selection as well.
        if (node && m_docDisplay && !m_docDisplay->isNodeSelected(node))
            m_docDisplay->selectNode(node);
    }
    raise(OnSelection, doc);
}

// --- events -------------------------------------------------------------------------------------

void TDocs::resolveEvent(Event event)
{
    EventRef& ref = m_events[event];
    ref.method = ref.name.isEmpty() ? QMetaMethod() : PublishedMethods::publishedMethod(GetForm(), ref.name, eventKind(event));
}

void TDocs::setEvent(Event event, const QString& methodName)
{
    if (event < 0 || event >= EventCount)
        return;
    m_events[event].name = methodName;
    m_events[event].method = QMetaMethod();
    if (!isLoading() && !Ownership::isLoading(GetForm()))
        resolveEvent(event);
}

QString TDocs::eventName(Event event) const
{
    return event >= 0 && event < EventCount ? m_events[event].name : QString();
}

void TDocs::raise(Event event, TDoc* doc)
{
    const QMetaMethod& method = m_events[event].method;
    Form* form = GetForm();
    // Without a form or a resolved method the event is simply dropped.
    if (!method.isValid() || !form)
        return;
    QObject* sender = this;
    // A direct call, so the handler has finished before the caller goes on. DocDeleted depends on
    // this, as the document is taken out of the list right after.
    method.invoke(form, Qt::DirectConnection, Q_ARG(QObject*, sender), Q_ARG(TDoc*, doc));
}

// --- navigation ---------------------------------------------------------------------------------

namespace {

// Plays the macro and says so; an empty macro leaves the default move to the caller.
bool played(TCustomMacro* macro, IPlaybackDevice* device)
{
    // An empty macro counts as not played, which lets the caller make its default move.
    if (!macro || macro->Count() == 0)
        return false;
    if (device)
        macro->Play(*device);
    else
        macro->Play();
    return true;
}

} // namespace

void TDocs::Back()
{
    TDoc* current = m_docList->Current();
    if (current && played(current->MacroBack(), m_device))
        return;
    if (m_upWhenBack)
        m_docList->Up();
    else if (m_docList->historyCount() > 0)
        m_docList->Back();
}

void TDocs::Demo()
{
    TDoc* current = m_docList->Current();
    if (current && !played(current->MacroDemo(), m_device))
        m_docList->Down();
}

void TDocs::Next()
{
    TDoc* current = m_docList->Current();
    // Without a current document nothing happens, so the first document that TDocList::Next would
    // pick is not selected from here.
    if (current && !played(current->MacroNext(), m_device))
        m_docList->Next();
}

void TDocs::Prev()
{
    TDoc* current = m_docList->Current();
    if (current && !played(current->MacroPrev(), m_device))
        m_docList->Prev();
}

// --- owner --------------------------------------------------------------------------------------

Form* TDocs::GetForm() const
{
    return qobject_cast<Form*>(Ownership::ownerOf(this));
}

Persistent* TDocs::GetObject() const
{
    return const_cast<TDocs*>(this);
}

Persistent* TDocs::GetOwner() const
{
    return Component::GetOwner();
}

IOwnerObject* TDocs::GetOwnerObject() const
{
    return dynamic_cast<IOwnerObject*>(Ownership::ownerOf(this));
}

// --- stored values ------------------------------------------------------------------------------

QString TDocs::richEditName() const
{
    return m_richEdit ? m_richEdit->objectName() : m_richEditName;
}

QString TDocs::docDisplayName() const
{
    return m_docDisplay ? m_docDisplay->objectName() : m_docDisplayName;
}

FormProperties TDocs::storedHead() const
{
    FormProperties out;
    if (!docDisplayName().isEmpty())
        out.emplace_back("DocDisplay", FormValue::fromIdentifier(docDisplayName().toLatin1()));
    if (m_forceVisible)
        out.emplace_back("ForceVisible", FormValue::fromBoolean(true));
    if (!richEditName().isEmpty())
        out.emplace_back("RichEdit", FormValue::fromIdentifier(richEditName().toLatin1()));
    if (m_upWhenBack)
        out.emplace_back("UpWhenBack", FormValue::fromBoolean(true));
    for (int e = 0; e < EventCount; ++e) {
        if (!m_events[e].name.isEmpty())
            out.emplace_back(EventNames[e], FormValue::fromIdentifier(m_events[e].name.toLatin1()));
    }
    // the two halves of the position word as signed 16-bit numbers, each when not 0
    const auto word = static_cast<quint32>(designInfo());
    if (const auto left = static_cast<qint16>(word & 0xFFFFu))
        out.emplace_back("Left", FormValue::fromInteger(left));
    if (const auto top = static_cast<qint16>(word >> 16))
        out.emplace_back("Top", FormValue::fromInteger(top));
    return out;
}

FormProperties TDocs::storedProperties() const
{
    FormProperties out = storedHead();
    out.emplace_back("List", m_docList ? m_docList->WriteList() : FormValue::fromItems({}));
    if (SelIndex() != -1)
        out.emplace_back("Selected", FormValue::fromInteger(SelIndex()));
    return out;
}

void TDocs::writeStoredValues(FormWriter& writer) const
{
    for (const auto& [name, value] : storedHead()) {
        writer.writeName(name);
        writer.writeValue(value);
    }
    writer.writeName("List");
    if (m_docList) {
        m_docList->WriteList(writer);
    } else {
        writer.writeCollectionStart();
        writer.writeListEnd();
    }
    if (SelIndex() != -1) {
        writer.writeName("Selected");
        writer.writeInteger(SelIndex());
    }
    writer.writeListEnd();
}

void TDocs::readProperty(const QByteArray& name, FormReader& reader)
{
    if (name == "DocDisplay") {
        const QString read = QString::fromLatin1(reader.readIdentifier());
        setDocDisplay(nullptr);
        m_docDisplayName = read;
    } else if (name == "RichEdit") {
        m_richEditName = QString::fromLatin1(reader.readIdentifier());
        m_richEdit = nullptr;
    } else if (name == "ForceVisible") {
        m_forceVisible = reader.readBoolean();
    } else if (name == "UpWhenBack") {
        m_upWhenBack = reader.readBoolean();
    } else if (name == "Left") {
        const quint32 word = (static_cast<quint32>(designInfo()) & 0xFFFF0000u) | (static_cast<quint32>(reader.readInteger()) & 0xFFFFu);
        setDesignInfo(static_cast<qint32>(word));
    } else if (name == "Top") {
        const quint32 word = (static_cast<quint32>(designInfo()) & 0xFFFFu) | (static_cast<quint32>(reader.readInteger()) << 16);
        setDesignInfo(static_cast<qint32>(word));
    } else if (name == "List") {
        if (!m_docList)
            throw EDocList(QStringLiteral("No doclist."));
        m_docList->ReadList(reader);
    } else if (name == "Selected") {
        setSelIndex(reader.readInteger());
    } else {
        for (int e = 0; e < EventCount; ++e) {
            if (name == EventNames[e]) {
                // the form's methods are known while it is read: the list read after this raises it
                m_events[e].name = QString::fromLatin1(reader.readIdentifier());
                resolveEvent(static_cast<Event>(e));
                return;
            }
        }
        throw Error(QStringLiteral("Property %1 does not exist in TDocs.").arg(QString::fromLatin1(name)));
    }
}

void TDocs::readStoredValues(FormReader& reader)
{
    struct Loading {
        TDocs* d;
        bool was;
        ~Loading() { d->setLoading(was); }
    } loading{this, isLoading()};
    setLoading(true);
    while (!reader.endOfList()) {
        const qsizetype at = reader.offset();
        reader.naming<EDocList>(at, [&] { readProperty(reader.readName(), reader); });
    }
    reader.readListEnd();
}

FormIntegerType TDocs::storedIntegerType(const QByteArray& name)
{
    using Type = FormIntegerType;
    const Type own = formIntegerTypeIn({{"Left", Type::Signed}, {"Top", Type::Signed}, {"Selected", Type::Signed}}, name);
    return own != Type::Either ? own : TDocCollectionItem::storedIntegerType(name);
}

void TDocs::loadStoredProperties(const FormProperties& properties)
{
    FormWriter writer;
    writer.writeProperties(properties);
    FormReader reader(writer.data());
    readStoredValues(reader);
}

void TDocs::resolveReferences()
{
    Form* form = GetForm();
    if (!form)
        return;
    if (!m_richEditName.isEmpty()) {
        if (auto* edit = qobject_cast<RichEdit*>(Ownership::findComponent(form, m_richEditName)))
            setRichEdit(edit);
    }
    if (!m_docDisplayName.isEmpty()) {
        if (auto* display = qobject_cast<TreeDisplay*>(Ownership::findComponent(form, m_docDisplayName)))
            setDocDisplay(display);
    }
    for (int e = 0; e < EventCount; ++e)
        resolveEvent(static_cast<Event>(e));
}
