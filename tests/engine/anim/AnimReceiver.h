/*
 * Sits beside an Animator in tests and records what it is sent. Methods binds event names to
 * member functions, and these go through Note, which appends to heard with the frame's time, so a
 * test can check names and timing separately. The animator callbacks count moves, collect IK
 * layers and set a left-hand goal.
 */
#pragma once
// Hears animation events and the animator's callbacks, writing each as "<what>[ arg]@<frame time>".
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace animtest {

struct Heard {
    std::string what;
    // -1 stands for no argument, so 0 remains a real one.
    int argument = -1;
    double time = 0;  // world time of the frame it came in
};

class AnimReceiver : public engine::Component {
public:
    std::vector<Heard> heard;
    int moves = 0;
    std::vector<int> ikLayers;
    bool deactivateOnKill = false;

    // The strings have to match the Function names in the clips.
    template <class M>
    static void Methods(M& m) {
        m("Play", &AnimReceiver::Play);
        m("EjectShell", &AnimReceiver::EjectShell);
        m("PlayFootStep", &AnimReceiver::PlayFootStep);
        m("OnTakeDownKill", &AnimReceiver::OnTakeDownKill);
        m("OnTakeDownEnd", &AnimReceiver::OnTakeDownEnd);
        m("OnTick", &AnimReceiver::OnTick);
    }
    void Play(int clip) { Note("Play", clip); }
    void EjectShell() { Note("EjectShell"); }
    void PlayFootStep() { Note("PlayFootStep"); }
    void OnTakeDownKill() {
        Note("OnTakeDownKill");
        // Noted first, so the kill is on record before the object goes inactive.
        if (deactivateOnKill) {
            GetGameObject().SetActive(false);
        }
    }
    void OnTakeDownEnd() { Note("OnTakeDownEnd"); }
    void OnTick() { Note("OnTick"); }

    void OnAnimatorMove() override { ++moves; }
    void OnAnimatorIK(int layer) override {
        ikLayers.push_back(layer);
        // Needs an Animator on the same object.
        auto* animator = GetComponent<engine::Animator>();
        animator->SetIKPosition(engine::AvatarIKGoal::LeftHand, {0.1f, 1.2f, 0.4f});
        animator->SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, 0.75f);
    }

    // Leaves the times out, so lists compare equal at different frame rates; Play with 3 reads
    // "Play 3".
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& h : heard) {
            out.push_back(h.what + (h.argument >= 0 ? " " + std::to_string(h.argument) : ""));
        }
        return out;
    }

private:
    void Note(const std::string& what, int arg = -1) { heard.push_back({what, arg, GetWorld().Clock().FrameTime()}); }
};

}  // namespace animtest
