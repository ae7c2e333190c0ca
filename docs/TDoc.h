// One document of the outline: RTF text, tag, tree-node settings and four macros, and the title
// and level of its line in the list.
#pragma once

#include "macro/IMacroDocument.h"
#include "macro/TOwnedObject.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;
class QTreeWidgetItem;
class TCustomMacro;
class TDocList;
class TRTFStream;
class Collection;

class TDoc : public QObject, public TOwnedObject, public IMacroDocument
{
    Q_OBJECT
public:
    // Made by TDocList::Insert and Add only; sends its creation change notice.
    explicit TDoc(TDocList* list);
    ~TDoc() override;

    // The node that shows the document in the tree display, or none; not owned.
    QTreeWidgetItem* Node = nullptr;

    TDocList* DocList() const;
    // -1 when in no list.
    int Index() const;
    int Level() const;
    QString Title() const;
    // Tabs become spaces; the level stays; a change notice follows (also in no list).
    void setTitle(const QString& title);

    QByteArray Text() const;
    void setText(const QByteArray& text);
    // The own stream, rewound; the document keeps it.
    TRTFStream* TextAsStream() const;
    // Copies the whole given stream from its start.
    void setTextAsStream(QIODevice* stream);

    qint32 Tag() const { return m_tag; }
    void setTag(qint32 tag);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    qint32 ImageIndex() const { return m_imageIndex; }
    void setImageIndex(qint32 index);
    qint32 StateIndex() const { return m_stateIndex; }
    void setStateIndex(qint32 index);

    // A macro is made when it is first asked for or given items: the many documents that never
    // have any cost nothing for them.
    TCustomMacro* MacroBack() const { return macro(RoleBack); }
    TCustomMacro* MacroDemo() const { return macro(RoleDemo); }
    TCustomMacro* MacroNext() const { return macro(RoleNext); }
    TCustomMacro* MacroPrev() const { return macro(RolePrev); }
    // Copy the given macro onto the document's own; no change notice.
    void setMacroBack(TCustomMacro* macro);
    void setMacroDemo(TCustomMacro* macro);
    void setMacroNext(TCustomMacro* macro);
    void setMacroPrev(TCustomMacro* macro);

    enum MacroRole { RoleBack, RoleDemo, RoleNext, RolePrev, MacroRoleCount };
    // The macro if it has been made, else none (it is empty then).
    TCustomMacro* madeMacro(MacroRole role) const { return m_macros[role].get(); }
    // Copies a macro, live or stored, onto the document's own; an empty one is not made for it.
    void assignMacro(MacroRole role, Collection* source);

    // Outline relations; none in no list.
    TDoc* Parent() const;
    TDoc* FirstChild() const;
    TDoc* NextSibling() const;
    TDoc* PrevSibling() const;
    TDoc* NextChild(const TDoc* child) const;

    bool IsSelected() const;
    void SetSelected(bool value);
    // Deletes the descendants depth first, leaves the list, and frees this document.
    void Delete();
    // Passes a change notice to the owning document set.
    void Changed();

    // From another document: title, tag, text, macros, visibility, image and state index.
    void Assign(Persistent* source) override;
    // "Doc" in no list, else the list's path and "[index]".
    QString namePath() const override;
    QString propertyNameOf(const Collection* collection) const override;
    QString className() const override { return QStringLiteral("TDoc"); }

    IMacroDocList* macroDocList() const override;
    QObject* senderObject() const override;

private:
    friend class TDocList;
    TCustomMacro* macro(MacroRole role) const;

    mutable TRTFStream* m_text = nullptr;  // child object, made by TextAsStream
    mutable QByteArray m_bytes;            // the text while there is no stream
    int m_level = 0;
    QString m_title;
    size_t m_slot = SIZE_MAX;        // the list's slot holding this document
    TDoc* m_appendParent = nullptr;  // while Add runs: the parent found when it was appended
    qint32 m_tag = 0;
    mutable std::unique_ptr<TCustomMacro> m_macros[MacroRoleCount];
    bool m_visible = true;
    qint32 m_imageIndex = -1;
    qint32 m_stateIndex = -1;
};
