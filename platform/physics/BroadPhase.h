// BroadPhase - which colliders a query can possibly touch, without testing every collider's shape.
//
// Each collider has a bounding ball, recomputed only after its object's world placement changed (the
// collider hears of it and marks its entry stale). Balls go into a uniform grid of cubic cells, hashed by
// cell; a ball spanning too many cells, and every ball when there are too many cells to visit, is simply
// scanned. A query collects the colliders whose ball may touch the region it sweeps, each once, in the
// order the colliders registered, so the exact tests that follow keep the same order as a full scan.
// The balls listed in a range of cells (with the scanned ones, each once and in registration order) are
// kept for the next queries over the same range until a ball joins or leaves a cell: a runner's probes
// ask about the same few cells many times a frame while the course stands still. A ball that moves
// within the cells it is listed in stays listed there (its box is tested anew), so it may be listed in
// a cell it has left, never missing from one it touches.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"

class Collider;

class BroadPhase {
public:
    using Id = std::uint32_t;

    Id Insert(Collider& collider);
    void Remove(Id id);
    // The collider's placement or shape changed: its ball is recomputed before the next query.
    void MarkStale(Id id);

    // Colliders whose ball may meet a ball of `radius` (0 for a ray) whose center moves from `origin`
    // along the unit `direction` for `length` (which may be infinite), in registration order.
    void AlongRay(Vec3 origin, Vec3 direction, float length, float radius, std::vector<const Collider*>& out);
    // Colliders whose ball may overlap the ball at `center`, in registration order.
    void NearBall(Vec3 center, float radius, std::vector<const Collider*>& out);

    std::size_t Count() const { return live_; }

private:
    struct CellRange {
        int lo[3] = {0, 0, 0};
        int hi[3] = {-1, -1, -1};
        bool operator==(const CellRange&) const = default;
    };
    struct Entry {
        const Collider* collider = nullptr;  // null: a free slot
        std::uint64_t order = 0;             // registration order
        Vec3 center;
        float radius = -1;                   // below 0: no volume, never a candidate
        Vec3 lo, hi;                         // the ball's box, center -+ radius (infinite when unplaceable)
        bool stale = true;
        enum class Where { Nowhere, Cells, Scanned } where = Where::Nowhere;
        CellRange cells;
        std::uint32_t scanIndex = 0;         // its place in scanned_, when there
        std::uint32_t visit = 0;             // the last query that listed it
    };

    void Refresh();
    void Place(Id id, Entry& e);
    void Unplace(Id id, Entry& e);
    // The cells of a box; false when it has more than `limit` of them (or lies too far out to count).
    static bool CellsOf(Vec3 lo, Vec3 hi, std::size_t limit, CellRange& range);
    // Whether every cell of the box [lo, hi] lies in `range`.
    static bool Within(const CellRange& range, Vec3 lo, Vec3 hi);
    // The candidates whose ball meets the box [lo, hi], in registration order.
    void Gather(Vec3 lo, Vec3 hi, std::vector<const Collider*>& out);
    // Whether the entry's ball meets the box [lo, hi].
    bool Meets(const Entry& e, Vec3 lo, Vec3 hi) const;
    // The ids listed in the cells of `range` and the scanned ones, each once, in registration order.
    const std::vector<Id>& Listed(const CellRange& range);
    void CellsChanged() { ++layout_; }
    static std::uint64_t Key(int x, int y, int z);

    // The ids of one range of cells as Listed found them, while layout_ is still `layout`.
    struct Listing {
        CellRange range;
        Vec3 lo, hi;               // the range's corners in cells: the first cell, one past the last
        bool small = false;        // few cells: worth offering to a query of a smaller range
        std::uint64_t layout = 0;  // 0: never filled
        std::vector<Id> ids;
    };
    // A kept listing of a few cells that holds the whole box [lo, hi], or none. Its ids are a superset
    // of the box's own range's, in the same order, so filtering them by the box gives the same list.
    const std::vector<Id>* ListedAround(Vec3 lo, Vec3 hi) const;
    // A few ranges: a frame's probes cover the cells under, ahead of and around the runner.
    static constexpr std::size_t kListings = 4;

    std::vector<Entry> entries_;
    std::vector<Id> free_;
    std::vector<Id> stale_;
    std::vector<Id> scanned_;
    std::unordered_map<std::uint64_t, std::vector<Id>> cells_;
    // The box of every ball placed so far (it only grows): an infinite ray ends where it leaves it.
    Vec3 worldLo_, worldHi_;
    bool anyPlaced_ = false;
    std::uint64_t nextOrder_ = 0;
    std::uint32_t visit_ = 0;
    std::size_t live_ = 0;
    std::vector<Id> found_;  // reused by each query
    std::uint64_t layout_ = 1;  // counts every change of which ids the cells and the scanned list hold
    Listing listings_[kListings];
    std::size_t nextListing_ = 0;  // the one replaced next
};
