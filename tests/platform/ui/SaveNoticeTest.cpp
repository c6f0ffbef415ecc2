// SaveNoticeTest - the player is told once, for a few seconds, when the store stops saving.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/SaveNotice.h"
#include "platform/ui/UiService.h"

namespace {

// A store that can be told to fail, as a file does when the disk fills.
class FailingStore final : public KeyValueStore {
public:
    bool failing = false;
    MemoryStore values;
    int GetInt(std::string_view k, int d) const override { return values.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return values.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return values.GetString(k, d); }
    void SetInt(std::string_view k, int v) override { values.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { values.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { values.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return values.HasKey(k); }
    void DeleteKey(std::string_view k) override { values.DeleteKey(k); }
    void DeleteAll() override { values.DeleteAll(); }
    void Apply(const StoreBatch& b) override { values.Apply(b); }
    bool IsSaveFailing() const override { return failing; }
};

int NoticeLabels(World& world) {
    int n = 0;
    for (const UiDrawItem& item : world.Service<UiService>().ImmediateLabels()) n += item.text == SaveNotice::kText;
    return n;
}

TEST(SaveNotice, ShowsOnceForAFewSecondsWhenTheStoreStopsSaving) {
    World world;
    world.Log().SetEcho(false);
    auto owned = std::make_unique<FailingStore>();
    FailingStore& store = *owned;
    world.SetStore(std::move(owned));
    SaveNotice& notice = world.CreateObject("SaveNotice").AddComponent<SaveNotice>();

    for (int i = 0; i < 30; ++i) world.Step(0.1f);
    EXPECT_FALSE(notice.Showing()) << "a store that saves says nothing";

    store.failing = true;
    world.Step(0.1f);
    EXPECT_TRUE(notice.Showing());
    EXPECT_EQ(NoticeLabels(world), 1);
    world.GetTime().SetTimeScale(0);  // a paused game still ends the notice
    for (int i = 0; i < 70; ++i) world.Step(0.1f);
    EXPECT_FALSE(notice.Showing());
    EXPECT_EQ(NoticeLabels(world), 0);

    store.failing = false;
    world.Step(0.1f);
    store.failing = true;
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_FALSE(notice.Showing()) << "told once a session";
}

}  // namespace
