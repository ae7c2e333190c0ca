// Who owns a component, which components an owner holds, and finding them by name.
//
// Ownership is not the visual parent: a control placed anywhere on a form, also inside panels,
// is owned by the form; only a frame owns the controls placed in it; the application object
// owns the windows. Named objects and our own components count as components; Qt's internal
// children ("qt_" names) and the form's client area do not.
#pragma once

#include <QList>

class QObject;
class QString;

namespace Ownership {

// Forms, frames and the application object own the components below them.
bool isOwnerRoot(const QObject* object);
// The owner of a component, or none.
QObject* ownerOf(const QObject* component);
// The components an owner holds, in creation order.
QList<QObject*> componentsOf(const QObject* owner);
// The first component of that name held by the owner, names compared regardless of case;
// none for an empty name.
QObject* findComponent(const QObject* owner, const QString& name);
// The component is being read from stored form data.
bool isLoading(const QObject* component);

} // namespace Ownership
