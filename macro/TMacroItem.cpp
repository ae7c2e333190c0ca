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

TMacroItem::TMacroItem(Collection* collection)
    : TOwnedObjectCollectionItem(collection)
{
    setSelectDocIndex(diNone);
}

TComponentContainer* TMacroItem::Control() const
{
    if (!m_control) {
        m_control = std::make_unique<TComponentContainer>(const_cast<TMacroItem*>(this));
        m_control->setComponentClass(&QWidget::staticMetaObject);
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
        m_point->setComponentClass(&TDesignPoint::staticMetaObject);
    }
    return m_point.get();
}

TNotifyContainer* TMacroItem::Notify() const
{
    if (!m_notify)
        m_notify = std::make_unique<TNotifyContainer>(const_cast<TMacroItem*>(this));
    return m_notify.get();
}

QString TMacroItem::controlName() const
{
    return m_control ? m_control->Name() : QString();
}

QString TMacroItem::methodName() const
{
    return m_method ? m_method->Name() : QString();
}

QString TMacroItem::pointName() const
{
    return m_point ? m_point->Name() : QString();
}

QString TMacroItem::notifyName() const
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

CollectionItem* TMacroItem::Create(Collection* collection)
{
    return new TMacroItem(collection);
}

void TMacroItem::setCmd(TMacroCmd cmd)
{
    m_cmd = cmd;
    if (cmd == mcSelect)
        setSelectDocIndex(diNone);
    Changed(false);
}

void TMacroItem::setControl(TComponentContainer* value)
{
    Control()->Assign(value);
    Changed(false);
}

void TMacroItem::setMSeconds(quint32 value)
{
    m_mSeconds = value;
    Changed(false);
}

void TMacroItem::setMethod(TExecuteContainer* value)
{
    Method()->Assign(value);
    Changed(false);
}

void TMacroItem::setPoint(TComponentContainer* value)
{
    Point()->Assign(value);
    Changed(false);
}

void TMacroItem::setSelectDocIndex(qint32 value)
{
    m_selectDocIndex = value;
    Changed(false);
}

void TMacroItem::setNotify(TNotifyContainer* value)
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
        return call("Notify", notifyName());
    case mcExecute:
        return call("Execute", methodName());
    case mcSelect: {
        const QByteArray code = selectCodeName(m_selectDocIndex);
        return call("Select", code.isEmpty() ? QString::number(m_selectDocIndex) : QString::fromLatin1(code));
    }
    case mcMouseToControl:
        return call("MouseToControl", controlName());
    case mcMouseToPoint: {
        auto* point = qobject_cast<TDesignPoint*>(Point()->Component());
        return call("MouseToPoint", point ? DesignPointText(point) : QStringLiteral(","));
    }
    case mcMouseDown:
        return call("MouseDown", controlName());
    case mcMouseUp:
        return call("MouseUp", controlName());
    case mcSleep:
        return call("Sleep", QString::number(m_mSeconds));
    case mcRepaint:
        return call("Repaint", controlName());
    }
    return TOwnedObjectCollectionItem::GetDisplayName();
}

bool TMacroItem::UsesControl() const
{
    // These are the four commands whose argument is m_control; a new one must also be added to the
    // switches that read it.
    return m_cmd == mcMouseToControl || m_cmd == mcMouseDown || m_cmd == mcMouseUp || m_cmd == mcRepaint;
}

void TMacroItem::AssignTo(Persistent* destination)
{
    auto* item = dynamic_cast<TMacroItem*>(destination);
    if (!item) {
        TOwnedObjectCollectionItem::AssignTo(destination);
        return;
    }
    item->setCmd(m_cmd);
    // a container made on neither side stays unmade
    if (m_control || item->m_control)
        item->setControl(Control());
    if (m_method || item->m_method)
        item->setMethod(Method());
    item->setMSeconds(m_mSeconds);
    if (m_notify || item->m_notify)
        item->setNotify(Notify());
    if (m_point || item->m_point)
        item->setPoint(Point());
    item->m_selectDocIndex = m_selectDocIndex;
}

IMacroDocument* TMacroItem::GetDoc() const
{
    auto* macro = as<TCustomMacro>(collection());
    if (!macro)
        return nullptr;
    return as<IMacroDocument>(macro->GetOwner());
}

qint32 TMacroItem::MaxSelectIndex() const
{
    IMacroDocument* doc = GetDoc();
    if (!doc)
        return std::numeric_limits<qint32>::max();
    IMacroDocList* list = doc->macroDocList();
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
        ok = doc && doc->macroDocList() && m_selectDocIndex >= diUpNext && MaxSelectIndex() >= m_selectDocIndex;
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
        PublishedMethods::callPublishedMethod(bound.instance, bound.method, doc ? doc->senderObject() : nullptr);
        break;
    }
    case mcExecute: {
        const TMethodContainer::BoundMethod bound = Method()->GetMethod();
        PublishedMethods::callPublishedMethod(bound.instance, bound.method);
        break;
    }
    case mcSelect: {
        IMacroDocument* doc = GetDoc();
        IMacroDocList* list = doc ? doc->macroDocList() : nullptr;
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
                list->selectItem(m_selectDocIndex);
            break;
        }
        break;
    }
    case mcMouseToControl:
        MoveCursorToControl(device, as<QWidget>(Control()->Component()));
        break;
    case mcMouseToPoint:
        MoveCursorToDesignPoint(device, as<TDesignPoint>(Point()->Component()));
        break;
    case mcMouseDown:
        SendMouseDown(device, as<QWidget>(Control()->Component()));
        break;
    case mcMouseUp:
        SendMouseUp(device, as<QWidget>(Control()->Component()));
        break;
    case mcSleep:
        device.Sleep(m_mSeconds);
        break;
    case mcRepaint:
        if (QWidget* w = as<QWidget>(Control()->Component()))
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
