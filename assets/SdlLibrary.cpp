/*
 * Loads SDL2 at run time and looks up its functions by name. get() and loadError() both go through
 * loaded(), whose static result load() fills on first use, so a failure is remembered as well and
 * not tried again. Callers test get() for null before they use a function pointer.
 */
#include "assets/SdlLibrary.h"

#include <QLibrary>

namespace {

struct Loaded {
    SdlLibrary api;
    QString error;
    bool ok = false;
};

template <class F>
bool resolve(QLibrary& library, F& function, const char* name, QString& error)
{
    // F is deduced from the member passed in, which has the type SDL's header declares, so the
    // cast follows that header.
    function = reinterpret_cast<F>(library.resolve(name));
    if (!function && error.isEmpty())
        error = library.errorString();
    return function != nullptr;
}

Loaded load()
{
    Loaded l;
    // The 0 is the library's version number; on Linux this looks for libSDL2-2.0.so.0.
    QLibrary library(QStringLiteral("SDL2-2.0"), 0);
    if (!library.load()) {
        l.error = library.errorString();
        return l;
    }
    SdlLibrary& a = l.api;
    QString& e = l.error;
    // the first missing symbol names the error; the library is then not used at all
    l.ok = resolve(library, a.SetHint, "SDL_SetHint", e) && resolve(library, a.SetHintWithPriority, "SDL_SetHintWithPriority", e)
           && resolve(library, a.InitSubSystem, "SDL_InitSubSystem", e) && resolve(library, a.QuitSubSystem, "SDL_QuitSubSystem", e)
           && resolve(library, a.GetError, "SDL_GetError", e) && resolve(library, a.OpenAudioDevice, "SDL_OpenAudioDevice", e)
           && resolve(library, a.CloseAudioDevice, "SDL_CloseAudioDevice", e)
           && resolve(library, a.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver", e)
           && resolve(library, a.LockAudioDevice, "SDL_LockAudioDevice", e)
           && resolve(library, a.UnlockAudioDevice, "SDL_UnlockAudioDevice", e)
           && resolve(library, a.PauseAudioDevice, "SDL_PauseAudioDevice", e)
           && resolve(library, a.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus", e)
           && resolve(library, a.RWFromConstMem, "SDL_RWFromConstMem", e) && resolve(library, a.LoadWAV_RW, "SDL_LoadWAV_RW", e)
           && resolve(library, a.FreeWAV, "SDL_FreeWAV", e) && resolve(library, a.TLSCleanup, "SDL_TLSCleanup", e);
    // the library stays loaded: QLibrary's destructor does not unload it
    return l;
}

const Loaded& loaded()
{
    // Initialising a local static is thread-safe, which matters because the player's thread and
    // the thread calling play() can both arrive first.
    static const Loaded l = load();
    return l;
}

} // namespace

const SdlLibrary* SdlLibrary::get()
{
    return loaded().ok ? &loaded().api : nullptr;
}

QString SdlLibrary::loadError()
{
    return loaded().error;
}
