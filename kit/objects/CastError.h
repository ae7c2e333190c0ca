// The error of a typed cast that does not hold, and the cast helpers that raise it.
#pragma once

#include "kit/formstream/Error.h"

#include <QObject>

#include <type_traits>

class CastError : public Error
{
public:
    CastError();
};

// Takes an object as T: none stays none, an object of another class raises CastError.
template <class T, class From>
T* as(From* object)
{
    if (!object)
        return nullptr;
    T* result = nullptr;
    if constexpr (std::is_base_of_v<QObject, From> && std::is_base_of_v<QObject, T>)
        result = qobject_cast<T*>(object);
    else
        result = dynamic_cast<T*>(object);
    if (!result)
        throw CastError();
    return result;
}
