/*
 * Plays macro items in order on a device and notices when an item destroys the macro.
 */
#include "macro/TCustomMacro.h"

#include "kit/objects/CastError.h"
#include "macro/EInvalidArgument.h"
#include "macro/SystemPlaybackDevice.h"
#include "macro/TMacroItem.h"

TCustomMacro::TCustomMacro(Persistent* owner, ItemClass itemClass)
    : TOwnedObjectCollection(owner, itemClass)
{
}

TCustomMacro::~TCustomMacro() = default;

TMacroItem* TCustomMacro::Items(int index) const
{
    return as<TMacroItem>(Collection::Items(index));
}

TMacroItem* TCustomMacro::Add()
{
    return as<TMacroItem>(Collection::Add());
}

void TCustomMacro::Play(IPlaybackDevice& device)
{
    if (!m_alive)
        m_alive = std::make_shared<int>(0);
    // This local outlives the macro, while m_alive holds the strong reference that dies with it.
    const std::weak_ptr<int> alive = m_alive;
    for (int i = 0; i < Count(); ++i) {
        const bool ran = Items(i)->CheckAndExecute(device);
        // Tested before ran, because namePath() and the loop's Count() would touch a destroyed
        // object.
        if (alive.expired())
            return;
        if (!ran)
            throw EInvalidArgument(QStringLiteral("Invalid argument in macro %1 on line %2.").arg(namePath()).arg(i));
    }
}

void TCustomMacro::Play()
{
    SystemPlaybackDevice device;
    Play(device);
}
