#pragma once
// SDL2_mixer's functions, reached through a table. On the desktop the library is opened when the
// sound device first opens, not with the process: it brings some thirty more shared libraries with
// it (its decoders and theirs), whose loading would otherwise come before the first frame. The web
// build links it in and fills the table directly.
#include <string>

#include <SDL_mixer.h>

#define PAWHAVEN_MIXER_FUNCTIONS(X) \
    X(OpenAudioDevice)              \
    X(QuerySpec)                    \
    X(AllocateChannels)             \
    X(CloseAudio)                   \
    X(QuickLoad_RAW)                \
    X(FreeChunk)                    \
    X(GroupAvailable)               \
    X(Volume)                       \
    X(PlayChannelTimed)             \
    X(Pause)                        \
    X(Resume)                       \
    X(HaltChannel)                  \
    X(PauseMusic)                   \
    X(ResumeMusic)                  \
    X(HaltMusic)

namespace ph {

struct MixerLibrary {
#define PAWHAVEN_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    PAWHAVEN_MIXER_FUNCTIONS(PAWHAVEN_MIXER_POINTER)
#undef PAWHAVEN_MIXER_POINTER

    // The table, the library opened on the first call; null with *error saying why when the library
    // or one of its functions is missing (the game then plays silently).
    static const MixerLibrary* Get(std::string* error);
};

}  // namespace ph
