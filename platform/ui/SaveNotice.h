// SaveNotice - tells the player, once a session, that progress is not being saved: a line of text along
// the bottom of the screen for a few seconds from the moment the store starts keeping values in memory
// only (a read-only save, a full disk, a save another program holds locked).
//
// The session puts one on an object kept across scene loads, so the notice neither repeats at every
// level nor is cut short by one.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

class SaveNotice : public Component {
public:
    static constexpr float kShownSeconds = 6;
    static constexpr std::string_view kText = "Progress is not being saved on this device";

    // Starts the notice the first frame the store says it fails to save; counts down its time.
    void OnUpdate() override;
    // Draws the line while the notice shows.
    void OnGui() override;

    bool Showing() const { return showing_; }

private:
    bool told_ = false;     // the notice has been shown this session
    bool showing_ = false;
    float left_ = 0;        // real seconds the notice still shows
};
