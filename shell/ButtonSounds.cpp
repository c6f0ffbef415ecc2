// ButtonSounds - subscribes to every button's click and plays the tap.
#include "shell/ButtonSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

void ButtonSounds::Fields(FieldVisitor& v) {
    v.Field("source", source, {.tooltip = "The audio source that plays the tap"});
    v.Field("press", press, {.tooltip = "Played when any button is clicked"});
}

void ButtonSounds::OnStart() {
    for (Component* c : GetWorld().AllComponents())
        if (auto* button = dynamic_cast<Button*>(c)) {
            button->OnClick.Subscribe(this, &ButtonSounds::Button_OnClick);
            heard_.push_back(button->RefTo<Button>());
        }
}

void ButtonSounds::OnDestroy() {
    for (const Ref<Button>& b : heard_)
        if (Button* button = b.Get()) button->OnClick.Unsubscribe(this, &ButtonSounds::Button_OnClick);
    heard_.clear();
}

void ButtonSounds::Button_OnClick() {
    AudioSource* s = source.Get();
    if (s && press) s->PlayOneShot(*press);
}
