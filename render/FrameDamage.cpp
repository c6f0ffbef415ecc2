// FrameDamage - a greedy matching of the two frames' records in order, then box merging.
#include "render/FrameDamage.h"

#include <algorithm>
#include <limits>

PixelBox PixelBox::Union(const PixelBox& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {
// How far ahead the matching looks for a record again after a difference: far enough to step over a few
// things that appeared or vanished together.
constexpr std::size_t kLookAhead = 8;

// Collects the boxes of changed records; false as soon as one has no bound.
class Changes {
public:
    explicit Changes(PixelBox frame) : frame_(frame) {}

    bool Add(const DrawRecord& record) {
        if (!record.bounded) return false;
        const PixelBox box = record.bound.Intersection(frame_);
        if (!box.IsEmpty()) boxes_.push_back(box);
        return true;
    }
    bool AddAll(const std::vector<DrawRecord>& records, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (!Add(records[i])) return false;
        return true;
    }
    std::vector<PixelBox>& Boxes() { return boxes_; }

private:
    PixelBox frame_;
    std::vector<PixelBox> boxes_;
};

// Joins overlapping boxes until none overlap.
std::vector<PixelBox> JoinOverlapping(const std::vector<PixelBox>& boxes) {
    std::vector<PixelBox> merged;
    for (PixelBox box : boxes) {
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (!merged[i].Touches(box)) continue;
                box = box.Union(merged[i]);
                merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                grew = true;
                break;
            }
        }
        merged.push_back(box);
    }
    return merged;
}

// Overlapping boxes joined, then the pairs that grow least until at most `maxBoxes` are left. The result
// covers every input pixel and no two boxes overlap.
std::vector<PixelBox> Merge(const std::vector<PixelBox>& boxes, std::size_t maxBoxes) {
    std::vector<PixelBox> merged = JoinOverlapping(boxes);
    while (merged.size() > std::max<std::size_t>(maxBoxes, 1)) {
        std::size_t bestA = 0, bestB = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < merged.size(); ++a)
            for (std::size_t b = a + 1; b < merged.size(); ++b) {
                const long long growth = merged[a].Union(merged[b]).Area() - merged[a].Area() - merged[b].Area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        const PixelBox joined = merged[bestA].Union(merged[bestB]);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestB));
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The union may now overlap others (each pass leaves at least one box fewer).
        merged.push_back(joined);
        merged = JoinOverlapping(merged);
    }
    return merged;
}
}  // namespace

FrameDamage FindDamage(const FrameRecord* before, const FrameRecord& after, DamageLimits limits) {
    FrameDamage full;
    if (!before || before->width != after.width || before->height != after.height || before->global != after.global)
        return full;
    const PixelBox frame{0, 0, after.width, after.height};
    if (frame.IsEmpty()) return full;

    // The records both frames share, in the same order, are left as they are; each pixel outside the
    // changed ones' bounds is then touched by the same records in the same order in both frames. Any
    // matching in order is sound; a better one only keeps the damage smaller.
    const std::vector<DrawRecord>& a = before->items;
    const std::vector<DrawRecord>& b = after.items;
    Changes changes(frame);
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == b[j]) {
            ++i;
            ++j;
            continue;
        }
        bool resynced = false;
        for (std::size_t k = 1; k <= kLookAhead && !resynced; ++k) {
            if (i + k < a.size() && a[i + k] == b[j]) {  // a[i, i + k) vanished
                if (!changes.AddAll(a, i, i + k)) return full;
                i += k;
                resynced = true;
            } else if (j + k < b.size() && a[i] == b[j + k]) {  // b[j, j + k) appeared
                if (!changes.AddAll(b, j, j + k)) return full;
                j += k;
                resynced = true;
            }
        }
        if (resynced) continue;
        if (!changes.Add(a[i++]) || !changes.Add(b[j++])) return full;
    }
    if (!changes.AddAll(a, i, a.size()) || !changes.AddAll(b, j, b.size())) return full;

    FrameDamage damage;
    damage.boxes = Merge(changes.Boxes(), limits.maxBoxes);
    if (damage.boxes.empty()) {
        damage.kind = FrameDamage::Kind::None;
        return damage;
    }
    long long area = 0;
    for (const PixelBox& box : damage.boxes) area += box.Area();
    if (static_cast<double>(area) > limits.maxShare * static_cast<double>(frame.Area())) return full;
    damage.kind = FrameDamage::Kind::Partial;
    return damage;
}
