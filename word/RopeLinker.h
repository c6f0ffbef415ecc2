// RopeLinker - turns the player's finger into a chain of letter tiles tied by ropes, and plays the
// resolution of a guessed word: the tiles stretch, pull into a row, squash and vanish, the word's object
// is made, hangs, and flies into the character's mouth, and the win or lose panel follows.
//
// One RopeLinker lives in the puzzle scene and publishes itself in Instance when it is created; tiles
// read its ScaleMultiplier there when they lay a rope line. It listens to TouchInput's finger-down,
// finger-update and finger-up events from before its first frame until it is destroyed:
//   - finger-down on a tile starts (or extends) the chain with that tile;
//   - finger-update lays the last tile's rope line toward the finger and ties each further tile the
//     finger passes over to the end of the chain, hinting the next letter through WordManager;
//   - finger-up asks WordManager::IsWord: a text in neither of the level's lists releases the chain at
//     once; a correct or listed incorrect word starts the resolution, and every touch is ignored (the
//     input gate: guessStatus >= 0) until its last step releases the chain with ClearAll.
//
// The resolution is a chain of frame sequences owned by this component, each starting the next:
//   StretchAnimation (1 / stretchSpeed s), PullAnimation (1 / pullSpeed s), ScaleDownAnimation (squash
//   and restore, 1 / scaleSpeed s each, then one frame), SpawnAnimation (1 / scaleSpeed s until the
//   word's object is made about nine tenths in, a 1.5 s hang, the flight of 1 / flySpeed s, a 1.5 s
//   reaction hold), with RotateSpawnedObject spinning the object as long as it exists. About 9 s with
//   every speed at 1.
//
// Cases the rules leave open, and what happens:
//   - a tile without a tie (the only tile of a one-letter word, a tile a second finger added) does not
//     stretch: it has no direction along the chain;
//   - a last tile tied on both sides (a second finger pressed on the middle of the chain) cannot take
//     another rope, so the next tile joins the chain untied;
//   - a frame long enough to carry phase A's progress past 0.9..1 in one step makes the word's object
//     as phase A ends, so the hang and the flight always have it.
//
// Aids a scene may switch on (each off by default, so the behaviour above stays as it is): untying the
// last tile by dragging back onto the one before it (undoByDragBack), picking a tile only near its
// centre along the finger's path (pickRadius), the finger's line leaving from a tie point
// (fingerLineFromTiePoint), the chain's letters in a label (spelledLabel), a short
// shake with a sound and a light haptic for a chain on no listed word (rejectSeconds, rejectClip),
// shorter holds (hangSeconds, holdSeconds), a tap during a resolution raising the world's time scale
// until the panel shows (hurryTimeScale; the holds count scaled frame time, so the hurry reaches them),
// and the character opening its mouth a set frame time before the word's object lands
// (mouthOpenSeconds; the reaction at the landing shuts it), a flight that keeps the object large until
// it nears the mouth (flightShrinkPower), and the object hidden as it lands (hideAtLanding).
// Further trace lines: "puzzle_unlink", "puzzle_rejected", "puzzle_hurry", and "puzzle_flight" /
// "puzzle_landing" as the word's object starts its flight and lands.
//
// Scene settings it needs: `letters` (the tiles' collider layers; in content a bit mask, 256 for layer
// 8), `wordCenter` (where the row forms and the word's object is made), `mouthTarget` (where it flies
// to), `smoke` (the puff template) and `effectsSource` (plays the word's clip). A missing wordCenter or
// mouthTarget stands at the world origin, with a log line naming it; a missing smoke, word object, clip
// or source is skipped.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/content/AssetRef.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldEvent.h"
#include "platform/core/WorldInstance.h"
#include "platform/math/Vec.h"
#include "platform/physics/Ray.h"

class AudioClip;
class AudioSource;
class Label;
class Finger;
class Letter;

class RopeLinker : public Component {
public:
    static constexpr float kDefaultScaleMultiplier = 2.75f;

    // The live RopeLinker; the next scene's replaces it, nothing clears it.
    static inline WorldInstance<RopeLinker> Instance;

    // A tile joined the chain (the first one under the finger too) / the last tile was untied by a
    // drag back / a finger-up on no listed word let the chain go (true when its tiles shake with the
    // reject sound) / the word's object was made, the other tiles thrown out (a listed word).
    static inline WorldEvent<> OnTileLinked;
    static inline WorldEvent<> OnTileUnlinked;
    static inline WorldEvent<bool> OnChainReleased;
    static inline WorldEvent<> OnWordMade;

    // --- Settings ---------------------------------------------------------------------------------
    float ScaleMultiplier = kDefaultScaleMultiplier;  // a rope line spanning d gets local scale (1, 1, d * this)
    LayerSet letters;                    // the layers of the tiles' colliders; the finger's ray sees only these
    float stretchSpeed = 1;              // progress per second of the stretch
    float pullSpeed = 1;                 // progress per second of the pull into a row
    float scaleSpeed = 1;                // progress per second of the squash steps and of the wait for the object
    float flySpeed = 1;                  // progress per second of the flight into the mouth
    float stretchRangeMultiplier = 2;    // factor on each tile's random stretch distance
    float rotateSpeed = 5;               // spin of the word's object, degrees per second
    float letterOffset = 0.1f;           // spacing of the tiles in the pulled row, world units
    // The longest the pulled row may be, first tile's centre to last tile's, world units: a longer
    // word's tiles pull closer together (0: no limit, every word at letterOffset).
    float rowSpan = 0;
    ObjectRef wordCenter;                // where the row forms and the word's object is made
    ObjectRef mouthTarget;               // where the word's object flies to
    AssetRef<Template> smoke;            // the puff shown where the word's object is made
    // The puff stands this far behind the word's object, away from the camera, so that it is drawn
    // behind the picture instead of over it (0: at the same place).
    float smokeBehind = 0;
    Ref<AudioSource> effectsSource;      // plays the word's sound
    Vec2 stretchRange{0.1f, 0.5f};       // lowest (x) and highest (y) random stretch distance
    float hangSeconds = 1.5f;            // frame time the word's object hangs before its flight
    float holdSeconds = 1.5f;            // frame time the reaction shows before the panel
    // The character opens its mouth (NPC::OpenMouth) this much frame time before the word's object
    // lands, counted back from the landing through the flight and the hang; 0: it does not.
    float mouthOpenSeconds = 0;
    // The flight shrinks the word's object to scale 1 - t^flightShrinkPower (1: evenly; higher keeps it
    // large until it nears the mouth).
    float flightShrinkPower = 1;
    // The word's object is hidden as it lands, instead of staying as a speck until the panel shows.
    bool hideAtLanding = false;
    // The world's time scale while a tap hurries a resolution; 1 (the default) leaves taps ignored.
    float hurryTimeScale = 1;
    // Frame seconds in which the tiles outside a resolved word's chain shrink away as its resolution
    // starts, so that the chain's tiles are pulled into the row over an empty board (0: they stay
    // until the word's object is made, and the throw takes them).
    float leftoverSeconds = 0;
    // A chain released on no listed word: a short shake of its tiles (0 s: released at once, unmoved).
    float rejectSeconds = 0;
    float rejectAmplitude = 0.15f;       // how far the tiles swing in the shake, world units
    // Dragging back onto the tile before the last unties the last one (off: the finger just passes).
    bool undoByDragBack = false;
    // A dragging finger picks a tile only within this distance of its centre, measured along the
    // finger's path since the last frame (0: anywhere on the tile's collider).
    float pickRadius = 0;
    // The line that follows the finger leaves the last tile from its free tie point nearer the finger
    // (off: from the tile's centre, as a tie's line would leave a tile without points).
    bool fingerLineFromTiePoint = false;
    Ref<Label> spelledLabel;             // shows the letters of the chain while linking (optional)
    ObjectRef spelledBox;                // shown while spelledLabel has letters to show (optional)
    AssetRef<AudioClip> rejectClip;      // played on effectsSource when a chain spells no word (optional)

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // --- Operations -------------------------------------------------------------------------------
    // Casts `ray` against `letters`. Nothing hit: false, `tile` left as it was. Otherwise `tile` becomes
    // the Letter on the hit object or its nearest ancestor that has one (none if none), and the result
    // is whether it is set and alive.
    bool CheckLetterHit(const Ray& ray, Ref<Letter>& tile) const;
    // Releases the chain: every tile deselected, untied and its line hidden; the input opens again.
    void ClearAll();
    // The distance between neighbours of a pulled row of `tiles` tiles: letterOffset, less when rowSpan
    // would be exceeded.
    float RowSpacing(std::size_t tiles) const;
    // A fresh draw from stretchRange, both ends included.
    float randomStretch() const;
    // Whether a tap has hurried the resolution now running (the world's time scale is raised).
    bool Hurried() const { return hurried; }

    // --- Resolution sequences ---------------------------------------------------------------------
    // Each takes the chain's tiles, oldest first, and starts the next when it ends.
    FrameSequence StretchAnimation(std::vector<Ref<Letter>> tiles);
    FrameSequence PullAnimation(std::vector<Ref<Letter>> tiles);
    FrameSequence ScaleDownAnimation(std::vector<Ref<Letter>> tiles);
    FrameSequence SpawnAnimation();
    FrameSequence RotateSpawnedObject(ObjectRef g);
    // Shrinks the level's tiles outside `chain` to nothing over leftoverSeconds, then hides them.
    FrameSequence ShrinkLeftovers(std::vector<Ref<Letter>> chain);

    // --- Run-time state ---------------------------------------------------------------------------
    // -1: input open; 1: a correct word is being resolved; 0: a listed incorrect word is.
    int GuessStatus() const { return guessStatus; }
    // The chain, oldest tile first.
    const std::deque<Ref<Letter>>& Chain() const { return lettersQ; }
    const Ref<Letter>& LastLetter() const { return lastLetter; }
    // The text of the chain, renewed at each new tie.
    const std::string& CurrentWord() const { return currentWord; }
    // The text of the word being resolved, taken at finger-up.
    const std::string& ResolvedWord() const { return word; }
    // The group that holds the resolved word's tiles (unset before the squash).
    const ObjectRef& Parent() const { return parent; }

private:
    void TouchInput_OnFingerDown(Finger& finger);
    void TouchInput_OnFingerUpdate(Finger& finger);
    void TouchInput_OnFingerUp(Finger& finger);
    // True while the handlers must ignore touches: a resolution runs, or the level is complete.
    bool InputClosed() const;
    // Lays the last tile's rope line from its rope anchor (its centre at its tie points' depth), or with
    // fingerLineFromTiePoint from its free tie point nearer the finger, to the finger's point at that
    // depth.
    void LayLineToFinger(Letter& last, const Finger& finger);
    // Ties `next` to the end of the chain and makes it the last tile.
    void Link(Letter& next);
    std::vector<Ref<Letter>> ChainArray() const;
    // One trace line per tile added to the chain (headless runs and bots read them).
    void TraceLink(const Letter& tile, bool tied);

    // One move step: tile i at Lerp(startPositions[i], targetPositions[i], t), its rope laid again.
    void PlaceTiles(const std::vector<Ref<Letter>>& tiles, float t);
    // One squash step: the group at `scale`, every tile's rope laid again.
    void ScaleGroup(const std::vector<Ref<Letter>>& tiles, Vec3 scale);
    // Makes the smoke, throws the other tiles and makes the word's object; returns it (unset without one).
    ObjectRef MakeWordObject();
    // The world position of a scene setting, or the origin (with a log line naming it) when unset.
    Vec3 SettingPosition(const ObjectRef& object, const char* field);
    float FrameTime() const;
    // Opens the character's mouth once `secondsToLanding` is within mouthOpenSeconds (when that is set).
    void OpenMouthWhenDue(float secondsToLanding);
    // Raises the world's time scale for the rest of the resolution (a tap while it runs).
    void Hurry();
    // Gives the world back the time scale it had before the hurry.
    void EndHurry();
    // Unties the last tile of the chain (the finger came back onto the one before it).
    void UnlinkLast();
    // The tile under the finger for a drag: the first tile other than the last one whose centre the
    // finger's path since the last frame passes within pickRadius (with pickRadius 0 the tile under the
    // finger now, whichever it is).
    bool PickAlongDrag(const Finger& finger, Ref<Letter>& tile) const;
    // Writes the chain's letters into spelledLabel while linking (nothing once a word is resolved) and
    // shows spelledBox exactly when there are letters.
    void ShowSpelled();
    // A chain released on no listed word: the no-word sound and haptic, and its tiles shake.
    void StartReject(const std::vector<Ref<Letter>>& tiles);
    // Ends a running shake with every shaken tile back where it belongs.
    void StopReject();
    // Swings the tiles of rejectHomes side to side, dying away over rejectSeconds of frame time.
    FrameSequence RejectAnimation();

    // --- Run-time fields --------------------------------------------------------------------------
    std::deque<Ref<Letter>> lettersQ;    // the chain, oldest tile first
    Ref<Letter> lastLetter;              // the tile whose rope line follows the finger
    int guessStatus = -1;
    std::string currentWord;
    std::string word;
    std::vector<Vec3> targetPositions;
    std::vector<Vec3> startPositions;
    std::vector<float> stretchRanges;
    ObjectRef parent;
    SequenceHandle rejectRoutine;
    SequenceHandle placing_;  // the resolution's step that moves the chain's tiles (stretch, pull, squash)
    std::vector<std::pair<Ref<Letter>, Vec3>> rejectHomes;  // where the shaking tiles belong
    bool hurried = false;
    float scaleBeforeHurry = 1;
};
