// PuzzleSounds - one clip per event of the puzzle, played through the source.
#include "word/PuzzleSounds.h"

#include "platform/audio/AudioSource.h"
#include "word/RopeLinker.h"
#include "word/WordManager.h"

// Turns six static events of the puzzle into sound cues. Creation subscribes one handler to each
// event and destruction removes the same six, so the two lists have to stay matched. Each handler
// only chooses a clip and hands it to Play, which does the checks for all of them; the release
// handler alone also looks at what its event carries.
void PuzzleSounds::Fields(FieldVisitor& v) {
    v.Field("source", source, {.tooltip = "The audio source that plays every cue"});
    v.Field("linked", linked, {.tooltip = "When a tile joins the chain"});
    v.Field("unlinked", unlinked, {.tooltip = "When dragging back unties the last tile"});
    v.Field("released", released, {.tooltip = "When a chain on no word drops without the reject shake"});
    v.Field("wordMade", wordMade, {.tooltip = "When a listed word's object is made and the other tiles fly off"});
    v.Field("win", win, {.tooltip = "When the win panel shows"});
    v.Field("lose", lose, {.tooltip = "When the lose panel shows"});
}

void PuzzleSounds::OnCreate() {
    RopeLinker::OnTileLinked.Subscribe(this, &PuzzleSounds::RopeLinker_OnTileLinked);
    RopeLinker::OnTileUnlinked.Subscribe(this, &PuzzleSounds::RopeLinker_OnTileUnlinked);
    RopeLinker::OnChainReleased.Subscribe(this, &PuzzleSounds::RopeLinker_OnChainReleased);
    RopeLinker::OnWordMade.Subscribe(this, &PuzzleSounds::RopeLinker_OnWordMade);
    WordManager::OnWinShown.Subscribe(this, &PuzzleSounds::WordManager_OnWinShown);
    WordManager::OnLoseShown.Subscribe(this, &PuzzleSounds::WordManager_OnLoseShown);
}

// The events are static and outlive this component, so a subscription left behind would still name
// a destroyed object when the event is next raised.
void PuzzleSounds::OnDestroy() {
    RopeLinker::OnTileLinked.Unsubscribe(this, &PuzzleSounds::RopeLinker_OnTileLinked);
    RopeLinker::OnTileUnlinked.Unsubscribe(this, &PuzzleSounds::RopeLinker_OnTileUnlinked);
    RopeLinker::OnChainReleased.Unsubscribe(this, &PuzzleSounds::RopeLinker_OnChainReleased);
    RopeLinker::OnWordMade.Unsubscribe(this, &PuzzleSounds::RopeLinker_OnWordMade);
    WordManager::OnWinShown.Unsubscribe(this, &PuzzleSounds::WordManager_OnWinShown);
    WordManager::OnLoseShown.Unsubscribe(this, &PuzzleSounds::WordManager_OnLoseShown);
}

void PuzzleSounds::Play(const AssetRef<AudioClip>& clip) {
    // The handle is resolved at every cue, so a source that is unset or already gone gives
    // silence.
    AudioSource* s = source.Get();
    if (s && clip) s->PlayOneShot(*clip);
}

void PuzzleSounds::RopeLinker_OnTileLinked() { Play(linked); }
void PuzzleSounds::RopeLinker_OnTileUnlinked() { Play(unlinked); }
// RopeLinker sends true only when rejectSeconds is above 0 and the chain has more than one tile.
// With rejectSeconds at 0 a chain of three tiles therefore arrives as false and plays this clip
// too.
void PuzzleSounds::RopeLinker_OnChainReleased(bool rejected) {
    if (!rejected) Play(released);
}
void PuzzleSounds::RopeLinker_OnWordMade() { Play(wordMade); }
void PuzzleSounds::WordManager_OnWinShown() { Play(win); }
void PuzzleSounds::WordManager_OnLoseShown() { Play(lose); }
