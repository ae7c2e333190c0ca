// A live macro: the ordered TMacroItem commands of one document's macro property.
#pragma once

#include "macro/TOwnedObjectCollection.h"

#include <memory>

class IPlaybackDevice;
class TMacroItem;

class TCustomMacro : public TOwnedObjectCollection
{
public:
    TCustomMacro(Persistent* owner, ItemClass itemClass);
    ~TCustomMacro() override;

    TMacroItem* Items(int index) const;
    TMacroItem* Add();

    // Runs the items in order (the count read anew before each); an item that cannot run raises
    // EInvalidArgument naming the macro and the item's line (from 0). Earlier items stay done.
    // Stops quietly if an item's handler destroys the macro.
    void Play(IPlaybackDevice& device);
    // With the real cursor and sleep.
    void Play();
    KIT_CLASS_NAME(TCustomMacro)

private:
    // made by the first Play: a macro that is never played costs nothing for it
    std::shared_ptr<int> m_alive;
};
