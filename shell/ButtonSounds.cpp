// ButtonSounds - subscribes to every button's click and plays the tap.
#include "shell/ButtonSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

void ButtonSounds::Fields(FieldVisitor& v) {
    v.Field("source", source, {.tooltip = "The audio source that plays the tap"});
    v.Field("press", press, {.tooltip = "Played when any button is clicked"});
}

void ButtonSounds::OnStart() {
    // Every button announces itself to the interface when it is created (on an inactive panel too):
    // its list is the world's buttons, found without a cast of every component at each scene start.
    const UiService* ui = GetWorld().FindService<UiService>();
    if (!ui) return;
    for (const Ref<Button>& ref : ui->Buttons())
        if (Button* button = ref.Get()) {
            button->OnClick.Subscribe(this, &ButtonSounds::Button_OnClick);
            heard_.push_back(ref);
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
