// ButtonSounds - a tap sound for every button of the interface: at its start it listens to the click of
// each button in the world (those on inactive panels too) and plays its clip through one audio source.
//
// A click runs the button's operations first, so switching sound effects off is silent and switching
// them on is heard. Buttons made after its start are not heard.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AudioSource;
class Button;

class ButtonSounds : public Component {
public:
    Ref<AudioSource> source;  // plays the tap
    AssetRef<AudioClip> press;

    void Fields(FieldVisitor& v) override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Button_OnClick();

    std::vector<Ref<Button>> heard_;
};
