// DragHint - the puzzle's first lesson: a hand that shows the drag. On levels 1 to lastLevel it moves
// from tile centre to tile centre along the tiles of the level's shortest correct word, over and over,
// until the first touch of the level's board; then it goes, and it does not come back on later levels.
// A press on a button (Hint, Mix, Pause) does not count: it teaches nothing of the drag.
//
// It sits on the hand's interface element (a UiRect; the hand itself, a picture or a glyph, is the
// child `picture`, shown while the lesson runs). The hand's fingertip is `tip` layout pixels from the
// centre of the rectangle; the tip rests restSeconds / 2 on the first tile, takes stepSeconds from one
// tile to the next and rests restSeconds / 2 on the last. It follows the tiles when they move (a
// shuffle) and reads WordManager::Instance of its world. Traced: "puzzle_hand" {shown} when the hand
// appears or goes.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/UiDrift.h"

class Finger;
class Letter;

class DragHint : public UiDrift {
public:
    // --- Settings ---------------------------------------------------------------------------------
    int lastLevel = 1;          // the lesson runs on levels 1 to this
    float stepSeconds = 0.6f;   // real seconds from one tile to the next
    float restSeconds = 0.8f;   // real seconds resting, half on the first tile and half on the last
    Vec2 tip{0, 0};             // layout pixels from the rectangle's centre to the fingertip
    ObjectRef picture;          // shown while the lesson runs

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Whether the hand is showing now.
    bool Shown() const { return shown; }
    // Where the fingertip is in the lesson's loop after `seconds`, through `points` (screen pixels).
    Vec2 TipAt(const std::vector<Vec2>& points, double seconds) const;

protected:
    std::optional<Vec2> Offset(double seconds) override;
    // With reduced motion the hand moves at half the pace.
    float Pace() const override;

private:
    void TouchInput_OnFingerDown(Finger& finger);
    void Show(bool show);
    // The screen points of the lesson's tiles; empty while there is nothing to show.
    std::vector<Vec2> TilePoints();

    std::vector<Ref<Letter>> tiles;
    bool touched = false;
    bool shown = false;
};
