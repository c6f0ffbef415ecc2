// Letter - one letter tile: its selected look (outline, rope loop, rope line), its ties to the tiles
// before and after it in a chain, the laying of its rope line between tie points, and the hint pulse.
//
// A tile has two tie points, so it is tied to at most two neighbours. The earlier tile of a tie keeps it
// as its "next" tie and lays the rope line of that tie every frame:
//
//     earlier tile P                        later tile L
//     [ P ]o nextConnection ---------- o[ L ]      P.nextConnection  = P's own point
//           (P's own point)  nextConnectPoint      P.nextConnectPoint = L's point
//                                                 L.leftConnection or rightConnection = P's point
//
// What a tile template needs (the object named "CartoonFont_" and its capital letter):
//   - this Letter, with hintScale and originalScale set (a fresh component holds zero vectors, and
//     StopHint would shrink the tile to nothing); scaleSpeed is the pulse's progress per second;
//   - a MeshRenderer on the tile or an active descendant, whose material has the float "_OutlineWidth"
//     (each tile takes its own copy of it, so outlines never leak to other tiles);
//   - a collider on the tile (or a descendant) on a layer of RopeLinker's `letters`;
//   - a child with a Rope whose four parts are objects of the template (see Rope.h); Connect's error
//     names the parent object of the other tile's tie point, so make PointLeft and PointRight direct
//     children of the tile, left and right of its centre;
//   - optionally an AnimController on the tile object, which a hint pulse disables while it runs.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Mat4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/visual/Material.h"

class AnimController;
class Rope;

class Letter final : public Component {
public:
    // --- Settings ---------------------------------------------------------------------------------
    Vec3 hintScale;         // the tile's local scale at the top of a hint pulse
    Vec3 originalScale;     // the tile's normal local scale; StopHint restores it
    float scaleSpeed = 1;   // pulse progress per second: one swell or shrink lasts 1 / scaleSpeed s

    void Fields(FieldVisitor& v) override;
    // Finds the animation controller, the tile's own material and its rope parts, then deselects.
    void OnStart() override;

    // --- Look -------------------------------------------------------------------------------------
    // Outline width 10, rope loop and line shown.
    void Select();
    // Outline width 0, rope loop and line hidden.
    void Deselect();
    void ShowLine();
    void HideLine();

    // --- Ties -------------------------------------------------------------------------------------
    // Called on the later tile with the earlier tile's object: its free tie point nearer to that tile
    // (PointRight at equal distances), or none when both points are tied.
    ObjectRef GetClosestFreeConnectPoint(const SceneObject& otherLetter) const;
    // The same choice measured from a world point (a finger's) instead of another tile's centre.
    ObjectRef GetClosestFreeConnectPoint(Vec3 from) const;
    // Called on the earlier tile with the later tile's tie point: chooses the own free point (the nearer
    // one when both are free, PointLeft at equal distances), lays the rope line to the other point and
    // returns the own point. Throws std::logic_error when both points are tied already. Records nothing:
    // MarkConnected does.
    ObjectRef Connect(const ObjectRef& otherConnectPoint);
    // Records that `myConnectPoint` (one of this tile's points) is tied to `otherConnectPoint`; with
    // isNext this is also the tie whose rope line the tile lays. A point that is not one of this tile's
    // own changes nothing.
    void MarkConnected(const ObjectRef& myConnectPoint, const ObjectRef& otherConnectPoint, bool isNext);
    void ClearConnections();
    // Forgets the tie to `otherConnectPoint` (another tile's point): the own point tied to it is free
    // again, and when that was the next tie the tile lays no rope line for it any more.
    void ForgetTie(const ObjectRef& otherConnectPoint);
    // Lays the rope line of the next tie again, from the next tile's point to the own point.
    void UpdateRope();
    // The unit vector along the tile's tie that points from the later tile toward the earlier one. A
    // tile without any tie (a chain of one, a tile added by a second finger) gives (0, 0, 0), so the
    // resolution's stretch leaves such a tile where it is.
    Vec3 GetDirectionToNext() const;

    // --- Hint pulse -------------------------------------------------------------------------------
    // Starts the slow swell and shrink on the puzzle controller (WordManager::Instance), with the tile's
    // animation controller disabled. A pulse that is still running is stopped first.
    void HintNext();
    // Stops the pulse, re-enables the animation controller and restores originalScale; without a running
    // pulse it does nothing.
    void StopHint();
    bool IsHinting() const { return static_cast<bool>(hintRoutine); }

    // --- Read-only properties ---------------------------------------------------------------------
    const ObjectRef& LeftConnection() const { return leftConnection; }
    const ObjectRef& RightConnection() const { return rightConnection; }
    const ObjectRef& NextConnection() const { return nextConnection; }
    const ObjectRef& NextConnectPoint() const { return nextConnectPoint; }
    // The rope line's object, which the touch linking lays toward the finger; nullptr without one.
    SceneObject* RopeLine() const;
    // The tile's centre at the depth of its tie points (where its ropes run); the centre without them.
    Vec3 RopeAnchor() const;
    // Places, turns and stretches the rope line so that it spans from `a` to `b` (world positions),
    // with the knots, if any, on its two ends.
    void LayRopeLine(Vec3 a, Vec3 b);
    bool leftConnected() const { return leftConnection.IsAlive(); }
    bool rightConnected() const { return rightConnection.IsAlive(); }
    bool IsConnected() const { return leftConnected() || rightConnected(); }
    ObjectRef ropeLoop() const;
    ObjectRef ropeLine() const;
    ObjectRef leftConnectPoint() const;
    ObjectRef rightConnectPoint() const;

private:
    static FrameSequence HintNextRoutine(Ref<Letter> tile);
    void SetOutline(float width);
    void SetLineShown(bool shown);

    Ref<Rope> rope;                      // the tile's rope parts, found before the first frame
    ObjectRef leftConnection;            // the other tile's point that the own left point is tied to
    ObjectRef rightConnection;           // the other tile's point that the own right point is tied to
    ObjectRef nextConnection;            // on the earlier tile of a tie: its own point of that tie
    ObjectRef nextConnectPoint;          // on the earlier tile of a tie: the next tile's point
    std::shared_ptr<Material> material;  // the tile's own copy of its material
    SequenceHandle hintRoutine;          // the running pulse on the puzzle controller, if any
    Ref<AnimController> anim;            // the tile's animation controller
    int outlineWidth = Material::PropertyToId("_OutlineWidth");

    // What the rope line was last laid for. A tie whose ends stay put is laid again every frame. A lay
    // gives the parts values made from the ends, the multiplier and their parent's placement alone: with
    // those as at the last lay (the parent's placement stamp unchanged) and the parts still holding the
    // values it gave them, it would change nothing, so it is skipped.
    struct LaidRope {
        bool known = false;  // false: lay again (none yet, or parts under different parents)
        Vec3 a, b;
        float multiplier = 0;
        std::uint64_t parentStamp = 0;  // 0: the parts have no parent
        Vec3 linePosition;
        Quat lineRotation;
        Vec3 lineScale;
        bool knotStart = false, knotEnd = false;  // whether there were knots to place
        Vec3 knotStartPosition, knotEndPosition;
    };
    LaidRope laid_;
    // The rope parts' parent's inverse as of placement stamp toParentStamp_.
    bool toParentKnown_ = false;
    std::uint64_t toParentStamp_ = 0;
    Mat4 toParent_;
};
