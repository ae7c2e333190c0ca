/*
 * Holds one document of a TDocList: its RTF text, title, display values and four macros. The
 * outline is not kept as pointers; parents, children and siblings are worked out from the order of
 * the list and each document's level, where a document's descendants are the deeper ones directly
 * after it. Setters end in Changed(), which informs the list if there is one. The text stream and
 * the macros are created on first request.
 */
#include "docs/TDoc.h"

#include "docs/TDocList.h"
#include "docs/TRTFStream.h"
#include "macro/TMacro.h"

#include <vector>

TDoc::TDoc(TDocList* list)
    : TOwnedObject(list)
{
    setVisible(true);
    m_imageIndex = -1;
    m_stateIndex = -1;
}

TDoc::~TDoc()
{
    // Deleting the stream here also takes it off this object's QObject children, so the base
    // destructor does not delete it again.
    delete m_text;
    for (auto& macro : m_macros)
        macro.reset();
}

TDocList* TDoc::DocList() const
{
    return dynamic_cast<TDocList*>(GetOwner());
}

int TDoc::Index() const
{
    TDocList* list = DocList();
    return list ? list->indexOf(this) : -1;
}

int TDoc::Level() const
{
    return DocList() ? m_level : -1;
}

QString TDoc::Title() const
{
    // A title is tied to membership of a list: without one it reads as empty and setTitle stores
    // nothing. Text after a NUL stays in m_title but is not returned.
    if (!DocList())
        return {};
    const int nul = m_title.indexOf(QChar(0));
    return nul >= 0 ? m_title.left(nul) : m_title;
}

void TDoc::setTitle(const QString& title)
{
    if (DocList()) {
        m_title = title;
        m_title.replace(QLatin1Char('\t'), QLatin1Char(' '));
    }
    Changed();
}

QByteArray TDoc::Text() const
{
    // The text has one holder at a time: m_bytes until TextAsStream has made the stream, m_text
    // from then on. Code that reads or writes the text has to pick the same one.
    return m_text ? m_text->data() : m_bytes;
}

void TDoc::setText(const QByteArray& text)
{
    if (m_text)
        m_text->setDataString(text);
    else
        m_bytes = text;
    Changed();
}

TRTFStream* TDoc::TextAsStream() const
{
    if (!m_text) {
        // made when first asked for: a list read from form data holds only the bytes
        m_text = new TRTFStream(const_cast<TDoc*>(this));
        m_text->setParent(const_cast<TDoc*>(this));
        m_text->setDataString(m_bytes);
        m_bytes.clear();
    }
    // Every caller gets the same stream, rewound, so a new call also moves the position for
    // whoever is still reading it.
    m_text->seek(0);
    return m_text;
}

// Reads from the start of the stream, whatever its position. A null stream, or one that cannot be
// opened, empties the text; a stream opened here is left open.
void TDoc::setTextAsStream(QIODevice* stream)
{
    QByteArray bytes;
    if (stream && (stream->isOpen() || stream->open(QIODevice::ReadOnly))) {
        stream->seek(0);
        bytes = stream->readAll();
    }
    if (m_text)
        m_text->setDataString(bytes);
    else
        m_bytes = bytes;
    Changed();
}

void TDoc::setTag(qint32 tag)
{
    m_tag = tag;
    Changed();
}

void TDoc::setVisible(bool visible)
{
    m_visible = visible;
    Changed();
}

void TDoc::setImageIndex(qint32 index)
{
    m_imageIndex = index;
    Changed();
}

void TDoc::setStateIndex(qint32 index)
{
    m_stateIndex = index;
    Changed();
}

TCustomMacro* TDoc::macro(MacroRole role) const
{
    if (!m_macros[role])
        m_macros[role] = std::make_unique<TMacro>(const_cast<TDoc*>(this));
    return m_macros[role].get();
}

void TDoc::assignMacro(MacroRole role, Collection* source)
{
    // An empty source changes nothing for a macro that was not made yet, so none is created just
    // to hold no items.
    if (!m_macros[role] && source && source->Count() == 0)
        return;
    macro(role)->Assign(source);
}

void TDoc::setMacroBack(TCustomMacro* macro)
{
    assignMacro(RoleBack, macro);
}

void TDoc::setMacroDemo(TCustomMacro* macro)
{
    assignMacro(RoleDemo, macro);
}

void TDoc::setMacroNext(TCustomMacro* macro)
{
    assignMacro(RoleNext, macro);
}

void TDoc::setMacroPrev(TCustomMacro* macro)
{
    assignMacro(RolePrev, macro);
}

// The nearest earlier document with a lower level. With levels 0, 1, 2, 1 the last one passes over
// the 2 and the other 1 and finds the first.
TDoc* TDoc::Parent() const
{
    const int level = Level();
    if (level <= 0)
        return nullptr;
    TDocList* list = DocList();
    for (int i = Index() - 1; i >= 0; --i) {
        TDoc* d = list->Items(i);
        if (d && d->Level() < level)
            return d;
    }
    return nullptr;
}

TDoc* TDoc::FirstChild() const
{
    TDocList* list = DocList();
    if (!list)
        return nullptr;
    TDoc* next = list->Items(Index() + 1);
    // Any deeper level will do, not just the next one: after a level 0, a level 2 is its first
    // child.
    return next && next->Level() > Level() ? next : nullptr;
}

TDoc* TDoc::NextSibling() const
{
    TDocList* list = DocList();
    if (!list)
        return nullptr;
    const int level = Level();
    // Deeper documents are descendants and are skipped; the first one that is not deeper decides.
    // With levels 0, 1, 2, 1 the second document finds the fourth, while a lower level ends the
    // search with null. An empty entry counts as level 0.
    for (int i = Index() + 1; i < list->Count(); ++i) {
        TDoc* d = list->Items(i);
        const int l = d ? d->Level() : 0;
        if (l > level)
            continue;
        return l == level ? d : nullptr;
    }
    return nullptr;
}

TDoc* TDoc::PrevSibling() const
{
    TDocList* list = DocList();
    if (!list)
        return nullptr;
    const int level = Level();
    for (int i = Index() - 1; i >= 0; --i) {
        TDoc* d = list->Items(i);
        const int l = d ? d->Level() : 0;
        if (l > level)
            continue;
        return l == level ? d : nullptr;
    }
    return nullptr;
}

TDoc* TDoc::NextChild(const TDoc* child) const
{
    if (!child || child->Parent() != this)
        return nullptr;
    return child->NextSibling();
}

bool TDoc::IsSelected() const
{
    TDocList* list = DocList();
    return list && list->Current() == this;
}

void TDoc::SetSelected(bool value)
{
    TDocList* list = DocList();
    // Selecting a selected document, or dropping one that is not, sends no notice.
    if (!list || value == IsSelected())
        return;
    if (value)
        list->makeCurrent(this);
    else
        list->dropCurrent(this);
    list->notifySelected(this);
}

// Works because RemoveDoc takes each leaf off the list, so FirstChild then finds the next child.
// With levels 0, 1, 2, 1, deleting the first removes the third, second, fourth and first in turn.
// This object is destroyed at the end and must not be used afterwards.
void TDoc::Delete()
{
    // descendants first, the deepest first; a path instead of recursion, as an outline may be as
    // deep as it is long
    TDocList* list = DocList();
    std::vector<TDoc*> path{this};
    while (!path.empty()) {
        if (TDoc* child = path.back()->FirstChild()) {
            path.push_back(child);
            continue;
        }
        TDoc* leaf = path.back();
        path.pop_back();
        if (list)
            list->RemoveDoc(leaf);
        delete leaf;
    }
}

void TDoc::Changed()
{
    if (TDocList* list = DocList())
        list->notifyChanged(this);
}

// Copies the content but not the level, so the document keeps its place in the outline. Each
// setter sends its own change notice.
void TDoc::Assign(Persistent* source)
{
    auto* other = dynamic_cast<TDoc*>(source);
    if (!other) {
        TOwnedObject::Assign(source);
        return;
    }
    setTitle(other->Title());
    setTag(other->Tag());
    setText(other->Text());
    for (int role = 0; role < MacroRoleCount; ++role) {
        // madeMacro returns only a macro that exists, so copying creates none in the source; where
        // the source has none, an existing one here is emptied.
        if (TCustomMacro* macro = other->madeMacro(MacroRole(role)))
            assignMacro(MacroRole(role), macro);
        else if (m_macros[role])
            m_macros[role]->Clear();
    }
    setVisible(other->Visible());
    setImageIndex(other->ImageIndex());
    setStateIndex(other->StateIndex());
}

QString TDoc::namePath() const
{
    TDocList* list = DocList();
    if (!list)
        return QStringLiteral("Doc");
    return QStringLiteral("%1[%2]").arg(list->namePath()).arg(Index());
}

QString TDoc::propertyNameOf(const Collection* collection) const
{
    // Indexed by MacroRole, so the names must stand in the order of its values.
    static const char* const names[MacroRoleCount] = {"MacroBack", "MacroDemo", "MacroNext", "MacroPrev"};
    for (int role = 0; role < MacroRoleCount; ++role) {
        // The null test matters: a null collection would otherwise match the first macro not yet
        // made.
        if (collection && collection == m_macros[role].get())
            return QLatin1String(names[role]);
    }
    return {};
}

IMacroDocList* TDoc::macroDocList() const
{
    return DocList();
}

QObject* TDoc::senderObject() const
{
    return const_cast<TDoc*>(this);
}
