/*
 * Holds one macro command with its arguments and plays it back. Named arguments live in containers
 * owned by the item, each keeping a name and what it last resolved to on the form. CheckAndExecute
 * resolves the name the current command needs afresh, tests it, and only on success calls Execute,
 * which works with the stored result. Select commands bypass the form and go through the macro's
 * owner to its document list.
 */
#include "macro/TMacroItem.h"

#include "kit/objects/CastError.h"
#include "kit/objects/Form.h"
#include "macro/IMacroDocument.h"
#include "macro/IPlaybackDevice.h"
#include "macro/MacroPlayback.h"
#include "macro/TComponentContainer.h"
#include "macro/TCustomMacro.h"
#include "macro/TDesignPoint.h"
#include "macro/TExecuteContainer.h"
#include "macro/TNotifyContainer.h"

#include <QWidget>

#include <limits>

TMacroItem::TMacroItem(kit::Collection* collection)
    : TOwnedObjectCollectionItem(collection)
{
    SetSelectDocIndex(diNone);
    // Each container takes the item as owner, so its search for the form leads through the item to
    // the collection, which the base constructor has already checked.
    m_method = std::make_unique<TExecuteContainer>(this);
    m_notify = std::make_unique<TNotifyContainer>(this);
    m_point = std::make_unique<TComponentContainer>(this);
    m_point->SetComponentClass(&TDesignPoint::staticMetaObject);
    m_control = std::make_unique<TComponentContainer>(this);
    m_control->SetComponentClass(&QWidget::staticMetaObject);
}

TMacroItem::~TMacroItem() = default;

kit::CollectionItem* TMacroItem::Create(kit::Collection* collection)
{
    return new TMacroItem(collection);
}

void TMacroItem::SetCmd(TMacroCmd cmd)
{
    m_cmd = cmd;
    // Choosing mcSelect discards an index set earlier: SetSelectDocIndex(2) followed by
    // SetCmd(mcSelect) leaves -1. Set the command first, then the index.
    if (cmd == mcSelect)
        SetSelectDocIndex(diNone);
    Changed(false);
}

void TMacroItem::SetControl(TComponentContainer* value)
{
    m_control->Assign(value);
    Changed(false);
}

void TMacroItem::SetMSeconds(quint32 value)
{
    m_mSeconds = value;
    Changed(false);
}

void TMacroItem::SetMethod(TExecuteContainer* value)
{
    m_method->Assign(value);
    Changed(false);
}

void TMacroItem::SetPoint(TComponentContainer* value)
{
    m_point->Assign(value);
    Changed(false);
}

void TMacroItem::SetSelectDocIndex(qint32 value)
{
    m_selectDocIndex = value;
    Changed(false);
}

void TMacroItem::SetNotify(TNotifyContainer* value)
{
    m_notify->Assign(value);
    Changed(false);
}

QString TMacroItem::GetDisplayName() const
{
    auto call = [](const char* what, const QString& argument) {
        // Both texts are filled in by one arg call, so a percent sign inside a name is not taken
        // for a placeholder.
        return QStringLiteral("%1(%2)").arg(QLatin1String(what), argument);
    };
    switch (m_cmd) {
    case mcNotify:
        return call("Notify", m_notify->Name());
    case mcExecute:
        return call("Execute", m_method->Name());
    case mcSelect: {
        // A code shows by name and an index as a number: -3 gives "Select(diPrev)", 5 gives
        // "Select(5)".
        const QByteArray code = SelectCodeName(m_selectDocIndex);
        return call("Select", code.isEmpty() ? QString::number(m_selectDocIndex) : QString::fromLatin1(code));
    }
    case mcMouseToControl:
        return call("MouseToControl", m_control->Name());
    case mcMouseToPoint: {
        auto* point = qobject_cast<TDesignPoint*>(m_point->Component());
        // A point that is not resolved shows as "MouseToPoint(,)".
        return call("MouseToPoint", point ? DesignPointText(point) : QStringLiteral(","));
    }
    case mcMouseDown:
        return call("MouseDown", m_control->Name());
    case mcMouseUp:
        return call("MouseUp", m_control->Name());
    case mcSleep:
        return call("Sleep", QString::number(m_mSeconds));
    case mcRepaint:
        return call("Repaint", m_control->Name());
    }
    // Reached only when the command holds a value outside the enumerators.
    return TOwnedObjectCollectionItem::GetDisplayName();
}

bool TMacroItem::UsesControl() const
{
    // These are the four commands whose argument is m_control; a new one must also be added to the
    // switches that read it.
    return m_cmd == mcMouseToControl || m_cmd == mcMouseDown || m_cmd == mcMouseUp || m_cmd == mcRepaint;
}

void TMacroItem::AssignTo(kit::Persistent* destination)
{
    auto* item = dynamic_cast<TMacroItem*>(destination);
    if (!item) {
        TOwnedObjectCollectionItem::AssignTo(destination);
        return;
    }
    item->SetCmd(m_cmd);
    item->SetControl(m_control.get());
    item->SetMethod(m_method.get());
    item->SetMSeconds(m_mSeconds);
    item->SetNotify(m_notify.get());
    item->SetPoint(m_point.get());
    // Written last and straight to the field, because SetCmd has just reset the destination's
    // index to diNone when the command is mcSelect.
    item->m_selectDocIndex = m_selectDocIndex;
}

IMacroDocument* TMacroItem::GetDoc() const
{
    auto* macro = kit::as<TCustomMacro>(GetCollection());
    if (!macro)
        return nullptr;
    return kit::as<IMacroDocument>(macro->GetOwner());
}

qint32 TMacroItem::MaxSelectIndex() const
{
    IMacroDocument* doc = GetDoc();
    if (!doc)
        return std::numeric_limits<qint32>::max();
    IMacroDocList* list = doc->MacroDocList();
    // Three documents give 2. An empty list gives -1, the same as no list, so no index from 0 up
    // is within range.
    return list ? list->Count() - 1 : -1;
}

bool TMacroItem::CheckAndExecute(IPlaybackDevice& device)
{
    bool ok = false;
    switch (m_cmd) {
    case mcNotify:
        // Setting the name to itself repeats the lookup, so the test below sees the form as it is
        // now and not as it was when the name was first set.
        m_notify->SetName(m_notify->Name());
        ok = m_notify->Value().method.isValid();
        break;
    case mcExecute:
        m_method->SetName(m_method->Name());
        ok = m_method->Value().method.isValid();
        break;
    case mcSelect: {
        IMacroDocument* doc = GetDoc();
        // Codes and indexes pass one range test. With three documents -7 to 2 are accepted, while
        // -8 and 3 are refused. With an empty list the codes still pass, since the maximum is then
        // -1, but index 0 does not.
        ok = doc && doc->MacroDocList() && m_selectDocIndex >= diUpNext && MaxSelectIndex() >= m_selectDocIndex;
        break;
    }
    case mcMouseToControl:
    case mcMouseDown:
    case mcMouseUp:
    case mcRepaint:
        m_control->SetName(m_control->Name());
        ok = m_control->Component() != nullptr;
        break;
    case mcMouseToPoint:
        m_point->SetName(m_point->Name());
        ok = m_point->Component() != nullptr;
        break;
    case mcSleep:
        ok = true;
        break;
    }
    // A refused item has no effect on the device or the document; the caller learns of it only
    // from the result.
    if (ok)
        Execute(device);
    return ok;
}

void TMacroItem::Execute(IPlaybackDevice& device)
{
    switch (m_cmd) {
    case mcNotify: {
        const TMethodContainer::BoundMethod bound = m_notify->GetMethod();
        IMacroDocument* doc = GetDoc();
        // The handler receives the document's sender object, or null when the macro has no
        // document.
        kit::callPublishedMethod(bound.instance, bound.method, doc ? doc->SenderObject() : nullptr);
        break;
    }
    case mcExecute: {
        const TMethodContainer::BoundMethod bound = m_method->GetMethod();
        kit::callPublishedMethod(bound.instance, bound.method);
        break;
    }
    case mcSelect: {
        IMacroDocument* doc = GetDoc();
        IMacroDocList* list = doc ? doc->MacroDocList() : nullptr;
        if (!list)
            break;
        switch (m_selectDocIndex) {
        case diNone: break;
        case diBack: list->Back(); break;
        case diPrev: list->Prev(); break;
        case diNext: list->Next(); break;
        case diDown: list->Down(); break;
        case diUp: list->Up(); break;
        case diUpNext: list->UpNext(); break;
        default:
            // Values below diUpNext, such as -8, match no case and are ignored here too, as
            // Execute can be called without the range test.
            if (m_selectDocIndex >= 0)
                list->SelectItem(m_selectDocIndex);
            break;
        }
        break;
    }
    case mcMouseToControl:
        MoveCursorToControl(device, kit::as<QWidget>(m_control->Component()));
        break;
    case mcMouseToPoint:
        MoveCursorToDesignPoint(device, kit::as<TDesignPoint>(m_point->Component()));
        break;
    case mcMouseDown:
        SendMouseDown(device, kit::as<QWidget>(m_control->Component()));
        break;
    case mcMouseUp:
        SendMouseUp(device, kit::as<QWidget>(m_control->Component()));
        break;
    case mcSleep:
        device.Sleep(m_mSeconds);
        break;
    case mcRepaint:
        // The control may be unresolved when Execute is called directly; the repaint is then
        // skipped.
        if (QWidget* w = kit::as<QWidget>(m_control->Component()))
            w->repaint();
        break;
    }
}

void TMacroItem::MoveCursorToDesignPoint(IPlaybackDevice& device, TDesignPoint* point)
{
    if (!point)
        return;
    // GetForm raises EOwnedObject instead of returning null, so the form needs no test here.
    Form* form = GetForm();
    // With the client area's corner at (100, 50) on the screen, a point at (10, 20) becomes the
    // target (110, 70).
    const QPoint target = form->client()->mapToGlobal(QPoint(point->Left(), point->Top()));
    MoveCursorTo(device, target.x(), target.y(), point->SleepPerPixel());
}
