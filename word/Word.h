// Word - one word that a level knows: its name, the object made when it is spelled, and its sound.
//
// Authored in the level catalogue as a plain text ("cat"). The object template and the clip are found by
// name: template "words/<text>" (content/templates/words/<text>.json) and clip "words/<text>"
// (content/sounds/words/<text>.wav). The catalogue loader resolves both when it loads the level.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/content/AssetRef.h"
#include "platform/content/Template.h"

struct Word {
    std::string name;            // as authored; the text is taken from it
    AssetRef<Template> prefab;   // the object that is made and flies into the character's mouth
    AssetRef<AudioClip> clip;    // played when the word is made

    // The name in lower case; every comparison of words goes through it.
    std::string text() const;
};
