/*
 * Finds and calls a form's methods through Qt's meta-object data. Both lookups walk the method
 * indexes from the last one of the form's own class back to the first one of Form and apply the
 * same access and signature tests, so a method found by name can be turned back into its name.
 * callPublishedMethod itself checks only the pointer, the method's validity and the parameter
 * count.
 */
#include "kit/objects/PublishedMethods.h"

#include "kit/objects/Form.h"

#include <QObject>
#include <QString>

namespace PublishedMethods {
namespace {

bool isPublished(const QMetaMethod& m)
{
    return m.access() == QMetaMethod::Public
        && (m.methodType() == QMetaMethod::Slot || m.methodType() == QMetaMethod::Method);
}

bool hasKind(const QMetaMethod& m, const MethodParameters& kind)
{
    // For a kind with one QObject* parameter, void f(QObject*) matches, while int f(QObject*) and
    // void f() do not.
    if (m.returnMetaType().id() != QMetaType::Void || m.parameterCount() != kind.size())
        return false;
    for (int i = 0; i < kind.size(); ++i) {
        if (m.parameterMetaType(i) != kind[i])
            return false;
    }
    return true;
}

// Method indexes of the form class and its ancestors down to Form; none for other objects.
bool publishedRange(const QObject* form, const QMetaObject*& mo, int& first)
{
    if (!qobject_cast<const Form*>(form))
        return false;
    mo = form->metaObject();
    // The offset equals the number of methods Form inherits, so the range starts just past those
    // of QDialog and its bases.
    first = Form::staticMetaObject.methodOffset();
    return true;
}

} // namespace

QMetaMethod publishedMethod(const QObject* form, const QString& name, const MethodParameters& kind)
{
    const QMetaObject* mo = nullptr;
    int first = 0;
    if (!publishedRange(form, mo, first))
        return {};
    const QString wanted = name.left(MaxMethodNameLength);
    if (wanted.isEmpty())
        return {};
    // the most derived declaration wins, as a search from the form's own class upwards would find it
    for (int i = mo->methodCount() - 1; i >= first; --i) {
        const QMetaMethod m = mo->method(i);
        if (!isPublished(m) || !hasKind(m, kind))
            continue;
        if (QString::fromLatin1(m.name()).compare(wanted, Qt::CaseInsensitive) == 0)
            return m;
    }
    return {};
}

QString publishedMethodName(const QObject* form, const QMetaMethod& method, const MethodParameters& kind)
{
    const QMetaObject* mo = nullptr;
    int first = 0;
    if (!method.isValid() || !publishedRange(form, mo, first))
        return {};
    for (int i = mo->methodCount() - 1; i >= first; --i) {
        const QMetaMethod m = mo->method(i);
        // Compared by identity and not by name, so a base class method is still recognised when a
        // derived class declares one of the same name.
        if (m == method && isPublished(m) && hasKind(m, kind))
            return QString::fromLatin1(m.name());
    }
    return {};
}

bool callPublishedMethod(QObject* form, const QMetaMethod& method, QObject* sender)
{
    if (!form || !method.isValid() || method.parameterCount() != 1)
        return false;
    // A direct connection runs the method in the calling thread before invoke returns.
    return method.invoke(form, Qt::DirectConnection, Q_ARG(QObject*, sender));
}

bool callPublishedMethod(QObject* form, const QMetaMethod& method)
{
    if (!form || !method.isValid() || method.parameterCount() != 0)
        return false;
    return method.invoke(form, Qt::DirectConnection);
}

} // namespace PublishedMethods
