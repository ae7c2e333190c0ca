/*
 * Works out ownership from Qt's parent tree instead of storing it. ownerOf walks up to the nearest
 * owner root, while componentsOf walks down and does not look inside a nested one, so a control in
 * a frame is listed by the frame and not by the form around it. Windows differ: a form's owner is
 * the pointer it holds, and the application object answers from its own list.
 */
#include "kit/objects/Ownership.h"

#include "kit/objects/ApplicationComponent.h"
#include "kit/objects/Component.h"
#include "kit/objects/Form.h"
#include "kit/objects/Frame.h"

#include <QObject>

namespace Ownership {
namespace {

bool isQtInternal(const QObject* object)
{
    return object->objectName().startsWith(QLatin1String("qt_"));
}

bool countsAsComponent(const QObject* object)
{
    // An unnamed Qt object such as a layout is not listed, but collect still visits its children.
    return !object->objectName().isEmpty() || dynamic_cast<const Persistent*>(object) != nullptr;
}

void collect(const QObject* node, const QObject* clientArea, QList<QObject*>& out)
{
    for (QObject* child : node->children()) {
        // Skipping a child skips its whole subtree, so a dialog parented to a window adds none of
        // its controls to that window's list.
        if (isQtInternal(child) || qobject_cast<Form*>(child))
            continue;
        // The client area is left out of the list but still searched below, because the form's
        // controls are its children.
        if (child != clientArea && countsAsComponent(child))
            out.append(child);
        if (!isOwnerRoot(child))
            collect(child, clientArea, out);
    }
}

} // namespace

bool isOwnerRoot(const QObject* object)
{
    return qobject_cast<const Form*>(object) || qobject_cast<const Frame*>(object)
        || qobject_cast<const ApplicationComponent*>(object);
}

QObject* ownerOf(const QObject* component)
{
    if (!component)
        return nullptr;
    // Tested before the parent walk, as a dialog's parent window is not its owner.
    if (auto* form = qobject_cast<const Form*>(component))
        return form->ownerComponent();
    if (qobject_cast<const ApplicationComponent*>(component))
        return nullptr;
    for (QObject* p = component->parent(); p; p = p->parent()) {
        if (isOwnerRoot(p))
            return p;
    }
    return nullptr;
}

QList<QObject*> componentsOf(const QObject* owner)
{
    QList<QObject*> out;
    if (!owner)
        return out;
    if (auto* app = qobject_cast<const ApplicationComponent*>(owner)) {
        for (Form* form : app->forms())
            out.append(form);
        return out;
    }
    if (!isOwnerRoot(owner))
        return out;
    auto* form = qobject_cast<const Form*>(owner);
    collect(owner, form ? form->client() : nullptr, out);
    return out;
}

QObject* findComponent(const QObject* owner, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (QObject* c : componentsOf(owner)) {
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

bool isLoading(const QObject* component)
{
    if (auto* form = qobject_cast<const Form*>(component))
        return form->isLoading();
    if (auto* c = qobject_cast<const Component*>(component))
        return c->isLoading();
    return false;
}

} // namespace Ownership
