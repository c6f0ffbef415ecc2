// BroadPhase - bounding balls of the colliders in a hashed uniform grid.
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"

namespace {
// Edge of a grid cell in metres: about a platform's length, a board of letter tiles.
constexpr float kGridCell = 8;
// A ball over more cells than this is scanned at every query instead (a ground plane, a long wall).
constexpr std::size_t kMaxBallCells = 64;
// A query over more cells than this scans every ball instead.
constexpr std::size_t kMaxQueryCells = 256;
// Balls are grown by this share of their radius (and this much), so rounding never drops a shape that
// touches a query; the exact tests decide.
constexpr float kBallGrowth = 1e-4f;
// Cell numbers stay far inside int range.
constexpr float kFarthestCell = 1e8f;
// A kept listing of at most this many cells also serves queries that lie inside it.
constexpr int kSmallListingCells = 8;

bool BallFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float CellAxis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
Vec3 CornerMin(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 CornerMax(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
}  // namespace

BroadPhase::Id BroadPhase::Insert(Collider& collider) {
    Id id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
        entries_[id] = Entry{};
    } else {
        id = static_cast<Id>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[id];
    e.collider = &collider;
    e.order = nextOrder_++;
    stale_.push_back(id);
    ++live_;
    return id;
}

void BroadPhase::Remove(Id id) {
    Entry& e = entries_[id];
    if (!e.collider) return;
    Unplace(id, e);
    e.collider = nullptr;
    free_.push_back(id);
    --live_;
}

void BroadPhase::MarkStale(Id id) {
    Entry& e = entries_[id];
    if (!e.collider || e.stale) return;
    e.stale = true;
    stale_.push_back(id);
}

void BroadPhase::Refresh() {
    // Index loop: recomputing a ball reads placements only, but stay safe against growth all the same.
    for (std::size_t i = 0; i < stale_.size(); ++i) {
        Entry& e = entries_[stale_[i]];
        if (!e.collider || !e.stale) continue;
        e.stale = false;
        Place(stale_[i], e);
    }
    stale_.clear();
}

void BroadPhase::Place(Id id, Entry& e) {
    const std::optional<BoundingBall> ball = e.collider->WorldBounds();
    Entry::Where where = Entry::Where::Nowhere;
    CellRange range;
    if (!ball || ball->radius < 0) {
        e.radius = -1;
    } else if (!BallFinite(ball->center) || !std::isfinite(ball->radius)) {
        // Cannot be placed, so it is offered to every query and the exact test decides.
        e.center = {};
        e.radius = std::numeric_limits<float>::infinity();
        e.hi = {e.radius, e.radius, e.radius};
        e.lo = -e.hi;
        where = Entry::Where::Scanned;
    } else {
        e.center = ball->center;
        e.radius = ball->radius * (1 + kBallGrowth) + kBallGrowth;
        const Vec3 reach{e.radius, e.radius, e.radius};
        e.lo = e.center - reach;
        e.hi = e.center + reach;
        worldLo_ = anyPlaced_ ? CornerMin(worldLo_, e.lo) : e.lo;
        worldHi_ = anyPlaced_ ? CornerMax(worldHi_, e.hi) : e.hi;
        anyPlaced_ = true;
        // A ball that moved within the cells it is listed in stays there: every cell it now touches
        // lists it, and the queries test its new box (a spinning trap's part, moved every frame).
        if (e.where == Entry::Where::Cells && Within(e.cells, e.lo, e.hi)) return;
        where = CellsOf(e.lo, e.hi, kMaxBallCells, range) ? Entry::Where::Cells : Entry::Where::Scanned;
    }
    if (where == e.where && (where != Entry::Where::Cells || range == e.cells)) return;  // same cells
    Unplace(id, e);
    e.where = where;
    e.cells = range;
    if (where != Entry::Where::Nowhere) CellsChanged();
    if (where == Entry::Where::Scanned) {
        e.scanIndex = static_cast<std::uint32_t>(scanned_.size());
        scanned_.push_back(id);
    } else if (where == Entry::Where::Cells) {
        for (int x = range.lo[0]; x <= range.hi[0]; ++x)
            for (int y = range.lo[1]; y <= range.hi[1]; ++y)
                for (int z = range.lo[2]; z <= range.hi[2]; ++z) cells_[Key(x, y, z)].push_back(id);
    }
}

void BroadPhase::Unplace(Id id, Entry& e) {
    const auto drop = [id](std::vector<Id>& list) {
        auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.where == Entry::Where::Scanned) {
        // By its place in the list: there may be many scanned balls.
        const Id last = scanned_.back();
        scanned_[e.scanIndex] = last;
        entries_[last].scanIndex = e.scanIndex;
        scanned_.pop_back();
        CellsChanged();
    } else if (e.where == Entry::Where::Cells) {
        CellsChanged();
        const CellRange& r = e.cells;
        for (int x = r.lo[0]; x <= r.hi[0]; ++x)
            for (int y = r.lo[1]; y <= r.hi[1]; ++y)
                for (int z = r.lo[2]; z <= r.hi[2]; ++z) {
                    auto cell = cells_.find(Key(x, y, z));
                    if (cell == cells_.end()) continue;
                    drop(cell->second);
                    if (cell->second.empty()) cells_.erase(cell);
                }
    }
    e.where = Entry::Where::Nowhere;
}

bool BroadPhase::CellsOf(Vec3 lo, Vec3 hi, std::size_t limit, CellRange& range) {
    // floor(v) as an int, for v within the cell limits (truncation, one less below a negative fraction):
    // std::floor is a library call on the baseline instruction set.
    const auto floorOf = [](float v) {
        const int t = static_cast<int>(v);
        return static_cast<float>(t) > v ? t - 1 : t;
    };
    std::size_t count = 1;
    for (int i = 0; i < 3; ++i) {
        const float a = CellAxis(lo, i) / kGridCell, b = CellAxis(hi, i) / kGridCell;
        // floor(a) >= -limit and floor(b) <= limit for a whole-number limit; NaN fails too.
        if (!(a >= -kFarthestCell && b <= kFarthestCell)) return false;
        range.lo[i] = floorOf(a);
        range.hi[i] = floorOf(b);
        count *= static_cast<std::size_t>(range.hi[i] - range.lo[i] + 1);
        if (count > limit) return false;
    }
    return true;
}

std::uint64_t BroadPhase::Key(int x, int y, int z) {
    // 21 bits per axis: cells wrap around every 8 million kilometres, which only merges far cells.
    const auto bits = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v) & 0x1FFFFFu); };
    return bits(x) | bits(y) << 21 | bits(z) << 42;
}

void BroadPhase::AlongRay(Vec3 origin, Vec3 direction, float length, float radius, std::vector<const Collider*>& out) {
    out.clear();
    Refresh();
    if (!anyPlaced_) {
        Gather(origin, origin, out);  // only balls that cannot be placed
        return;
    }
    // The part of the ray inside the box of every ball (grown by the query's radius): nothing beyond it
    // can be touched.
    float enter = 0, exit = length;
    for (int i = 0; i < 3; ++i) {
        const float o = CellAxis(origin, i), d = CellAxis(direction, i);
        const float lo = CellAxis(worldLo_, i) - radius, hi = CellAxis(worldHi_, i) + radius;
        if (d == 0) {
            if (o < lo || o > hi) exit = -1;
            continue;
        }
        float t0 = (lo - o) / d, t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (!(enter <= exit)) {
        Gather(origin, origin, out);  // misses every placed ball; unplaceable ones still count
        return;
    }
    const Vec3 a = origin + direction * enter, b = origin + direction * exit;
    const Vec3 grow{radius, radius, radius};
    Gather(CornerMin(a, b) - grow, CornerMax(a, b) + grow, out);
}

void BroadPhase::NearBall(Vec3 center, float radius, std::vector<const Collider*>& out) {
    out.clear();
    Refresh();
    const Vec3 reach{radius, radius, radius};
    Gather(center - reach, center + reach, out);
}

void BroadPhase::Gather(Vec3 lo, Vec3 hi, std::vector<const Collider*>& out) {
    const auto take = [&](const std::vector<Id>& ids) {
        for (Id id : ids)
            if (const Entry& e = entries_[id]; Meets(e, lo, hi)) out.push_back(e.collider);
    };
    if (const std::vector<Id>* around = ListedAround(lo, hi)) {
        take(*around);
        return;
    }
    CellRange range;
    if (BallFinite(lo) && BallFinite(hi) && CellsOf(lo, hi, kMaxQueryCells, range)) {
        take(Listed(range));
        return;
    }
    // Registration order is id order only until a slot is reused.
    found_.clear();
    for (Id id = 0; id < entries_.size(); ++id)
        if (const Entry& e = entries_[id]; e.collider && e.where != Entry::Where::Nowhere && Meets(e, lo, hi))
            found_.push_back(id);
    std::sort(found_.begin(), found_.end(), [this](Id x, Id y) { return entries_[x].order < entries_[y].order; });
    for (Id id : found_) out.push_back(entries_[id].collider);
}

const std::vector<BroadPhase::Id>& BroadPhase::Listed(const CellRange& range) {
    for (const Listing& listing : listings_)
        if (listing.layout == layout_ && listing.range == range) return listing.ids;
    Listing& listing = listings_[nextListing_];
    nextListing_ = (nextListing_ + 1) % kListings;
    listing.range = range;
    listing.layout = layout_;
    int cells = 1;
    for (int i = 0; i < 3; ++i) cells *= range.hi[i] - range.lo[i] + 1;
    listing.small = cells <= kSmallListingCells;
    listing.lo = {static_cast<float>(range.lo[0]), static_cast<float>(range.lo[1]), static_cast<float>(range.lo[2])};
    listing.hi = {static_cast<float>(range.hi[0] + 1), static_cast<float>(range.hi[1] + 1),
                  static_cast<float>(range.hi[2] + 1)};
    listing.ids.clear();
    ++visit_;
    const auto take = [&](Id id) {
        Entry& e = entries_[id];
        if (e.visit == visit_) return;
        e.visit = visit_;
        listing.ids.push_back(id);
    };
    for (int x = range.lo[0]; x <= range.hi[0]; ++x)
        for (int y = range.lo[1]; y <= range.hi[1]; ++y)
            for (int z = range.lo[2]; z <= range.hi[2]; ++z) {
                auto cell = cells_.find(Key(x, y, z));
                if (cell == cells_.end()) continue;
                for (Id id : cell->second) take(id);
            }
    for (Id id : scanned_) take(id);
    std::sort(listing.ids.begin(), listing.ids.end(),
              [this](Id x, Id y) { return entries_[x].order < entries_[y].order; });
    return listing.ids;
}

bool BroadPhase::Within(const CellRange& range, Vec3 lo, Vec3 hi) {
    // In cell units as CellsOf divides: floor(a) >= c exactly when a >= c, and floor(b) <= c when
    // b < c + 1. NaN and infinite bounds fail every test.
    const Vec3 a = lo / kGridCell, b = hi / kGridCell;
    const auto at = [](int c) { return static_cast<float>(c); };
    return a.x >= at(range.lo[0]) && a.y >= at(range.lo[1]) && a.z >= at(range.lo[2]) && b.x < at(range.hi[0] + 1) &&
           b.y < at(range.hi[1] + 1) && b.z < at(range.hi[2] + 1);
}

const std::vector<BroadPhase::Id>* BroadPhase::ListedAround(Vec3 lo, Vec3 hi) const {
    // The same test as Within, the listing's corners converted once.
    const Vec3 a = lo / kGridCell, b = hi / kGridCell;
    for (const Listing& l : listings_)
        if (l.small && l.layout == layout_ && a.x >= l.lo.x && a.y >= l.lo.y && a.z >= l.lo.z && b.x < l.hi.x &&
            b.y < l.hi.y && b.z < l.hi.z)
            return &l.ids;
    return nullptr;
}

bool BroadPhase::Meets(const Entry& e, Vec3 lo, Vec3 hi) const {
    // The ball's box against the query's box; an unplaceable ball's infinite box and NaN query bounds
    // take everything.
    return !(e.hi.x < lo.x || e.lo.x > hi.x || e.hi.y < lo.y || e.lo.y > hi.y || e.hi.z < lo.z || e.lo.z > hi.z);
}
