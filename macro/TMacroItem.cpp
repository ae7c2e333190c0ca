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
}

TComponentContainer* TMacroItem::Control() const
{
    if (!m_control) {
        m_control = std::make_unique<TComponentContainer>(const_cast<TMacroItem*>(this));
        m_control->SetComponentClass(&QWidget::staticMetaObject);
    }
    return m_control.get();
}

TExecuteContainer* TMacroItem::Method() const
{
    if (!m_method)
        m_method = std::make_unique<TExecuteContainer>(const_cast<TMacroItem*>(this));
    return m_method.get();
}

TComponentContainer* TMacroItem::Point() const
{
    if (!m_point) {
        m_point = std::make_unique<TComponentContainer>(const_cast<TMacroItem*>(this));
        m_point->SetComponentClass(&TDesignPoint::staticMetaObject);
    }
    return m_point.get();
}

TNotifyContainer* TMacroItem::Notify() const
{
    if (!m_notify)
        m_notify = std::make_unique<TNotifyContainer>(const_cast<TMacroItem*>(this));
    return m_notify.get();
}

QString TMacroItem::ControlName() const
{
    return m_control ? m_control->Name() : QString();
}

QString TMacroItem::MethodName() const
{
    return m_method ? m_method->Name() : QString();
}

QString TMacroItem::PointName() const
{
    return m_point ? m_point->Name() : QString();
}

QString TMacroItem::NotifyName() const
{
    return m_notify ? m_notify->Name() : QString();
}

TMacroItem::~TMacroItem()
{
    m_control.reset();
    m_point.reset();
    m_notify.reset();
    m_method.reset();
}

kit::CollectionItem* TMacroItem::Create(kit::Collection* collection)
{
    return new TMacroItem(collection);
}

void TMacroItem::SetCmd(TMacroCmd cmd)
{
    m_cmd = cmd;
    if (cmd == mcSelect)
        SetSelectDocIndex(diNone);
    Changed(false);
}

void TMacroItem::SetControl(TComponentContainer* value)
{
    Control()->Assign(value);
    Changed(false);
}

void TMacroItem::SetMSeconds(quint32 value)
{
    m_mSeconds = value;
    Changed(false);
}

void TMacroItem::SetMethod(TExecuteContainer* value)
{
    Method()->Assign(value);
    Changed(false);
}

void TMacroItem::SetPoint(TComponentContainer* value)
{
    Point()->Assign(value);
    Changed(false);
}

void TMacroItem::SetSelectDocIndex(qint32 value)
{
    m_selectDocIndex = value;
    Changed(false);
}

void TMacroItem::SetNotify(TNotifyContainer* value)
{
    Notify()->Assign(value);
    Changed(false);
}

QString TMacroItem::GetDisplayName() const
{
    auto call = [](const char* what, const QString& argument) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(what), argument);
    };
    switch (m_cmd) {
    case mcNotify:
        return call("Notify", NotifyName());
    case mcExecute:
        return call("Execute", MethodName());
    case mcSelect: {
        const QByteArray code = SelectCodeName(m_selectDocIndex);
        return call("Select", code.isEmpty() ? QString::number(m_selectDocIndex) : QString::fromLatin1(code));
    }
    case mcMouseToControl:
        return call("MouseToControl", ControlName());
    case mcMouseToPoint: {
        auto* point = qobject_cast<TDesignPoint*>(Point()->Component());
        return call("MouseToPoint", point ? DesignPointText(point) : QStringLiteral(","));
    }
    case mcMouseDown:
        return call("MouseDown", ControlName());
    case mcMouseUp:
        return call("MouseUp", ControlName());
    case mcSleep:
        return call("Sleep", QString::number(m_mSeconds));
    case mcRepaint:
        return call("Repaint", ControlName());
    }
    return TOwnedObjectCollectionItem::GetDisplayName();
}

bool TMacroItem::UsesControl() const
{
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
    // a container made on neither side stays unmade
    if (m_control || item->m_control)
        item->SetControl(Control());
    if (m_method || item->m_method)
        item->SetMethod(Method());
    item->SetMSeconds(m_mSeconds);
    if (m_notify || item->m_notify)
        item->SetNotify(Notify());
    if (m_point || item->m_point)
        item->SetPoint(Point());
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
    return list ? list->Count() - 1 : -1;
}

bool TMacroItem::CheckAndExecute(IPlaybackDevice& device)
{
    bool ok = false;
    switch (m_cmd) {
    case mcNotify:
        Notify()->SetName(Notify()->Name());
        ok = Notify()->Value().method.isValid();
        break;
    case mcExecute:
        Method()->SetName(Method()->Name());
        ok = Method()->Value().method.isValid();
        break;
    case mcSelect: {
        IMacroDocument* doc = GetDoc();
        ok = doc && doc->MacroDocList() && m_selectDocIndex >= diUpNext && MaxSelectIndex() >= m_selectDocIndex;
        break;
    }
    case mcMouseToControl:
    case mcMouseDown:
    case mcMouseUp:
    case mcRepaint:
        Control()->SetName(Control()->Name());
        ok = Control()->Component() != nullptr;
        break;
    case mcMouseToPoint:
        Point()->SetName(Point()->Name());
        ok = Point()->Component() != nullptr;
        break;
    case mcSleep:
        ok = true;
        break;
    }
    if (ok)
        Execute(device);
    return ok;
}

void TMacroItem::Execute(IPlaybackDevice& device)
{
    switch (m_cmd) {
    case mcNotify: {
        const TMethodContainer::BoundMethod bound = Notify()->GetMethod();
        IMacroDocument* doc = GetDoc();
        kit::callPublishedMethod(bound.instance, bound.method, doc ? doc->SenderObject() : nullptr);
        break;
    }
    case mcExecute: {
        const TMethodContainer::BoundMethod bound = Method()->GetMethod();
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
            if (m_selectDocIndex >= 0)
                list->SelectItem(m_selectDocIndex);
            break;
        }
        break;
    }
    case mcMouseToControl:
        MoveCursorToControl(device, kit::as<QWidget>(Control()->Component()));
        break;
    case mcMouseToPoint:
        MoveCursorToDesignPoint(device, kit::as<TDesignPoint>(Point()->Component()));
        break;
    case mcMouseDown:
        SendMouseDown(device, kit::as<QWidget>(Control()->Component()));
        break;
    case mcMouseUp:
        SendMouseUp(device, kit::as<QWidget>(Control()->Component()));
        break;
    case mcSleep:
        device.Sleep(m_mSeconds);
        break;
    case mcRepaint:
        if (QWidget* w = kit::as<QWidget>(Control()->Component()))
            w->repaint();
        break;
    }
}

void TMacroItem::MoveCursorToDesignPoint(IPlaybackDevice& device, TDesignPoint* point)
{
    if (!point)
        return;
    Form* form = GetForm();
    const QPoint target = form->client()->mapToGlobal(QPoint(point->Left(), point->Top()));
    MoveCursorTo(device, target.x(), target.y(), point->SleepPerPixel());
}
