#pragma once
// Named sets of sound clips. Clips are named by their audio asset until the engine has a clip type.
#include <string>
#include <vector>

namespace game {

// A selectable sound set (hit markers, kill sounds).
struct AudioLibrary {
    std::string m_Name;
    std::vector<std::string> m_Clips;

    template <class V>
    void Fields(V& v) {
        v("m_Name", m_Name);
        v("m_Clips", m_Clips);
    }
};

// One radio message kind of a character model, indexed by radio line number; playing it picks a random clip and
// shows the clip's name as the subtitle.
struct RadioVoice {
    std::string State;
    std::vector<std::string> SoundClips;

    template <class V>
    void Fields(V& v) {
        v("State", State);
        v("SoundClips", SoundClips);
    }
};

}  // namespace game
