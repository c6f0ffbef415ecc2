// BroadPhaseTest - the physics queries, which test only the colliders their broad phase offers, give
// exactly what testing every collider in turn gives, while colliders move, turn, grow, hide, go and come.
#include <random>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Every queryable collider in creation order, each tested exactly: the nearest wins, the first made of
// equals.
template <class Cast>
bool NearestOfAll(World& world, LayerSet layers, float maxDistance, Cast cast, RayHit& hit) {
    hit = RayHit{};
    for (Component* c : world.AllComponents()) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (!collider || !collider->IsQueryable(layers)) continue;
        auto h = cast(*collider);
        if (h && h->distance <= maxDistance && (!hit.Hit() || h->distance < hit.distance)) {
            hit.distance = h->distance;
            hit.object = collider->Object().Handle();
        }
    }
    return hit.Hit();
}

std::vector<ObjectRef> OverlappingOfAll(World& world, Vec3 center, float radius, LayerSet layers) {
    std::vector<ObjectRef> found;
    for (Component* c : world.AllComponents()) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (!collider || !collider->IsQueryable(layers) || !collider->OverlapsSphere(center, radius)) continue;
        if (std::find(found.begin(), found.end(), collider->Object().Handle()) == found.end())
            found.push_back(collider->Object().Handle());
    }
    return found;
}

class BroadPhaseAgreement : public QuietWorld {
protected:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    Vec3 Point(float reach) { return {Uniform(-reach, reach), Uniform(-reach / 4, reach / 4), Uniform(-reach, reach)}; }
    Quat Turn() { return Quat::Euler(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)); }

    // A collider of a random shape and size (now and then huge or tiny) on an object under `parent`.
    void AddCollider(SceneObject* parent) {
        SceneObject& o = world.CreateObject("shape", parent);
        o.SetLocalPosition(Point(parent ? 6.0f : 60.0f));
        o.SetLocalRotation(Turn());
        if (Below(4) == 0) o.SetLocalScale({Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)});
        o.SetLayer(Below(3));
        const float size = Below(10) == 0 ? 400.0f : Below(5) == 0 ? 0.05f : Uniform(0.5f, 6);
        switch (Below(3)) {
            case 0: o.AddComponent<BoxCollider>().SetSize({size, Uniform(0.1f, 4), Uniform(0.1f, size)}); break;
            case 1: o.AddComponent<SphereCollider>().SetRadius(size / 2); break;
            default: {
                auto& capsule = o.AddComponent<CapsuleCollider>();
                capsule.SetRadius(Uniform(0.1f, 1));
                capsule.SetHeight(size);
                capsule.SetDirection(static_cast<CapsuleDirection>(Below(3)));
            }
        }
        shapes.push_back(o.Handle());
    }

    // One random change of the scene, of the kinds play makes.
    void Change() {
        SceneObject* o = shapes.empty() ? nullptr : shapes[static_cast<std::size_t>(Below(static_cast<int>(shapes.size())))].Get();
        SceneObject* hub = hubs[static_cast<std::size_t>(Below(static_cast<int>(hubs.size())))].Get();
        switch (Below(10)) {
            case 0: hub->Rotate(Vec3::Up(), Uniform(-90, 90), Below(2) ? Space::World : Space::Self); break;
            case 1: hub->SetPosition(hub->Position() + Point(5)); break;
            case 2: hub->SetLocalScale(Vec3::One() * Uniform(0.5f, 2)); break;
            case 3: if (o) o->SetPosition(Point(60)); break;
            case 4: if (o) o->Rotate(Vec3::Right(), Uniform(-90, 90)); break;
            case 5: if (o) o->SetActive(!o->ActiveSelf()); break;
            case 6: if (o) o->SetParent(Below(2) ? hub : nullptr, Below(2) == 0); break;
            case 7: if (o) world.Destroy(*o); break;
            case 8: AddCollider(Below(3) == 0 ? hub : Below(2) ? o : nullptr); break;  // o: a chain of shapes
            default:
                if (o)
                    if (auto* box = o->GetComponent<BoxCollider>()) box->SetSize(box->Size() * Uniform(0.3f, 3));
        }
    }

    // Queries from all over the scene, then from near one spot, as a runner's probes ask about the same
    // few cells query after query while the scene changes around them. All of them are asked before the
    // first full scan, which reads every collider's placement: so a change that never reached the broad
    // phase shows, as it would in play, where nothing else reads those placements. Without `check` the
    // queries are only asked.
    void ExpectAgreement(bool check = true) {
        struct Asked {
            LayerSet layers;
            Ray ray;
            float length = 0, radius = 0;
            Vec3 center;
            bool rayHit = false, sweepHit = false;
            RayHit rayGot, sweepGot;
            std::vector<ObjectRef> overlapping;
        };
        std::vector<Asked> asked;
        for (int q = 0; q < 60; ++q) {
            Asked a;
            a.layers = LayerSet(Below(4) == 0 ? 0xFFFFFFFFu : 1u << Below(3));
            a.ray = Ray(q < 40 ? Point(80) : Point(3), Point(1) + Vec3{0, Below(2) ? -0.5f : 0.0f, 0});
            a.length = Below(3) == 0 ? std::numeric_limits<float>::infinity() : Uniform(0, q < 40 ? 80.0f : 6.0f);
            a.radius = Uniform(0.05f, 3);
            a.center = q < 40 ? Point(60) : Point(3);
            a.rayHit = physics().Raycast(a.ray, a.length, a.layers, a.rayGot);
            a.sweepHit = physics().SphereCast(a.ray, a.radius, a.length, a.layers, a.sweepGot);
            a.overlapping = physics().OverlapSphere(a.center, a.radius * 3, a.layers);
            asked.push_back(a);
        }
        if (!check) return;
        for (std::size_t q = 0; q < asked.size(); ++q) {
            const Asked& a = asked[q];
            const Ray unit(a.ray.origin, a.ray.direction);  // the queries make the direction unit length again
            RayHit want;
            EXPECT_EQ(a.rayHit, NearestOfAll(world, a.layers, a.length,
                                             [&](Collider& c) { return c.CastRay(unit.origin, unit.direction, a.length); }, want));
            EXPECT_TRUE(a.rayGot.object == want.object && a.rayGot.distance == want.distance) << "ray cast " << q;
            EXPECT_EQ(a.sweepHit, NearestOfAll(world, a.layers, a.length, [&](Collider& c) {
                return c.CastSphere(unit.origin, unit.direction, a.radius, a.length);
            }, want));
            EXPECT_TRUE(a.sweepGot.object == want.object && a.sweepGot.distance == want.distance) << "sphere cast " << q;
            EXPECT_EQ(a.overlapping, OverlappingOfAll(world, a.center, a.radius * 3, a.layers)) << "overlap " << q;
        }
    }

    std::mt19937 random{20261225};
    std::vector<ObjectRef> hubs;
    std::vector<ObjectRef> shapes;
};

TEST_F(BroadPhaseAgreement, QueriesMatchTestingEveryColliderWhileTheSceneChanges) {
    for (int i = 0; i < 4; ++i) {
        SceneObject& hub = world.CreateObject("hub");
        hub.SetPosition(Point(40));
        hubs.push_back(hub.Handle());
    }
    for (int i = 0; i < 150; ++i) AddCollider(Below(3) == 0 ? hubs[static_cast<std::size_t>(Below(4))].Get() : nullptr);
    ExpectAgreement();
    for (int round = 0; round < 25; ++round) {
        // Changes on both sides of queries that read no placement but their own: each change must still
        // reach the broad phase.
        for (int i = 0; i < 6; ++i) Change();
        ExpectAgreement(false);
        for (int i = 0; i < 6; ++i) Change();
        ExpectAgreement();  // destroyed colliders are not alive, and still listed until the frame ends
        world.Step(1.0f / 60);
        ExpectAgreement();
        if (HasFailure()) FAIL() << "round " << round;
    }
}

// One spot asked about again and again (the cells' lists are kept between queries) while a single
// collider at a time comes, moves within its cells, moves away, and goes.
TEST_F(QuietWorld, RepeatedQueriesOfOneSpotSeeEveryChangeOfItsColliders) {
    Place(world, {0, -1, 0}).AddComponent<BoxCollider>().SetSize({4, 1, 4});  // the floor, top at -0.5
    const Ray down({0.5f, 2, 0.5f}, {0, -1, 0});
    const auto distance = [&] {
        RayHit hit;
        return physics().Raycast(down, 10, LayerSet::All(), hit) ? hit.distance : -1.0f;
    };
    const auto overlapping = [&] { return physics().OverlapSphere({0.5f, 0, 0.5f}, 0.2f, LayerSet::All()).size(); };
    EXPECT_FLOAT_EQ(distance(), 2.5f);
    EXPECT_EQ(overlapping(), 0u);

    SceneObject& step = Place(world, {0.5f, 0, 0.5f});  // in the same cells, top at 0.5
    step.AddComponent<BoxCollider>();
    EXPECT_FLOAT_EQ(distance(), 1.5f) << "a collider made since the last query";
    EXPECT_EQ(overlapping(), 1u);
    step.SetPosition({0.5f, 0.25f, 0.5f});
    EXPECT_FLOAT_EQ(distance(), 1.25f) << "moved within its cells";
    step.SetPosition({40, 0, 40});
    EXPECT_FLOAT_EQ(distance(), 2.5f) << "moved to other cells";
    EXPECT_EQ(overlapping(), 0u);
    step.SetPosition({0.5f, 0, 0.5f});
    EXPECT_FLOAT_EQ(distance(), 1.5f) << "moved back";
    step.SetActive(false);
    EXPECT_FLOAT_EQ(distance(), 2.5f) << "hidden";
    step.SetActive(true);
    world.Destroy(step);
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(distance(), 2.5f) << "destroyed";
    EXPECT_EQ(overlapping(), 0u);
    SceneObject& again = Place(world, {0.5f, 0, 0.5f});  // may take the destroyed one's slot
    again.AddComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(distance(), 1.5f) << "made again";

    // A ball over too many cells is offered to every query instead of being put in cells.
    SceneObject& plain = Place(world, {0, -4, 0});
    plain.AddComponent<BoxCollider>().SetSize({2000, 1, 2000});  // top at -3.5
    const Ray far({300, 2, 300}, {0, -1, 0});
    RayHit hit;
    EXPECT_TRUE(physics().Raycast(far, 10, LayerSet::All(), hit) && hit.distance == 5.5f) << "a huge collider";
    world.Destroy(plain);
    world.Step(1.0f / 60);
    EXPECT_FALSE(physics().Raycast(far, 10, LayerSet::All(), hit)) << "the huge collider destroyed";
    EXPECT_FLOAT_EQ(distance(), 1.5f);
}

// A shape bounded by an earlier query and then grown (by a setter, or by its own or its parent's
// scale) is found where it reaches now, not only within its old bounds.
TEST_F(QuietWorld, AColliderGrownAfterAQueryIsFoundWhereItNowReaches) {
    struct Grow {
        const char* how;
        std::function<void(SceneObject& parent, SceneObject& shape)> apply;
    };
    const Grow grows[] = {
        {"a longer box", [](SceneObject&, SceneObject& s) { s.GetComponent<BoxCollider>()->SetSize({20, 1, 1}); }},
        {"a box centred further out", [](SceneObject&, SceneObject& s) { s.GetComponent<BoxCollider>()->SetCenter({8, 0, 0}); }},
        {"the shape's scale", [](SceneObject&, SceneObject& s) { s.SetLocalScale({20, 1, 1}); }},
        {"the parent's scale", [](SceneObject& p, SceneObject&) { p.SetLocalScale({20, 1, 1}); }},
    };
    for (const Grow& g : grows) {
        SCOPED_TRACE(g.how);
        World w;
        w.Log().SetEcho(false);
        SceneObject& parent = Place(w);
        SceneObject& shape = w.CreateObject("shape", &parent);
        shape.AddComponent<BoxCollider>();
        const auto hitAt = [&](float x) {
            RayHit hit;
            return w.Service<Physics>().Raycast(Ray({x, 3, 0}, {0, -1, 0}), 5, LayerSet::All(), hit);
        };
        EXPECT_TRUE(hitAt(0));
        EXPECT_FALSE(hitAt(8)) << "the unit box does not reach out there yet";
        g.apply(parent, shape);
        EXPECT_TRUE(hitAt(8));
    }
}

// A collider swung round by its spinning grandparent, with nothing but the queries reading where it is:
// each turn must reach the broad phase although no placement above it is ever filled by a read.
TEST_F(QuietWorld, AColliderSwungByASpinningHubIsFoundWhereItIsEveryFrame) {
    SceneObject& hub = Place(world, {0, 0, 0});
    SceneObject& arm = world.CreateObject("arm", &hub);
    SceneObject& ball = world.CreateObject("ball", &arm);
    ball.SetLocalPosition({2, 0, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    const auto hitAt = [&](Vec3 where) {
        RayHit hit;
        return physics().Raycast(Ray(where + Vec3{0, 3, 0}, {0, -1, 0}), 5, LayerSet::All(), hit);
    };
    // A quarter turn a frame, by each of the turns play uses. Every other frame the query looks only
    // where the ball is not, so the ball is no candidate there and its exact test reads nothing.
    const Vec3 around[4] = {{2, 0, 0}, {0, 0, -2}, {-2, 0, 0}, {0, 0, 2}};
    EXPECT_TRUE(hitAt(around[0]));
    for (int turns = 1; turns <= 12; ++turns) {
        SceneObject& turned = turns % 3 == 0 ? hub : arm;
        if (turns % 2 == 0) turned.Rotate(Vec3::Up(), 90, Space::World);
        else turned.Rotate(Quat::AngleAxis(90, Vec3::Up()));
        if (turns % 2 == 1) EXPECT_FALSE(hitAt(around[(turns + 2) % 4])) << "after " << turns << " turns: where it is not";
        else EXPECT_TRUE(hitAt(around[turns % 4])) << "after " << turns << " turns: where it is";
    }
}

}  // namespace
}  // namespace physics_test
