// A form's published methods: the public slots and Q_INVOKABLE methods declared in our form
// class and its ancestors down to Form, found by name or by identity and called on the form.
//
// A method's "address" is its QMetaMethod (the declaring class and its index there); an invalid
// QMetaMethod is none. Every lookup is made for one kind of method, given by its parameter
// types with a void result; methods of any other signature, signals, and Qt's own methods of
// QWidget and QObject are never found.
#pragma once

#include <QList>
#include <QMetaMethod>
#include <QMetaType>

class QObject;
class QString;

namespace PublishedMethods {

using MethodParameters = QList<QMetaType>;

// Names longer than this are cut before the lookup.
constexpr int MaxMethodNameLength = 255;

// The published method of that name and kind, names compared regardless of case; none when the
// object is not a form or has no such method.
QMetaMethod publishedMethod(const QObject* form, const QString& name, const MethodParameters& kind);
// The name under which the method is published on the form for that kind; empty when it is not.
QString publishedMethodName(const QObject* form, const QMetaMethod& method, const MethodParameters& kind);
// Calls the method on the form with the given arguments (which must match its kind).
// Errors raised inside the method reach the caller.
bool callPublishedMethod(QObject* form, const QMetaMethod& method, QObject* sender);
bool callPublishedMethod(QObject* form, const QMetaMethod& method);

} // namespace PublishedMethods
