/*
 * Puts both class names into the message before Error receives it.
 */
#include "kit/objects/AssignError.h"

AssignError::AssignError(const QString& sourceClass, const QString& destinationClass)
    : Error(QStringLiteral("Cannot assign a %1 to a %2.").arg(sourceClass, destinationClass))
{
}
